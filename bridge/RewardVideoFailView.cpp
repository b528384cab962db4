/*
 * Takes every touch while open, but closes only if the touch began on "ok".
 */
#include "bridge/RewardVideoFailView.h"

#include "framework/ReaderManager.h"

using namespace engine;

void RewardVideoFailView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("rewardvideo/videofail.csb", kAlignCentre, kScaleFit, kRefScreen);
    setUINode(ui);
    addChild(ui);
}

bool RewardVideoFailView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    // Looked up anew for each touch; without a UI node, ok is null.
    Node* ok = getUINode() ? getUINode()->getChildByName("ok") : nullptr;
    if (getIsClickNode(ok, touch->getLocation())) setClickNode(ok);
    return true;
}

void RewardVideoFailView::onTouchEnded(Touch*, Event*) {
    if (getClickNode()) removeFromParent();
}
