/*
 * Runs the making of one slime, from the first cup of water to the stirred mixture. Each liquid
 * goes through the same steps: its container slides in, is dragged to the bowl, and is then held
 * down so that update() raises the level until the finger lifts. The release compares the level
 * with the liquid's window and lets the player pour on, repeats the pour with a cleared bowl, or
 * goes on. Water leads straight to glue, while glue and borax are each followed by stirring. The
 * touch handlers, update() and the delayed callbacks share liquid, level and stirProgress, so the
 * order of their resets matters.
 */
#include "stages/GOOLABZhiZuoView.h"

#include <algorithm>
#include <climits>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Widgets.h"
#include "framework/EffectManager.h"
#include "framework/HeadManager.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "state/DataManager.h"

using namespace engine;

struct GOOLABZhiZuoView::LiquidNodes {
    const char* tool;            // the tool's group
    const char* container;       // dragged to the bowl
    const char* pose;            // pressed to pour
    const char* timeline;        // the pour animation
    const char* timelineHolder;  // where it plays
    bool mirrored;               // the animation is mirrored
    // The child "loading" of this node is the bar, and the bar's child "tou" is the marker that
    // update() moves.
    const char* gauge;
    const char* layer;           // the liquid in the bowl
};

namespace {

constexpr const char* kPourSound = "Velloridge/daoshui.mp3";
constexpr const char* kStirSound = "Velloridge/jiaoban.mp3";

constexpr float kGaugeStep = 0.05f;
// Absorbs the rounding of summed float frame times (three 1/60 s frames make one step).
constexpr float kClockEpsilon = 1e-5f;
// Points added per clock step. At 60 frames a second a step takes three frames, so a held pour
// runs from 0 to 100 in 50 steps, about 2.5 s.
constexpr int kGaugeIncrement = 2;
constexpr int kGaugeTop = 100;
constexpr int kGuidedOrders = 2;

constexpr float kToolSlide = 0.5f;
constexpr float kEaseRate = 5;
// The spoon moves inside this box of the bowl's space.
constexpr float kSpoonMinX = 640, kSpoonMaxX = 800, kSpoonMinY = 370, kSpoonMaxY = 480;
// The drag hint's path in layout units.
const Vec2 kHintFrom(922.62f, 186.26f);
const Vec2 kHintTo(735.62f, 366.62f);
constexpr float kHintAngle = -25.41f;
constexpr float kPressScale = 1.2f;
// The inverse of kPressScale (1.2 x 0.833333 is about 1), so the hand is back at its size after
// each round and does not grow as the loop repeats.
constexpr float kPressScaleBack = 0.833333f;

// Draw order among siblings. The bowl slides in at 4, in front of the tools at 3, and drops to 2
// behind them once it has arrived.
constexpr int kBowlZ = 2, kBowlComingZ = 4, kToolZ = 3, kAnimZ = 4, kGaugeZ = 8, kHintZ = 5, kDropsZ = 3;
constexpr int kDropThatStays = 4;

std::string swirlFrame(int k) { return "wan/y_jiaoban_" + std::to_string(k); }

void setShown(Node* node, bool on) {
    if (node) node->setVisible(on);
}

void showAtOpacity(Node* node, uint8_t opacity) {
    if (!node) return;
    node->setVisible(true);
    node->setOpacity(opacity);
}

// Null when the gauge is missing or its "loading" child is not a LoadingBar, so callers test the
// result before they use it.
LoadingBar* barOf(Node* gauge) { return gauge ? dynamic_cast<LoadingBar*>(GOOLABStageView::child(gauge, "loading")) : nullptr; }

}  // namespace

GOOLABZhiZuoView* GOOLABZhiZuoView::create() { return engine::create<GOOLABZhiZuoView>(); }

