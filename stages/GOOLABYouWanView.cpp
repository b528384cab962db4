/*
 * Runs the play scene for the finished slime: it paints the slime's poses from the saved colours,
 * lets the player pick a mode icon and plays that mode for three gestures. A choice goes from
 * chooseMode through the end of the guide's talk to startMode, which clears the count and the bar
 * before the mode is set up. Arrow traces and pump strokes meet in countGesture, which raises
 * gestureCount first because play_anim picks the bar target and the closing by it. anim_end then
 * frees currentMode and brings the icons back, or after the last mode swaps pause for next and
 * leads to the finale.
 */
#include "stages/GOOLABYouWanView.h"

#include "bridge/RewardVideoManager.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Particle.h"
#include "engine/Widgets.h"
#include "framework/EffectManager.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/HuaDong.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABRenWuView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/GOOLABZanTingView.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABBowlLayers.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

constexpr const char* kTag = "youwan";

constexpr float kIconFade = 0.35f;
constexpr float kIconsLocked = 1.0f;    // after a choice
constexpr float kModeGuideDelay = 1.0f; // guide 23 after the first choice
constexpr float kHintAfterGuide = 1.0f; // the hint overlay, 0.5 s after talk
constexpr float kMoodFade = 0.5f;
constexpr float kPanelFade = 0.5f;
// Together with the step below this gives the bar's speed: 2 % every 0.05 s, so 40 % a second and
// 2.5 s for a full climb.
constexpr float kBarTick = 0.05f;
constexpr float kBarStep = 2;
constexpr float kNextDelay = 0.5f;
constexpr float kLeaveDelay = 2.0f;
constexpr float kHeartsSeconds = 1.5f;
constexpr float kGripDiameter = 100;
constexpr float kAnchorDiameter = 100;
constexpr int kTimelineAction = 1502;

constexpr const char* kGuideName = "jiantou_line";
constexpr const char* kHeng = "y_slime_csb/heng.csb";
constexpr const char* kShu = "y_slime_csb/shu.csb";
constexpr const char* kNiu = "y_slime_csb/niu.csb";
constexpr const char* kQi = "y_slime_csb/qi.csb";
constexpr const char* kStartIcon = "y_slime_csb/start_icon.csb";

// The progress targets of gestures 1 to 3.
constexpr int kProgress[GOOLABYouWanView::kGestures] = {33, 66, 100};

// Where the bubble's and the pump slime's segments go at pump strokes 1 to 3.
struct Stroke {
    float bubbleScale;
    Vec2 bubble;
    float slimeScale;
    Vec2 slime;
};
// Row g - 1 belongs to stroke g. The bubble grows to full size while the pump slime shrinks:
// stroke 2, for example, takes the bubble's segments to scale 0.7039 and the slime's to 0.3052.
// These are end values, not increments, so a stroke that interrupts the one before still lands on
// its own row.
const Stroke kStrokes[GOOLABYouWanView::kGestures] = {
    {0.307f, {14.95f, 51.01f}, 0.7037f, {598.5f, 150.27f}},
    {0.7039f, {14.95f, 124.45f}, 0.3052f, {599.21f, 155.87f}},
    {1.0f, {19.46f, 179.22f}, 0.108f, {599.57f, 158.18f}},
};

// The poses painted from the slime, in painting order; `self` paints the node itself by its tag.
struct PoseRow {
    const char* path;
    bool self;
};
constexpr PoseRow kPoses[] = {
    {"start_icon", false}, {"qi", false},  {"heng", false},      {"niu", false},
    {"shu/shou/xia", false}, {"shu/shou/duan", true}, {"qi_icon", false},
};

// The poses a mode's start puts away.
constexpr const char* kPosesPutAway[] = {"start_icon", "heng", "shu", "niu", "qi", "y_daqi", "qi_icon"};

// A null node is skipped, so callers can pass the result of a layout lookup straight in.
void fadeTo(Node* node, float seconds, uint8_t opacity) {
    if (node) node->runAction(FadeTo::create(seconds, opacity));
}

// The window height in layout units.
float layoutHeight() {
    return Director::getInstance()->getWinSize().height / ScreenManager::fitScale();
}

}  // namespace

GOOLABYouWanView::GOOLABYouWanView() : GOOLABStageView(kSceneYouWan) {}

Node* GOOLABYouWanView::pose(const std::string& path) const { return ui("root/" + path); }

