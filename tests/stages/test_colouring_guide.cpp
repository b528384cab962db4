// The colouring stage's guide steps 10 to 13 on the first three slimes: when each opens, what
// its hint overlay lifts, how input is held, and how the hints end.
#include <gtest/gtest.h>

#include "shop/GOOLABTiShiView.h"
#include "tests/stages/test_colouring.h"

using namespace engine;
using namespace colouring;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

namespace {

// Follows the guide of the first three slimes from its trigger to its end. A test leaves chosen
// steps unshown, then reaches a trigger: the build, the last base or the last colour. The dialogue
// opens first, its step is recorded as shown about half a second later, and the overlay with
// copies of the nodes to use follows after another half second. Picking a lifted node ends the
// overlay, and a successful pour removes the guide hands. The helpers look the nodes up afresh on
// the current stage, so they also work after a reset has replaced it.
class GuideTest : public ColouringTest {
protected:
    static GOOLABTiShiView* overlay() { return dynamic_cast<GOOLABTiShiView*>(stage()->getChildByName("tishi_node")); }
    static Node* dialogue() { return stage()->getChildByName("dianzhu_yindao_view"); }
    // The names of the overlay's copies, in order.
    static std::vector<std::string> lifted() {
        std::vector<std::string> names;
        // Without an overlay the list stays empty. The names keep the child order, so comparing
        // with lifted() checks the order of the copies as well as which ones are there.
        if (GOOLABTiShiView* o = overlay())
            for (Node* c : GOOLABStageView::child(o->getUINode(), "root")->getChildren()) names.push_back(c->getName());
        return names;
    }
};

}  // namespace

TEST_F(GuideTest, StepTenOpensAfterTheFirstSlimesLastBaseAndLiftsLineOneAndTheOrdersPot) {
    // With the other steps marked as shown, a dialogue in this test can only come from step 10.
    showAllStepsBut({10});
    order({3});
    GOOLABTiaoSeView* s = started(0);
    EXPECT_EQ(s->guideStep, 0);
    testsupport::dragSettled(centre(at("zhihao")), baseFinger(wanCentre(1)));
    // The step number is set and input goes off with the drop itself, before the timed part of the
    // guide begins.
    EXPECT_EQ(s->guideStep, 10);
    EXPECT_FALSE(s->canTouch);
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_FALSE(stepShown(10));
    // Opening the dialogue does not yet record the step; that happens within this half second.
    // Input stays off until the overlay arrives in the next one, so no pot can be picked in
    // between.
    stepSeconds(0.5);
    EXPECT_TRUE(stepShown(10));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(s->canTouch);
    stepSeconds(0.5);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getLocalZOrder(), GOOLABTiShiView::kZOrder);
    // The copy of the order line comes before the pot, and the pot's name ends in its colour: 3
    // gives yanliao3.
    EXPECT_EQ(lifted(), (std::vector<std::string>{"line", "yanliao3"}));
    EXPECT_EQ(hands("tishiquan_head"), 1);
    EXPECT_TRUE(s->canTouch);
    // The dialogue closes: the overlay's grey veil fades in.
    EXPECT_EQ(overlay()->getChildByName("grayLayer"), nullptr);
    ASSERT_TRUE(closeDialogue());
    EXPECT_EQ(dialogue(), nullptr);
    // Closing the dialogue does not end the overlay; it stays until a lifted node is picked.
    ASSERT_NE(overlay(), nullptr);
    EXPECT_NE(overlay()->getChildByName("grayLayer"), nullptr);

    // Picking the pot ends the overlay and hides the hand; the pour removes it.
    press(centre(pot(3)));
    stepFrames(1);
    EXPECT_EQ(overlay(), nullptr);
    // The pick only hides the hand, because a drop that misses has to show it again. Removal waits
    // for the pour.
    EXPECT_FALSE(hand("tishiquan_head")->isVisible());
    stepSeconds(0.55);
    testsupport::moveTouch(potFinger(wanCentre(1)));
    stepFrames(1);
    releaseTouch(potFinger(wanCentre(1)));
    stepFrames(1);
    EXPECT_EQ(hands("tishiquan_head"), 0);
    EXPECT_EQ(s->colourDone, 1);
    // The reveal holds the first slime to the stir button, with a tapping hand on it.
    stepSeconds(3.0);
    // The order has one colour, so this pour was also the last one and starts the timed reveal.
    EXPECT_EQ(s->touchMode, GOOLABTiaoSeView::kTouchStirOnly);
    EXPECT_NE(hand("click_head"), nullptr);
}

