// The colouring stage after the colours: glitter (where each slime allows it) and stirring every
// bowl three times along traced gestures, then 100 % and next.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/stages/test_colouring.h"

using namespace engine;
using namespace colouring;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

namespace {

// Covers what follows the last colour: glitter, the stir button and three gestures for each bowl.
// coloured() brings a stage to that point, and the number of slimes made then decides the rules:
// no glitter on the first, one fixed bowl on the second, at least one glitter on the third, free
// choice from the fourth. Tapping the stir button ends the glitter phase and brings up gestures
// bowl by bowl, each completed trace raising stirCount. After the last bowl the bar fills and the
// next button leads to the mixing stage.
class StirTest : public ColouringTest {
protected:
    // Started for `made` slimes made, every base and the order's colours poured (colour k into
    // bowl k + 1), the stir button and the tray revealed and grown.
    GOOLABTiaoSeView* coloured(int made, std::vector<int> colours, std::vector<bool> glitter = {}) {
        // The order has to be in place before started(), since the build takes the number of bowls
        // from it.
        order(colours, glitter);
        GOOLABTiaoSeView* s = started(made);
        pourAllBases(s->bowlCount);
        // No wait stands between the pours, so the colours passed in should differ: a pot is away
        // for about two seconds after use.
        for (int t = 1; t <= s->bowlCount; ++t) pourColour(colours[static_cast<std::size_t>(t - 1)], t);
        // Long enough for the reveal at 2.95 s and for the growing that follows, so button and
        // tray have their full size when a test goes on.
        stepSeconds(3.5);
        return s;
    }
    static Node* stir() { return at("hunhe_btn"); }
    // Stirs every bowl: three gestures each.
    static void stirAll(int bowls) {
        for (int i = 0; i < 3 * bowls; ++i) ASSERT_TRUE(stirOnce()) << "gesture " << i + 1;
    }
};

}  // namespace

TEST_F(StirTest, GlitterIsOptionalFromTheFourthSlimeAndEachBowlTakesItOnce) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(3, {1, 2});
    EXPECT_EQ(s->touchMode, 0);
    EXPECT_EQ(hand("click_head"), nullptr);
    press(centre(bottle()));
    stepFrames(1);
    Sprite* ghost = s->getDropingView();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(bottle()->isVisible());
    EXPECT_FALSE(s->getYingZi(bottle())->isVisible());
    // The ghost hangs by its top left corner and has made a quarter turn by the end of the 0.55 s
    // wait.
    EXPECT_EQ(ghost->getAnchorPoint(), Vec2(0, 1));
    ASSERT_NE(ghost->getChildByName("haizi"), nullptr);
    // In free play the label is hidden; in the guided step 12 it stays visible.
    EXPECT_FALSE(ghost->getChildByName("haizi")->isVisible());
    stepSeconds(0.55);
    EXPECT_FLOAT_EQ(ghost->getRotation(), -90);
    testsupport::moveTouch(wanCentre(2));
    stepFrames(1);
    releaseTouch(wanCentre(2));
    stepFrames(1);
    // Bowl 2 is entry 1 of the list, and the entry is set with the drop, ahead of the animation.
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), (std::vector<bool>{false, true, false, false, false, false, false}));
    EXPECT_EQ(bowl(2)->getLocalZOrder(), 1);
    EXPECT_FALSE(s->canTouch);
    EXPECT_TRUE(layer(2, "shou/xia/lianfen")->isVisible());
    EXPECT_TRUE(layer(2, "shou/shang/liangen")->isVisible());
    Node* glitter = layer(2, "wan/liangfen");
    // The glitter itself appears a quarter of a second later, with its sound, and then fades in.
    EXPECT_FALSE(glitter->isVisible());
    stepSeconds(0.25);
    EXPECT_TRUE(glitter->isVisible());
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/daomianfen.mp3"), 1);
    stepSeconds(1.5);
    EXPECT_EQ(glitter->getOpacity(), 255);
    // Input comes back 2.5 s after the pour, with the bottle; the animation goes then.
    stepSeconds(0.68);
    // 0.25 + 1.5 + 0.68 makes 2.43 s, just short of the 2.5 s. The 0.05 s below, with the frames
    // stepped in between, goes past it.
    EXPECT_FALSE(s->canTouch);
    EXPECT_NE(layer(2, "wan")->getChildByName("daoshanfen_anim"), nullptr);
    tap(centre(stir()));  // ignored while input is off
    EXPECT_FALSE(s->stirStarted);
    stepSeconds(0.05);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(layer(2, "wan")->getChildByName("daoshanfen_anim"), nullptr);
    EXPECT_EQ(bottle()->getOpacity(), 255);
    // The hand above the stir button belongs to the second slime, so none may appear here.
    EXPECT_EQ(hands("tishiquan_head"), 0);

    pourGlitter(2);  // already has glitter: the bottle flies back
    // A refused pour must not turn input off, as an accepted one does.
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB()[0], false);
    pourGlitter(1);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST_F(StirTest, TheFirstSlimeTakesOnlyTheStirButtonAndNoGlitter) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(0, {2});
    EXPECT_EQ(s->touchMode, GOOLABTiaoSeView::kTouchStirOnly);
    Node* h = hand("click_head");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getPosition(), centre(stir()));
    EXPECT_TRUE(bottle()->isVisible());
    EXPECT_FALSE(startsDrag(bottle()));
    // The bottle is in view, but the player is held to the stir button, so the attempt must leave
    // the data unchanged.
    pourGlitter(1);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), std::vector<bool>(7, false));
    tap(centre(stir()));
    EXPECT_TRUE(s->stirStarted);
    EXPECT_EQ(s->touchMode, 0);
    EXPECT_EQ(hand("click_head"), nullptr);
    EXPECT_EQ(stir()->getOpacity(), 254);
    // The bottle no longer drags once stirring started.
    EXPECT_FALSE(startsDrag(bottle()));
}

