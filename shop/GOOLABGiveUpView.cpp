/*
 * Builds the dialog from the layout and node names handed to the constructor, then turns a tap
 * into one of two exits: closing with "resume" through callback, or giving the order up.
 */
#include "shop/GOOLABGiveUpView.h"

#include "shop/ShopViewCommon.h"

using namespace engine;
using shopview::child;

void GOOLABGiveUpView::onRun() {
    Node* root = openPopup(layout, true);
    if (shopview::translatedArt()) shopview::setPicture(child(root, giveUpButton), translatedPicture);
    armAfterOpening();
}

bool GOOLABGiveUpView::onTouchBegan(Touch* touch, Event*) {
    if (!canTouch) return true;
    Vec2 p = touch->getLocation();
    Node* root = child(getUINode(), "root");
    if (getIsClickNode(child(root, "close"), p)) {
        callback("remove_it_and_resume");
    } else if (getIsClickNode(child(root, giveUpButton), p)) {
        // Cleared first, so a second tap while the dialog is still up cannot give the order up
        // again.
        canTouch = false;
        shopview::giveUpOrder();
    }
    return true;
}

void GOOLABGiveUpView::callback(const std::string& message) {
    if (message == "remove_it_and_resume") {
        closePopup("resume");
    } else if (message == "remove_it") {
        closePopup("");
    }
}
