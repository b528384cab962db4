/*
 * Draws gold, level, red dots and sound state from the shared managers and turns taps into dialogs
 * and messages. A touch picks one button on press, enlarges it, and acts on release through a
 * table that pairs each button with its handler and message. The handlers open dialogs as children
 * of the bar; the dialogs report back to callback, which passes the news to the screen. The guide
 * flags narrow which buttons react, and are cleared here as the guided step is taken or its dialog
 * closes. The bar keeps no copy of gold or level, so labels must be redrawn after a change.
 */
#include "shop/GOOLABMainButtonView.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/EffectManager.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/ParManager.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABLevelView.h"
#include "shop/GOOLABPiFuView.h"
#include "shop/GOOLABRenWuView.h"
#include "shop/ShopViewCommon.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

// Multiplied in on press and divided out on release, so a button returns to whatever scale onRun
// gave it.
constexpr float kPressScale = 1.1f;
// Has to match GOOLABLevelView::kTopLevel, or the bar and the level dialog would disagree on when
// to show "max".
constexpr int kMaxLevel = 6;

// The stage screens; 11 to 14 anchor the bar top-left, 11 to 15 hide its buttons.
bool isMakingStage(int scene) { return scene >= kSceneZhiZuoDingDan && scene <= kSceneZhuangShi; }
bool isStage(int scene) { return scene >= kSceneZhiZuoDingDan && scene <= kSceneYouWan; }

DataManager* dm() { return DataManager::getInstance(); }

// Whether some entry is set in `flags` and clear in `cleared` (missing entries count as clear).
bool anyWaiting(const std::vector<bool>& flags, const std::vector<bool>& cleared) {
    // With flags {true, true} and cleared {true}, entry 1 is still waiting and the result is true.
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] && !shopview::flagAt(cleared, static_cast<int>(i))) return true;
    return false;
}

// Adding in 64 bits avoids int overflow before the clamp: INT_MAX plus 5 stays INT_MAX. The floor
// is INT_MIN, not 0, so a caller that spends must check the balance itself.
int clampedSum(int a, int b) {
    int64_t s = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(s, INT_MIN, INT_MAX));
}

void setLabel(Node* label, int value) { shopview::setText(label, GameHelper::getInstance()->IntToString(value)); }

void confetti() {
    Size win = Director::getInstance()->getWinSize();
    for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
        ParManager::getInstance()->addParticle("Velloridge/caidai.plist", Vec2(win.width * fx, 0));
    SoundManager::getInstance()->playEffect("Velloridge/renrenhappy.mp3");
}

}  // namespace

GOOLABMainButtonView* GOOLABMainButtonView::create() { return engine::create<GOOLABMainButtonView>(); }

GOOLABMainButtonView* GOOLABMainButtonView::addTo(Node* screen, int z) {
    GOOLABMainButtonView* bar = create();
    // The name is what find looks for. With a null screen the bar comes back unnamed and without a
    // parent.
    if (bar && screen) {
        bar->setName(kName);
        screen->addChild(bar, z);
    }
    return bar;
}

// Looks at direct children only; a child of that name but another type also gives null.
GOOLABMainButtonView* GOOLABMainButtonView::find(const Node* screen) {
    return screen ? dynamic_cast<GOOLABMainButtonView*>(screen->getChildByName(kName)) : nullptr;
}

Node* GOOLABMainButtonView::getButton(const std::string& name) const {
    // Each step may be missing, for instance before onRun has set the layout, so callers have to
    // test the result.
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    return root ? root->getChildByName(name) : nullptr;
}

