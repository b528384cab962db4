/*
 * Offers a video in exchange for an item and closes with an empty follow-up whether the player
 * watches or declines. Nothing is granted or recorded here: the tap starts the video and closes
 * the dialog in one go.
 */
#include "shop/GOOLABQueRenShiPinView.h"

#include "bridge/RewardVideoManager.h"
#include "bridge/SDKManager.h"
#include "shop/ShopViewCommon.h"

using namespace engine;
using shopview::child;

void GOOLABQueRenShiPinView::onRun() {
    Node* root = openPopup("y_slime_csb/y_queren_shipin.csb", false);
    if (shopview::translatedArt())
        shopview::setPictures(
            root, {{"msg", "pic/y_guankan_2.png"}, {"guankan", "pic/y_guankan_1.png"}, {"bukan", "pic/y_quxiao.png"}});
    armAfterOpening();
}

bool GOOLABQueRenShiPinView::onTouchBegan(Touch* touch, Event*) {
    if (!canTouch) return true;
    Vec2 p = touch->getLocation();
    Node* root = child(getUINode(), "root");
    if (getIsClickNode(child(root, "close"), p) || getIsClickNode(child(root, "bukan"), p)) {
        callback("remove_it");
    } else if (getIsClickNode(child(root, "guankan"), p) && SDKManager::getInstance()->isRewardVideoLoader()) {
        // Reached only with a video ready; otherwise the tap has no effect and the dialog stays
        // open.
        RewardVideoManager::getInstance()->openGameRewardVideo();
        callback("remove_it");
    }
    return true;
}

void GOOLABQueRenShiPinView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("");
}
