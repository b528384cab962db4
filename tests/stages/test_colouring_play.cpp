// The colouring stage's play: the clear base, the pots (guided on the first three slimes, free
// from the fourth), the pour points and the made side.
#include <gtest/gtest.h>

#include "tests/stages/test_colouring.h"

using namespace engine;
using namespace colouring;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;

// Plays the middle of the stage, from the first base to the reveal of the stir button. Bases go in
// first, one for each bowl, and the pots answer only once every bowl has one. A colour poured is
// written to the shared data under its bowl and dresses the bowl's layers, and the last one starts
// the timed reveal. Drags go through helpers that place the finger so that the pour point, not the
// finger, lands on the target. A pot used once is away for about two seconds, so tests wait before
// they need it again.
TEST_F(ColouringTest, TheMovingHandLeadsFromTheContainerToBowlOneUntilTheFirstBase) {
    showAllSteps();
    order({1, 2});
    GOOLABTiaoSeView* s = build(3);
    stepSeconds(1.15);
    // The hand arrives together with input, and the loop below stops on the very frame where input
    // comes on, so the hand's start position can still be read.
    EXPECT_EQ(hand("move_head"), nullptr);
    EXPECT_FALSE(s->canTouch);
    while (!s->canTouch) stepFrames(1);
    Node* h = hand("move_head");
    ASSERT_NE(h, nullptr);
    // A node's position is relative to its parent, so the parent does the conversion. The hand's
    // own position is compared with the result directly.
    auto world = [](Node* n) { return n->getParent()->convertToWorldSpace(n->getPosition()); };
    EXPECT_EQ(h->getPosition(), world(at("zhihao")));
    // Just short of 3 s the hand has all but reached bowl 1, hence the tolerance of one unit.
    stepSeconds(2.99);
    EXPECT_NEAR(h->getPositionX(), world(layer(1, "wan")).x, 1);
    EXPECT_NEAR(h->getPositionY(), world(layer(1, "wan")).y, 1);
    pourBase(1);
    EXPECT_EQ(hand("move_head"), nullptr);
}

TEST_F(ColouringTest, TheStoredDragFlagDropsTheMovingHandOnlyAfterTheGuidedSlimes) {
    showAllSteps();
    order({1, 2});
    // The flag alone is not enough: with two slimes made the hand still shows, with three it is
    // gone.
    dm()->setHasTiShiTuoDongSlime(true);
    started(2);
    EXPECT_NE(hand("move_head"), nullptr);
    started(3);
    EXPECT_EQ(hand("move_head"), nullptr);
}

TEST_F(ColouringTest, TheClearBaseGoesIntoEachBowlOnceAndDropsIn) {
    showAllSteps();
    order({1, 2});
    GOOLABTiaoSeView* s = started(3);
    const Vec2 home = at("zhihao")->getPosition();
    press(centre(at("zhihao")));
    stepFrames(1);
    ASSERT_NE(s->getDropingView(), nullptr);
    EXPECT_EQ(picture(s->getDropingView()), "y_tiaose/y_wuse.png");
    EXPECT_TRUE(at("zhihao")->isVisible());  // the container stays where it is
    // A release over the container pours nothing, and the wait lets the ghost finish before the
    // next drag.
    releaseTouch(centre(at("zhihao")));
    stepSeconds(0.35);

    Node* slime = layer(2, "wan/slime");
    // Taken before the pour as the place of rest, since the pour lifts the slime first and lets it
    // fall back to exactly this height.
    const float y = slime->getPositionY();
    // Bowl 2 goes first to show that bases may be poured in any order.
    testsupport::dragSettled(centre(at("zhihao")), baseFinger(wanCentre(2)));
    EXPECT_EQ(s->baseDone, 1);
    EXPECT_TRUE(slime->isVisible());
    EXPECT_FALSE(layer(1, "wan/slime")->isVisible());
    EXPECT_FALSE(s->getDropingView()->isVisible());
    // Right after the drop the slime is still more than 70 units above its place; within 0.75 s it
    // has landed.
    EXPECT_GT(slime->getPositionY(), y + 70);
    stepSeconds(0.75);
    EXPECT_FLOAT_EQ(slime->getPositionY(), y);
    EXPECT_EQ(at("zhihao")->getPosition(), home);

    pourBase(2);  // bowl 2 has its base already: nothing
    EXPECT_EQ(s->baseDone, 1);
    EXPECT_FALSE(layer(1, "wan/slime")->isVisible());
    pourBase(1);
    EXPECT_EQ(s->baseDone, 2);
    // Every bowl has its base: the container no longer drags.
    EXPECT_FALSE(startsDrag(at("zhihao")));
}