void GOOLABMainButtonView::onRun() {
    int scene = ScreenManager::getInstance()->currentScene;
    bool topLeft = isMakingStage(scene);
    Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/y_dianmian_anniu_view.csb",
                                                topLeft ? kAlignTopLeft : kAlignTop, topLeft ? kScaleFit : kScaleFullX,
                                                kRefScreen);
    setUINode(ui);
    addChild(ui);

    if (!topLeft) {
        // The buttons keep the fit scale inside the width-stretched bar.
        float s = ScreenScale::fitScale() / ScreenScale::getScreenFullScaleX(kRefScreen.width);
        // The button scale cancels the bar's stretch: with a fit scale of 1.0 and a stretch of
        // 1.25 it is 0.8, and 0.8 times 1.25 is 1.0 again. The gold node is not in the list and
        // keeps the stretch.
        for (const char* name : {"renwu", "chengjiu", "pifu", "music_off", "music_on", "dengji"})
            if (Node* b = getButton(name)) b->setScale(s);
    }
    ui->setPositionY(ui->getPositionY() - static_cast<float>(SDKManager::getInstance()->getBannerHeight()));

    // Hiding everything has to come before the gold and sound steps below, which bring back the
    // few nodes a stage needs.
    if (isStage(scene)) {
        if (Node* root = ui->getChildByName("root"))
            for (Node* c : root->getChildren()) c->setVisible(false);
        if (scene == kSceneZhuangShi)
            if (Node* gold = getButton("jinbi")) {
                gold->setVisible(true);
                gold->setPositionX(150);
            }
    }
    // A null sender only brings the two buttons in line with the stored sound state; nothing is
    // switched and no click plays.
    if (SoundManager::getInstance()->getSoundFlag())
        onMusicOn(nullptr);
    else
        onMusicOff(nullptr);
    if (Node* pause = getButton("pause")) pause->setVisible(false);
    init_level_gold();
    refresh_red_dots();
}

// This only hides badge parts and never shows them again, so the parts that should be seen must
// already be visible in the layout.
void GOOLABMainButtonView::init_level_gold() {
    if (Node* gold = getButton("jinbi")) setLabel(gold->getChildByName("qian"), dm()->getCurrentGoldGOOLAB());
    Node* badge = getButton("dengji");
    if (!badge) return;
    Node* level = badge->getChildByName("level");
    Node* lv = badge->getChildByName("lv");
    Node* max = badge->getChildByName("max");
    if (dm()->getLevelGOOLAB() == kMaxLevel) {
        if (level) level->setVisible(false);
        if (lv) lv->setVisible(false);
    } else {
        if (max) max->setVisible(false);
        setLabel(level, dm()->getLevelGOOLAB());
    }
}

void GOOLABMainButtonView::show_renwu_new(bool on) {
    Node* b = getButton("renwu");
    if (Node* dot = b ? b->getChildByName("wancheng") : nullptr) dot->setVisible(on);
}

void GOOLABMainButtonView::show_chengjiu_new(bool on) {
    Node* b = getButton("chengjiu");
    if (Node* dot = b ? b->getChildByName("wancheng") : nullptr) dot->setVisible(on);
}

void GOOLABMainButtonView::refresh_red_dots() {
    // Both dots go off first, so one whose reward has been claimed since does not stay lit.
    show_renwu_new(false);
    show_chengjiu_new(false);
    if (anyWaiting(dm()->getIsOverRenwuDataGOOLAB(), dm()->getLingquRenWuDataGOOLAB())) show_renwu_new(true);
    if (anyWaiting(dm()->getIsOverChengjiuDataGOOLAB(), dm()->getLingquChengjiuDataGOOLAB())) show_chengjiu_new(true);
}

namespace {

// Shows the button of the sound state, squashes `squashed`; with a sender the sound is switched.
void toggleSound(GOOLABMainButtonView* bar, Node* sender, bool on) {
    SoundManager* sound = SoundManager::getInstance();
    // The sender serves only as a yes or no: any non-null node means a real tap. The click is
    // started before the switch, so turning the sound off does not cut it out beforehand.
    if (sender) {
        sound->playEffect("click_btn.mp3");
        if (on)
            sound->playSound();
        else
            sound->stopSound();
    }
    Node* musicOn = bar->getButton("music_on");
    Node* musicOff = bar->getButton("music_off");
    // Visibility follows the flag read back after the switch, not the `on` argument. The off
    // button shows whenever the on button is hidden or missing.
    if (musicOn) musicOn->setVisible(sound->getSoundFlag());
    if (musicOff) musicOff->setVisible(!(musicOn && musicOn->isVisible()));
    Node* squashed = on ? musicOn : musicOff;
    if (squashed) EffectManager::getInstance()->playToFlatToInit(squashed, squashed->getScaleX(), squashed->getScaleY());
}

}  // namespace

void GOOLABMainButtonView::onMusicOn(Node* sender) { toggleSound(this, sender, true); }
void GOOLABMainButtonView::onMusicOff(Node* sender) { toggleSound(this, sender, false); }

