/*
 * Runs a tap-driven loop over numbered text lines: showCurrent builds the key, showByName creates
 * the label and hands it to DuiHuaHelp for typing, and onTouchBegan replaces a finished label with
 * the next line or calls close. The label's name and opacity are the only record of whether a tap
 * may move on. currentIndex is raised by the tap, not by showing a line.
 */
#include "spare/DuBaiView.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "framework/DuiHuaHelp.h"
#include "framework/GameHelper.h"
#include "framework/LanguageManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
const char* kText = "dubai_text";
}

void DuBaiView::onRun(const std::string& prefix, int start, int count) {
    addGrayLayer();
    keyPrefix = prefix;
    currentIndex = start;
    endIndex = start + count;
    runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([this] { showCurrent(); })}));
}

void DuBaiView::showCurrent() { showByName(keyPrefix + GameHelper::getInstance()->IntToString(currentIndex)); }

void DuBaiView::showByName(const std::string& key) {
    Label* label = Label::createWithSystemFont("", "", 28);
    label->setName(kText);
    addChild(label);
    Size win = Director::getInstance()->getWinSize();
    label->setPosition(convertToNodeSpace(Vec2(win.width / 2, win.height / 2)));
    label->setScale(ScreenScale::fitScale());
    label->setHorizontalAlignment(TextHAlignment::Left);
    label->setVerticalAlignment(TextVAlignment::Center);
    // The size is set in the label's own units, so dividing by the scale keeps the box at 75 % by
    // 50 % of the window.
    label->setDimensions(0.75f * win.width / label->getScaleX(), 0.5f * win.height / label->getScaleY());
    label->setString(LanguageManager::getInstance()->getInfo(key));
    SoundManager::getInstance()->playEffect("Velloridge/dhk_kai.mp3");
    label->setOpacity(254);
    label->setVisible(true);
    DuiHuaHelp::getInstance()->onRun(label, true);
}

bool DuBaiView::onTouchBegan(Touch*, Event*) {
    Node* label = getChildByName(kText);
    // A touch during typing or between two lines is taken but moves nothing on.
    if (!label || label->getOpacity() != 255) return true;
    ++currentIndex;
    clearEvent(true);
    // Without its name the fading label can't be found, so a second tap during the fade doesn't
    // skip a line.
    label->setName("");
    label->runAction(Sequence::create({FadeTo::create(0.35f, 0), RemoveSelf::create()}));
    if (currentIndex == endIndex) {
        close();
    } else {
        runAction(Sequence::create({DelayTime::create(0.35f), CallFunc::create([this] {
                                        clearEvent(false);
                                        showCurrent();
                                    })}));
    }
    return true;
}

void DuBaiView::close() {
    SoundManager::getInstance()->playEffect("Velloridge/dhk_guan.mp3");
    if (Node* gray = getChildByName("grayLayer")) gray->runAction(FadeTo::create(0.5f, 0));
    Node* parent = getParent();
    if (!parent) return;
    // The delay runs on the parent, so it outlives the bubble.
    RefPtr<DuBaiView> self(this);
    // The captured reference keeps the bubble alive until the callback has run, even if it is
    // removed earlier.
    parent->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([self, parent] {
                                            if (auto* host = dynamic_cast<BaseView*>(parent)) host->callback("game_dubai");
                                            // The typewriter left its skip marker on the parent.
                                            parent->removeChildByName("skip_sprite", true);
                                            self->removeFromParent();
                                        })}));
}
