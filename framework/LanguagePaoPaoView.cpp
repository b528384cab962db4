/*
 * Shows the current language in a bubble at the top right and opens the language picker when the
 * bubble is tapped. The picture is chosen once, when onRun calls addAction. For a tap,
 * onTouchBegan remembers the child that was hit and onTouchEnded acts on it.
 */
#include "framework/LanguagePaoPaoView.h"

#include "framework/LanguageManager.h"
#include "framework/LanguageView.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"

using namespace engine;

void LanguagePaoPaoView::onRun() {
    Node* ui = ReaderManager::getNodeFromStudio("language/language_paopao_heng.csb", kAlignTopRight, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
    addAction();
}

void LanguagePaoPaoView::addAction() {
    Node* paopao = getUINode()->getChildByName("paopao");
    if (!paopao) return;
    int current = LanguageManager::getInstance()->getCurrentLanguage();
    for (Node* c : paopao->getChildren()) c->setVisible(false);
    // With language 2, only the child tagged 2 is shown again; a language without a child leaves
    // the bubble empty.
    if (Node* shown = paopao->getChildByTag(current)) shown->setVisible(true);
}

bool LanguagePaoPaoView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* paopao = getUINode()->getChildByName("paopao");
    if (!paopao) return false;
    for (Node* c : paopao->getChildren()) {
        if (getIsClickNode(c, touch->getLocation())) {
            setClickNode(c);
            return true;
        }
    }
    return false;
}

void LanguagePaoPaoView::onTouchEnded(Touch* touch, Event*) {
    Node* click = getClickNode();
    // The finger must lift over the child it came down on; sliding off it cancels the tap.
    if (!click || !getIsClickNode(click, touch->getLocation())) return;
    SoundManager::getInstance()->playEffect("doudou.mp3");
    if (auto* picker = engine::create<LanguageView>()) UiLayer::getInstance()->addChild(picker);
}