void GOOLABMainButtonView::addMoney(int n) {
    DataManager* d = dm();
    // Starting from 100 gold, n = -30 leaves 70 and an unchanged total, while n = 20 leaves 120
    // and raises the total by 20 as well.
    d->setCurrentGoldGOOLAB(clampedSum(d->getCurrentGoldGOOLAB(), n));
    if (Node* gold = getButton("jinbi")) setLabel(gold->getChildByName("qian"), d->getCurrentGoldGOOLAB());
    if (n >= 1) {
        SoundManager::getInstance()->playEffect("Velloridge/shouyin.mp3");
        d->setTotalGoldGOOLAB(clampedSum(d->getTotalGoldGOOLAB(), n));
    }
}

void GOOLABMainButtonView::level_up() {
    SoundManager::getInstance()->playClickToolDouDou();
    if (Node* badge = getButton("dengji")) {
        Node* level = badge->getChildByName("level");
        Node* lv = badge->getChildByName("lv");
        Node* max = badge->getChildByName("max");
        int newLevel = dm()->getLevelGOOLAB();
        if (newLevel == kMaxLevel) {
            if (level) level->runAction(ScaleTo::create(0.5f, 0));
            if (lv) lv->runAction(ScaleTo::create(0.5f, 0));
            if (max) {
                max->setVisible(true);
                max->setScale(0);
                // The half-second wait lets the number and "lv" shrink away before "max" grows in
                // their place.
                max->runAction(Sequence::create(
                    {DelayTime::create(0.5f), EaseBackOut(ScaleTo::create(0.5f, 1)), CallFunc::create(confetti)}));
            }
        } else {
            if (max) max->setVisible(false);
            // The number is replaced at scale 0, so the change itself is not seen. Confetti
            // follows at 1.0 second, half a second before the dialog opens.
            if (level)
                level->runAction(Sequence::create({ScaleTo::create(0.5f, 0),
                                                   CallFunc::create([level, newLevel] { setLabel(level, newLevel); }),
                                                   EaseBackOut(ScaleTo::create(0.5f, 1)), CallFunc::create(confetti)}));
        }
    }
    // Holds the screen until the delayed call has run. If the parent is no BaseView this is null,
    // and only the dialog opens.
    RefPtr<BaseView> screen(dynamic_cast<BaseView*>(getParent()));
    runAction(Sequence::create({DelayTime::create(1.5f), CallFunc::create([this, screen] {
                                    openLevelView();
                                    if (screen) screen->callback("click_dengji");
                                })}));
}

// ---- the dialogs the bar opens ----

void GOOLABMainButtonView::openTaskList(bool forced) {
    GOOLABRenWuView* list = GOOLABRenWuView::create();
    if (!list) return;
    addSUINode(list, 1);
    // tapTasks looks for this name to avoid opening a second list.
    list->setName("renwu_node");
    if (forced) list->setQiangzhi();
}

void GOOLABMainButtonView::openLevelView() { addSUINode(engine::create<GOOLABLevelView>(), 1); }

void GOOLABMainButtonView::openBook() {
    GOOLABPiFuView* book = GOOLABPiFuView::create();
    if (!book) return;
    addSUINode(book, 1);
    book->setName("pifu_view");
}

void GOOLABMainButtonView::openAchievements() { addSUINode(engine::create<GOOLABChengJiuView>(), 1); }

// ---- touches ----

bool GOOLABMainButtonView::onTouchBegan(Touch* touch, Event*) {
    Vec2 at = touch->getLocation();
    auto hit = [this, &at](const char* name) -> Node* {
        Node* b = getButton(name);
        return getIsClickNode(b, at) ? b : nullptr;
    };
    // The order sets the priority. The sound buttons react under every lock, the level button next
    // during its guide, and the rest only when button_on and the ButtonUse flag both allow it.
    Node* pressed = hit("music_on");
    if (!pressed) pressed = hit("music_off");
    if (!pressed && dengji_yindao) pressed = hit("dengji");
    if (!pressed) {
        if (!button_on || !dm()->getButtonUseGOOLAB()) return false;
        if (renwu_yindao) {
            pressed = hit("renwu");
        } else if (pifu_yindao) {
            pressed = hit("pifu");
        } else {
            for (const char* name : {"renwu", "chengjiu", "pifu", "dengji"})
                if ((pressed = hit(name))) break;
        }
    }
    // Returning false leaves the touch to others; nothing has been scaled or remembered at this
    // point.
    if (!pressed) return false;
    SoundManager::getInstance()->playClickTool();
    pressed->setScale(pressed->getScaleX() * kPressScale, pressed->getScaleY() * kPressScale);
    setClickNode(pressed);
    return true;
}

