/*
 * Shows a plain notice whose only exit is its "close" node, which leads through callback to
 * closePopup.
 */
#include "shop/GOOLABJinBiBuZuView.h"

#include "shop/ShopViewCommon.h"

using namespace engine;
using shopview::child;

void GOOLABJinBiBuZuView::onRun() {
    Node* root = openPopup("y_slime_csb/y_jinbibuzu.csb", true);
    if (shopview::translatedArt()) shopview::setPicture(root, "pic/jbbztk.png");
    armAfterOpening();
}

bool GOOLABJinBiBuZuView::onTouchBegan(Touch* touch, Event*) {
    // Taps before canTouch is set do nothing, yet they are still claimed by the return below.
    if (canTouch && getIsClickNode(child(child(getUINode(), "root"), "close"), touch->getLocation()))
        callback("remove_it");
    return true;
}

void GOOLABJinBiBuZuView::callback(const std::string& message) {
    if (message == "remove_it") closePopup("");
}