TEST_F(StirTest, TheSecondSlimesGlitterGoesOnlyIntoTheBowlOfTheSecondColourAndOnlyOnce) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(1, {3, 1}, {false, true});
    EXPECT_EQ(s->guideStep, 12);
    // The order is {3, 1} and coloured() fills the bowls in turn, so the second colour, 1, lies in
    // bowl 2.
    EXPECT_EQ(s->glitterBowl, 2);
    EXPECT_EQ(s->touchMode, 0);
    EXPECT_FLOAT_EQ(at("liangfen")->getScaleX(), 1);  // shown without growing
    pourGlitter(1);
    // Bowl 1 holds the first colour and is refused, and as nothing was poured, input stays on.
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), std::vector<bool>(7, false));
    testsupport::dragSettled(centre(bottle()), wanCentre(2));
    EXPECT_EQ(dm()->getCurrentShanGOOLAB()[1], true);
    stepSeconds(2.45);
    // Measured just before and at 2.5 s after the pour, the moment when input returns and the hand
    // appears.
    EXPECT_EQ(hands("tishiquan_head"), 0);
    stepSeconds(0.05);
    // A guide hand above the stir button, bouncing up.
    ASSERT_EQ(hands("tishiquan_head"), 1);
    const Vec2 button = stir()->getParent()->convertToWorldSpace(stir()->getPosition());
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(hand("tishiquan_head")->getPositionX(), button.x);
    EXPECT_GT(hand("tishiquan_head")->getPositionY(), button.y + 40);
    // Both attempts fail for different reasons: bowl 2 already has its glitter and bowl 1 is not
    // the bowl for it.
    pourGlitter(2);
    pourGlitter(1);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), (std::vector<bool>{false, true, false, false, false, false, false}));
}

TEST_F(StirTest, TheSecondColourPouredFirstStillMarksItsBowlForGlitter) {
    showAllSteps();
    order({3, 1}, {false, true});
    GOOLABTiaoSeView* s = started(1);
    pourAllBases(2);
    // Colour 1 is the order's second colour, and it goes into bowl 1 before the other is poured.
    // The later pour of colour 3 into bowl 2 must not move the mark.
    pourColour(1, 1);
    stepSeconds(2.2);
    pourColour(3, 2);
    EXPECT_EQ(s->glitterBowl, 1);
    stepSeconds(3.5);
    pourGlitter(2);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB()[1], false);
    pourGlitter(1);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB()[0], true);
}