Node* GOOLABYouWanView::modeIcon(int t) const {
    Node* icons = uiOptional("icon");
    return icons ? icons->getChildByTag(t) : nullptr;
}

// Null when the layout node is absent or is not a LoadingBar; the callers test for that before
// they touch the bar.
LoadingBar* GOOLABYouWanView::progress() const { return dynamic_cast<LoadingBar*>(ui("jindut/loading")); }

// Mode 1 gives counter 10 and mode 4 gives counter 7, so the order runs backwards. Any value
// outside 1 to kModes gives -1, which yowuan takes as a sign not to start.
int GOOLABYouWanView::taskOfMode(YOUWAN_TYPE mode) {
    static constexpr int kTasks[kModes] = {10, 9, 8, 7};
    return mode >= 1 && mode <= kModes ? kTasks[mode - 1] : -1;
}

// ---------------------------------------------------------------- building

void GOOLABYouWanView::buildStage() {
    // The pull-up icon is put under a reward video lock; while that holds, onTouchBegan hands taps
    // on it to the lock manager instead of choosing the mode.
    RewardVideoManager::getInstance()->addNodeLock(modeIcon(kPullUp));
    // The poster and its anchor sit in different trees, so the anchor's position goes through
    // world space into the coordinates of the poster's parent. If either node or parent is
    // missing, the poster stays where the layout has it.
    if (Node* poster = pose("haibao"); poster && poster->getParent() && getUIBgNode())
        if (Node* anchor = child(getUIBgNode(), "hb_node"); anchor && anchor->getParent())
            poster->setPosition(
                poster->getParent()->convertToNodeSpace(anchor->getParent()->convertToWorldSpace(anchor->getPosition())));
    init_slime();

    if (Node* table = pose("zhuozi"))
        table->setScale(ScreenManager::getScreenFullScaleX(kRefScreen.width) / ScreenManager::fitScale());
    for (const char* p : {"qi", "heng", "niu", "shu", "y_daqi"}) shopview::setVisible(pose(p), false);
    for (const char* hands : {"shou_diceng", "shou_shangceng"})
        if (Node* layer = pose(hands))
            for (Node* c : layer->getChildren()) c->setVisible(false);

    const int level = DataManager::getInstance()->getLevelGOOLAB();
    // Items appear by shop level: at level 3 those tagged 3 or lower are visible and the higher
    // ones stay hidden.
    if (Node* stand = pose("zhanshi"))
        for (Node* item : stand->getChildren()) item->setVisible(level >= item->getTag());

    for (int t = 1; t <= kModes; ++t) shopview::setVisible(child(modeIcon(t), "queren/tu"), false);
    if (Node* panel = ui("jindut")) {
        panel->setVisible(false);
        panel->setCascadeOpacityEnabled(true);  // the bar fades with its panel
    }

    // One figure is shown, the one whose tag is the saved current figure. All are hidden first, so
    // an id without a figure leaves the place empty.
    if (Node* figures = pose("ren")) {
        for (Node* f : figures->getChildren()) f->setVisible(false);
        if (Node* figure = figures->getChildByTag(DataManager::getInstance()->getCurrentRenGOOLAB())) {
            figure->setVisible(true);
            EffectManager::getInstance()->addZhaYan(figure->getChildByName("biyan"));
        }
    }
    // The lit steps fade with the meter at the finale.
    for (const char* meter : {"xinqing", "xinqing/di"})
        if (Node* n = pose(meter)) n->setCascadeOpacityEnabled(true);
    // The meter starts empty; anim_end lights the step whose tag equals the number of modes done.
    if (Node* steps = pose("xinqing/di"))
        for (Node* s : steps->getChildren()) s->setVisible(false);
}

// Puts next exactly on the pause button and scales it to 0, so the two share one place. anim_end
// swaps the scales after the last mode. The position is converted through world space because the
// buttons may have different parents.
void GOOLABYouWanView::layoutCornerButtons() {
    GOOLABStageView::layoutCornerButtons();
    Node* pause = ui("pause");
    Node* next = ui("next");
    if (!pause || !next || !pause->getParent() || !next->getParent()) return;
    next->setPosition(next->getParent()->convertToNodeSpace(pause->getParent()->convertToWorldSpace(pause->getPosition())));
    next->setScale(0);
}

// ---------------------------------------------------------------- the slime's poses

