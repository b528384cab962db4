// The mixing stage's unmixed orders: the work spot, the put-back and when the order is complete.
#include "test_mixing.h"

#include "framework/HeadManager.h"

using namespace testsupport;
using namespace mixtest;
using engine::Node;
using engine::Vec2;

namespace {

bool near(Vec2 a, Vec2 b, float eps = 0.01f) { return a.distance(b) < eps; }

}  // namespace

// Checks the limit of 100 from both sides, at 100.5 and 99.5, in two directions. The bowl is taken
// during the move, so everything up to releaseTouch() is tested with the finger still down.
TEST_F(MixingTest, BowlReachesTheWorkSpotWithin100) {
    order({3, 6}, {2, 0}, {}, false);
    GOOLABHunHeView* s = start();
    const Vec2 spot = world(at("wan_pos"));
    const Vec2 home = bowl(1)->getPosition();
    ASSERT_TRUE(near(home, Vec2(1132.8f, 286.42f)));

    engine::Sprite* ghost = grabBowl(1);
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->getRotation(), 0);
    moveTouch(spot + Vec2(100.5f, 0));
    EXPECT_TRUE(near(world(ghost), spot + Vec2(100.5f, 0)));
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kTakeBowl);

    const Vec2 finger = spot + Vec2(0, -99.5f);
    moveTouch(finger);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kDrawerDown);
    EXPECT_EQ(s->takenBowls, std::vector<int>{1});
    EXPECT_EQ(s->takenCount, 1);
    EXPECT_EQ(s->getDropingView(), nullptr);  // no fly-back
    EXPECT_EQ(s->getDropNode(), nullptr);
    EXPECT_EQ(stage()->getChildByName("drop_view"), nullptr);
    EXPECT_TRUE(bowlWan(1)->isVisible());
    EXPECT_TRUE(s->getYingZi(bowlWan(1))->isVisible());
    // wan_init_pos is moved to where the bowl stood and later serves as the target for putting it
    // back.
    EXPECT_TRUE(near(at("wan_init_pos")->getPosition(), home));
    // The real bowl takes over from the ghost at the finger and travels from there, reaching the
    // spot at scale 1.3 within a second.
    EXPECT_TRUE(near(world(bowl(1)), finger));
    EXPECT_TRUE(s->progressBar()->isFilling());
    releaseTouch(finger);
    stepSeconds(1.0);
    EXPECT_TRUE(near(world(bowl(1)), spot));
    EXPECT_FLOAT_EQ(bowl(1)->getScaleX(), 1.3f);
    EXPECT_FLOAT_EQ(bowl(1)->getScaleY(), 1.3f);
    EXPECT_EQ(testsupport::effectsPlayed("Velloridge/suoliao.mp3"), 1);
    EXPECT_EQ(percent(), 50);
    EXPECT_TRUE(at("kuang")->isVisible());
    EXPECT_EQ(at("kuang")->getOpacity(), 255);
}

TEST_F(MixingTest, BowlReleasedAwayFromTheSpotFliesBack) {
    order({3, 6}, {2, 0}, {}, false);
    GOOLABHunHeView* s = start();
    const Vec2 away = world(at("wan_pos")) + Vec2(0, 101);
    grabBowl(2);
    dropAt(away);
    stepSeconds(0.35);
    EXPECT_EQ(s->getDropingView(), nullptr);
    EXPECT_TRUE(bowlWan(2)->isVisible());
    EXPECT_TRUE(s->takenBowls.empty());
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kTakeBowl);
    EXPECT_FALSE(at("kuang")->isVisible());
}

