#include "bridge/KeFuView.h"

#include "framework/EffectManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "state/LocalManager.h"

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
    if (!getIsClickNode(button, touch->getLocation())) return false;
    setClickNode(button);
    return true;
}

void KeFuBtnView::onTouchEnded(Touch*, Event*) {
    Node* button = getClickNode();
    if (!button) return;
    setClickNode(nullptr);
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    SoundManager::getInstance()->playClickToolDouDou();
    if (auto* panel = engine::create<KeFuView>()) UiLayer::getInstance()->addSUINode(panel, 1);
}

void KeFuView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("kefu/kefu_heng.csb", kAlignCentre, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
    showState(LocalManager::getInstance()->getBool(StoredKey::IsAuthority));
}

void KeFuView::showState(bool authority) {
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
    if (!getClickNode() || closing_) return;
    setClickNode(nullptr);
    closing_ = true;
    SoundManager::getInstance()->playClickToolDouDou();
    UiLayer::getInstance()->removeSUINode(this, 1, nullptr);
}