// Rows are found by which - 1, so their order must follow the liquid numbers from kWater to
// kBorax. addDaoJu() passes its tool types here too, so the three containers must keep the same
// numbers as their liquids. Any other number gives null.
const GOOLABZhiZuoView::LiquidNodes* GOOLABZhiZuoView::nodesOf(int which) {
    static constexpr LiquidNodes kLiquids[] = {
        {"shui", "shui/shuibei", "shui/shuibei_2", "y_slime_csb/y_daoshui_node.csb", "anim_node/daoshui_node", false,
         "jindu/shuiguan", "wan/shui"},
        {"jiaoshui", "jiaoshui/jiaoshui", "jiaoshui/jiaoshui_2", "y_slime_csb/y_dao_jiaoshui_anim.csb",
         "anim_node/jiaoshui_node", true, "jindu/jiaoshui", "wan/jiaoshui"},
        {"beng", "beng/pengsha", "beng/pengsha_2", "y_slime_csb/y_pengshashui_anim.csb", "anim_node/pengshashui_node",
         true, "jindu/pengshui", "wan/peng"},
    };
    return which >= kWater && which <= kBorax ? &kLiquids[which - 1] : nullptr;
}

const GOOLABZhiZuoView::Window& GOOLABZhiZuoView::window() const {
    // The clamp keeps the index valid while no liquid has been poured yet: liquid 0 reads the
    // water window. Callers that need a real liquid test nodesOf(liquid) as well.
    const int i = std::clamp(liquid, static_cast<int>(kWater), static_cast<int>(kBorax)) - 1;
    return fillWindow[static_cast<std::size_t>(i)];
}

int GOOLABZhiZuoView::liquidOfPose(const Node* node) const {
    // The test of node keeps a null click node from matching a pose that is absent from the
    // layout, as both would be null.
    for (int which = kWater; node && which <= kBorax; ++which)
        if (uiOptional(nodesOf(which)->pose) == node) return which;
    return 0;
}

// The window's width in layout units. Moving a node by this much takes it off the screen from
// wherever it stands. For example, a window 1334 wide at a scale of 1.1 gives about 1213.
float GOOLABZhiZuoView::layoutWidth() {
    return Director::getInstance()->getWinSize().width / ScreenManager::getInstance()->getScreenSmallScale(1210, 680);
}

// ---------------------------------------------------------------- building

void GOOLABZhiZuoView::buildStage() {
    if (Node* dhk = uiOptional("dhk_root")) {
        dhk->setLocalZOrder(INT_MAX);
        for (Node* c : dhk->getChildren()) c->setVisible(false);
    }
    if (Node* wan = ui("wan")) {
        wan->setOpacity(255);
        for (Node* c : wan->getChildren()) c->setVisible(false);
        setShown(ui("wan/qian"), true);
        wan->setLocalZOrder(kBowlZ);
    }
    if (Node* spoon = ui("shaozi_wai")) {
        spoon->setVisible(false);
        // Kept because addDaoJu() moves this node off the screen and back. Each entry starts from
        // the stored place, not from where the last exit left the node.
        spoonRestPos = spoon->getPosition();
    }
    for (int which = kWater; which <= kBorax; ++which)
        if (Node* tool = ui(nodesOf(which)->tool)) {
            tool->setVisible(false);
            tool->setLocalZOrder(kToolZ);
        }
    if (Node* anim = ui("anim_node")) anim->setLocalZOrder(kAnimZ);
    if (Node* gauges = ui("jindu")) {
        gauges->setLocalZOrder(kGaugeZ);
        for (Node* c : gauges->getChildren()) {
            c->setVisible(false);
            c->setCascadeOpacityEnabled(true);  // a gauge fades with its bar and marker
        }
    }
    if (Node* hint = ui("tishi_node")) hint->setLocalZOrder(kHintZ);
    setShown(ui("dingdan"), false);
    if (Node* drops = ui("shui_yichu_root")) {
        drops->setLocalZOrder(kDropsZ);
        for (Node* c : drops->getChildren()) c->setVisible(false);
    }
}

// ---------------------------------------------------------------- tools

