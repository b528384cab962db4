/*
 * Drives the making stage with simulated touches and stepped time, then checks its public state,
 * nodes, sounds and saved flags. A full run goes water, glue, stir, third liquid, stir: a
 * container is dragged onto its pose, the pose is held to raise the gauge, and the level at the
 * lift decides between carrying on, success and overflow. The tests work on stage_ and on the game
 * state behind dm(), so the order count and shown guide steps are written before build(). Many
 * waits run slightly past the animation they cover, so a longer duration in the stage can fail a
 * check here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/HeadManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "tests/stages/test_frame.h"

using namespace engine;
using stagetest::MakingTest;
using testsupport::kFrame;
using testsupport::moveTouch;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

namespace {

// Compares exact names among the effects that are looping now. The pouring sound loops while the
// gauge climbs, so this tells a running pour from a stopped one.
bool looping(const std::string& file) {
    for (const auto& l : SoundManager::getInstance()->getLoopEffects())
        if (l.name == file) return true;
    return false;
}

}  // namespace

TEST_F(MakingTest, BuiltWithEverythingPutAway) {
    // With the guide steps marked as shown, no dialogue can open and change the state that is
    // checked below.
    showAllSteps();
    build();
    ASSERT_NE(stage_, nullptr);
    EXPECT_EQ(std::string(stage_->kindName()), "GOOLABZhiZuoView");
    EXPECT_TRUE(stage_->spillArmed);
    EXPECT_EQ(stage_->fillWindow.size(), 3u);
    for (const auto& w : stage_->fillWindow) {
        // Levels move in steps of 2, so the odd upper bound falls between two readings: 64 is
        // still inside the window and 66 is the first overflow.
        EXPECT_EQ(w.min, 34);
        EXPECT_EQ(w.max, 65);
    }
    EXPECT_FALSE(stage_->stirBusy);
    EXPECT_FALSE(stage_->guidePending);
    EXPECT_EQ(stage_->liquid, 0);
    EXPECT_EQ(stage_->level, 0);
    EXPECT_EQ(stage_->stirProgress, 0);
    EXPECT_FLOAT_EQ(stage_->pourClock, 0);
    // The outer spoon's layout position is remembered at build time.
    EXPECT_EQ(stage_->spoonRestPos, at("shaozi_wai")->getPosition());

    // Among the bowl's children just "qian" starts visible; the liquid layers, the inner spoon and
    // the puddle have to be hidden whatever the layout says.
    for (Node* c : at("wan")->getChildren()) EXPECT_EQ(c->isVisible(), c->getName() == "qian") << c->getName();
    EXPECT_EQ(at("wan")->getOpacity(), 255);
    for (const char* hidden : {"shaozi_wai", "shui", "jiaoshui", "beng", "dingdan", "pause", "reset"})
        EXPECT_FALSE(at(hidden)->isVisible()) << hidden;
    for (Node* c : at("jindu")->getChildren()) EXPECT_FALSE(c->isVisible()) << c->getName();
    for (Node* c : at("shui_yichu_root")->getChildren()) EXPECT_FALSE(c->isVisible());
    for (Node* c : at("dhk_root")->getChildren()) EXPECT_FALSE(c->isVisible());
    // Drawing order decides what covers what: the bowl at 2 lies under the containers at 3 and the
    // pour animations at 4, and dhk_root gets INT_MAX to stay on top. The overflow test relies on
    // the bowl's 2 as its resting value.
    const std::pair<const char*, int> z[] = {{"wan", 2}, {"shui", 3},     {"beng", 3},       {"jiaoshui", 3},
                                             {"anim_node", 4}, {"jindu", 8}, {"tishi_node", 5}, {"shui_yichu_root", 3},
                                             {"dhk_root", INT_MAX}};
    for (const auto& [name, order] : z) EXPECT_EQ(at(name)->getLocalZOrder(), order) << name;
    // A lookup that fails is logged and not thrown, so the log is the place where a misspelt node
    // path would show.
    EXPECT_FALSE(engine::logContains("has no child"));
}

TEST_F(MakingTest, TheWaterCupSlidesInAfterTheStartAndInputWaitsForIt) {
    showAllSteps();
    dm()->setHasZhiZuoGOOLAB(3);
    build();
    Node* cup = at("shui/shuibei");
    const Vec2 home = cup->getPosition();
    // Stops at the edge of the 1.2 s start: the cup group is already shown, but the cup still
    // stands at its offset of 1210 to the right and input is locked.
    stepSeconds(1.2 - kFrame);
    ASSERT_TRUE(at("shui")->isVisible());
    EXPECT_FALSE(stage_->canTouch);  // the cup is on its way
    EXPECT_FLOAT_EQ(cup->getPositionX(), home.x + 1210);
    EXPECT_FALSE(at("shui/shuibei_2")->isVisible());
    stepSeconds(0.5);
    EXPECT_TRUE(stage_->canTouch);
    EXPECT_EQ(cup->getPosition(), home);
    EXPECT_TRUE(at("tishi_node/shou")->isVisible());
    // isVisible() reads a node's own flag, not its parents'. The hand counts as visible here
    // although its hidden parent keeps it off the screen, so both nodes have to be checked.
    EXPECT_FALSE(at("tishi_node")->isVisible());  // guide 9 was shown on an earlier order
    EXPECT_EQ(at("tishi_node/shou")->getNumberOfRunningActions(), 0u);  // no drag hint after three orders
}

TEST_F(MakingTest, TheHintHandIsSeenOnlyOnTheOrderGuideNineOpens) {
    // layerShown is the expected flag of the hand's parent, dragHint whether the hand has a
    // running action. The two are independent: with 1 or 2 orders made the hand moves inside a
    // hidden parent.
    struct Case {
        int made;
        bool guide9Shown;
        bool layerShown, dragHint;
    };
    for (const Case& c : {Case{0, false, true, true}, Case{1, true, false, true}, Case{2, true, false, true},
                          Case{3, true, false, false}}) {
        SCOPED_TRACE(c.made);
        // The flags outlive a stage, so each case starts from 30 unshown steps; otherwise guide 9
        // from the first case would count as shown in the next.
        dm()->setYindaoGOOLAB(std::vector<bool>(30, false));
        if (c.guide9Shown) showSteps({9});
        dm()->setHasZhiZuoGOOLAB(c.made);
        build();
        stepSeconds(1.25);
        // The first case has a dialogue to get through: 1.5 s for it to open, the closing tap, and
        // 0.55 s more before the wait that the cases share.
        if (!c.guide9Shown) {
            stepSeconds(1.5);
            tap(Vec2(605, 340));  // closes guide 9
            stepSeconds(0.55);
        }
        stepSeconds(0.55);
        Node* hand = at("tishi_node/shou");
        EXPECT_EQ(at("tishi_node")->isVisible(), c.layerShown);
        EXPECT_TRUE(hand->isVisible());
        EXPECT_EQ(hand->getNumberOfRunningActions() > 0, c.dragHint);
        if (c.dragHint) {
            // The hint starts mirrored at the cup and glides to the pose.
            const Vec2 start = hand->getPosition();
            stepSeconds(0.25);
            EXPECT_NE(hand->getPosition(), start);
            EXPECT_FLOAT_EQ(hand->getScaleX(), -1);
        }
    }
}

TEST_F(MakingTest, TheGaugeClimbsTwoEveryTwentiethOfASecond) {
    started();
    dragToPose(1);
    // Opacity 0 shows that the drag has snapped: the cup is gone and its pose takes the presses
    // from here on.
    ASSERT_EQ(at("shui/shuibei")->getOpacity(), 0);
    press(centre(pose(1)));
    EXPECT_TRUE(looping("Velloridge/daoshui.mp3"));
    EXPECT_EQ(stage_->liquid, 1);
    EXPECT_TRUE(at("jindu/shuiguan")->isVisible());
    // The bar is full from the first press, while level is still 0. The level is read from the
    // marker, whose x is width * level / 100.
    EXPECT_FLOAT_EQ(bar("shuiguan")->getPercent(), 100);
    ASSERT_NE(at("anim_node/daoshui_node/anim"), nullptr);
    Node* marker = at("jindu/shuiguan/loading/tou");
    Node* layer = at("wan/shui");
    const float width = bar("shuiguan")->getContentSize().width;
    for (int frame = 1; frame <= 48; ++frame) {
        stepFrames(1);
        // Integer division gives the steps: frames 1 and 2 expect 0, frame 3 expects 2 and frame
        // 48 expects 32, as three frames make 0.05 s.
        const int expected = 2 * (frame / 3);
        ASSERT_EQ(stage_->level, expected) << "frame " << frame;
        EXPECT_FLOAT_EQ(marker->getPositionX(), width * static_cast<float>(expected) / 100) << frame;
        // The layer gains 15 of opacity a step: level 2 gives 2 * 255 / 34 = 15 and level 32 gives
        // 240. That equals the fixed value from 34 on, so there is no jump on entering the window.
        EXPECT_EQ(layer->getOpacity(), expected < 34 ? expected * 255 / 34 : 240) << frame;
    }
    // Let go below the window at 32; steps of half a frame then still climb 2 every 0.05 s.
    releaseTouch(centre(pose(1)));
    // A frame after the lift must not add to the gauge; 32 is also the last reading below the
    // window.
    stepFrames(1);
    const int before = stage_->level;
    ASSERT_EQ(before, 32);
    press(centre(pose(1)));
    // Six half frames make one step, so half 5 still reads 32, half 6 reads 34 and half 12 reads
    // 36. A gauge that counted frames instead of time would climb twice as fast here.
    for (int half = 1; half <= 12; ++half) {
        director()->step(kFrame / 2);
        EXPECT_EQ(stage_->level, before + 2 * (half / 6)) << half;
    }
}

TEST_F(MakingTest, ReleasesByLevel) {
    // What a lift leads to: below 34 the pour stays open, from 34 to 65 it is done, above that the
    // liquid has to be poured again.
    enum Outcome { kEarly, kSuccess, kOverflow };
    struct Case {
        int liquid;
        int level;
        Outcome outcome;
    };
    const Case cases[] = {{1, 32, kEarly},    {1, 34, kSuccess}, {1, 64, kSuccess}, {1, 66, kOverflow},
                          {2, 32, kEarly},    {2, 34, kSuccess}, {2, 64, kSuccess}, {2, 66, kOverflow},
                          {3, 34, kSuccess},  {3, 66, kOverflow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "liquid " << c.liquid << " level " << c.level);
        // Each case gets a fresh start, and the liquids before the tested one are then poured well
        // to reach it. The waits let the next container arrive.
        started();
        if (c.liquid >= 2) {
            pourWell(1);
            stepSeconds(1.05);
        }
        if (c.liquid == 3) {
            pourWell(2);
            stepSeconds(0.6);
            // The third liquid comes after the first stirring, which takes 127 moves.
            stir(127);
            stepSeconds(0.6);
        }
        ASSERT_TRUE(at(container(c.liquid))->isVisible());
        dragToPose(c.liquid);
        pourTo(c.liquid, c.level);
        EXPECT_EQ(stage_->level, c.level);
        EXPECT_FALSE(looping("Velloridge/daoshui.mp3"));
        // The pour animation is a child of a node that belongs to the liquid, so no children means
        // that the lift removed it.
        EXPECT_EQ(at(std::string("anim_node/") + (c.liquid == 1 ? "daoshui_node" : c.liquid == 2 ? "jiaoshui_node" : "pengshashui_node"))
                      ->getChildrenCount(),
                  0u);
        stepFrames(3);
        EXPECT_EQ(stage_->level, c.level);  // the gauge stops with the finger
        switch (c.outcome) {
            case kEarly:
                // An early lift leaves the pose and the hint hand in place, so the player can
                // press again without another drag.
                EXPECT_TRUE(at(pose(c.liquid))->isVisible());
                EXPECT_TRUE(at("tishi_node/shou")->isVisible());
                // Pressing again continues from the same level.
                pourTo(c.liquid, c.level + 2, true);
                // With true as its last argument pourTo leaves the finger down, hence the separate
                // lift below. From 32 one step more gives 34, which already counts as success.
                EXPECT_EQ(stage_->level, c.level + 2);
                releaseTouch(centre(pose(c.liquid)));
                stepFrames(1);
                EXPECT_FALSE(at(pose(c.liquid))->isVisible());  // 34: inside the window
                break;
            case kSuccess:
                EXPECT_FALSE(at(pose(c.liquid))->isVisible());
                EXPECT_FALSE(at("tishi_node/shou")->isVisible());
                // At least one and not exactly one, because the liquids poured earlier in the same
                // case succeed as well.
                EXPECT_GE(testsupport::effectsPlayed("xiaochenggong.mp3"), 1);
                stepSeconds(0.5);
                EXPECT_EQ(at("jindu/" + std::string(gauge(c.liquid)))->getOpacity(), 0);
                break;
            case kOverflow:
                EXPECT_FALSE(at(pose(c.liquid))->isVisible());
                // After an overflow the container is back and the pose is hidden, so the liquid
                // starts again from the drag.
                EXPECT_TRUE(at(container(c.liquid))->isVisible());
                EXPECT_FLOAT_EQ(bar(gauge(c.liquid))->getPercent(), 100);
                break;
        }
    }
}

TEST_F(MakingTest, AnOverflowRedoesOnlyTheOverflowingLiquid) {
    started();
    pourWell(1);
    stepSeconds(1.05);
    Node* wan = at("wan");
    const Vec2 bowlAt = wan->getPosition();
    dragToPose(2);
    pourTo(2, 70);
    // Level 66 swells the layer to 1.1 and 68 to 1.2; 70 would give 1.3 without the cap, which is
    // why the test pours that far.
    EXPECT_NEAR(at("wan/jiaoshui")->getScale(), 1.2f, 1e-5);  // swelled 0.1 a step above the window, at most 1.2
    // The bowl leaves at once, is back 0.75 s + 0.5 s later; the bottle is back in 0.5 s.
    stepSeconds(0.5);
    EXPECT_EQ(at(container(2))->getOpacity(), 255);
    EXPECT_GT(wan->getPositionX(), bowlAt.x + 600);
    stepSeconds(0.3);
    // At 0.8 s the bowl is on its way back: the level is already cleared, the bowl is raised to 4
    // for the glide and input stays locked until it stands.
    EXPECT_EQ(stage_->level, 0);
    EXPECT_EQ(wan->getLocalZOrder(), 4);
    EXPECT_FALSE(stage_->canTouch);
    stepSeconds(0.5);
    EXPECT_EQ(wan->getPosition(), bowlAt);
    EXPECT_EQ(wan->getLocalZOrder(), 2);
    EXPECT_TRUE(stage_->canTouch);
    // The glue layer must lose both its opacity and its swelling, or the second pour would start
    // from the failed one.
    EXPECT_EQ(at("wan/jiaoshui")->getOpacity(), 0);
    EXPECT_FLOAT_EQ(at("wan/jiaoshui")->getScale(), 1);
    EXPECT_EQ(at("wan/shui")->getOpacity(), 240);  // the water stays in the bowl
    EXPECT_TRUE(at("wan/shui")->isVisible());
    EXPECT_EQ(at(container(1))->getOpacity(), 0);  // and is not poured again
    // The glue again, this time inside the window.
    dragToPose(2);
    pourTo(2, 50);
    stepSeconds(1.2);
    // The second attempt earns the same 33 as a first one would; the overflow itself costs no
    // progress.
    EXPECT_FLOAT_EQ(percent(), 33);
}

TEST_F(MakingTest, TheWaterSpillsAboveTheWindowAndTheBowlComesBack) {
    started();
    dragToPose(1);
    // The finger stays down here, since the spill runs during the press and not after it.
    pourTo(1, 66, true);
    // Disarming keeps the spill from starting again at each further step above the window; the
    // lift arms it again for the next pour.
    EXPECT_FALSE(stage_->spillArmed);
    Node* puddle = at("wan/shui_ycichu_tu");
    EXPECT_TRUE(puddle->isVisible());
    stepSeconds(0.5);
    EXPECT_EQ(puddle->getOpacity(), 255);
    EXPECT_NEAR(puddle->getScale(), 1.25f, 1e-5);
    // Drop t shows 0.5 + 0.2 (t - 1) s after the spill began and hides 0.2 s later; drop 4 stays.
    Node* drops = at("shui_yichu_root");
    // Drop 3 shows at 0.9 s and hides at 1.1 s, the moment drop 4 shows, so at 1.25 s drop 4 is
    // the one left.
    stepSeconds(0.75);  // 1.25 s into the spill
    for (Node* d : drops->getChildren())
        EXPECT_EQ(d->isVisible(), d->getTag() == 4) << d->getTag();
    releaseTouch(centre(pose(1)));
    stepFrames(1);
    EXPECT_TRUE(stage_->spillArmed);
    stepSeconds(1.0);
    EXPECT_FALSE(puddle->isVisible());
    for (Node* d : drops->getChildren()) EXPECT_EQ(d->getOpacity(), 0);
    // The cup fades back from 1.2 s and the bowl returns 1.5 s after the release.
    stepSeconds(1.05);
    EXPECT_EQ(at(container(1))->getOpacity(), 255);
    EXPECT_TRUE(stage_->canTouch);
    EXPECT_EQ(stage_->level, 0);
    // A normal pour after the spill shows that nothing of it is left behind: the glue arrives as
    // usual.
    pourWell(1);
    stepSeconds(1.1);
    EXPECT_TRUE(at(container(2))->isVisible());
}

TEST_F(MakingTest, AStirringCompletesOnThe127thMove) {
    started();
    pourWell(1);
    stepSeconds(1.05);
    pourWell(2);
    stepSeconds(0.6);
    ASSERT_TRUE(at("wan/shaozi")->isVisible());
    // The gauge still holds the glue's last reading; starting to stir does not clear level.
    ASSERT_EQ(stage_->level, 40);
    // Letting go keeps the progress; several moves in one frame count one by one.
    stir(100);
    // Each move adds 2, so 100 moves give 200. The arrow "xuanzhuan" shows while the spoon is held
    // and hides on the lift.
    EXPECT_EQ(stage_->stirProgress, 200);
    EXPECT_FALSE(at("jindu/xuanzhuan")->isVisible());
    const Vec2 p = centre("wan/shaozi");
    press(p);
    stepFrames(1);
    EXPECT_TRUE(at("jindu/xuanzhuan")->isVisible());
    // No frame is stepped between these moves. Progress has to be counted per touch event, or the
    // 26 moves would collapse into one.
    for (int i = 0; i < 26; ++i) moveTouch(p + Vec2(static_cast<float>(i), 0));
    stepFrames(1);
    EXPECT_EQ(stage_->stirProgress, 252);
    EXPECT_TRUE(at("wan/shaozi")->isVisible());
    // The bar is scaled to 255, but the stirring ends at 2 * 127 = 254, so the bar never has to
    // read a full 100.
    EXPECT_NEAR(dynamic_cast<LoadingBar*>(at("jindu/jindut_hunhe/loading"))->getPercent(), 252.0f / 255 * 100, 1e-3);
    moveTouch(p + Vec2(-40, 200));  // the 127th move, far outside the spoon's box
    EXPECT_EQ(stage_->stirProgress, 0);  // the borax bottle's entrance starts the next liquid afresh
    EXPECT_FALSE(at("wan/shaozi")->isVisible());
    EXPECT_TRUE(at("shaozi_wai")->isVisible());
    EXPECT_FALSE(at("jindu/xuanzhuan")->isVisible());
    // The stage lets go of the spoon by itself while the finger is still down, so the later lift
    // has nothing to act on. The last stirring behaves differently and holds the spoon until the
    // lift.
    EXPECT_EQ(stage_->getClickNode(), nullptr);
    EXPECT_TRUE(at("beng")->isVisible());  // the borax bottle comes
    releaseTouch(p);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(percent(), 66);
}

TEST_F(MakingTest, TheSpoonStaysInsideItsBox) {
    started();
    pourWell(1);
    stepSeconds(1.05);
    pourWell(2);
    stepSeconds(0.6);
    Node* spoon = at("wan/shaozi");
    Node* wan = at("wan");
    press(centre("wan/shaozi"));
    // The points are in the bowl's own space: the first is clamped to (640, 370), the second to
    // (800, 480), and the third lies inside the box. It has to stay last, because the exact checks
    // after the loop read where it left the spoon.
    for (const Vec2 layoutPoint : {Vec2(0, 0), Vec2(2000, 2000), Vec2(700, 400)}) {
        moveTouch(wan->convertToWorldSpace(layoutPoint));
        EXPECT_GE(spoon->getPositionX(), 640);
        EXPECT_LE(spoon->getPositionX(), 800);
        EXPECT_GE(spoon->getPositionY(), 370);
        EXPECT_LE(spoon->getPositionY(), 480);
    }
    EXPECT_NEAR(spoon->getPositionX(), 700, 1e-3);
    EXPECT_NEAR(spoon->getPositionY(), 400, 1e-3);
}

TEST_F(MakingTest, ProgressGoesTo33And66And100AndTheFinishRecordsTheStage) {
    started();
    pourWell(1);
    stepSeconds(1.05);
    // Water alone earns nothing; the three gains come from the glue, the first stirring and the
    // second.
    EXPECT_FLOAT_EQ(percent(), 0);
    pourWell(2);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(percent(), 33);
    stir(127);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(percent(), 66);
    pourWell(3);
    stepSeconds(0.6);
    EXPECT_TRUE(at("jindu/jindut_hunhe")->isVisible());
    // The stirring bar was filled once already, so it must start again from 0 for the second
    // stirring.
    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(at("jindu/jindut_hunhe/loading"))->getPercent(), 0);
    EXPECT_FALSE(at("pause")->isVisible());
    // The finger stays down after the last move, which separates what happens at the end of the
    // stirring from what waits for the lift.
    stir(127, true);
    EXPECT_EQ(stage_->getClickNode(), at("wan/shaozi"));  // held until the finger lifts
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(percent(), 100);
    EXPECT_TRUE(at("pause")->isVisible());
    EXPECT_TRUE(stage_->canTouch);
    // Reaching 100 is not yet the finish. The flag is set during the closing animation, which
    // starts at the lift.
    EXPECT_FALSE(dm()->getZhizuoTishiGOOLAB());
    releaseTouch(centre("wan/shaozi"));
    stepFrames(1);
    // Input is locked while the bowl grows to 1.5 and rises by 100.
    EXPECT_FALSE(stage_->canTouch);
    EXPECT_TRUE(at("wan/y_jiaoban_1")->isVisible());
    for (int k : {2, 3, 4}) EXPECT_FALSE(at("wan/y_jiaoban_" + std::to_string(k))->isVisible());
    Node* wan = at("wan");
    const float y = wan->getPositionY();
    stepSeconds(1.25);
    EXPECT_FLOAT_EQ(wan->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(wan->getPositionY(), y + 100);
    EXPECT_TRUE(dm()->getZhizuoTishiGOOLAB());
    // The liquids stand at 240 after steady pours.
    for (int l : {1, 2, 3}) EXPECT_EQ(at(layer(l))->getOpacity(), 240) << l;
    tap(centre("pause"));
    EXPECT_EQ(screens()->currentScene, 12);
}

TEST_F(MakingTest, OnTheFirstOrderGuide27HoldsTheWaterInsideTheWindow) {
    // The finger may leave the pose while the dialogue is open or after it has closed; both ways
    // have to end in the same successful pour.
    for (bool liftDuringGuide : {true, false}) {
        SCOPED_TRACE(liftDuringGuide);
        dm()->setYindaoGOOLAB(std::vector<bool>(30, false));
        showSteps({9});
        dm()->setHasZhiZuoGOOLAB(0);
        build();
        stepSeconds(1.8);
        dragToPose(1);
        const Vec2 p = centre(pose(1));
        press(p);
        stepSeconds(1.5);
        // 1.5 s of pouring would otherwise reach 2 * 30 = 60. The guide halts it after 17 steps,
        // at 34, the first level that counts as success.
        EXPECT_EQ(stage_->level, 34);  // stopped by itself at the bottom of the window
        EXPECT_TRUE(stage_->guidePending);
        EXPECT_EQ(stage_->guideStep, 27);
        // Pausing the stage's node freezes the pour while the dialogue, a child of the stage,
        // still takes the closing tap.
        EXPECT_TRUE(stage_->getUINode()->isPaused());
        EXPECT_FALSE(looping("Velloridge/daoshui.mp3"));
        EXPECT_NE(stage_->getChildByName("dianzhu_yindao_view"), nullptr);
        EXPECT_TRUE(stepShown(27));
        if (liftDuringGuide) {
            releaseTouch(p);
            stepFrames(1);
            EXPECT_TRUE(stage_->guidePending);  // the lift is ignored
            // The pour animation stays in place through the dialogue and is removed when the
            // dialogue closes.
            EXPECT_EQ(at("anim_node/daoshui_node")->getChildrenCount(), 1u);
        }
        stepSeconds(0.5);
        EXPECT_EQ(stage_->level, 34);
        tap(Vec2(300, 600));  // closes the dialogue
        stepSeconds(0.5);
        EXPECT_FALSE(stage_->guidePending);
        EXPECT_FALSE(stage_->getUINode()->isPaused());
        EXPECT_FALSE(at(pose(1))->isVisible());  // released inside the window
        EXPECT_EQ(at("anim_node/daoshui_node")->getChildrenCount(), 0u);
        // Closing the dialogue ends the pour and drops the click node even with the finger still
        // down, so the late lift below must not release a second time.
        EXPECT_EQ(stage_->getClickNode(), nullptr);
        if (!liftDuringGuide) {
            releaseTouch(p);
            stepFrames(1);
        }
        stepSeconds(1.05);
        EXPECT_TRUE(at(container(2))->isVisible());  // the glue comes
        EXPECT_EQ(stage_->level, 0);
    }
}

TEST_F(MakingTest, ADragThatMissesThePoseReturnsTheContainer) {
    started();
    Node* cup = at(container(1));
    Node* poseNode = at(pose(1));
    press(centre(container(1)));
    EXPECT_TRUE(poseNode->isVisible());  // it starts blinking
    // The blink starts from opacity 0, so the pose is visible by its flag before anything can be
    // seen.
    EXPECT_EQ(poseNode->getOpacity(), 0);
    EXPECT_FALSE(cup->isVisible());
    stepSeconds(0.3);
    // 100 to the left is too far from the pose to snap, so the lift sends the ghost back.
    moveTouch(centre(container(1)) + Vec2(-100, 0));
    stepFrames(1);
    releaseTouch(centre(container(1)) + Vec2(-100, 0));
    stepSeconds(0.35);
    EXPECT_TRUE(cup->isVisible());
    EXPECT_EQ(cup->getOpacity(), 255);
    // The ghost is let go once the cup is back; a ghost left over would block the next drag.
    EXPECT_EQ(stage_->getDropingView(), nullptr);
    stepSeconds(0.75);
    EXPECT_TRUE(poseNode->isVisible());
    EXPECT_GT(poseNode->getNumberOfRunningActions(), 0u);
    // The pose goes on blinking as a target after the miss, with its opacity back at 100 or more
    // by now.
    EXPECT_GE(poseNode->getOpacity(), 100);
    // The pose is no pour while the cup still stands.
    press(centre(pose(1)));
    stepFrames(6);
    EXPECT_EQ(stage_->level, 0);
    releaseTouch(centre(pose(1)));
}

TEST_F(MakingTest, TheSnapHidesTheGhostAndPutsThePressHintOnThePose) {
    started();
    dragToPose(1);
    EXPECT_EQ(at(container(1))->getOpacity(), 0);
    Node* poseNode = at(pose(1));
    EXPECT_TRUE(poseNode->isVisible());
    EXPECT_EQ(poseNode->getOpacity(), 255);
    // The blink must be stopped, not just covered by a full opacity, or it would fade the pose
    // again during the pour.
    EXPECT_EQ(poseNode->getNumberOfRunningActions(), 0u);
    Node* hand = at("tishi_node/shou");
    EXPECT_NEAR(world(hand).x, world(poseNode).x, 1e-3);
    EXPECT_NEAR(world(hand).y, world(poseNode).y, 1e-3);
    stepSeconds(0.3);
    EXPECT_EQ(hand->getOpacity(), 255);
    // A snapped container cannot be dragged again.
    press(centre(container(1)));
    // The snapped cup keeps its place at opacity 0, so a press there still has to be refused.
    EXPECT_EQ(stage_->getDropingView(), nullptr);
    releaseTouch(centre(container(1)));
}

TEST_F(MakingTest, MissingLayoutNodesAreLoggedErrorsNotCrashes) {
    // An asset root like the project's whose making layout holds only the corner buttons.
    namespace fs = std::filesystem;
    const fs::path source = fs::path(SLIME_SOURCE_DIR) / "assets";
    const fs::path root = dataDir().file("assets");
    // y_slime_csb is made as a real directory, because its one replaced file could not be written
    // through a link without touching the project's assets. The rest is linked.
    fs::create_directories(root / "y_slime_csb");
    for (const auto& e : fs::directory_iterator(source))
        if (e.path().filename() != "y_slime_csb") fs::create_symlink(e.path(), root / e.path().filename());
    for (const auto& e : fs::directory_iterator(source / "y_slime_csb"))
        if (e.path().filename() != "y_zhizuo.layout.json")
            fs::create_symlink(e.path(), root / "y_slime_csb" / e.path().filename());
    {
        // The inner scope closes the stream, so the layout is on disk before build() reads it.
        std::ofstream f(root / "y_slime_csb" / "y_zhizuo.layout.json");
        f << R"({"root": {"name": "Scene", "size": [1210, 680], "children": [
              {"kind": "sprite", "name": "home", "image": "y_zhizuo/y_home.png", "position": [90, 70]},
              {"kind": "sprite", "name": "pause", "image": "y_zhizuo/y_next.png", "position": [1110, 70]},
              {"kind": "node", "name": "wan"}, {"kind": "node", "name": "jindu"}]}})";
    }
    FileUtils::getInstance()->setAssetRoot(root.string());
    // Lines logged before this point would satisfy the closing log check without the stage having
    // failed a lookup.
    engine::clearLogLines();

    showAllSteps();
    dm()->setHasZhiZuoGOOLAB(0);
    build();
    ASSERT_NE(stage_, nullptr);
    stepSeconds(2);  // the start and the water cup that is not there
    // Presses, moves and lifts around the places where the containers and the bowl would be, to
    // run the touch code without them.
    for (const Vec2 p : {Vec2(700, 480), Vec2(930, 200), Vec2(720, 425)}) {
        press(p);
        moveTouch(p + Vec2(10, 10));
        releaseTouch(p);
        stepFrames(1);
    }
    for (int type = 0; type <= 7; ++type) stage_->addDaoJu(type);
    stage_->play_yichu(true);
    stage_->play_yichu(false);
    // Calls update() directly above the window, for the three liquids and for a fourth number that
    // has no container, so the overflow path runs without its nodes.
    for (int liquid : {1, 2, 3, 4}) {
        stage_->liquid = liquid;
        stage_->level = 70;
        stage_->update(0.05f);
    }
    // Step 27 is set by hand so that the dialogue's closing callback takes the path that normally
    // ends the halted water pour.
    stage_->guideStep = 27;
    stage_->callback("dianzhu_yindao_talk_end");
    stage_->callback("loading_max");
    stepSeconds(3);
    EXPECT_TRUE(engine::logContains("has no child"));
    // The pause button exists in the reduced layout, so it must still be revealed although the
    // nodes around it are absent.
    EXPECT_TRUE(stage_->getUINode()->getChildByName("pause")->isVisible());
}
