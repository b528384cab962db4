/*
 * Shows the stored flag as one of two buttons and changes it as soon as a touch begins on either.
 * Closing waits for the touch to end: only the close button is recorded as click node, so
 * onTouchEnded ignores the switches.
 */
#include "bridge/KeFuView.h"

#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "state/LocalManager.h"

using namespace engine;

void KeFuView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("kefu/kefu_heng.csb", kAlignCentre, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
    showState(LocalManager::getInstance()->getBool(StoredKey::IsAuthority));
}

void KeFuView::showState(bool authority) {
    // Only the button for the opposite state shows: with the flag on, "btn_disagree" is visible.
    if (Node* on = getUINode()->getChildByName("btn_agree")) on->setVisible(!authority);
    if (Node* off = getUINode()->getChildByName("btn_disagree")) off->setVisible(authority);
}

bool KeFuView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    Node* ui = getUINode();
    if (Node* close = ui->getChildByName("close"); getIsClickNode(close, p)) {
        setClickNode(close);
    } else if (getIsClickNode(ui->getChildByName("btn_agree"), p)) {
        LocalManager::getInstance()->setBool(StoredKey::IsAuthority, true);
        showState(true);
    } else if (getIsClickNode(ui->getChildByName("btn_disagree"), p)) {
        LocalManager::getInstance()->setBool(StoredKey::IsAuthority, false);
        showState(false);
    }
    return true;
}

void KeFuView::onTouchEnded(Touch*, Event*) {
    // Once closing_ is set, further touches can't ask for the removal a second time.
    if (!getClickNode() || closing_) return;
    setClickNode(nullptr);
    closing_ = true;
    SoundManager::getInstance()->playClickToolDouDou();
    UiLayer::getInstance()->removeSUINode(this, 1, nullptr);
}