void GOOLABZhiZuoView::addDaoJu(int type) {
    const float w = layoutWidth();
    SoundManager* sound = SoundManager::getInstance();
    if (type == kSpoonIn) {
        Node* outside = ui("shaozi_wai");
        if (!outside) return;
        outside->stopAllActions();
        outside->setPosition(spoonRestPos + Vec2(w, 0));
        outside->setVisible(true);
        sound->playAddTool();
        // Two spoon nodes take turns: the outer one only slides, the one in the bowl is the one
        // the player moves. The swap happens at the end of the slide so that both are not seen at
        // once.
        outside->runAction(Sequence::create({MoveTo::create(kToolSlide, spoonRestPos), CallFunc::create([this, outside] {
                                                 Node* spoon = ui("wan/shaozi");
                                                 if (spoon) HeadManager::getInstance()->addClickHead(spoon, 1);
                                                 setShown(spoon, true);
                                                 outside->setVisible(false);
                                             })}));
        return;
    }
    if (type == kSpoonOut) {
        Node* spoon = ui("wan/shaozi");
        Node* outside = ui("shaozi_wai");
        setShown(spoon, false);
        if (!outside) return;
        outside->stopAllActions();
        // The outer spoon takes the place where the player left the inner one. The two have
        // different parents, so the position goes through world space.
        if (spoon && spoon->getParent() && outside->getParent())
            outside->setPosition(outside->getParent()->convertToNodeSpace(spoon->getParent()->convertToWorldSpace(spoon->getPosition())));
        outside->setVisible(true);
        sound->playAddTool();
        outside->runAction(MoveBy::create(kToolSlide, Vec2(w, 0)));
        return;
    }
    if (type < kWaterCup || type > kBowl) return;

    canTouch = false;
    level = 0;
    stirProgress = 0;
    if (type == kBowl) {
        if (Node* wan = ui("wan")) {
            wan->setLocalZOrder(kBowlComingZ);
            showAtOpacity(wan, 255);
            wan->runAction(Sequence::create({EaseOut(MoveBy::create(kToolSlide, Vec2(-w, 0)), kEaseRate),
                                             CallFunc::create([wan] { wan->setLocalZOrder(kBowlZ); })}));
        }
        sound->playAddTool();
    } else {
        const LiquidNodes& l = *nodesOf(type);
        setShown(ui(l.tool), true);
        if (Node* container = ui(l.container)) {
            // The shift to the right and the move back cancel out, so the container ends at its
            // layout position.
            container->setPositionX(container->getPositionX() + w);
            container->setVisible(true);
            container->runAction(EaseOut(MoveBy::create(kToolSlide, Vec2(-w, 0)), kEaseRate));
        }
        sound->playAddTool();
        setShown(ui(l.pose), false);
    }
    after(kToolSlide, [this, type] {
        canTouch = true;
        if (type == kBowl) return;
        setShown(ui("tishi_node/shou"), true);
        // The looping drag hint runs only while the count of made orders is at most 2. Later the
        // hand is made visible but gets no new loop here.
        if (DataManager::getInstance()->getHasZhiZuoGOOLAB() <= kGuidedOrders) playDragHint();
    });
}

void GOOLABZhiZuoView::playDragHint() {
    Node* hand = ui("tishi_node/shou");
    if (!hand) return;
    hand->stopAllActions();
    hand->runAction(RepeatForever::create(Sequence::create({
        CallFunc::create([hand] {
            hand->setPosition(kHintFrom);
            hand->setOpacity(0);
            hand->setScale(-1, 1);
        }),
        FadeTo::create(0.25f, 255),
        Spawn::create({MoveTo::create(0.5f, kHintTo), RotateTo::create(0.5f, kHintAngle)}),
        FadeTo::create(0.25f, 0),
    })));
}

void GOOLABZhiZuoView::playPressHint(Node* pose) {
    Node* hand = ui("tishi_node/shou");
    if (!hand || !pose || !pose->getParent() || !hand->getParent()) return;
    hand->stopAllActions();
    // The hand is placed in its own parent's space from the pose's world position, as the two
    // nodes have different parents.
    hand->setOpacity(255);
    hand->setPosition(hand->getParent()->convertToNodeSpace(pose->getParent()->convertToWorldSpace(pose->getPosition())));
    hand->setOpacity(0);
    hand->runAction(RepeatForever::create(Sequence::create({
        CallFunc::create([hand] { hand->setScale(hand->getScaleX() * kPressScale, hand->getScaleY() * kPressScale); }),
        FadeTo::create(0.3f, 255),
        ScaleBy::create(0.5f, kPressScaleBack),
        DelayTime::create(1),
        FadeTo::create(0.3f, 0),
    })));
}

