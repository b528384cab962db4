/*
 * Runs what the stages share, driven by one row of values per scene. `onRun` loads background and
 * layout, adds the button bar and progress bar, lets the derived stage build itself, and then
 * starts two timers: one places the corner buttons, the later one opens the stage for touches and
 * starts its guide. Messages arrive through `callback`, which does the common work before passing
 * them to the derived stage. Touches go to the corner buttons first and reach the stage only while
 * `canTouch` is set.
 */
#include "stages/GOOLABStageView.h"

#include <algorithm>

#include "bridge/SDKManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "state/DataManager.h"

using namespace engine;

namespace {



// Shorter than kStartDelay, so the corner buttons are in place before `startStage` runs.
constexpr float kCornerLayoutDelay = 0.2f;
constexpr float kStartDelay = 1.2f;
constexpr float kTalkDelay = 0.5f;
// Corner buttons sit 0.65 of their size in from their corner; reset 1.2 widths right of home.
constexpr float kCornerInset = 0.65f;
constexpr double kCornerInsetD = 0.65;
constexpr float kResetSpacing = 1.2f;
// The pulse of next once the order is ready.
constexpr float kPulseSeconds = 0.75f;
constexpr float kPulseUp = 1.05f;
// About 1 / 1.05. ScaleBy multiplies the current scale, so each up and down pair returns next to
// its starting size instead of letting it drift over endless pulses.
constexpr float kPulseDown = 0.952381f;

}  // namespace

// Row order matters: the first row also serves kSceneZhiZuo and unknown scenes, and the last row
// is the stage for which `callback` skips `onLoadingMax`. A progress bar z of 0 means that no bar
// is added.
const std::array<GOOLABStageView::StageValues, 5> GOOLABStageView::kStageValues = {{
    {kSceneZhiZuoDingDan, "y_slime_csb/y_zhizuo_bj.csb", "y_slime_csb/y_zhizuo.csb", kAlignCentre, kTopZ, kSceneTiaoSe, true,
     ResetRule::Never, true, 9},
    {kSceneTiaoSe, "y_slime_csb/y_tiaose_bj.csb", "y_slime_csb/y_tiaose.csb", kAlignCentre, kTopZ - 1, kSceneHunHe, true,
     ResetRule::HiddenFirstMake, true, 13},
    {kSceneHunHe, "y_slime_csb/y_hunhe_bj.csb", "y_slime_csb/y_hunhe.csb", kAlignCentre, kTopZ, kSceneZhuangShi, false,
     ResetRule::FromSecondMake, true, 16},
    {kSceneZhuangShi, "y_slime_csb/y_zhuangshi_bj.csb", "y_slime_csb/y_zhuangshi.csb", kAlignCentre, kTopZ, kSceneShopZhuangShi, true,
     ResetRule::FromSecondMake, true, 18},
    {kSceneYouWan, "y_slime_csb/y_dianmian_bj.csb", "y_slime_csb/y_youxi.csb", kAlignBottom, 0, kSceneShopYouWan, false,
     ResetRule::None, false, 22},
}};

// Returns a pointer into the static table, or null for a scene without a row; the constructor then
// falls back to the first row.
const GOOLABStageView::StageValues* GOOLABStageView::valuesFor(CURRENTSCENE scene) {
    if (scene == kSceneZhiZuo) scene = kStageValues.front().scene;
    for (const StageValues& v : kStageValues)
        if (v.scene == scene) return &v;
    return nullptr;
}

GOOLABStageView::GOOLABStageView(CURRENTSCENE scene)
    : values_(valuesFor(scene) ? *valuesFor(scene) : kStageValues.front()) {
    if (!valuesFor(scene)) EERROR("stage", "scene %d is no stage; built as the making stage", scene);
}

bool GOOLABStageView::guideShown(int step) { return GOOLABDianZhuYinDaoView::isStepShown(step); }

// Gives the height the bottom buttons must rise by, which is 0 unless the banner is both visible
// and successfully loaded.
float GOOLABStageView::bannerLift() {
    SDKManager* sdk = SDKManager::getInstance();
    if (!sdk->getBannerVisible() || !sdk->getBannerSuccess()) return 0;
    return static_cast<float>(sdk->getBannerHeight());
}

// ---------------------------------------------------------------- lookups

namespace {

// The node at `path` below `node`; a missing step is logged when `logMissing`. The step's name is
// kept from one lookup to the next, so that a lookup done every frame allocates nothing (main thread).
Node* walk(Node* node, const std::string& path, bool logMissing) {
    static std::string step;
    for (std::size_t start = 0; node && start < path.size();) {
        // The min turns "not found" into the path's length, so the last step needs no special
        // case. For "dingdan/dingdan" the first step ends at 7 and the next starts at 8; the
        // second ends at 15, start becomes 16 and the loop stops. An empty path returns the node
        // itself.
        std::size_t end = std::min(path.find('/', start), path.size());
        step.assign(path, start, end - start);
        start = end + 1;
        Node* next = node->getChildByName(step);
        if (!next && logMissing)
            EERROR("stage", "layout node %s has no child %s (path %s)", node->getName().c_str(), step.c_str(),
                   path.c_str());
        // A missing child makes node null, which ends the loop, so a failed lookup logs one step
        // at most.
        node = next;
    }
    return node;
}

}  // namespace