std::array<int, GOOLABYouWanView::kSegments> GOOLABYouWanView::segmentColours(const std::vector<int>& colours) {
    std::array<int, kSegments> s{};
    const std::array<int, kSegments> entries = GOOLABMainView::segmentBowls(GOOLABBowlLayers::bowlCount(colours));
    for (std::size_t k = 0; k < s.size(); ++k) {
        const int entry = entries[k];
        if (entry >= 1 && static_cast<std::size_t>(entry) <= colours.size())
            s[k] = colours[static_cast<std::size_t>(entry - 1)];
    }
    return s;
}

std::string GOOLABYouWanView::segmentPicture(const std::string& pose, const std::string& word, int segment, int colour) {
    // Pictures are numbered in blocks of one per colour, one block for each segment. With seven
    // colours to a block, colour 3 on segment 2 is 3 + 7 * 1 = 10.
    const int n = colour + kSegments * (segment - 1);
    if (pose == "start_icon" || pose == "heng" || pose == "qi_icon")
        return "y_zhuangshi/zhuangshi/y_" + word + "2_" + std::to_string(n) + ".png";
    if (pose == "qi") return "y_youxi/y_chongqi/y_qi_" + std::to_string(n) + ".png";
    if (pose == "niu") {
        // Segment 1 and segment 2 have sets of their own; segments 3 to 7 share the first one.
        const int twist = segment == 1 ? colour + 2 * kSegments : segment == 2 ? colour + kSegments : colour;
        return "y_youxi/y_niu/y_ning_" + std::to_string(twist) + ".png";
    }
    if (pose == "shu/shou/xia" || pose == "shu/shou/duan") return GOOLABBowlLayers::piecePicture(segment, colour);
    return "";
}

// Paints the segments found among the node's children, or the node itself when `self` is set. A
// segment's tag selects its colour, so shadows and nodes tagged outside 1 to kSegments are left
// alone; the range test also guards the array index. A null node is skipped.
void GOOLABYouWanView::paintPose(Node* node, const std::string& pose, bool self, const std::string& word,
                                 const std::array<int, kSegments>& colours) {
    auto paint = [&](Node* segment) {
        const int t = segment->getTag();
        if (segment->getName() == "yingzi" || t < 1 || t > kSegments) return;
        shopview::setPicture(segment, segmentPicture(pose, word, t, colours[static_cast<std::size_t>(t - 1)]));
    };
    if (!node) return;
    if (self) {
        paint(node);
        return;
    }
    for (Node* segment : node->getChildren()) paint(segment);
}

// Turns the saved bowl colours into one colour per segment and applies them to every row of
// kPoses, hidden poses included, so a mode only has to show its pose later. With no filled bowl it
// returns before any picture changes.
void GOOLABYouWanView::init_slime() {
    DataManager* d = DataManager::getInstance();
    const std::vector<int> colours = d->getCurrentYanSeGOOLAB();
    if (GOOLABBowlLayers::bowlCount(colours) == 0) {
        EWARN(kTag, "the made slime has no colour; its poses keep the layout's pictures");
        return;
    }
    const std::array<int, kSegments> s = segmentColours(colours);
    const std::string word = GOOLABMainView::heziWord(d->getHeziTypeGOOLAB());
    for (const PoseRow& row : kPoses) paintPose(pose(row.path), row.path, row.self, word, s);
}

// ---------------------------------------------------------------- guides

void GOOLABYouWanView::startStage() {
    guideStep = kGuideFirstPlay;
    if (!guideShown(kGuideFirstPlay)) {
        openGuide(kGuideFirstPlay);
        after(kHintAfterGuide, [this] {
            for (int t = 1; t <= kModes; ++t) addHintOverlay(modeIcon(t), true, true, 0);
            canTouch = true;
        });
        return;
    }
    canTouch = true;
    guideStep = kGuidePause;
    if (guideShown(kGuidePause)) return;
    pauseGuideWait = true;
    openGuide(kGuidePause);
    after(kHintAfterGuide, [this] { addHintOverlay(ui("pause"), true, true, 0); });
}

// Carries on from the end of a guide's talk according to guideStep alone. Code that sends the
// talk-end message itself, because the guide was already shown, must therefore set guideStep
// first.
void GOOLABYouWanView::onGuideTalkEnd() {
    switch (guideStep) {
        case kGuideFirstPlay:
            if (GOOLABTiShiView* hint = hintOverlay()) hint->addGrayLayer();
            break;
        case kGuideModeStart: startMode(); break;
        case kGuideFinale: finale(); break;
        default: break;
    }
}