// ---------------------------------------------------------------- the spill

void GOOLABZhiZuoView::play_yichu(bool start) {
    spillArmed = !start;
    Node* puddle = ui("wan/shui_ycichu_tu");
    Node* drops = ui("shui_yichu_root");
    if (start) {
        if (puddle) {
            puddle->stopAllActions();
            puddle->setVisible(true);
            puddle->setScale(1);
            puddle->setOpacity(0);
            puddle->runAction(Spawn::create({FadeTo::create(0.5f, 255), ScaleTo::create(0.5f, 1.25f)}));
        }
        if (!drops) return;
        for (Node* drop : drops->getChildren()) {
            drop->stopAllActions();
            drop->setVisible(false);
            drop->setOpacity(255);
            // The drops show one after another by tag: tag 1 at 0.5 s, tag 2 at 0.7 s, tag 3 at
            // 0.9 s. Each hides 0.2 s later, just as the next appears, and tag 4 comes at 1.1 s
            // and stays until the spill ends.
            const float wait = 0.5f + 0.2f * static_cast<float>(drop->getTag() - 1);
            std::vector<FiniteTimeAction*> steps = {DelayTime::create(wait), Show::create()};
            if (drop->getTag() != kDropThatStays) {
                steps.push_back(DelayTime::create(0.2f));
                steps.push_back(Hide::create());
            }
            drop->runAction(Sequence::create(steps));
        }
        return;
    }
    if (puddle) puddle->runAction(Sequence::create({DelayTime::create(1), Hide::create()}));
    if (drops)
        for (Node* drop : drops->getChildren()) {
            drop->stopAllActions();
            drop->runAction(FadeTo::create(0.5f, 0));
        }
}

// ---------------------------------------------------------------- the guide

void GOOLABZhiZuoView::onGuideTalkEnd() {
    if (guideStep == kGuideStart) addDaoJu(kWaterCup);
    // The guide interrupted a running water pour whose level had just entered the window. Once the
    // talk ends, the pour is released on the player's behalf. The click node is set first because
    // releaseHold() does nothing without one.
    if (guideStep == kGuideRelease) {
        guidePending = false;
        setClickNode(ui(nodesOf(kWater)->pose));
        releaseHold();
        BaseView::game_resume(getUINode());
    }
}

// ---------------------------------------------------------------- touches

bool GOOLABZhiZuoView::onStageTouchBegan(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    if (getIsClickNode(uiOptional("wan/shaozi"), p) && nodesOf(liquid) && window().min <= level &&
        level <= window().max)
        return beginStir();
    for (int which = kWater; which <= kBorax; ++which) {
        const LiquidNodes& l = *nodesOf(which);
        Node* container = uiOptional(l.container);
        if (container && container->getOpacity() == 0 && getIsClickNode(uiOptional(l.pose), p)) return beginPour(which);
    }
    for (int which = kWater; which <= kBorax; ++which)
        if (getIsClickNode(uiOptional(nodesOf(which)->container), p)) return beginDrag(touch, which);
    return false;
}

bool GOOLABZhiZuoView::beginDrag(Touch* touch, int which) {
    const LiquidNodes& l = *nodesOf(which);
    EffectManager::getInstance()->playShanShuo(ui(l.pose));
    setDropNode(ui(l.container));
    onDropBegin(touch, "", false, 0, 1, false);
    return true;
}