TEST_F(ColouringTest, PourPointsAreTheGhostsCentreAndThePotsSpout) {
    showAllSteps();
    order({1});
    GOOLABTiaoSeView* s = started(3);
    const Rect box = layer(1, "wan")->getBoundingBox();
    Node* wan = layer(1, "wan");
    // The bounding box is in the coordinates of the bowl's parent, so the parent converts it.
    // Taking the middle height leaves only the horizontal offset to decide whether a drop counts.
    const Vec2 leftEdge = wan->getParent()->convertToWorldSpace(Vec2(box.minX(), box.midY()));
    // The finger just inside the bowl's left edge, the pour point 45 units left of it: nothing.
    testsupport::dragSettled(centre(at("zhihao")), leftEdge + Vec2(5, 0));
    stepSeconds(0.35);
    EXPECT_EQ(s->baseDone, 0);
    // The pour point just inside: the base goes in.
    testsupport::dragSettled(centre(at("zhihao")), baseFinger(leftEdge + Vec2(5, 0)));
    stepSeconds(0.35);
    EXPECT_EQ(s->baseDone, 1);

    // The pot's spout is 96 units left of and 20 below the finger.
    testsupport::dragSettled(centre(pot(3)), leftEdge + Vec2(5, 0));
    stepSeconds(0.35);
    EXPECT_EQ(s->colourDone, 0);
    // potFinger adds the offset back: now the spout is 5 units inside the edge and the finger well
    // to the right of it.
    testsupport::dragSettled(centre(pot(3)), potFinger(leftEdge + Vec2(5, 0)));
    EXPECT_EQ(s->colourDone, 1);
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB()[0], 3);
}

TEST_F(ColouringTest, ColoursWaitForEveryBase) {
    showAllSteps();
    order({1, 2});
    GOOLABTiaoSeView* s = started(3);
    pourBase(1);
    // One base of two is in, so the pot must not start a drag yet; the same pot does once the
    // second base is in.
    EXPECT_FALSE(startsDrag(pot(1)));
    pourBase(2);
    EXPECT_TRUE(startsDrag(pot(1)));
    EXPECT_EQ(s->colourDone, 0);
}

// Which pots the stage takes, slime by slime: each row pours in turn (0: the pot is refused and
// shakes; t: the pot goes into bowl t).
struct PickCase {
    // The number of slimes already made, which decides the rule for the pots: below 3 the order
    // limits them, from 3 on it does not.
    int made;
    std::vector<int> order;
    std::vector<std::pair<int, int>> pours;  // pot, bowl or 0
};

// GoogleTest finds this overload through the type of its argument and uses it to print the
// parameter. The first row reads "0 made, pots 1 refused 3 refused 2->1".
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.made << " made, pots";
    for (auto [pot, bowl] : c.pours) *os << " " << pot << (bowl ? "->" + std::to_string(bowl) : " refused");
}

// Adds the parameter to the fixture by inheritance, so the TEST_P body can use the same helpers as
// the plain tests.
class ColouringPickTest : public ColouringTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ColouringPickTest, OnlyTheOrdersColoursEachOnceOnTheGuidedSlimes) {
    const PickCase& c = GetParam();
    showAllSteps();
    order(c.order);
    GOOLABTiaoSeView* s = started(c.made);
    pourAllBases(s->bowlCount);
    // The expected colours by bowl, kept next to the stage's own data and compared after each
    // pour.
    std::vector<int> made(7, 0);
    int coloured = 0;
    for (auto [potColour, bowlTag] : c.pours) {
        SCOPED_TRACE("pot " + std::to_string(potColour) + " into " + std::to_string(bowlTag));
        // Without this wait a pot poured in the step before would be refused for being away, not
        // for breaking the order's rule.
        stepSeconds(2.2);  // the last pot is back
        // The count of effects keeps growing through the test, so the value before the press is
        // needed to see that exactly one more was played.
        const int shakes = testsupport::effectsPlayed("unuse.mp3");
        const float x = pot(potColour)->getPositionX();
        if (bowlTag == 0) {
            EXPECT_FALSE(startsDrag(pot(potColour)));
            EXPECT_EQ(testsupport::effectsPlayed("unuse.mp3"), shakes + 1);
            EXPECT_FLOAT_EQ(pot(potColour)->getPositionX(), x);  // shaken and back in place
            continue;
        }
        pourColour(potColour, bowlTag);
        // Bowl tags start at 1 and the list at 0: pot 3 into bowl 2 gives {0, 3, 0, 0, 0, 0, 0}.
        made[static_cast<std::size_t>(bowlTag - 1)] = potColour;
        EXPECT_EQ(s->colourDone, ++coloured);
        EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), made);
    }
}

