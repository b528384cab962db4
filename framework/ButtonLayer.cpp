/*
 * Runs a layer of global buttons: a settings item at the top left that fans other items out to the
 * right and downwards, and a next button at the top right. onRun builds the items and works out
 * home_pos_ and itemScale_, which later moves and effects rely on. onSetOn and onSetOff switch
 * between fanned and folded, and the visibility of setOff_ tells the touch listener which one
 * holds. Items are placed relative to mainMenu_, while moreGames_ is a child of the layer and
 * needs home_pos_ added.
 */
#include "framework/ButtonLayer.h"

#include <cmath>
#include <utility>

#include "engine/Action.h"
#include "engine/Director.h"
#include "framework/EffectManager.h"
#include "framework/NodeSingleton.h"
#include "framework/ParManager.h"
#include "framework/Platform.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"

using namespace engine;

namespace {
ButtonLayer::Makers& makers() {
    // Built on first use, so setMakers can run before the layer exists. onRun reads
    // moreGamesButton once, so that maker has to be set by then; printScreen is looked up at each
    // save.
    static ButtonLayer::Makers m;
    return m;
}

void click() { SoundManager::getInstance()->playEffect("click_btn.mp3"); }

// Move to `to` in 0.3 s (eased) while turning to `angle`, then turn back in 0.1 s.
FiniteTimeAction* swing(const Vec2& to, float angle, bool out) {
    // `out` chooses the easing: fanning out overshoots and settles, folding draws back a little
    // first. The whole takes 0.4 s, and since its targets are absolute it ends at `to` with angle
    // 0 from wherever it starts.
    ActionInterval* move = MoveTo::create(0.3f, to);
    return Sequence::create({Spawn::create({out ? static_cast<ActionInterval*>(EaseBackOut(move)) : EaseBackIn(move),
                                            RotateTo::create(0.3f, angle)}),
                             RotateTo::create(0.1f, 0)});
}

// The settings item turns to 60 degrees and back in 0.3 s, then hides.
void turnAndHide(Node* n) {
    n->runAction(Sequence::create({RotateTo::create(0.15f, 60), RotateTo::create(0.15f, 0), Hide::create()}));
}

// The delay equals the length of turnAndHide, so one settings item appears just as the other goes.
void showLater(Node* n) { n->runAction(Sequence::create({DelayTime::create(0.3f), Show::create()})); }

}  // namespace

ButtonLayer* ButtonLayer::getInstance() { return NodeSingleton<ButtonLayer>::get(); }

void ButtonLayer::setMakers(Makers m) { makers() = std::move(m); }

bool ButtonLayer::init() {
    if (!Layer::init()) return false;
    onRun();
    return true;
}

// One picture serves all three states. `action` takes no arguments, which is why setOff_, whose
// handler needs a flag, is built by hand in onRun.
MenuItemImage* ButtonLayer::item(const char* image, void (ButtonLayer::*action)()) {
    MenuItemImage* i = MenuItemImage::create(image, image, image, [this, action](Ref*) { (this->*action)(); });
    i->setScale(ScreenScale::fitScale());
    return i;
}

void ButtonLayer::onRun() {
    float k = ScreenScale::fitScale();
    Size win = Director::getInstance()->getWinSize();
    float W = win.width, H = win.height;

    setOn_ = item("mainbtn_set_on.png", &ButtonLayer::onSetOn);
    setOff_ = MenuItemImage::create("mainbtn_set_off.png", "mainbtn_set_off.png", "mainbtn_set_off.png",
                                    [this](Ref*) { onSetOff(true); });
    setOff_->setScale(k);
    home_ = item("mainbtn_home.png", &ButtonLayer::onHome);
    // The icon shows the present state and a tap changes it, so musicOn_ calls onMusicOff and
    // musicOff_ calls onMusicOn.
    musicOn_ = item("mainbtn_music_on.png", &ButtonLayer::onMusicOff);
    musicOff_ = item("mainbtn_music_off.png", &ButtonLayer::onMusicOn);
    next_ = item("mainbtn_next.png", &ButtonLayer::onNext);
    last_ = item("mainbtn_last.png", &ButtonLayer::onLast);
    save_ = item("mainbtn_save.png", &ButtonLayer::onSave);
    common_ = item("mainbtn_common.png", &ButtonLayer::onCommon);
    map_ = item("mainbtn_map.png", &ButtonLayer::onMap);
    spacer_ = MenuItem::create();
    spacer_->setScale(k);
    last_->setVisible(false);
    save_->setVisible(false);
    setOff_->setVisible(false);  // folded from the start

    mainMenu_ = Menu::createWithArray({home_, spacer_, musicOn_, musicOff_, save_, common_, map_, setOn_, setOff_});
    mainMenu_->setPosition(0, 0);
    addChild(mainMenu_);

    // The items grow by half the difference between the window's and the reference's aspect.
    float f = 0.85f * (1 + std::fabs(H / W - kRefScreen.height / kRefScreen.width) / 2);
    // Equal aspects give f = 0.85; a difference of 0.2 gives 0.85 * 1.1 = 0.935. The factor
    // multiplies the fitScale already set, so an item must have that first and be listed once.
    for (MenuItem* i : std::vector<MenuItem*>{setOn_, setOff_, home_, musicOn_, musicOff_, next_, last_, save_,
                                              common_, map_, spacer_})
        i->setScale(i->getScaleX() * f, i->getScaleY() * f);
    itemScale_ = k * f;

    const Size& ns = next_->getContentSize();
    // Reads the final scale, so it has to follow the loop above. With width 100, margin 10, scale
    // 0.5 and W = 1000 the centre lies at 970, which leaves 5 free at the edge.
    Vec2 corner(W - (ns.width * 0.5f + margin_) * next_->getScaleX(),
                H - (ns.height * 0.5f + margin_) * next_->getScaleY());
    next_->setPosition(corner);
    last_->setPosition(corner);
    nextMenu_ = Menu::createWithArray({next_, last_});
    nextMenu_->setPosition(0, 0);
    addChild(nextMenu_);

    const Size& ss = setOn_->getContentSize();
    home_pos_ = Vec2((ss.width * 0.5f + margin_) * setOn_->getScaleX(),
                     H - (ss.height * 0.5f + margin_) * setOn_->getScaleY());
    // From here on (0, 0) inside mainMenu_ is the place of the settings item, which is why folding
    // sends items there.
    mainMenu_->setPosition(home_pos_);

    // May stay null, so each later use tests it. Its place comes from the onSetOff call below.
    moreGames_ = makers().moreGamesButton ? makers().moreGamesButton() : nullptr;
    if (moreGames_) addChild(moreGames_);

    onSetOff(false);
    bool on = SoundManager::getInstance()->getSoundFlag();
    musicOn_->setVisible(on);
    musicOff_->setVisible(!on);
    squash(on ? musicOn_ : musicOff_);
}