void GOOLABMainButtonView::onTouchMoved(Touch*, Event*) {}

void GOOLABMainButtonView::onTouchEnded(Touch* touch, Event*) {
    Node* pressed = getClickNode();
    setClickNode(nullptr);
    if (!pressed) return;
    // The scale is undone before the hit test, so the release is measured against the button's
    // normal size. Letting go outside cancels the tap but still restores the button.
    pressed->setScale(pressed->getScaleX() / kPressScale, pressed->getScaleY() / kPressScale);
    if (!getIsClickNode(pressed, touch->getLocation())) return;

    // What each button does; the message goes to the screen afterwards.
    struct Row {
        const char* button;
        const char* message;
        // The handler's result decides whether the screen gets the message.
        bool (GOOLABMainButtonView::*act)();
    };
    static const Row rows[] = {
        {"renwu", "click_renwu", &GOOLABMainButtonView::tapTasks},
        {"chengjiu", "click_chengjiu", &GOOLABMainButtonView::tapAchievements},
        {"pifu", "click_pifu", &GOOLABMainButtonView::tapBook},
        {"music_on", "click_music_on", &GOOLABMainButtonView::tapMusicOn},
        {"music_off", "click_music_off", &GOOLABMainButtonView::tapMusicOff},
        {"dengji", "click_dengji", &GOOLABMainButtonView::tapLevel},
    };
    // The handler or the screen's answer to the message may remove the bar, so it is kept alive
    // until the loop returns.
    RefPtr<GOOLABMainButtonView> hold(this);
    for (const Row& row : rows)
        if (pressed->getName() == row.button) {
            if ((this->*row.act)()) sendToScreen(row.message);
            return;
        }
}

bool GOOLABMainButtonView::tapTasks() {
    if (renwu_yindao) HeadManager::getInstance()->removeClickHead();
    // A list that is already open makes the tap count for nothing: no message goes out and the
    // guide flag stays as it was.
    if (getChildByName("renwu_node")) return false;
    openTaskList(false);
    renwu_yindao = false;
    return true;
}

bool GOOLABMainButtonView::tapAchievements() {
    openAchievements();
    return true;
}

bool GOOLABMainButtonView::tapBook() {
    if (pifu_yindao) HeadManager::getInstance()->removeClickHead();
    pifu_yindao = false;
    openBook();
    return true;
}

bool GOOLABMainButtonView::tapMusicOn() {
    // The "music_on" button stands for sound that is on, so tapping it switches the sound off.
    // Passing `this` marks the call as a real tap.
    onMusicOff(this);
    return true;
}

bool GOOLABMainButtonView::tapMusicOff() {
    onMusicOn(this);
    return true;
}

bool GOOLABMainButtonView::tapLevel() {
    // The level guide flag is left alone here; it ends when "close_dengji" reaches callback.
    openLevelView();
    return true;
}

// ---- messages ----

void GOOLABMainButtonView::sendToScreen(const std::string& message) {
    // Without a BaseView as parent the message is dropped.
    if (auto* screen = dynamic_cast<BaseView*>(getParent())) screen->callback(message);
}

void GOOLABMainButtonView::callback(const std::string& message) {
    // The flags are written after the screen has handled the message, and that may remove the bar,
    // hence the hold. During its handling the screen still sees the guide flag set.
    RefPtr<GOOLABMainButtonView> hold(this);
    if (message == "close_dengji") {
        sendToScreen(message);
        dengji_yindao = false;
    }
    if (message == "close_pifu") {
        sendToScreen(message);
        pifu_yindao = false;
    }
    if (message == "close_renwu") sendToScreen(message);
    if (message == "show_renwu") {
        // The pointing hands are taken down only if the tasks guide was running. The forced list
        // opens without asking button_on or ButtonUse, since this path does not go through a
        // touch.
        if (renwu_yindao) {
            HeadManager::getInstance()->removeClickHead();
            HeadManager::getInstance()->removeGuideHead();
        }
        renwu_yindao = false;
        openTaskList(true);
    }
}