TEST_F(GuideTest, AFailedDropShowsTheGuideHandsAgain) {
    showAllStepsBut({10});
    order({3});
    started(0);
    pourBase(1);
    stepSeconds(1.0);
    ASSERT_EQ(hands("tishiquan_head"), 1);
    testsupport::dragSettled(centre(pot(3)), {700, 600});
    // The count must still be 1: the hand hidden by the pick is shown again, and no second one is
    // added.
    EXPECT_EQ(hands("tishiquan_head"), 1);
    EXPECT_TRUE(hand("tishiquan_head")->isVisible());
}

TEST_F(GuideTest, TheFirstSlimeMadeAgainWithStepTenShownKeepsInputOn) {
    showAllSteps();
    order({3});
    GOOLABTiaoSeView* s = started(0);
    pourBase(1);
    // The step number is set even though the step was shown before; only the dialogue, the overlay
    // and the lock on input are skipped.
    EXPECT_EQ(s->guideStep, 10);
    EXPECT_EQ(dialogue(), nullptr);
    stepSeconds(1.5);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(overlay(), nullptr);
    pourColour(3, 1);
    EXPECT_EQ(s->colourDone, 1);
}

TEST_F(GuideTest, StepThirteenOpensOnTheSecondSlimeWithInputOffUntilReset) {
    showAllStepsBut({13});
    order({1, 2});
    // This step opens during the build, before input would start, so the test uses build() and
    // does not wait for canTouch.
    GOOLABTiaoSeView* s = build(1);
    EXPECT_EQ(s->guideStep, 13);
    for (int t = 1; t <= 2; ++t) {
        // Nothing has been poured, yet the bowls show the shangse layer, which an ordinary build
        // keeps hidden. After the reset it is hidden again.
        EXPECT_TRUE(layer(t, "wan/shangse")->isVisible());
        for (const char* l : {"wan/slime", "wan/sesu", "wan/liangfen2", "wan/liangfen"})
            EXPECT_FALSE(layer(t, l)->isVisible());
    }
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_EQ(dialogue()->getLocalZOrder(), GOOLABStageView::kTopZ);
    stepSeconds(0.5);
    EXPECT_TRUE(stepShown(13));
    stepSeconds(0.5);
    EXPECT_EQ(lifted(), std::vector<std::string>{"reset"});
    EXPECT_EQ(hands("tishiquan_head"), 1);
    ASSERT_TRUE(closeDialogue());
    EXPECT_NE(overlay()->getChildByName("grayLayer"), nullptr);
    // No start: nothing but the corner buttons answers.
    stepSeconds(1.0);
    // An ordinary build has input on after 1.25 s. At least 2 s have passed here, so input is held
    // off and not merely late.
    EXPECT_FALSE(s->canTouch);
    EXPECT_EQ(hand("move_head"), nullptr);
    EXPECT_FALSE(startsDrag(at("zhihao")));

    // The corner buttons do not depend on canTouch, which makes reset the way out of this state.
    tap(centre(at("reset")));
    EXPECT_EQ(hands("tishiquan_head"), 0);
    stepSeconds(2.6);  // the loading screen builds the stage afresh
    GOOLABTiaoSeView* again = stage();
    ASSERT_NE(again, nullptr);
    // Step 13 was recorded as shown before the reset, so the new build skips it and starts play as
    // usual.
    EXPECT_EQ(again->guideStep, 0);
    EXPECT_EQ(again->getChildByName("dianzhu_yindao_view"), nullptr);
    EXPECT_FALSE(layer(1, "wan/shangse")->isVisible());
    stepSeconds(1.25);
    EXPECT_TRUE(again->canTouch);
    EXPECT_NE(hand("move_head"), nullptr);
}