// In the first row for the second slime the order is {1, 3}. Pot 2 is refused as not ordered, pot
// 3 goes into bowl 2, then pot 3 is refused as used, pot 2 is refused again, and pot 1 goes into
// bowl 1. The last row pours 1 and 6 for an order of {4, 4}, which the free slimes accept.
INSTANTIATE_TEST_SUITE_P(
    Slimes, ColouringPickTest,
    ::testing::Values(
        // First slime: only the order's colour.
        PickCase{0, {2}, {{1, 0}, {3, 0}, {2, 1}}},
        // Second: the two colours in either order, each once.
        PickCase{1, {1, 3}, {{2, 0}, {3, 2}, {3, 0}, {2, 0}, {1, 1}}},
        PickCase{1, {1, 3}, {{1, 2}, {1, 0}, {3, 1}}},
        // Third: the three colours, each once, in any order.
        PickCase{2, {3, 1, 2}, {{2, 3}, {2, 0}, {3, 1}, {3, 0}, {1, 2}}},
        // Fourth on: any shown pot, a colour twice, one the order does not ask for.
        PickCase{3, {1, 2, 3}, {{5, 1}, {5, 2}, {7, 3}}},
        PickCase{8, {4, 4}, {{1, 2}, {6, 1}}}),
    [](const ::testing::TestParamInfo<PickCase>& info) {
        // Names must be unique and may hold only letters, digits and underscores. The index tells
        // apart rows with the same count, as in made1_1 and made1_2.
        return "made" + std::to_string(info.param.made) + "_" + std::to_string(info.index);
    });

TEST_F(ColouringTest, ARefusedPotIsNotDraggedAndADropBesideTheBowlsBringsThePotBack) {
    showAllSteps();
    order({2});
    GOOLABTiaoSeView* s = started(3);
    pourBase(1);
    testsupport::dragSettled(centre(pot(4)), {700, 600});
    // The ghost outlives the release because it still has to travel back. Only when it is gone do
    // the pot and its shadow show again.
    EXPECT_TRUE(s->getDropingView() != nullptr);
    stepSeconds(0.35);
    EXPECT_EQ(s->getDropingView(), nullptr);
    EXPECT_TRUE(pot(4)->isVisible());
    EXPECT_TRUE(s->getYingZi(pot(4))->isVisible());
    EXPECT_EQ(pot(4)->getOpacity(), 255);
    EXPECT_EQ(s->colourDone, 0);
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), std::vector<int>(7, 0));
}