// Turns messages into gestures. The two sideways arrows each have a message of their own so that
// play_anim can tell a right pull from a left one. Both arrows are removed before the count, as
// tracing one of them uses up the pair.
void GOOLABYouWanView::onStageMessage(const std::string& message) {
    if (message == "resume") pauseGuideWait = false;
    if (message == "youwan4_right") {
        removeArrows();
        countGesture(kPullSideways);
    }
    if (message == "youwan4_left") {
        removeArrows();
        countGesture(kPullLeft);
    }
    if (message == "game_huadong_over") countGesture(currentMode);
}

// ---------------------------------------------------------------- touches

bool GOOLABYouWanView::onTouchBegan(Touch* touch, Event*) {
    RefPtr<GOOLABYouWanView> hold(this);
    const Vec2 p = touch->getLocation();
    HeadManager* heads = HeadManager::getInstance();
    if (getIsClickNode(uiOptional("next"), p)) {
        clearEvent(true);
        heads->removeGuideHead();
        removeHintOverlay();
        after(kNextDelay, [this] { wayOut(); });
        return false;
    }
    if (pumpState == kPumpArmed && getIsClickNodeCircle(uiOptional("top"), p, kGripDiameter)) {
        pumpState = kPumpPressed;
        shopview::setVisible(pose("y_daqi/up"), true);
        shopview::setVisible(pose("y_daqi/down"), false);
        return true;
    }
    if (getIsClickNode(uiOptional("pause"), p)) {
        SoundManager::getInstance()->playClickTool();
        BaseView::game_pause(this);
        addSUINode(engine::create<GOOLABZanTingView>(), 1);
        // The overlay fades out over the dialog rather than staying paused on top of it.
        if (RefPtr<GOOLABTiShiView> hint = hintOverlay()) {
            removeHintOverlay();
            BaseView::game_resume(hint.get());
        }
        heads->removeGuideHead();
        return false;
    }
    if (pauseGuideWait) return false;
    if (pullUpAnchorTapped(p)) return false;
    Node* icons = uiOptional("icon");
    // canTouch alone is not enough: it comes back 1 s after a choice, while the icons are still
    // faded out. Demanding full opacity keeps the hidden icons, and those still fading in, from
    // being chosen.
    if (!canTouch || !icons || icons->getOpacity() != 255) return false;
    // Works on a copy of the child list, so the loop does not depend on the live list while a tap
    // is handled.
    const std::vector<Node*> list = icons->getChildren();
    for (Node* icon : list) {
        if (!getIsClickNode(icon, p)) continue;
        RewardVideoManager* locks = RewardVideoManager::getInstance();
        if (locks->getNodeIsLock(icon)) {
            locks->onClickNodeLock(icon, true);
            return false;
        }
        SoundManager::getInstance()->playClickTool();
        removeHintOverlay();
        heads->removeGuideHead();
        const int t = icon->getTag();
        // A mode is played at most once a visit. A tap on a used icon still clicks and clears the
        // hints, but starts nothing.
        if (t >= 1 && t <= kModes && !modeUsed[static_cast<std::size_t>(t - 1)]) chooseMode(t);
        return false;
    }
    return false;
}

void GOOLABYouWanView::onTouchMoved(Touch* touch, Event*) {
    RefPtr<GOOLABYouWanView> hold(this);
    pumpMoved(touch);
}

// Lifting the finger above the bottom point gives up the stroke without counting it and re-arms
// the pump. While the pump is off nothing changes, so after the third stroke the pushed-down
// picture stays.
void GOOLABYouWanView::onTouchEnded(Touch*, Event*) {
    if (pumpState != kPumpArmed && pumpState != kPumpPressed) return;
    pumpState = kPumpArmed;
    shopview::setVisible(pose("y_daqi/up"), true);
    shopview::setVisible(pose("y_daqi/down"), false);
}

// A stroke is the way from the top point to the bottom point. Reaching the bottom re-arms the
// pump, so a finger that goes back up to the top starts the next stroke without being lifted.
void GOOLABYouWanView::pumpMoved(Touch* touch) {
    const Vec2 p = touch->getLocation();
    if (pumpState == kPumpArmed && getIsClickNodeCircle(uiOptional("top"), p, kGripDiameter)) {
        pumpState = kPumpPressed;
        shopview::setVisible(pose("y_daqi/up"), true);
        shopview::setVisible(pose("y_daqi/down"), false);
    }
    if (pumpState == kPumpPressed && getIsClickNodeCircle(uiOptional("bottom"), p, kGripDiameter)) {
        // Must come before countGesture: the third stroke switches the pump off in play_anim, and
        // arming it afterwards would let a fourth stroke in.
        pumpState = kPumpArmed;
        HeadManager::getInstance()->removeMoveHead();
        shopview::setVisible(pose("y_daqi/up"), false);
        shopview::setVisible(pose("y_daqi/down"), true);
        countGesture(kInflate);
    }
}