// A null parent gives null without a log entry, so lookups can be chained on an earlier result.
Node* GOOLABStageView::child(Node* parent, const std::string& path) { return walk(parent, path, true); }

Node* GOOLABStageView::ui(const std::string& path) const {
    if (!getUINode()) {
        EERROR("stage", "no UI layout for %s", path.c_str());
        return nullptr;
    }
    return walk(getUINode(), path, true);
}

// For nodes that some layouts lack, and for lookups on each touch, where a log entry per miss
// would be noise.
Node* GOOLABStageView::uiOptional(const std::string& path) const { return walk(getUINode(), path, false); }

GOOLABMainButtonView* GOOLABStageView::buttonBar() const { return GOOLABMainButtonView::find(this); }

GOOLABTotalLoadingView* GOOLABStageView::progressBar() const { return GOOLABTotalLoadingView::find(this); }

// Does nothing on a stage without a progress bar.
void GOOLABStageView::percentTo(int n) {
    if (GOOLABTotalLoadingView* bar = progressBar()) bar->percentTo(n);
}

// ---------------------------------------------------------------- building

void GOOLABStageView::onRun() {
    const StageValues& v = values_;
    Node* bg = ReaderManager::getNodeFromStudio(v.background, v.align, kScaleCover, kRefScreen.width, kRefScreen.height);
    setUIBgNode(bg);
    addChild(bg);
    Node* layout = ReaderManager::getNodeFromStudio(v.layout, v.align, kScaleFit, kRefScreen.width, kRefScreen.height);
    // Must precede the `ui` lookups below and `buildStage`, since `ui` searches the node set here.
    setUINode(layout);
    addChild(layout);

    GOOLABMainButtonView::addTo(this, kTopZ);
    if (v.progressBarZ != 0) GOOLABTotalLoadingView::addTo(this, v.progressBarZ);

    if (v.hidesNext)
        if (Node* next = ui("pause")) next->setVisible(false);
    // True while no slime has been made yet; the HiddenFirstMake rule hides reset only then.
    const bool firstMake = DataManager::getInstance()->getHasZhiZuoGOOLAB() == 0;
    if (v.reset == ResetRule::Never || (v.reset == ResetRule::HiddenFirstMake && firstMake))
        if (Node* reset = ui("reset")) reset->setVisible(false);

    // Runs after the default visibility of next and reset is set, so a derived stage can still
    // change it.
    buildStage();

    after(kCornerLayoutDelay, [this] { layoutCornerButtons(); });
    scheduleStart();
}

// The wait is an action on this view, so stopping the view's actions also drops the pending
// closure.
void GOOLABStageView::after(float seconds, engine::Closure fn) {
    runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(std::move(fn))}));
}

void GOOLABStageView::layoutCornerButtons() {
    Director* d = Director::getInstance();
    const float safeLeft = d->getSafeAreaRect().origin.x;
    const float width = d->getWinSize().width;
    const float lift = bannerLift();

    if (Node* next = ui("pause"); next && next->getParent()) {
        // Starts from the window's bottom right corner, raised by the banner, in the parent's
        // space. With a window 1000 wide, an unscaled parent at the origin and a button 100 wide,
        // x becomes 1000 - 65 = 935.
        Vec2 p = next->getParent()->convertToNodeSpace(Vec2(width, lift));
        const Size& s = next->getContentSize();
        p.x = static_cast<float>(p.x - kCornerInsetD * s.width);
        p.y += kCornerInset * s.height;
        next->setPosition(p);
    }
    if (!values_.hasHome) return;
    Node* reset = ui("reset");
    if (!reset || !reset->getParent()) return;
    const Size& s = reset->getContentSize();
    reset->setPosition(reset->getParent()->convertToNodeSpace(Vec2(safeLeft, lift)) +
                       Vec2(kCornerInset * s.width, kCornerInset * s.height));
    if (Node* home = ui("home")) {
        // Home takes the corner spot just computed for reset, and only then does reset move right,
        // so these two lines must keep their order. With reset 100 wide at scale 1 and a left edge
        // of 0, home stands at 65 and reset at 65 + 120 = 185. Without a home node, reset keeps
        // the corner.
        home->setPosition(reset->getPosition());
        reset->setPositionX(home->getPositionX() + s.width * reset->getScaleX() * kResetSpacing);
    }
}

// ---------------------------------------------------------------- the delayed start and the guide

void GOOLABStageView::scheduleStart() {
    after(kStartDelay, [this] { startStage(); });
}

// Opens the stage for touches, then either starts the first guide step or, if that step was shown
// before, goes straight on.
void GOOLABStageView::startStage() {
    canTouch = true;
    guideStep = values_.firstGuideStep;
    Node* hint = uiOptional("tishi_node");
    if (!guideShown(guideStep)) {
        if (hint) hint->setVisible(true);
        openGuide(guideStep);
        return;
    }
    if (hint) hint->setVisible(false);
    // Sends the talk's end message without a talk, so `onGuideTalkEnd` also runs when the guide is
    // skipped.
    callback("dianzhu_yindao_talk_end");
}