void ButtonLayer::onEnter() {
    // The listener claims a touch while the fan is open and folds it on release. setOff_ appears
    // only after a 0.3 s delay, so a touch in that time is not claimed.
    touch_ = EventListenerTouchOneByOne::create();
    touch_->setSwallowTouches(true);
    // Only while fanned out, and never while the layer itself is hidden.
    touch_->onTouchBegan = [this](Touch*, Event*) { return isShown() && setOff_ && setOff_->isVisible(); };
    touch_->onTouchEnded = [this](Touch*, Event*) { onSetOff(false); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch_.get(), this);
    Layer::onEnter();
}

void ButtonLayer::onExit() {
    if (touch_) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(touch_.get());
        touch_.reset();
    }
    Layer::onExit();
}

// Passes the resting scale worked out in onRun, not the node's present one, which may be off while
// an earlier effect still runs.
void ButtonLayer::squash(Node* n) { EffectManager::getInstance()->playToFlatToInit(n, itemScale_, itemScale_); }

// The step from one place to the next, with the margin scaled too: width 80, margin 10 and scale
// 0.5 give 45. Other items are spaced by the size of setOn_, whatever their own.
float ButtonLayer::dx() const { return (setOn_->getContentSize().width + margin_) * setOn_->getScaleX(); }
float ButtonLayer::dy() const { return (setOn_->getContentSize().height + margin_) * setOn_->getScaleY(); }

void ButtonLayer::onSetOn() {
    click();
    turnAndHide(setOn_);
    showLater(setOff_);
    bool on = SoundManager::getInstance()->getSoundFlag();
    float x = dx(), y = dy();
    auto fan = [](Node* n, const Vec2& to, float angle) {
        // An unfinished fold ends in Hide, which would make the item vanish again after it was
        // shown here.
        n->stopAllActions();
        n->runAction(swing(to, angle, true));
    };
    home_->setVisible(true);
    fan(home_, {x, 0}, 60);
    spacer_->setVisible(true);
    fan(spacer_, {2 * x, 0}, 60);
    // Both music items travel to the same place, so a later tap can swap them by visibility alone.
    musicOn_->setVisible(on);
    fan(musicOn_, {0, -y}, -60);
    musicOff_->setVisible(!on);
    fan(musicOff_, {0, -y}, -60);
    common_->setVisible(true);
    fan(common_, {0, -2 * y}, -60);
    // map_ is moved but not shown; its visibility stays as it was.
    fan(map_, {0, -3 * y}, -60);
    // With map_ visible in the third place below the settings item this goes to the fourth,
    // otherwise to the third.
    if (moreGames_) fan(moreGames_, {home_pos_.x, home_pos_.y - y * (map_->isVisible() ? 4 : 3)}, -60);
}