bool GOOLABZhiZuoView::beginPour(int which) {
    const LiquidNodes& l = *nodesOf(which);
    Node* pose = ui(l.pose);
    setClickNode(pose);
    setShown(pose, false);
    setShown(ui("tishi_node/shou"), false);
    if (Node* holder = ui(l.timelineHolder)) {
        Node* anim = ReaderManager::getActionNodeFromStudio(l.timeline, 1, 1, true, 1210, 680);
        anim->setName("anim");
        if (l.mirrored) anim->setScaleX(-anim->getScaleX());
        holder->addChild(anim);
    }
    SoundManager::getInstance()->playLoopEffect(kPourSound);
    // Set before the first update(), since window() and the release both judge the level by this
    // liquid. The level itself is not reset, so pressing again after too short a pour goes on from
    // where it stopped.
    liquid = which;
    setShown(ui("jindu"), true);
    Node* gauge = ui(l.gauge);
    // The bar itself stays full; the marker on it shows the level. After an overflow the gauge is
    // still visible, so this fade-in is skipped on the next try.
    if (gauge && !gauge->isVisible()) {
        if (LoadingBar* bar = barOf(gauge)) bar->setPercent(100);
        gauge->setVisible(true);
        gauge->runAction(FadeTo::create(0.5f, 255));
    }
    scheduleUpdate();
    return true;
}

// Ends the drag at the bowl. The container is made transparent, not hidden: opacity 0 is what lets
// the next touch on the pose start the pour. Hiding the dragged picture also keeps onTouchMoved()
// from snapping again in the same drag.
void GOOLABZhiZuoView::snap(int which) {
    const LiquidNodes& l = *nodesOf(which);
    Node* pose = ui(l.pose);
    getUINode()->stopAllActions();
    getDropingView()->setVisible(false);
    if (pose) {
        pose->stopAllActions();
        pose->setOpacity(255);
    }
    if (Node* container = ui(l.container)) container->setOpacity(0);
    playPressHint(pose);
}

void GOOLABZhiZuoView::onTouchMoved(Touch* touch, Event*) {
    // Holds a reference to the view until the handler returns, in case a call made from it drops
    // the last other one.
    RefPtr<GOOLABZhiZuoView> hold(this);
    Node* drop = getDropNode();
    Sprite* ghost = getDropingView();
    if (drop && ghost) {
        if (ghost->isVisible()) {
            const Size& s = ghost->getContentSize();
            // The point tested is not the finger but one near the dragged picture's upper left.
            // For a picture of 200 x 300 at scale 1 it lies 60 to the left of the finger and 90
            // above it.
            const Vec2 pourPoint = touch->getLocation() + Vec2(-0.3f * s.width * ghost->getScaleX(),
                                                               0.3f * s.height * ghost->getScaleY());
            for (int which = kWater; which <= kBorax; ++which)
                if (drop == uiOptional(nodesOf(which)->container) &&
                    getIsClickNode(uiOptional(nodesOf(which)->pose), pourPoint)) {
                    snap(which);
                    break;
                }
        }
        onDropMove(touch);
    }
    if (getClickNode() && getClickNode() == uiOptional("wan/shaozi")) stir(touch);
}

void GOOLABZhiZuoView::onTouchEnded(Touch* touch, Event*) {
    // While the release guide is open, lifting the finger must not end the pour; onGuideTalkEnd()
    // does that instead.
    if (guidePending) return;
    RefPtr<GOOLABZhiZuoView> hold(this);
    if (getDropNode() && getDropingView()) onDropEnd(touch);
    releaseHold();
}

// ---------------------------------------------------------------- pouring