TEST_F(ColouringTest, APourDressesTheBowlAndThePotComesBackTwoSecondsLater) {
    showAllSteps();
    order({5});
    GOOLABTiaoSeView* s = started(3);
    pourBase(1);
    press(centre(pot(5)));
    stepFrames(1);
    // The ghost stands in for the pot during the drag, so the pot and its shadow both have to
    // vanish.
    EXPECT_FALSE(pot(5)->isVisible());
    EXPECT_FALSE(s->getYingZi(pot(5))->isVisible());
    EXPECT_EQ(picture(s->getDropingView()), "y_tiaose/y_yanliaodao_5.png");
    stepSeconds(0.55);
    testsupport::moveTouch(potFinger(wanCentre(1)));
    stepFrames(1);
    releaseTouch(potFinger(wanCentre(1)));
    stepFrames(1);
    Node* sesu = layer(1, "wan/sesu");
    EXPECT_TRUE(sesu->isVisible());
    // Shown but still transparent: the colour fades in while the pouring animation runs.
    EXPECT_EQ(sesu->getOpacity(), 0);
    EXPECT_EQ(picture(sesu), "y_tiaose/y_wanli_5.png");
    EXPECT_EQ(picture(layer(1, "wan/shangse")), "y_tiaose/y_shangse_5.png");
    EXPECT_EQ(picture(layer(1, "shou/xia")), "y_tiaose/y_xia_5.png");
    EXPECT_EQ(picture(layer(1, "shou/shang")), "y_tiaose/y_shang_5.png");
    // The stirred layer already has its picture but stays hidden until the bowl is stirred.
    EXPECT_FALSE(layer(1, "wan/shangse")->isVisible());
    EXPECT_EQ(bowl(1)->getLocalZOrder(), 1);
    Node* anim = layer(1, "wan")->getChildByName("dao_anim");
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(picture(GOOLABStageView::child(anim, "ping")), "y_tiaose/y_yanliaodao_5.png");
    EXPECT_EQ(picture(GOOLABStageView::child(anim, "ping/sezhu")), "y_tiaose/y_sezhu_5.png");
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB()[0], 5);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/daoshui.mp3"), 0);
    stepSeconds(0.3);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/daoshui.mp3"), 1);
    // The pot is back in place but transparent, so it cannot be picked.
    EXPECT_TRUE(pot(5)->isVisible());
    EXPECT_EQ(pot(5)->getOpacity(), 0);
    // The colour is full at 0.25 + 7/12, about 0.83 s after the pour. Since 0.3 s have been
    // stepped already, 0.53 s remain.
    stepSeconds(0.25 + 7.0 / 12.0 - 0.3);
    EXPECT_EQ(sesu->getOpacity(), 255);
    stepSeconds(0.7);
    // About 1.53 s after the pour the animation is still there; the next 0.1 s, up to about 1.63
    // s, must remove it.
    EXPECT_NE(layer(1, "wan")->getChildByName("dao_anim"), nullptr);
    stepSeconds(0.1);
    EXPECT_EQ(layer(1, "wan")->getChildByName("dao_anim"), nullptr);
    stepSeconds(0.3);
    // At about 1.93 s the pot is still transparent; 0.6 s later, past the two-second mark, it is
    // solid and can be used again.
    EXPECT_EQ(pot(5)->getOpacity(), 0);
    stepSeconds(0.6);
    EXPECT_EQ(pot(5)->getOpacity(), 255);
    EXPECT_EQ(s->getYingZi(pot(5))->getOpacity(), 255);
}

TEST_F(ColouringTest, TheLastColourFillsTheBarToHalfAndRevealsTheStirButtonAndTheTray) {
    showAllSteps();
    order({1, 2});
    GOOLABTiaoSeView* s = started(3);
    pourAllBases(2);
    pourColour(1, 1);
    // The bar does not move for single colours; it waits for the last one.
    EXPECT_EQ(percent(), 0);
    pourColour(2, 2);
    stepSeconds(1);
    EXPECT_EQ(percent(), 50);
    // The reveal comes 2.95 s after the last pour. With 1 s stepped, 0.36 s counted for the pour
    // and 0.05 s kept back, 1.54 s are left, and the next 0.1 s crosses the moment.
    stepSeconds(2.95 - 1 - 0.36 - 0.05);
    EXPECT_FALSE(at("hunhe_btn")->isVisible());
    stepSeconds(0.1);
    EXPECT_TRUE(at("hunhe_btn")->isVisible());
    EXPECT_TRUE(at("liangfen")->isVisible());
    EXPECT_LT(at("liangfen")->getScaleX(), 1);  // growing
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(at("liangfen")->getScaleX(), 1);
    EXPECT_FLOAT_EQ(at("hunhe_btn")->getScaleX(), 1);
    // With three slimes made the player is free to choose between glitter and stirring, so there
    // is no restriction and no hand.
    EXPECT_EQ(s->touchMode, 0);
    EXPECT_EQ(hand("click_head"), nullptr);
}

TEST_F(ColouringTest, ResetClearsWhatWasMadeBefore) {
    showAllSteps();
    order({1, 2});
    GOOLABTiaoSeView* s = started(3);
    pourAllBases(2);
    pourColour(1, 2);
    pourColour(2, 1);
    stepSeconds(3.5);
    pourGlitter(1);
    // The colours were poured crosswise, colour 1 into bowl 2 and colour 2 into bowl 1, so the
    // list follows the bowls and not the order.
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), (std::vector<int>{2, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(dm()->getCurrentShanGOOLAB()[0]);
    testsupport::tap(centre(at("reset")));  // the corner buttons answer while input is off
    EXPECT_FALSE(s->canTouch);
    stepSeconds(2.6);
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneTiaoSe);
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), std::vector<int>(7, 0));
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), std::vector<bool>(7, false));
}