TEST_F(GuideTest, StepsElevenAndTwelveGuideTheSecondSlimesColoursAndGlitter) {
    showAllStepsBut({11, 12});
    order({4, 2}, {false, true});
    GOOLABTiaoSeView* s = started(1);
    pourBase(1);
    // One of two bowls has its base, which is not enough: the step waits for the last base.
    EXPECT_EQ(dialogue(), nullptr);
    testsupport::dragSettled(centre(at("zhihao")), baseFinger(wanCentre(2)));
    EXPECT_EQ(s->guideStep, 11);
    EXPECT_FALSE(s->canTouch);
    ASSERT_NE(dialogue(), nullptr);
    stepSeconds(1.0);
    EXPECT_TRUE(stepShown(11));
    // Both order lines come first, then their pots, each in the sequence of the order: 4 before 2.
    EXPECT_EQ(lifted(), (std::vector<std::string>{"line", "line", "yanliao4", "yanliao2"}));
    EXPECT_EQ(hands("tishiquan_head"), 2);
    EXPECT_TRUE(s->canTouch);
    ASSERT_TRUE(closeDialogue());

    // Either lifted pot clears the overlay; the first pour takes the other pot's hand with it.
    press(centre(pot(2)));
    stepFrames(1);
    EXPECT_EQ(overlay(), nullptr);
    // Releasing the pot where it was picked up pours nothing, so after its way back both hands
    // must be there again.
    releaseTouch(centre(pot(2)));
    stepSeconds(0.35);
    EXPECT_EQ(hands("tishiquan_head"), 2);
    pourColour(2, 1);
    EXPECT_EQ(hands("tishiquan_head"), 0);
    // Colour 2 is the second colour of the order and went into bowl 1. glitterBowl therefore holds
    // the number of the bowl, not that of the order line.
    EXPECT_EQ(s->glitterBowl, 1);
    stepSeconds(2.2);
    pourColour(4, 2);
    // The last colour: step 12 holds the player to the glitter bottle at once, its dialogue
    // opens 2 s later and lifts the glitter line and the bottle 1 s after that.
    EXPECT_EQ(s->guideStep, 12);
    EXPECT_EQ(s->touchMode, GOOLABTiaoSeView::kTouchGlitterOnly);
    // Counts 0.36 s as already spent since the pour and stops 0.05 s short of the 2 s mark, a wait
    // of 1.59 s. The next 0.1 s crosses the mark.
    stepSeconds(2.0 - 0.36 - 0.05);
    EXPECT_EQ(dialogue(), nullptr);
    stepSeconds(0.1);
    ASSERT_NE(dialogue(), nullptr);
    stepSeconds(1.0);
    EXPECT_TRUE(stepShown(12));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(lifted(), (std::vector<std::string>{"line", "liangfen"}));
    Node* liftedLine = GOOLABStageView::child(overlay()->getUINode(), "root")->getChildren().front();
    EXPECT_EQ(picture(liftedLine), "y_dianmian/y_yanse_2.png");  // line 2, the one with glitter
    EXPECT_EQ(hands("tishiquan_head"), 1);
    ASSERT_TRUE(closeDialogue());
    // While only glitter is allowed, neither the stir button nor a pot may answer.
    tap(centre(at("hunhe_btn")));
    EXPECT_FALSE(s->stirStarted);
    EXPECT_FALSE(startsDrag(pot(4)));

    press(centre(bottle()));
    stepFrames(1);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(hand("tishiquan_head")->isVisible());
    // The guided ghost keeps its label.
    ASSERT_NE(s->getDropingView()->getChildByName("haizi"), nullptr);
    EXPECT_TRUE(s->getDropingView()->getChildByName("haizi")->isVisible());
    stepSeconds(0.55);
    // The bottle is released with the finger on the bowl's centre itself, without the offsets that
    // baseFinger and potFinger add.
    testsupport::moveTouch(wanCentre(1));
    stepFrames(1);
    releaseTouch(wanCentre(1));
    stepFrames(1);
    // The pour lifts the restriction at once, but input stays off for about 2.5 s, hence the wait
    // before the stir button is tapped.
    EXPECT_EQ(s->touchMode, 0);
    EXPECT_EQ(hands("tishiquan_head"), 0);
    EXPECT_EQ(dm()->getCurrentShanGOOLAB()[0], true);
    stepSeconds(2.6);
    tap(centre(at("hunhe_btn")));
    EXPECT_TRUE(s->stirStarted);
}

