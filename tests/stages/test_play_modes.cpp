// The play stage's four modes: how each is set up, how the slime reacts to each gesture, which
// guide invites the next one, and how the mode closes.
#include <gtest/gtest.h>

#include "framework/HeadManager.h"
#include "tests/stages/test_play.h"

using namespace engine;
using stagetest::PlayTest;
using testsupport::kFrame;
using testsupport::moveTouch;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

using Mode = GOOLABYouWanView::Mode;

class PlayModeTest : public PlayTest {
protected:
    // The mode chosen on a started stage (guide 23 shown: it starts at once).
    void begin(int mode) {
        started();
        tapIcon(mode);
        ASSERT_EQ(stage_->currentMode, mode);
    }
    static Node* moveHead() { return EffectLayer::getInstance()->getChildByName("move_head"); }
    Node* segment(const std::string& pose, int t) const { return root(pose)->getChildByTag(t); }
    // Steps until a gesture guide is on the stage (at most `seconds`); the seconds it took.
    double untilGuide(double seconds = 3) {
        int frames = 0;
        while (guides().empty() && frames < static_cast<int>(seconds * 60 + 0.5)) {
            stepFrames(1);
            ++frames;
        }
        return frames * static_cast<double>(kFrame);
    }
    // Traces the guide on screen now (its dots shown) and waits for it to go.
    void traceNow(const std::string& message = "") {
        stepSeconds(0.5);
        const auto found = guides(message);
        ASSERT_FALSE(found.empty());
        trace(found.front());
    }
    // Steps until the mode has ended; the seconds it took.
    double untilEnd(int done) {
        int frames = 0;
        while (stage_->modesDone == done && frames < 600) {
            stepFrames(1);
            ++frames;
        }
        return frames * static_cast<double>(kFrame);
    }
};

}  // namespace

TEST_F(PlayModeTest, InflateArmsThePumpAndEachStrokeBlowsTheBubbleBigger) {
    begin(Mode::kInflate);
    EXPECT_TRUE(root("y_daqi")->isVisible());
    EXPECT_EQ(root("y_daqi")->getOpacity(), 0);
    EXPECT_TRUE(root("qi_icon")->isVisible());
    EXPECT_TRUE(root("qi")->isVisible());
    EXPECT_FALSE(root("start_icon")->isVisible());
    EXPECT_EQ(testsupport::effectsPlayed("daojuchuxian.mp3"), 1);
    EXPECT_EQ(stage_->pumpState, GOOLABYouWanView::kPumpOff);
    stepSeconds(0.5);
    EXPECT_EQ(root("y_daqi")->getOpacity(), 255);
    EXPECT_EQ(stage_->pumpState, GOOLABYouWanView::kPumpArmed);
    ASSERT_NE(moveHead(), nullptr);

    // A touch that does not begin on the top grip pumps nothing.
    press(centre("top") + Vec2(0, 80));
    moveTouch(centre("top"));
    moveTouch(centre("bottom"));
    releaseTouch(centre("bottom"));
    stepFrames(1);
    EXPECT_EQ(stage_->gestureCount, 0);

    press(centre("top"));
    EXPECT_EQ(stage_->pumpState, GOOLABYouWanView::kPumpPressed);
    EXPECT_TRUE(root("y_daqi/up")->isVisible());
    EXPECT_FALSE(root("y_daqi/down")->isVisible());
    moveTouch(centre("bottom") + Vec2(0, 60));  // not yet within the bottom grip
    EXPECT_EQ(stage_->gestureCount, 0);
    moveTouch(centre("bottom"));
    EXPECT_EQ(stage_->gestureCount, 1);
    EXPECT_EQ(stage_->pumpState, GOOLABYouWanView::kPumpArmed);
    EXPECT_FALSE(root("y_daqi/up")->isVisible());
    EXPECT_TRUE(root("y_daqi/down")->isVisible());
    EXPECT_EQ(moveHead(), nullptr);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/daqi.mp3"), 1);
    stepSeconds(0.5);
    for (Node* c : root("qi")->getChildren()) {
        EXPECT_FLOAT_EQ(c->getScale(), 0.307f);
        EXPECT_EQ(c->getPosition(), Vec2(14.95f, 51.01f));
    }
    for (Node* c : root("qi_icon")->getChildren()) {
        EXPECT_FLOAT_EQ(c->getScale(), 0.7037f);
        EXPECT_EQ(c->getPosition(), Vec2(598.5f, 150.27f));
    }
    // Without lifting, back to the top and down again: the second stroke.
    moveTouch(centre("top"));
    EXPECT_EQ(stage_->pumpState, GOOLABYouWanView::kPumpPressed);
    moveTouch(centre("bottom"));
    EXPECT_EQ(stage_->gestureCount, 2);
    releaseTouch(centre("bottom"));
    EXPECT_TRUE(root("y_daqi/up")->isVisible());
    EXPECT_FALSE(root("y_daqi/down")->isVisible());
    stepSeconds(1.5);
    for (Node* c : root("qi_icon")->getChildren()) EXPECT_FLOAT_EQ(c->getScale(), 0.3052f);
    ASSERT_FLOAT_EQ(percent(), 66);

    const Vec2 pumpAt = root("y_daqi")->getPosition();
    stroke();  // counted on its move; returns two frames later
    EXPECT_EQ(stage_->gestureCount, 3);
    EXPECT_EQ(stage_->pumpState, GOOLABYouWanView::kPumpOff);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/daqi.mp3"), 3);
    stepSeconds(0.5);
    for (Node* c : root("qi")->getChildren()) {
        EXPECT_FLOAT_EQ(c->getScale(), 1.0f);
        EXPECT_EQ(c->getPosition(), Vec2(19.46f, 179.22f));
    }
    for (Node* c : root("qi_icon")->getChildren()) EXPECT_FLOAT_EQ(c->getScale(), 0.108f);
    // The blow-out waits for the bar: (100 - 66) x 0.05 x 0.5 = 0.85 s after the stroke.
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(segment("qi_icon", 1)->getScale(), 0.108f);
    EXPECT_EQ(segment("qi", 1)->getOpacity(), 255);
    stepSeconds(20 * kFrame);
    EXPECT_LT(segment("qi_icon", 1)->getScale(), 0.1f);
    EXPECT_LT(segment("qi", 1)->getOpacity(), 255);
    EXPECT_EQ(stage_->modesDone, 0);
    const double rest = untilEnd(0);
    EXPECT_NEAR(2 * kFrame + 0.8 + 20 * kFrame + rest, 1.85, 1.5 * kFrame);
    EXPECT_TRUE(root("start_icon")->isVisible());
    EXPECT_FALSE(root("qi_icon")->isVisible());
    EXPECT_FALSE(root("qi")->isVisible());
    // The pump has left by 250 and faded (1 s after the stroke, over 0.35 s); it takes no strokes.
    EXPECT_EQ(root("y_daqi")->getPosition(), pumpAt + Vec2(250, 0));
    EXPECT_EQ(root("y_daqi")->getOpacity(), 0);
    stroke();
    EXPECT_EQ(stage_->gestureCount, 3);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/daqi.mp3"), 3);
}