TEST_F(StirTest, TheThirdSlimeWaitsForOneGlitterBeforeAnythingElse) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(2, {1, 2, 3}, {true, true, true});
    EXPECT_EQ(s->touchMode, GOOLABTiaoSeView::kTouchGlitterOnly);
    Node* h = hand("click_head");
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->getPositionX(), centre(bottle()).x, 0.01);
    EXPECT_NEAR(h->getPositionY(), centre(bottle()).y, 0.01);
    // Until one bowl has glitter the stir button is ignored, even though it is already visible.
    tap(centre(stir()));
    EXPECT_FALSE(s->stirStarted);
    pourGlitter(3);
    // A single pour is enough to lift the restriction, and it removes the hand as well.
    EXPECT_EQ(s->touchMode, 0);
    EXPECT_EQ(hand("click_head"), nullptr);
    stepSeconds(2.6);
    pourGlitter(1);  // more glitter is fine
    stepSeconds(2.6);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), (std::vector<bool>{true, false, true, false, false, false, false}));
    tap(centre(stir()));
    EXPECT_TRUE(s->stirStarted);
}

TEST_F(StirTest, EachBowlIsStirredThreeTimesWithItsCrossFadesThenTheBarFillsAndNextPulses) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(3, {4, 6});
    // Only bowl 1 gets glitter, so the loop below checks one bowl with the glitter layers and one
    // without.
    pourGlitter(1);
    stepSeconds(2.6);
    tap(centre(stir()));
    EXPECT_TRUE(s->stirStarted);
    EXPECT_EQ(stir()->getOpacity(), 254);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(stir()->getScaleX(), 0);
    tap(centre(stir()));  // shrunk away: nothing more
    // The second tap must neither restart the stirring nor move on to another bowl.
    EXPECT_EQ(s->stirBowl, 1);
    EXPECT_EQ(bowl(1)->getLocalZOrder(), 2);
    EXPECT_TRUE(layer(1, "shou")->isVisible());  // the hands came in

    struct Expect {
        int poured, stirred;
    };
    // Each stir moves a third of the full opacity of 255, that is 85, from the poured layers to
    // the stirred ones: 170 and 85, then 85 and 170, then 0 and 255.
    const Expect fades[3] = {{170, 85}, {85, 170}, {0, 255}};
    for (int bowlTag = 1; bowlTag <= 2; ++bowlTag) {
        const bool glitter = bowlTag == 1;
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE("bowl " + std::to_string(bowlTag) + " stir " + std::to_string(k));
            ASSERT_TRUE(stirOnce());
            EXPECT_EQ(s->stirBowl, bowlTag);
            EXPECT_EQ(s->stirCount, k);
            EXPECT_TRUE(layer(bowlTag, "wan/shangse")->isVisible());
            EXPECT_EQ(layer(bowlTag, "wan/liangfen2")->isVisible(), glitter);
            // The fade needs this second to finish; sooner, the opacities would lie between two
            // rows of the table.
            stepSeconds(1.0);
            const Expect& e = fades[k - 1];
            EXPECT_EQ(layer(bowlTag, "wan/slime")->getOpacity(), e.poured);
            EXPECT_EQ(layer(bowlTag, "wan/sesu")->getOpacity(), e.poured);
            EXPECT_EQ(layer(bowlTag, "wan/shangse")->getOpacity(), e.stirred);
            if (glitter) {
                EXPECT_EQ(layer(bowlTag, "wan/liangfen")->getOpacity(), e.poured);
                EXPECT_EQ(layer(bowlTag, "wan/liangfen2")->getOpacity(), e.stirred);
            }
        }
    }
    // Two bowls with three stirs each make six sounds, one for each completed gesture.
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/dapaopao.mp3"), 6);
    // 1.33 s after the last stir the hands leave, 1 s later the bar fills to 100 %.
    stepSeconds(1.3);
    // The loop has already stepped 1 s after the last stir, so this is 2.3 s, just before the bar
    // starts at 1.33 + 1 = 2.33 s. Another 0.1 s goes past that.
    EXPECT_EQ(percent(), 50);
    stepSeconds(0.1);
    EXPECT_GT(percent(), 50);
    EXPECT_FALSE(at("pause")->isVisible());
    stepSeconds(0.7);
    EXPECT_EQ(percent(), 100);
    EXPECT_TRUE(at("pause")->isVisible());
    EXPECT_FALSE(layer(2, "shou")->isVisible());
    // The start values lie outside the range of the pulse, so the first frame replaces both. The
    // frames sampled must take in both ends of the pulse.
    float low = 2, high = 0;
    for (int i = 0; i < 90; ++i) {
        stepFrames(1);
        low = std::min(low, at("pause")->getScaleX());
        high = std::max(high, at("pause")->getScaleX());
    }
    EXPECT_NEAR(low, 1, 0.01);  // pulsing between 1 and 1.05
    EXPECT_NEAR(high, 1.05, 0.01);
    tap(centre(at("pause")));
    EXPECT_FALSE(s->canTouch);
    stepSeconds(2.6);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneHunHe);
}