void GOOLABZhiZuoView::update(float dt) {
    const LiquidNodes* l = nodesOf(liquid);
    if (!l) {
        unscheduleUpdate();
        return;
    }
    const Window& w = window();
    pourClock += dt;
    if (pourClock + kClockEpsilon >= kGaugeStep) {
        pourClock = 0;
        level = std::min(level + kGaugeIncrement, kGaugeTop);
    }
    Node* gauge = ui(l->gauge);
    if (LoadingBar* bar = barOf(gauge))
        if (Node* marker = child(bar, "tou"))
            marker->setPositionX(bar->getContentSize().width * static_cast<float>(level) / 100.0f);
    // Up to the window's minimum the liquid fades in with the level. With a minimum of 50, level
    // 24 gives 24 x 255 / 50, cut to opacity 122.
    Node* layer = ui(l->layer);
    if (layer) {
        layer->setVisible(true);
        if (level < w.min)
            layer->setOpacity(static_cast<uint8_t>(static_cast<int>(static_cast<float>(level) * 255.0f / static_cast<float>(w.min))));
    }
    if (liquid == kWater) {
        bool inWindow = w.min <= level && level <= w.max;
        // guideShown() is asked only once the level is inside the window and until it has answered
        // yes. If the guide is still due, the pour stops at this level, so the release after the
        // talk counts as a success.
        if (inWindow && !releaseGuideSeen) releaseGuideSeen = guideShown(kGuideRelease);
        if (inWindow && !releaseGuideSeen) {
            unscheduleUpdate();
            BaseView::game_pause(getUINode());
            SoundManager::getInstance()->stopLoopEffect(kPourSound);
            guidePending = true;
            guideStep = kGuideRelease;
            openGuide(kGuideRelease);
        }
        if (level > w.max && spillArmed) play_yichu(true);
        return;
    }
    // Glue and borax show an overflow by swelling: one point over the maximum gives scale 1.1, two
    // or more give 1.2. retry() sets the scale back to 1.
    if (layer && level > w.max) layer->setScale(std::min(1 + 0.1f * static_cast<float>(level - w.max), 1.2f));
}

// The common end of a hold, for a pour as well as for the spoon. It does nothing without a click
// node, so a second call is harmless. The node is cleared last because both branches are chosen by
// it.
void GOOLABZhiZuoView::releaseHold() {
    Node* click = getClickNode();
    if (!click) return;
    unscheduleUpdate();
    if (const int which = liquidOfPose(click)) releasePour(which);
    if (click == uiOptional("wan/shaozi")) releaseSpoon();
    setClickNode(nullptr);
}

void GOOLABZhiZuoView::releasePour(int which) {
    const LiquidNodes& l = *nodesOf(which);
    if (Node* holder = ui(l.timelineHolder)) holder->removeAllChildren();
    SoundManager::getInstance()->stopLoopEffect(kPourSound);
    setShown(ui(l.pose), true);
    // Both bounds of the window count as a success. After too short a pour the pose stays visible,
    // so it can be pressed again without another drag.
    const Window& w = window();
    if (level > w.max) {
        overflow(which);
    } else if (level < w.min) {
        setShown(ui("tishi_node/shou"), true);
    } else {
        pourSucceeded(which);
    }
}

void GOOLABZhiZuoView::overflow(int which) {
    const LiquidNodes& l = *nodesOf(which);
    if (LoadingBar* bar = barOf(ui(l.gauge))) {
        bar->setPercent(100);
        if (Node* marker = child(bar, "tou")) marker->runAction(MoveTo::create(0.75f, Vec2(0, marker->getPositionY())));
    }
    setShown(ui(l.pose), false);
    Node* container = ui(l.container);
    setShown(container, true);
    const float w = layoutWidth();
    Node* wan = ui("wan");
    SoundManager::getInstance()->playAddTool();
    if (which == kWater) {
        play_yichu(false);
        // The bowl is off the screen after 0.5 + 0.75 = 1.25 s. retry() waits until 1.5 s, so it
        // clears the bowl and calls it back only when this move is over.
        if (wan) wan->runAction(Sequence::create({DelayTime::create(0.5f), MoveBy::create(0.75f, Vec2(w, 0))}));
        if (container) container->runAction(Sequence::create({DelayTime::create(1.2f), FadeTo::create(0.5f, 255)}));
        after(1.5f, [this, which] { retry(which); });
        return;
    }
    if (container) container->runAction(FadeTo::create(0.5f, 255));
    if (wan)
        wan->runAction(Sequence::create({MoveBy::create(0.75f, Vec2(w, 0)), CallFunc::create([this, which] { retry(which); })}));
    else
        retry(which);
}