TEST_F(PlayModeTest, TwistSendsTheBoxDownAndBringsItBackAfterTheThirdTwist) {
    showAllSteps();
    build();
    stepSeconds(1.25);
    const float y0 = root("start_icon")->getPositionY();
    tapIcon(Mode::kTwist);
    EXPECT_TRUE(root("niu")->isVisible());
    EXPECT_TRUE(root("start_icon")->isVisible());
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(root("start_icon")->getPositionY(), y0 - 680);
    EXPECT_EQ(testsupport::effectsPlayed("daojuchuxian.mp3"), 2);  // the mode, then the twisted slime coming in
    stepSeconds(0.25);
    EXPECT_NEAR(root("niu")->getScale(), 0.5f, 0.05f);  // "jinru" half played
    EXPECT_TRUE(guides().empty());
    EXPECT_NEAR(untilGuide(), 0.25, 1.5 * kFrame);  // 1 s after the start
    HuaDong* twist = guides().front();
    EXPECT_EQ(twist->getDotPanel()->getChildrenCount(), 7u);  // the s-shaped trace
    EXPECT_EQ(world(twist), world(root("node")->getChildByTag(2)));

    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        traceNow();  // one frame before its return
        EXPECT_EQ(stage_->gestureCount, g);
        EXPECT_EQ(testsupport::effectsPlayed("Velloridge/5.mp3"), g);
        stepSeconds(0.25);
        EXPECT_NEAR(root("niu")->getRotation(), 20, 2.5f);  // "niudong"
        if (g < 3) {
            EXPECT_NEAR(untilGuide(), 1.5 - 0.25 - kFrame, 1.5 * kFrame);
        }
    }
    EXPECT_FLOAT_EQ(root("start_icon")->getPositionY(), y0 - 680);  // out of view the whole mode
    stepSeconds(1.25 + 0.25);
    EXPECT_NEAR(root("niu")->getScale(), 0.5f, 0.05f);  // "yichu" half played
    stepSeconds(0.25);
    const double rest = untilEnd(0);
    EXPECT_NEAR(rest, 0.5, 1.5 * kFrame);
    EXPECT_FLOAT_EQ(root("start_icon")->getPositionY(), y0);
    EXPECT_TRUE(guides().empty());
}