void ButtonLayer::onSetOff(bool sound) {
    // Callers that play the click themselves, or fold without a tap on setOff_, pass false.
    if (sound) click();
    showLater(setOn_);
    turnAndHide(setOff_);
    float x = dx(), y = dy();
    auto fold = [](Node* n, const Vec2& to, float angle, bool hide) {
        n->stopAllActions();
        // Hide comes last in the sequence, so the item stays visible until its 0.4 s way back is
        // done.
        if (hide)
            n->runAction(Sequence::create({swing(to, angle, false), Hide::create()}));
        else
            n->runAction(swing(to, angle, false));
    };
    fold(spacer_, {x, 0}, 60, false);
    fold(home_, {0, 0}, 60, true);
    fold(musicOn_, {0, 0}, -60, true);
    fold(musicOff_, {0, 0}, -60, true);
    fold(save_, {0, 0}, -60, true);
    fold(common_, {0, 0}, -60, true);
    // Folding does not hide map_: it moves up to the first place below the settings item.
    // moreGames_ then takes the second, or the first when map_ is hidden.
    fold(map_, {0, -y}, -60, false);
    if (moreGames_) fold(moreGames_, {home_pos_.x, home_pos_.y - y * (map_->isVisible() ? 2 : 1)}, -60, false);
}

void ButtonLayer::onHome() {
    onSetOff(false);
    click();
    ScreenManager::getInstance()->changeScene(kSceneHome, true);
}

void ButtonLayer::onMusicOff() {
    click();
    SoundManager::getInstance()->stopSound();
    // Read back after the call, so the icons follow the state SoundManager reports.
    bool on = SoundManager::getInstance()->getSoundFlag();
    musicOn_->setVisible(on);
    musicOff_->setVisible(!on);
    squash(musicOff_);
}

void ButtonLayer::onMusicOn() {
    click();
    SoundManager::getInstance()->playSound();
    bool on = SoundManager::getInstance()->getSoundFlag();
    musicOn_->setVisible(on);
    musicOff_->setVisible(!on);
    squash(musicOn_);
}

void ButtonLayer::onNext() {
    // Gray is the disabled state: after setNextColor with exactly this colour a tap does nothing
    // and makes no sound, until another colour is set.
    if (next_->getColor() == Color3B::gray()) return;
    click();
    ScreenManager::getInstance()->changeScene(kSceneMap, true);
}

void ButtonLayer::onLast() { click(); }

void ButtonLayer::onSave() {
    // Without a maker, or when it returns null, the tap still clicks and squashes but adds no
    // view.
    if (BaseView* view = makers().printScreen ? makers().printScreen() : nullptr)
        UiLayer::getInstance()->addHideBannerUI(view);
    click();
    squash(save_);
}

void ButtonLayer::onCommon() {
    Platform::get()->showCommon();
    click();
    squash(common_);
}

void ButtonLayer::onMap() {
    onSetOff(false);
    click();
    ScreenManager::getInstance()->changeScene(kSceneMap, true);
}

void ButtonLayer::changeScene() {
    int scene = ScreenManager::getInstance()->currentScene;
    last_->setVisible(false);
    next_->setVisible(false);
    if (scene != kSceneLogo && scene != kSceneHome) setVisible(true);
    if (scene != kSceneMap) next_->setVisible(true);
    if (scene != kSceneMap) map_->setVisible(true);
    map_->setVisible(false);
    // Has to follow the lines that set map_, because onSetOff picks the place of moreGames_ by the
    // visibility of map_.
    onSetOff(false);
    setVisible(false);
}

// `sparkle` counts only when showing. The colour is left alone, so a gray button shown again still
// ignores taps.
void ButtonLayer::setNextVisible(bool show, bool sparkle) {
    if (!show) {
        next_->setVisible(false);
        return;
    }
    next_->setVisible(true);
    if (sparkle) ParManager::getInstance()->addChuXianParticle(next_);
}

void ButtonLayer::setNextColor(const Color3B& c) { next_->setColor(c); }
Color3B ButtonLayer::getNextColor() const { return next_->getColor(); }

void ButtonLayer::onDropStartAction() {
    float k = ScreenScale::fitScale();
    // Ends a slide still under way, so that two moves do not pull at one node. The menu items keep
    // their fan or fold actions, as those run on the items and not on the menus.
    for (Node* n : std::vector<Node*>{mainMenu_, nextMenu_, moreGames_})
        if (n) n->stopAllActions();
    mainMenu_->runAction(MoveTo::create(0.3f, {home_pos_.x - k * 200, home_pos_.y}));
    // nextMenu_ rests at (0, 0) because its items carry the corner position themselves, so the
    // offset alone is the target: 200 to the right for k = 1.
    nextMenu_->runAction(MoveTo::create(0.3f, {k * 200, 0}));
    if (moreGames_) moreGames_->runAction(MoveTo::create(0.3f, {home_pos_.x - k * 200, moreGames_->getPositionY()}));
}

void ButtonLayer::onDropEndAction() {
    for (Node* n : std::vector<Node*>{mainMenu_, nextMenu_, moreGames_})
        if (n) n->stopAllActions();
    // The targets are the resting places and not steps back, so the groups come home even when the
    // slide out was cut short.
    mainMenu_->runAction(MoveTo::create(0.3f, home_pos_));
    nextMenu_->runAction(MoveTo::create(0.3f, {0, 0}));
    // Only x is restored; y is taken as it stands, since it depends on whether the items are
    // fanned or folded.
    if (moreGames_) moreGames_->runAction(MoveTo::create(0.3f, {home_pos_.x, moreGames_->getPositionY()}));
}