// Clears only the liquid that overflowed; layers poured earlier keep their opacity, so a glue
// overflow does not send the player back to water. The bowl slid out by one layout width and kBowl
// slides it in by the same width, which keeps its position. That call also resets the level.
void GOOLABZhiZuoView::retry(int which) {
    if (Node* wan = ui("wan"))
        for (Node* c : wan->getChildren()) c->setScale(1);
    if (Node* layer = ui(nodesOf(which)->layer)) layer->setOpacity(0);
    addDaoJu(kBowl);
}

void GOOLABZhiZuoView::pourSucceeded(int which) {
    const LiquidNodes& l = *nodesOf(which);
    setShown(ui(l.pose), false);
    ParManager::getInstance()->addWanChengXiaoParticle(ui("wan/shui"), true);
    if (Node* hand = ui("tishi_node/shou")) {
        hand->stopAllActions();
        hand->setVisible(false);
        hand->removeAllChildren();
    }
    Node* gauge = ui(l.gauge);
    if (gauge) gauge->runAction(FadeTo::create(0.5f, 0));
    if (which == kWater) {
        after(0.5f, [this] { addDaoJu(kGlueBottle); });
        return;
    }
    if (which == kGlue) {
        // The stage's progress goes to 33 when the glue is in, 66 when it is stirred and 100 when
        // the borax is stirred.
        percentTo(33);
        addDaoJu(kSpoonIn);
        return;
    }
    Node* stirBar = ui("jindu/jindut_hunhe");
    if (LoadingBar* bar = barOf(stirBar)) bar->setPercent(0);
    if (stirBar) {
        showAtOpacity(stirBar, 0);
        stirBar->runAction(FadeTo::create(0.5f, 255));
    }
    addDaoJu(kSpoonIn);
}

// ---------------------------------------------------------------- stirring

bool GOOLABZhiZuoView::beginStir() {
    HeadManager::getInstance()->removeClickHead();
    setClickNode(ui("wan/shaozi"));
    for (int k = 4; k >= 1; --k) setShown(ui(swirlFrame(k)), true);
    // releaseSpoon() stops the actions of the UI node and may cut a swirl cycle before the
    // callback that clears this flag. Without the reset here the swirl would not start again.
    stirBusy = false;
    if (Node* stirBar = ui("jindu/jindut_hunhe")) {
        stirBar->stopAllActions();
        if (LoadingBar* bar = barOf(stirBar)) {
            bar->stopAllActions();
            bar->setPercent(0);
        }
        showAtOpacity(stirBar, 0);
        stirBar->runAction(FadeTo::create(0.25f, 255));
    }
    Node* hint = ui("jindu/xuanzhuan");
    if (hint && !hint->isVisible()) {
        hint->stopAllActions();
        showAtOpacity(hint, 0);
        hint->runAction(RepeatForever::create(Sequence::create({FadeTo::create(0.75f, 200), FadeTo::create(0.75f, 100)})));
        hint->runAction(RepeatForever::create(RotateBy::create(12, -360)));
    }
    return true;
}

void GOOLABZhiZuoView::showSwirlFrame(int k) {
    for (int i = 1; i <= 4; ++i) setShown(uiOptional(swirlFrame(i)), i == k);
}

// Runs on each touch move with the spoon held. The swirl plays in cycles of 4 x 0.05 = 0.2 s, and
// stirBusy keeps moves within a cycle from starting another. The spoon follows the finger but
// stays inside its box in the bowl.
void GOOLABZhiZuoView::stir(Touch* touch) {
    Node* spoon = ui("wan/shaozi");
    Node* wan = ui("wan");
    if (!stirBusy) {
        stirBusy = true;
        if (stirProgress <= kStirDone - 1) {
            std::vector<FiniteTimeAction*> cycle;
            for (int k = 1; k <= 4; ++k) {
                cycle.push_back(CallFunc::create([this, k] { showSwirlFrame(k); }));
                cycle.push_back(DelayTime::create(0.05f));
            }
            cycle.push_back(CallFunc::create([this] { stirBusy = false; }));
            getUINode()->runAction(Sequence::create(cycle));
        }
        SoundManager::getInstance()->playTimeEffect(kStirSound, 0.3f);
    }
    if (spoon && wan) {
        const Vec2 p = wan->convertToNodeSpace(touch->getLocation());
        spoon->setPosition(std::clamp(p.x, kSpoonMinX, kSpoonMaxX), std::clamp(p.y, kSpoonMinY, kSpoonMaxY));
    }
    if (liquid != kGlue && liquid != kBorax) return;
    // Progress counts move events, not distance, and survives lifting the finger. The bar shows it
    // out of 255, so 102 gives 40 %.
    stirProgress += 2;
    if (LoadingBar* bar = barOf(ui("jindu/jindut_hunhe")))
        bar->setPercent(static_cast<float>(stirProgress) / 255.0f * 100.0f);
    // Tested for equality so that stirDone() runs once although moves may go on. The count rises
    // from 0 in steps of 2, so kStirDone must be even to be hit.
    if (stirProgress == kStirDone) stirDone();
}