bool GOOLABYouWanView::pullUpAnchorTapped(const Vec2& p) {
    // Only while the mode waits for a pull-up: after the third one the mode is closing.
    if (currentMode != kPullUp || !modeStarted_ || gestureCount >= kGestures) return false;
    Node* anchors = pose("node");
    if (!anchors || !getIsClickNodeCircle(anchors->getChildByTag(kPullUp), p, kAnchorDiameter)) return false;
    HeadManager::getInstance()->removeClickHead();
    play_anim(kPullUp);
    return true;
}

// ---------------------------------------------------------------- choosing and starting a mode

void GOOLABYouWanView::fadeIcons(uint8_t opacity) {
    Node* icons = ui("icon");
    if (!icons) return;
    fadeTo(icons, kIconFade, opacity);
    for (Node* icon : icons->getChildren()) {
        fadeTo(icon, kIconFade, opacity);
        for (Node* part : icon->getChildren()) {
            fadeTo(part, kIconFade, opacity);
            for (Node* piece : part->getChildren()) fadeTo(piece, kIconFade, opacity);
        }
    }
}

// Takes t from 1 to kModes; the caller checks the range and that the mode is unused. Choosing only
// records the mode: it starts when the guide's talk ends, or right away through the talk-end
// message if that guide was shown before. currentMode is set ahead of that message because
// startMode does nothing while it is 0.
void GOOLABYouWanView::chooseMode(int t) {
    fadeIcons(0);
    canTouch = false;
    after(kIconsLocked, [this] { canTouch = true; });
    modeUsed[static_cast<std::size_t>(t - 1)] = true;
    shopview::setVisible(child(modeIcon(t), "queren/tu"), true);
    currentMode = t;
    if (guideShown(kGuideModeStart)) {
        guideStep = kGuideModeStart;
        callback("dianzhu_yindao_talk_end");
        return;
    }
    after(kModeGuideDelay, [this] {
        guideStep = kGuideModeStart;
        openGuide(kGuideModeStart);
    });
}

void GOOLABYouWanView::startMode() {
    // Two guide dialogues may both end while a mode waits: it starts at the first.
    if (currentMode == 0 || modeStarted_) return;
    // The count and the bar are cleared before yowuan marks the mode as started, so gestures left
    // from the last mode cannot carry over.
    show_jdt();
    yowuan(currentMode);
}

// Credits the mode's task when the mode starts, not when it ends. The counters are a copy, so they
// are written back after the increment.
void GOOLABYouWanView::yowuan(YOUWAN_TYPE mode) {
    const int task = taskOfMode(mode);
    if (task < 0) return;
    modeStarted_ = true;
    DataManager* d = DataManager::getInstance();
    std::vector<int> counters = d->getRenwuDataGOOLAB();
    // Saved counters may be shorter than the task list, even empty; filling up with zeros makes
    // the index below valid.
    if (counters.size() < static_cast<std::size_t>(GOOLABRenWuView::kTasks)) counters.resize(GOOLABRenWuView::kTasks, 0);
    counters[static_cast<std::size_t>(task)] += 1;
    d->setRenwuDataGOOLAB(counters);
    d->setIsOverRenwuDataGOOLAB(shopview::withFlag(d->getIsOverRenwuDataGOOLAB(), task, GOOLABRenWuView::kTasks));

    // Clears the stage first; setUpMode then shows just the poses its mode needs, so the order of
    // these two cannot be swapped.
    for (const char* p : kPosesPutAway) shopview::setVisible(pose(p), false);
    setUpMode(mode);
}