TEST_F(GuideTest, StepTwelveOfAnOrderWithoutGlitterLiftsOnlyTheBottle) {
    showAllStepsBut({12});
    order({4, 2});
    GOOLABTiaoSeView* s = started(1);
    pourAllBases(2);
    pourColour(4, 1);
    stepSeconds(2.2);
    pourColour(2, 2);
    stepSeconds(3.0);
    ASSERT_NE(overlay(), nullptr);
    // No line asks for glitter, so there is no line to lift, but the player is still held to the
    // bottle.
    EXPECT_EQ(lifted(), std::vector<std::string>{"liangfen"});
    EXPECT_EQ(hands("tishiquan_head"), 1);
    EXPECT_EQ(s->touchMode, GOOLABTiaoSeView::kTouchGlitterOnly);
}

TEST_F(GuideTest, WithStepTwelveShownTheSecondSlimesGlitterIsOptional) {
    showAllSteps();
    order({4, 2}, {false, true});
    GOOLABTiaoSeView* s = started(1);
    pourAllBases(2);
    EXPECT_EQ(s->guideStep, 11);
    EXPECT_EQ(dialogue(), nullptr);
    pourColour(4, 1);
    stepSeconds(2.2);
    pourColour(2, 2);
    EXPECT_EQ(s->guideStep, 12);
    // A step shown before sets its number without holding the player, so stirring can start with
    // no glitter at all.
    EXPECT_EQ(s->touchMode, 0);
    stepSeconds(3.5);
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(overlay(), nullptr);
    tap(centre(at("hunhe_btn")));
    EXPECT_TRUE(s->stirStarted);
}

TEST_F(GuideTest, TheThirdSlimeTestsStepElevenButOpensNothing) {
    showSteps({10, 11, 12, 13});
    order({1, 2, 3}, {true, true, true});
    GOOLABTiaoSeView* s = started(2);
    // With three bases in and step 11 already recorded, only the step number changes and input
    // stays on.
    pourAllBases(3);
    EXPECT_EQ(s->guideStep, 11);
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_TRUE(s->canTouch);
    pourColour(2, 1);
    EXPECT_EQ(s->glitterBowl, 1);  // remembered, but only the second slime uses it
}

TEST_F(GuideTest, TheFourthSlimeOpensNoGuide) {
    order({1, 2});
    // All flags say "not shown", so the number of slimes made must be what keeps the guide closed.
    dm()->setYindaoGOOLAB(std::vector<bool>(30, false));
    GOOLABTiaoSeView* s = started(3);
    pourAllBases(2);
    EXPECT_EQ(s->guideStep, 0);
    EXPECT_EQ(dialogue(), nullptr);
    pourColour(1, 1);
    pourColour(2, 2);
    stepSeconds(3.5);
    EXPECT_EQ(dialogue(), nullptr);
    EXPECT_EQ(s->touchMode, 0);
    // An opened step would have set its flag; an unchanged list shows that none ran unseen.
    EXPECT_EQ(dm()->getYindaoGOOLAB(), std::vector<bool>(30, false));
}