void GOOLABZhiZuoView::stirDone() {
    Node* spoon = ui("wan/shaozi");
    addDaoJu(kSpoonOut);
    if (Node* stirBar = ui("jindu/jindut_hunhe")) stirBar->runAction(FadeTo::create(0.5f, 0));
    ParManager::getInstance()->addWanChengXiaoParticle(spoon, true);
    if (Node* hint = ui("jindu/xuanzhuan")) {
        hint->stopAllActions();
        hint->setVisible(false);
    }
    // After the borax the click node is kept: the finger is still down, and its release reaches
    // releaseSpoon(), which calls finish().
    if (liquid == kBorax) {
        percentTo(100);
        return;
    }
    // Stops the swirl cycle so that it cannot change the frame again; frame 3 stays as the still
    // picture of the stirred glue.
    getUINode()->stopAllActions();
    setShown(ui(swirlFrame(1)), false);
    setShown(ui(swirlFrame(2)), false);
    if (Node* frame = ui(swirlFrame(3))) {
        frame->setVisible(true);
        frame->stopAllActions();
    }
    setShown(spoon, false);
    percentTo(66);
    addDaoJu(kBoraxBottle);
    // The spoon is let go here, so further moves of the same touch do not stir, and lifting the
    // finger does not run releaseSpoon().
    setClickNode(nullptr);
}

void GOOLABZhiZuoView::releaseSpoon() {
    if (Node* hint = ui("jindu/xuanzhuan")) {
        hint->stopAllActions();
        hint->setVisible(false);
    }
    if (Node* stirBar = ui("jindu/jindut_hunhe")) {
        stirBar->stopAllActions();
        stirBar->runAction(FadeTo::create(0.25f, 0));
    }
    if (liquid == kGlue) getUINode()->stopAllActions();
    if (liquid != kBorax) return;
    getUINode()->stopAllActions();
    // Lifting the finger too early only stops the swirl; the spoon can be picked up again and the
    // count goes on. With the count complete, the making ends here.
    if (stirProgress >= kStirDone) finish();
}

void GOOLABZhiZuoView::finish() {
    for (int k = 4; k >= 2; --k) setShown(ui(swirlFrame(k)), false);
    if (Node* frame = ui(swirlFrame(1))) {
        frame->setVisible(true);
        frame->stopAllActions();
    }
    setShown(ui("wan/shaozi"), false);
    if (Node* hint = ui("jindu/xuanzhuan")) hint->stopAllActions();
    if (Node* stirBar = ui("jindu/jindut_hunhe")) {
        stirBar->stopAllActions();
        stirBar->runAction(FadeTo::create(0.5f, 0));
    }
    // Touches stay blocked from here on, as nothing in finish() gives them back. After half a
    // second the bowl grows and rises for 0.75 s, and only then is the flag set in DataManager.
    canTouch = false;
    if (Node* wan = ui("wan"))
        wan->runAction(Sequence::create({DelayTime::create(0.5f),
                                         Spawn::create({ScaleTo::create(0.75f, 1.5f), MoveBy::create(0.75f, Vec2(0, 100))}),
                                         CallFunc::create([] { DataManager::getInstance()->setZhizuoTishiGOOLAB(true); })}));
}