// Brings the mode's pose in and opens its input after the entrance: the arrow after 1 s for
// pull-up and twist, the pump after 0.5 s, the sideways arrows at once.
void GOOLABYouWanView::setUpMode(YOUWAN_TYPE mode) {
    SoundManager* sound = SoundManager::getInstance();
    switch (mode) {
        case kPullSideways:
            shopview::setVisible(pose("heng"), true);
            addGestureGuide(kPullSideways);
            playTimeline(pose("heng"), kHeng, "kaishi");
            sound->playAddTool();
            break;
        case kPullUp:
            shopview::setVisible(pose("start_icon"), true);
            shopview::setVisible(pose("shu"), true);
            playTimeline(pose("shu"), kShu, "jinlai");
            sound->playAddTool();
            after(1.0f, [this] { addGestureGuide(kPullUp); });
            break;
        case kTwist:
            shopview::setVisible(pose("niu"), true);
            shopview::setVisible(pose("start_icon"), true);
            sound->playAddTool();
            // The box leaves downwards in 0.5 s, and the twist pose enters as it is gone.
            // play_anim moves it back up by the same height at the end, so the two moves must stay
            // equal.
            if (Node* box = pose("start_icon")) box->runAction(MoveBy::create(0.5f, Vec2(0, -layoutHeight())));
            after(0.5f, [this] {
                playTimeline(pose("niu"), kNiu, "jinru");
                SoundManager::getInstance()->playAddTool();
            });
            after(1.0f, [this] { addGestureGuide(kTwist); });
            break;
        case kInflate:
            if (Node* pump = pose("y_daqi")) {
                pump->setVisible(true);
                pump->setOpacity(0);
                pump->runAction(FadeTo::create(0.5f, 255));
            }
            sound->playAddTool();
            shopview::setVisible(pose("qi_icon"), true);
            shopview::setVisible(pose("qi"), true);
            after(0.5f, [this] {
                HeadManager::getInstance()->addMoveHead(ui("top"), ui("bottom"));
                // Touches on the grip do nothing before this point, as they are accepted only in
                // the armed state; the pump has finished fading in by then.
                pumpState = kPumpArmed;
            });
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- gestures

void GOOLABYouWanView::countGesture(int kind) {
    if (currentMode == 0) return;  // no mode waits for a gesture
    gestureCount += 1;
    play_anim(kind);
}

bool GOOLABYouWanView::guideOnScreen() const { return getChildByName(kGuideName) != nullptr; }

void GOOLABYouWanView::addGestureGuide(YOUWAN_TYPE mode) {
    // Most calls arrive by delay, so everything is tested again here: the mode may have ended, its
    // gestures may be complete, or a guide may still be on screen, and a second one must not be
    // stacked on it.
    if (currentMode != mode || !modeStarted_ || gestureCount >= kGestures || guideOnScreen()) return;
    Node* anchors = pose("node");
    if (!anchors) return;
    GameHelper* helper = GameHelper::getInstance();
    switch (mode) {
        case kPullSideways:
            // The right arrow takes a drag anywhere; the left one, above it, only on its trace.
            helper->createJianTouWithTag(1, this, anchors->getChildByTag(4), 0.75f, "youwan4_right", true);
            helper->createJianTouWithTag(1, this, anchors->getChildByTag(5), 0.75f, "youwan4_left", false);
            break;
        case kPullUp: helper->createJianTouWithTag(1, this, anchors->getChildByTag(kPullUp), 1.0f, "", true); break;
        case kTwist: helper->createJianTouWithTag(6, this, anchors->getChildByTag(kTwist), 1.0f, "", true); break;
        default: break;
    }
}

// Fades the arrows out over 0.5 s and then removes them. They count as on screen until then, which
// the 1.5 s wait before the next sideways arrows covers. The children are copied first because a
// guide without a dot panel is removed inside the loop.
void GOOLABYouWanView::removeArrows() {
    const std::vector<Node*> children = getChildren();
    for (Node* c : children) {
        auto* guide = dynamic_cast<HuaDong*>(c);
        if (!guide || guide->getName() != kGuideName) continue;
        // A restart pending from a lifted trace would switch the touch on again.
        guide->stopAllActions();
        guide->clearEvent(true);
        Node* bg = guide->getDotPanel();
        if (!bg) {
            guide->removeFromParent();
            continue;
        }
        bg->stopAllActions();
        bg->runAction(Sequence::create(
            {FadeTo::create(0.5f, 0), CallFunc::create([guide] { guide->removeFromParent(); })}));
    }
}

// Plays gesture number gestureCount of the given kind and decides what follows: gestures 1 and 2
// lead to another gesture, the third to the closing and anim_end. The `counted` test keeps the
// kProgress and kStrokes indexes within range. The delays are matched to the animations, for
// example 2 s for the box's shrink and return in pull-up.
void GOOLABYouWanView::play_anim(int kind) {
    RefPtr<GOOLABYouWanView> hold(this);
    const int g = gestureCount;
    const bool counted = g >= 1 && g <= kGestures;
    if (counted) percentTo(kProgress[g - 1]);
    SoundManager* sound = SoundManager::getInstance();
    switch (kind) {
        case kPullUp: {
            if (!counted) return;
            playTimeline(pose("shu"), kShu, "play");
            sound->playEffect("Velloridge/4.mp3");
            if (Node* box = pose("start_icon"))
                box->runAction(Sequence::create({ScaleTo::create(1.0f, 0.9f), ScaleTo::create(1.0f, 1.0f)}));
            if (g < kGestures) {
                after(2.0f, [this] { addGestureGuide(kPullUp); });
                return;
            }
            after(2.0f, [this] {
                playTimeline(pose("shu"), kShu, "chuqu");
                SoundManager::getInstance()->playAddTool();
            });
            after(3.0f, [this] {
                shopview::setVisible(pose("shu"), false);
                anim_end();
            });
            return;
        }
        case kTwist: {
            if (!counted) return;
            playTimeline(pose("niu"), kNiu, "niudong");
            sound->playEffect("Velloridge/5.mp3");
            if (g < kGestures) {
                after(1.5f, [this] { addGestureGuide(kTwist); });
                return;
            }
            after(1.5f, [this] {
                playTimeline(pose("niu"), kNiu, "yichu");
                SoundManager::getInstance()->playAddTool();
            });
            after(2.0f, [this] {
                if (Node* box = pose("start_icon")) box->runAction(MoveBy::create(0.5f, Vec2(0, layoutHeight())));
                SoundManager::getInstance()->playAddTool();
            });
            after(2.5f, [this] { anim_end(); });
            return;
        }
        case kInflate: {
            if (g == kGestures) {
                sound->playAddTool();
                if (Node* pump = pose("y_daqi"))
                    pump->runAction(Sequence::create({DelayTime::create(1.0f),
                                                      Spawn::create({MoveBy::create(0.35f, Vec2(250, 0)),
                                                                     FadeTo::create(0.35f, 0)})}));
            }
            sound->playEffect("Velloridge/daqi.mp3");
            if (!counted) return;
            const Stroke& s = kStrokes[g - 1];
            auto grow = [](Node* node, float scale, const Vec2& to) {
                if (!node) return;
                // A quick stroke can come within the 0.5 s of the last one; stopping the old
                // actions keeps two moves from pulling at the same segment.
                for (Node* c : node->getChildren()) {
                    c->stopAllActions();
                    c->runAction(Spawn::create({ScaleTo::create(0.5f, scale), MoveTo::create(0.5f, to)}));
                }
            };
            grow(pose("qi"), s.bubbleScale, s.bubble);
            grow(pose("qi_icon"), s.slimeScale, s.slime);
            if (g < kGestures) return;
            pumpState = kPumpOff;
            // The blow-out waits for the bar's last climb (at half its time).
            LoadingBar* bar = progress();
            const float p = bar ? bar->getPercent() : 100;
            // Each tick adds 2 %, hence the half: from 66 % the wait is 34 * 0.05 * 0.5 = 0.85 s.
            // A bar still lagging behind from fast pumping gives a longer wait.
            after((100 - p) * kBarTick * 0.5f, [this] {
                playTimeline(pose("qi_icon"), kStartIcon, "saqi");
                playTimeline(pose("qi"), kQi, "saqi");
                after(1.0f, [this] {
                    shopview::setVisible(pose("start_icon"), true);
                    shopview::setVisible(pose("qi_icon"), false);
                    shopview::setVisible(pose("qi"), false);
                    anim_end();
                });
            });
            return;
        }
        case kPullSideways:
        case kPullLeft: {
            playTimeline(pose("heng"), kHeng, kind == kPullSideways ? "youla" : "zuola");
            sound->playEffect("Velloridge/4.mp3");
            if (!counted) return;
            if (g < kGestures) {
                after(1.5f, [this] { addGestureGuide(kPullSideways); });
                return;
            }
            after(1.5f, [this] {
                playTimeline(pose("heng"), kHeng, "jiesuo");
                SoundManager::getInstance()->playAddTool();
            });
            after(2.25f, [this] { anim_end(); });
            return;
        }
        default: return;
    }
}

void GOOLABYouWanView::playTimeline(Node* node, const char* file, const char* animation) {
    ReaderManager::playAnimation(node, file, animation, 1, kTimelineAction);
}

// ---------------------------------------------------------------- the progress panel

void GOOLABYouWanView::show_jdt() {
    gestureCount = 0;
    if (LoadingBar* bar = progress()) {
        bar->stopAllActions();
        bar->setPercent(0);
    }
    if (Node* panel = ui("jindut")) {
        panel->stopAllActions();
        panel->setVisible(true);
        panel->setOpacity(0);
        panel->runAction(FadeTo::create(kPanelFade, 255));
    }
}

void GOOLABYouWanView::hide_jdt() {
    Node* panel = ui("jindut");
    if (!panel) return;
    panel->runAction(Sequence::create({FadeTo::create(kPanelFade, 0), CallFunc::create([this] {
                                           if (LoadingBar* bar = progress()) bar->setPercent(0);
                                       })}));
}

// Climbs from the bar's present value, replacing any climb still under way, so quick gestures make
// no jump. The last step may overshoot and is set back: from 0 towards 33 it goes 2, 4 and so on
// to 34, then 33. Reaching 100 also starts hiding the panel.
void GOOLABYouWanView::percentTo(int target) {
    LoadingBar* bar = progress();
    if (!bar) return;
    bar->stopAllActions();
    bar->runAction(RepeatForever::create(Sequence::create({CallFunc::create([this, bar, target] {
                                                                bar->setPercent(bar->getPercent() + kBarStep);
                                                                if (bar->getPercent() < static_cast<float>(target)) return;
                                                                if (target == 100) hide_jdt();
                                                                bar->setPercent(static_cast<float>(target));
                                                                bar->stopAllActions();
                                                            }),
                                                            DelayTime::create(kBarTick)})));
}

// ---------------------------------------------------------------- closing and the finale

void GOOLABYouWanView::anim_end() {
    if (currentMode == 0) return;
    modesDone += 1;
    currentMode = 0;
    modeStarted_ = false;
    Node* steps = pose("xinqing/di");
    if (Node* step = steps ? steps->getChildByTag(modesDone) : nullptr) {
        step->setVisible(true);
        step->setOpacity(0);
        step->runAction(FadeTo::create(kMoodFade, 255));
    }
    SoundManager::getInstance()->playEffect("Velloridge/guzhang.mp3");
    canTouch = true;
    shopview::setVisible(pose("start_icon"), true);
    // While modes remain to be played the icons fade back in; they accept a tap again once fully
    // opaque.
    if (modesDone < kModesPlayed) {
        fadeIcons(255);
        return;
    }
    canTouch = false;
    if (Node* pause = ui("pause")) pause->setScale(0);
    if (Node* next = ui("next")) next->setScale(1);
    // Set before either way of reaching the finale, since onGuideTalkEnd calls finale() by this
    // step.
    guideStep = kGuideFinale;
    if (guideShown(kGuideFinale)) {
        callback("dianzhu_yindao_talk_end");
        return;
    }
    openGuide(kGuideFinale);
    after(kHintAfterGuide, [this] { addHintOverlay(ui("next"), true, true, 0); });
}

// Runs once, and not before the last mode is done, however often the talk-end message arrives. The
// mood meter fades as the particles start, and the hearts stop after 1.5 s and then remove
// themselves.
void GOOLABYouWanView::finale() {
    if (finaleShown_ || modesDone < kModesPlayed) return;
    finaleShown_ = true;
    ParManager* particles = ParManager::getInstance();
    particles->addParticle("Velloridge/caidai.plist", Vec2(Director::getInstance()->getWinSize().width / 2, 0));
    fadeTo(pose("xinqing"), kMoodFade, 0);
    SoundManager::getInstance()->playEffect("Velloridge/nvhaixiao.mp3");
    if (ParticleSystem* hearts = particles->addParticle("Velloridge/particle_xinpiao.plist", pose("ren"))) {
        hearts->setDuration(kHeartsSeconds);
        hearts->setAutoRemoveOnFinish(true);
    }
}

// Called 0.5 s after next is tapped. The closing particles get 2 s before the scene changes.
void GOOLABYouWanView::wayOut() {
    ParManager::getInstance()->addTongGuanPar(1.0f, true);
    after(kLeaveDelay, [] { ScreenManager::getInstance()->changeScene(kSceneShopYouWan, true); });
}