TEST_F(PlayModeTest, PullUpStretchesTheStrandAndPulsesTheBox) {
    begin(Mode::kPullUp);
    EXPECT_TRUE(root("shu")->isVisible());
    EXPECT_TRUE(root("start_icon")->isVisible());
    EXPECT_NEAR(untilGuide(), 1.0, 1.5 * kFrame);
    HuaDong* pull = guides().front();
    EXPECT_EQ(pull->getDotPanel()->getChildrenCount(), 5u);  // the straight trace
    EXPECT_FLOAT_EQ(pull->getRotationSkewX(), -90);         // pointing up, as its anchor
    EXPECT_TRUE(pull->getTouchAnywhere());
    for (int g = 1; g <= 3; ++g) {
        SCOPED_TRACE(g);
        traceNow();
        EXPECT_EQ(testsupport::effectsPlayed("Velloridge/4.mp3"), g);
        stepSeconds(0.5);
        EXPECT_NEAR(GOOLABStageView::child(root("shu"), "shou")->getScaleY(), 1.6f, 0.05f);  // "play"
        stepSeconds(0.5);
        EXPECT_NEAR(root("start_icon")->getScale(), 0.9f, 0.002f);
        if (g < 3) {
            EXPECT_NEAR(untilGuide(), 1.0 - kFrame, 1.5 * kFrame);  // 2 s after the pull
        }
    }
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(root("start_icon")->getScale(), 1);
    stepSeconds(0.25);
    EXPECT_LT(root("shu")->getScale(), 1);  // "chuqu"
    EXPECT_TRUE(root("shu")->isVisible());
    const double rest = untilEnd(0);
    EXPECT_NEAR(rest, 0.75, 1.5 * kFrame);
    EXPECT_FALSE(root("shu")->isVisible());
}

TEST_F(PlayModeTest, SidewaysOffersBothArrowsAndPullsMayBeMixed) {
    begin(Mode::kPullSideways);
    EXPECT_TRUE(root("heng")->isVisible());
    ASSERT_EQ(guides().size(), 2u);
    HuaDong* right = guides("youwan4_right").front();
    HuaDong* left = guides("youwan4_left").front();
    EXPECT_TRUE(right->getTouchAnywhere());
    EXPECT_FALSE(left->getTouchAnywhere());
    EXPECT_FLOAT_EQ(right->getScale(), 0.75f);
    EXPECT_EQ(world(right), world(root("node")->getChildByTag(4)));
    EXPECT_EQ(world(left), world(root("node")->getChildByTag(5)));
    stepSeconds(0.25);
    EXPECT_NEAR(root("heng")->getScale(), 0.6f, 0.02f);  // "kaishi" half played
    stepSeconds(0.5);
    // The right arrow claims every touch: the pause button does not react.
    tap(worldCentre(at("pause")));
    EXPECT_FALSE(stage_->isPaused());

    trace(left);
    EXPECT_EQ(stage_->gestureCount, 1);
    EXPECT_FALSE(right->getTouchListener()->isEnabled());
    EXPECT_FALSE(left->getTouchListener()->isEnabled());
    stepSeconds(0.25);
    EXPECT_NEAR(root("heng")->getChildByTag(1)->getPositionX(), -40, 6);  // "zuola"
    EXPECT_TRUE(guides().empty());
    EXPECT_EQ(guideNodes(), 2u);
    stepSeconds(0.25);
    EXPECT_EQ(guideNodes(), 0u);  // both gone 0.5 s after the pull
    EXPECT_NEAR(untilGuide(), 1.5 - 0.5 - kFrame, 1.5 * kFrame);
    EXPECT_EQ(guides().size(), 2u);

    traceNow("youwan4_right");
    EXPECT_EQ(stage_->gestureCount, 2);
    stepSeconds(0.25);
    EXPECT_NEAR(root("heng")->getChildByTag(1)->getPositionX(), 40, 6);  // "youla"
    EXPECT_NEAR(untilGuide(), 1.25 - kFrame, 1.5 * kFrame);
    traceNow("youwan4_left");
    EXPECT_EQ(stage_->gestureCount, 3);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/4.mp3"), 3);
    stepSeconds(2.0);
    EXPECT_TRUE(guides().empty());  // no arrows after the third pull
    EXPECT_LT(root("heng")->getScale(), 1);  // "jiesuo"
    const double rest = untilEnd(0);
    EXPECT_NEAR(rest, 0.25, 1.5 * kFrame);
    // The pause button reacts again.
    tap(worldCentre(at("pause")));
    EXPECT_TRUE(stage_->isPaused());
}

TEST_F(PlayModeTest, TheLeftArrowTakesOnlyDragsThatBeginOnItsTrace) {
    begin(Mode::kPullSideways);
    stepSeconds(0.5);
    HuaDong* left = guides("youwan4_left").front();
    // A drag across the left arrow's dots that begins outside its trace goes to the right arrow.
    std::vector<Node*> dots = left->getDotPanel()->getChildren();
    std::sort(dots.begin(), dots.end(), [](Node* a, Node* b) { return a->getTag() < b->getTag(); });
    press(Vec2(400, 620));
    stepFrames(1);
    for (Node* dot : dots) {
        moveTouch(worldCentre(dot));
        stepFrames(1);
    }
    releaseTouch(worldCentre(dots.back()));
    stepFrames(1);
    EXPECT_EQ(stage_->gestureCount, 0);
    EXPECT_EQ(guides().size(), 2u);
    trace(left);
    EXPECT_EQ(stage_->gestureCount, 1);
}