GOOLABDianZhuYinDaoView* GOOLABStageView::openGuide(int step) {
    GOOLABDianZhuYinDaoView* view = GOOLABDianZhuYinDaoView::create();
    if (!view) return nullptr;
    view->setName("dianzhu_yindao_view");
    addSUINode(view, 1);
    // The reference keeps the guide view alive until the delayed call; the parent check there
    // skips the talk if the view was removed in the meantime.
    RefPtr<GOOLABDianZhuYinDaoView> keep(view);
    after(kTalkDelay, [this, keep, step] {
        if (keep->getParent() == this) keep->talk(step);
    });
    return view;
}

// Looks among the view's direct children, not in the layout, where `startStage` looks up a node of
// the same name. The cast gives null for a child of another type.
GOOLABTiShiView* GOOLABStageView::hintOverlay() const {
    return dynamic_cast<GOOLABTiShiView*>(getChildByName("tishi_node"));
}

GOOLABTiShiView* GOOLABStageView::addHintOverlay(Node* node, bool withChildren, bool hand, int ring) {
    if (!node) return nullptr;
    // An overlay already present is reused, so several nodes can be pointed out on one overlay.
    GOOLABTiShiView* hint = hintOverlay();
    if (!hint) {
        hint = engine::create<GOOLABTiShiView>();
        if (!hint) return nullptr;
        addChild(hint, GOOLABTiShiView::kZOrder);
        hint->setName("tishi_node");
    }
    hint->addTishiNode(node, withChildren, hand, ring);
    return hint;
}

void GOOLABStageView::removeHintOverlay() {
    if (GOOLABTiShiView* hint = hintOverlay()) {
        hint->setName("");  // a new overlay may be added while this one fades
        hint->removeIt();
    }
}

// ---------------------------------------------------------------- messages

void GOOLABStageView::callback(const std::string& message) {
    // Keeps the view alive to the end of the call, even if a handler releases it.
    RefPtr<GOOLABStageView> hold(this);
    if (message == "loading_max" && values_.scene != kStageValues.back().scene) onLoadingMax();
    if (message == "resume") BaseView::game_resume(this);
    if (message == "dianzhu_yindao_talk_end") onGuideTalkEnd();
    onStageMessage(message);
}

// Reveals next once the progress bar reports its maximum, with a particle effect and an endless
// pulse.
void GOOLABStageView::onLoadingMax() {
    Node* next = ui("pause");
    if (!next) return;
    next->setVisible(true);
    ParManager::getInstance()->addChuXianParticle(next);
    next->runAction(RepeatForever::create(Sequence::create(
        {ScaleBy::create(kPulseSeconds, kPulseUp), ScaleBy::create(kPulseSeconds, kPulseDown)})));
}

// ---------------------------------------------------------------- touches

bool GOOLABStageView::resetReacts() const {
    // Both first-make rules react from one finished slime on; they differ in that HiddenFirstMake
    // also hides the button before that, while FromSecondMake leaves it showing.
    switch (values_.reset) {
        case ResetRule::HiddenFirstMake:
        case ResetRule::FromSecondMake: return DataManager::getInstance()->getHasZhiZuoGOOLAB() >= 1;
        case ResetRule::Never:
        case ResetRule::None: return false;
    }
    return false;
}

// Also serves reset, which passes the stage's own scene so that it is entered again.
void GOOLABStageView::leaveTo(CURRENTSCENE scene) {
    SoundManager::getInstance()->playClickTool();
    canTouch = false;
    BaseView::game_pause(this);
    ScreenManager::getInstance()->changeScene(scene, true);
}

bool GOOLABStageView::touchCornerButtons(Touch* touch) {
    const Vec2 p = touch->getLocation();
    if (values_.hasHome && getIsClickNode(uiOptional("home"), p)) {
        SoundManager::getInstance()->playClickTool();
        ScreenManager::getInstance()->changeScene(kSceneHome, true);
        return true;
    }
    if (getIsClickNode(uiOptional("pause"), p)) {
        // A refused next still counts as handled, so the touch does not fall through to the stage
        // behind the button.
        if (mayLeaveByNext()) leaveTo(values_.nextScene);
        return true;
    }
    if (values_.reset != ResetRule::None && values_.reset != ResetRule::Never && getIsClickNode(uiOptional("reset"), p)) {
        if (resetReacts()) {
            // Called only when reset really reacts, just before the scene is left.
            beforeReset();
            leaveTo(values_.scene);
        }
        return true;
    }
    return false;
}

bool GOOLABStageView::onTouchBegan(Touch* touch, Event* event) {
    RefPtr<GOOLABStageView> hold(this);
    // Tested before `canTouch`, so the corner buttons also answer before `startStage` has run. A
    // touch they handle returns false and never reaches `onStageTouchBegan`.
    if (touchCornerButtons(touch)) return false;
    if (!canTouch) return false;
    return onStageTouchBegan(touch, event);
}
