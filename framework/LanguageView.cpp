/*
 * Shows the language picker over a gray layer and applies the entry that was tapped. onTouchBegan
 * records the close button or a language entry as the click node and returns true wherever the
 * touch lands. onTouchEnded acts on that node without looking at where the finger lifts.
 */
#include "framework/LanguageView.h"

#include "framework/LanguageManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"

using namespace engine;

void LanguageView::onRun() {
    addGrayLayer();
    Node* ui = ReaderManager::getNodeFromStudio("language/language.csb", kAlignCentre, kScaleFit, kRefPanel);
    setUINode(ui);
    addChild(ui);
}

bool LanguageView::onTouchBegan(Touch* touch, Event*) {
    setClickNode(nullptr);
    Vec2 p = touch->getLocation();
    Node* ui = getUINode();
    // Close is tested first, so it wins where it overlaps an entry.
    if (Node* close = ui->getChildByName("close"); getIsClickNode(close, p)) {
        setClickNode(close);
        return true;
    }
    for (Node* c : ui->getChildren()) {
        if (c->getName() == "language" && getIsClickNode(c, p)) {
            setClickNode(c);
            break;
        }
    }
    return true;
}

void LanguageView::onTouchEnded(Touch*, Event*) {
    Node* click = getClickNode();
    if (!click) return;
    setClickNode(nullptr);
    if (click->getName() == "close") {
        removeFromParent();
        return;
    }
    SoundManager::getInstance()->playEffect("doudou.mp3");
    // The language is selected before the scene change so that the new title screen can read it
    // while it is being built.
    LanguageManager::getInstance()->setCurrentLanguage(click->getTag());
    // Rebuilds the title screen; the UiLayer clearing takes the picker with it.
    ScreenManager::getInstance()->changeScene(kSceneHome, true);
}