TEST_F(StirTest, SevenBowlsAreStirredInTagOrder) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(3, {1, 2, 3, 4, 5, 6, 7});
    tap(centre(stir()));
    for (int t = 1; t <= 7; ++t) {
        for (int k = 1; k <= 3; ++k) {
            ASSERT_TRUE(stirOnce()) << "bowl " << t << " stir " << k;
            // The number stays on the bowl just finished and moves on only when the next bowl's
            // turn comes.
            EXPECT_EQ(s->stirBowl, t);
        }
        EXPECT_EQ(layer(t, "wan/shangse")->isVisible(), true);
    }
    stepSeconds(3.5);
    EXPECT_EQ(percent(), 100);
    // There is no eighth bowl: the number stays at 7 and no further gesture appears.
    EXPECT_EQ(s->stirBowl, 7);
    EXPECT_EQ(gesture(), nullptr);
}

TEST_F(StirTest, AGestureTracedPartWayStartsOverWithoutAStir) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(3, {1});
    tap(centre(stir()));
    HuaDong* g = waitForGesture();
    ASSERT_NE(g, nullptr);
    // Dots are numbered from 1. The finger touches only the first two and lets go, which leaves
    // the trace incomplete.
    press(dotAt(g, 1));
    stepFrames(1);
    testsupport::moveTouch(dotAt(g, 1));
    stepFrames(1);
    testsupport::moveTouch(dotAt(g, 2));
    stepFrames(1);
    releaseTouch(dotAt(g, 2));
    stepFrames(1);
    EXPECT_EQ(s->stirCount, 0);
    // The same gesture goes back to its first dot instead of being replaced, so g can be traced
    // again below.
    EXPECT_EQ(g->getNextDot(), 1);
    stepSeconds(0.3);
    trace(g);
    EXPECT_EQ(s->stirCount, 1);
}

TEST_F(StirTest, EveryGestureSitsOnTheBowlPlainOrTurnedAndScaled) {
    showAllSteps();
    GOOLABTiaoSeView* s = coloured(3, {1});
    tap(centre(stir()));
    Node* target = layer(1, "wan/node");
    // The gesture has its own parent, so both positions are turned into world coordinates before
    // they are compared.
    const Vec2 world = target->getParent()->convertToWorldSpace(target->getPosition());
    const float bowlScale = bowl(1)->getScaleX();
    for (int i = 0; i < 3; ++i) {
        HuaDong* g = waitForGesture();
        ASSERT_NE(g, nullptr);
        // This local hides the helper of the same name until the end of the loop body.
        const Vec2 at = g->getParent()->convertToWorldSpace(g->getPosition());
        EXPECT_NEAR(at.x, world.x, 0.01);
        EXPECT_NEAR(at.y, world.y, 0.01);
        // An unturned gesture is the plain line and takes the bowl's scale as it is. The others
        // are turned by 90 and shrunk: at a bowl scale of 1 they get 1.1 / 1.5, about 0.73.
        const bool line = g->getRotationSkewX() == 0;
        EXPECT_FLOAT_EQ(g->getRotationSkewY(), line ? 0 : 90);
        EXPECT_FLOAT_EQ(g->getScaleX(), line ? bowlScale : bowlScale * 1.1f / 1.5f);
        trace(g);
    }
    EXPECT_EQ(s->stirCount, 3);
}
