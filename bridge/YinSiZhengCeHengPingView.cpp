/*
 * Shows the policy button in the current language and opens the policy through SDKManager when a
 * press starts and ends on the same image. The pressed image is held as the click node between the
 * two touch methods.
 */
#include "bridge/YinSiZhengCeHengPingView.h"

#include "bridge/SDKManager.h"
#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/SoundManager.h"

using namespace engine;

// Virtual, so a subclass can load another layout; it must set the UI node, which onRun adds right
// afterwards.
void YinSiZhengCeHengPingView::loadLayout() {
    setUINode(ReaderManager::getNodeFromStudio("yinsizhengce/yinsizhengce_hengping.csb", kAlignTopRight, kScaleFit, kRefPanel));
}

void YinSiZhengCeHengPingView::onRun() {
    loadLayout();
    addChild(getUINode());
    addAction();
}

void YinSiZhengCeHengPingView::addAction() {
    Node* buttons = getUINode()->getChildByName("yinsizhengce");
    if (!buttons) return;
    // Hiding all images first lets this run again after a language change. If no image carries the
    // language's tag, none is shown.
    for (Node* c : buttons->getChildren()) c->setVisible(false);
    if (Node* shown = buttons->getChildByTag(LanguageManager::getInstance()->getCurrentLanguage())) shown->setVisible(true);
}

bool YinSiZhengCeHengPingView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Node* buttons = getUINode()->getChildByName("yinsizhengce");
    if (!buttons) return false;
    for (Node* c : buttons->getChildren()) {
        if (getIsClickNode(c, touch->getLocation())) {
            setClickNode(c);
            return true;
        }
    }
    return false;
}

void YinSiZhengCeHengPingView::onTouchEnded(Touch* touch, Event*) {
    Node* click = getClickNode();
    // Cleared before the test, so a release outside the image leaves no press behind.
    setClickNode(nullptr);
    if (!click || !getIsClickNode(click, touch->getLocation())) return;
    SoundManager::getInstance()->playEffect("doudou.mp3");
    SDKManager::getInstance()->onYinSiZhengCe();
}