TEST_F(MixingTest, PutBackWithin100LandsFromAboveAndTakesItsScaleBack) {
    // Both lines are decorated, so the first bowl's pulls do not complete the order and the phase
    // becomes kPutBack.
    order({3, 6}, {2, 4}, {}, false);
    GOOLABHunHeView* s = start();
    takeBowl(1);
    decorateAndPull(2);
    ASSERT_EQ(s->bowlPhase, GOOLABHunHeView::kPutBack);
    // Only the bowl that is out can be dragged now.
    press(worldCentre(bowlWan(2)));
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(worldCentre(bowlWan(2)));

    // Read only after bowl 1 was taken, because the marker is moved to a bowl's home at that
    // moment.
    const Vec2 home = world(at("wan_init_pos"));
    grabBowl(1);
    moveTouch(home + Vec2(-100.5f, 0));
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kPutBack);
    moveTouch(home + Vec2(-99.5f, 0));
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kTakeBowl);
    EXPECT_EQ(s->returnedBowls, std::vector<int>{1});
    EXPECT_EQ(s->getDropingView(), nullptr);
    // The bowl does not continue from the finger: it jumps to 80 above its home and comes down,
    // shrinking from 1.3 to 1.0.
    EXPECT_TRUE(near(world(bowl(1)), home + Vec2(0, 80)));
    releaseTouch(home);
    stepSeconds(1.0);
    EXPECT_TRUE(near(world(bowl(1)), home));
    EXPECT_FLOAT_EQ(bowl(1)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(bowl(1)->getScaleY(), 1.0f);
    EXPECT_EQ(engine::findChildByName(EffectLayer::getInstance(), "move_head"), nullptr);

    // It cannot be taken again; bowl 2 can.
    press(worldCentre(bowlWan(1)));
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(worldCentre(bowlWan(1)));
    // At least one, not exactly one, since the refused press on bowl 2 earlier may have played the
    // sound as well.
    EXPECT_GE(testsupport::effectsPlayed("unuse.mp3"), 1);
    takeBowl(2);
    // Returning a bowl does not remove it from takenBowls, so bowl 1 stays listed before bowl 2.
    EXPECT_EQ(s->takenBowls, (std::vector<int>{1, 2}));
    EXPECT_EQ(s->currentBowl, 2);
}

// The bar's course depends on which lines are decorated: none fills it at once, a single bowl must
// also be put back, and with two bowls it is full once the last decorated one is pulled.
TEST_F(MixingTest, UnmixedOrderCompletesByItsRule) {
    struct Case {
        const char* what;
        std::vector<int> colours;
        std::vector<int> decos;
        int atBuild;     // percent 1.5 s after building
        int afterPulls;  // after the first bowl's pulls (-1: not played)
        int afterReturn; // after it is put back
    };
    // Lines end at the first colour 0: in {3, 0, 6} only the 3 counts, so the 5 on the third line
    // is ignored and the order is complete from the start.
    const std::vector<Case> cases = {
        {"no decoration", {3, 6}, {0, 0}, 100, -1, -1},
        {"decoration only past an empty line", {3, 0, 6}, {0, 0, 5}, 100, -1, -1},
        {"one bowl", {4}, {2}, 0, 50, 100},
        {"two bowls, the first decorated", {3, 6}, {2, 0}, 0, 100, 100},
        {"two bowls, both decorated", {3, 6}, {2, 2}, 0, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        order(c.colours, c.decos, {}, false);
        GOOLABHunHeView* s = build();
        stepSeconds(1.5);
        EXPECT_EQ(percent(), c.atBuild);
        EXPECT_EQ(at("pause")->isVisible(), c.atBuild == 100);
        if (c.afterPulls < 0) {
            // Still playable: a bowl goes to the work spot and gets a decoration.
            takeBowl(1);
            // A full bar does not stop play, and on an unmixed order the choice is stored for the
            // bowl at work only, here index 0 for bowl 1.
            tapItem(3);
            EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB()[0], 3);
            continue;
        }
        takeBowl(1);
        decorateAndPull(1);
        stepSeconds(1);
        EXPECT_EQ(percent(), c.afterPulls);
        putBack(1);
        stepSeconds(1);
        EXPECT_EQ(percent(), c.afterReturn);
        EXPECT_EQ(at("pause")->isVisible(), c.afterReturn == 100);
        // Only the case with two decorated lines goes on; its bar stands at 50 until bowl 2 is
        // pulled.
        if (c.afterReturn == 100) continue;
        takeBowl(2);
        decorateAndPull(4);
        stepSeconds(1);
        EXPECT_EQ(percent(), 100);
        // The order asked for {2, 2}, but 1 and 4 were taken: the choices are recorded as made and
        // the bar still reaches 100, without bowl 2 being put back.
        EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), (std::vector<int>{1, 4, 0, 0, 0, 0, 0}));
        EXPECT_EQ(s->handCount, 2);
    }
}
