/*
 * Shows the button and opens the panel when a touch that began on it ends. The click node links
 * the two touch methods: onTouchBegan sets it and onTouchEnded uses it up.
 */
#include "bridge/KeFuBtnView.h"

#include "bridge/KeFuView.h"
#include "framework/EffectManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"

using namespace engine;

void KeFuBtnView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("kefu/kefu_heng_btn.csb", kAlignTopRight, kScaleFit, kRefPanel);
    setUINode(ui);
    if (Node* button = ui->getChildByName("kefu")) button->setScale(1);
    addChild(ui);
}

bool KeFuBtnView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* button = getUINode()->getChildByName("kefu");
    // Returning false leaves touches beside the button to others.
    if (!getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

void KeFuBtnView::onTouchEnded(Touch*, Event*) {
    Node* button = getClickNode();
    if (!button) return;
    // Cleared first, so one touch opens one panel.
    setClickNode(nullptr);
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    SoundManager::getInstance()->playClickToolDouDou();
    if (auto* panel = engine::create<KeFuView>()) UiLayer::getInstance()->addSUINode(panel, 1);
}
