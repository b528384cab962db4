// The mixing stage: building, the bowls' places and dress, the next button, pouring a mixed order.
#include "test_mixing.h"

#include "framework/HeadManager.h"

using namespace testsupport;
using namespace mixtest;
using engine::Node;
using engine::Vec2;

namespace {

// Positions pass through world and local conversions, so they are compared with a tolerance of
// 0.01 instead of for equality.
bool near(Vec2 a, Vec2 b) { return a.distance(b) < 0.01f; }

}  // namespace

// Pins both layout tables entry by entry. Plain equality works on the floats because nothing is
// computed from them before the comparison.
TEST_F(MixingTest, BowlTableWhole) {
    using Row = GOOLABBowlRack::Row;
    // Row n - 1 serves n bowls: a scale, the number of spots, then tag, x and y for each spot. A
    // scale of 0 leaves the bowls at the layout's own size. Spots are compared by index, so
    // listing the same spots in another order fails too: the row for three bowls begins with bowl
    // 3, not bowl 1.
    const std::array<Row, 7> expected = {{
        {1.2f, 1, {{{1, 990, 286.42f}}}},
        {1.0f, 2, {{{1, 1132.8f, 286.42f}, {2, 960, 286.42f}}}},
        {0.8f, 3, {{{3, 990, 402.41f}, {1, 990, 286.42f}, {2, 990, 172.42f}}}},
        {0, 4, {{{1, 1132.8f, 286.42f}, {4, 990, 402.41f}, {3, 990, 286.42f}, {2, 990, 172.42f}}}},
        {0, 5, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 990, 286.42f}, {4, 990, 172.42f}, {5, 990, 64.42f}}}},
        {0, 6, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 1132.8f, 402.41f}, {4, 990, 402.41f},
                 {5, 990, 286.42f}, {6, 990, 172.42f}}}},
        {0, 7, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 1132.8f, 402.41f}, {4, 990, 402.41f},
                 {5, 990, 286.42f}, {6, 990, 172.42f}, {7, 990, 64.42f}}}},
    }};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        const Row& got = GOOLABHunHeView::kBowlRows[n];
        EXPECT_EQ(got.scale, expected[n].scale) << "N = " << n + 1;
        // A wrong count ends the test here, since the loop below runs to got.count and would
        // compare spots the expected row does not have.
        ASSERT_EQ(got.count, expected[n].count) << "N = " << n + 1;
        for (int i = 0; i < got.count; ++i) {
            const auto& a = got.spots[static_cast<std::size_t>(i)];
            const auto& b = expected[n].spots[static_cast<std::size_t>(i)];
            EXPECT_TRUE(a.tag == b.tag && a.x == b.x && a.y == b.y) << "N = " << n + 1 << ", spot " << i;
        }
    }
    using Arrow = GOOLABHunHeView::ArrowPattern;
    const std::array<Arrow, 3> arrows = {{{1, 1.5f, 0}, {4, 1.3f, 90}, {6, 1.1f, 90}}};
    for (std::size_t r = 0; r < arrows.size(); ++r) {
        EXPECT_EQ(GOOLABHunHeView::kArrows[r].gesture, arrows[r].gesture);
        EXPECT_EQ(GOOLABHunHeView::kArrows[r].scale, arrows[r].scale);
        EXPECT_EQ(GOOLABHunHeView::kArrows[r].turn, arrows[r].turn);
    }
}

// Builds one unmixed order after another and checks place, scale, colour and glitter. Orders of
// one to three bowls have a scale of their own in the table; four is the first count without one,
// and seven uses every bowl.
TEST_F(MixingTest, BowlsStandByTheirCountAndWearTheirColours) {
    struct Case {
        std::vector<int> colours;
        std::vector<bool> shan;
        float homeScale;  // bowl 1 after the table (the layout's own 0.8 for 4 to 7 bowls)
    };
    // The glitter list may be shorter than the colours, and lines past its end count as plain:
    // {true, false, true} with seven bowls makes only bowls 1 and 3 glitter, and an empty list
    // none.
    const std::vector<Case> cases = {
        {{3}, {true}, 1.2f},
        {{2, 5}, {false, true}, 1.0f},
        {{1, 2, 3}, {}, 0.8f},
        {{1, 2, 3, 4}, {}, 0.8f},
        {{7, 6, 5, 4, 3, 2, 1}, {true, false, true}, 0.8f},
    };
    for (const Case& c : cases) {
        order(c.colours, {1}, c.shan, false);
        GOOLABHunHeView* s = build();
        const int n = static_cast<int>(c.colours.size());
        EXPECT_EQ(s->bowlCount, n);
        EXPECT_FLOAT_EQ(s->bowlHomeScale, c.homeScale);
        const auto& row = GOOLABHunHeView::kBowlRows[static_cast<std::size_t>(n - 1)];
        for (int i = 0; i < row.count; ++i) {
            const auto& spot = row.spots[static_cast<std::size_t>(i)];
            EXPECT_TRUE(near(bowl(spot.tag)->getPosition(), Vec2(spot.x, spot.y))) << n << " bowls, bowl " << spot.tag;
        }
        // All seven bowls are visited so that the spare ones are proved hidden. With three bowls,
        // t = 4 checks only that and moves on, because there is no colour at index 3.
        for (int t = 1; t <= 7; ++t) {
            SCOPED_TRACE("bowl " + std::to_string(t) + " of " + std::to_string(n));
            EXPECT_EQ(bowl(t)->isVisible(), t <= n);
            if (t > n) continue;
            const std::string colour = std::to_string(c.colours[static_cast<std::size_t>(t - 1)]);
            const bool glitter = static_cast<std::size_t>(t - 1) < c.shan.size() && c.shan[static_cast<std::size_t>(t - 1)];
            // The colour follows the bowl's tag, not its place in the table row: bowl t wears
            // colours[t - 1], so bowl 3 of three wears the third colour although its spot is
            // listed first.
            EXPECT_EQ(picture(at("wan_root/node")->getChildByTag(t)->getChildByName("wan")->getChildByName("shangse")),
                      "y_tiaose/y_shangse_" + colour + ".png");
            EXPECT_EQ(picture(stage()->child(bowl(t), "shou/xia")), "y_tiaose/y_xia_" + colour + ".png");
            EXPECT_EQ(picture(stage()->child(bowl(t), "shou/shang")), "y_tiaose/y_shang_" + colour + ".png");
            for (const char* g : {"wan/liangfen", "shou/xia/liangen", "shou/shang/liangen"})
                EXPECT_EQ(stage()->child(bowl(t), g)->isVisible(), glitter) << g;
            for (const char* d : {"wan/zhuangshi", "shou/shang/zhuangshi"}) EXPECT_FALSE(stage()->child(bowl(t), d)->isVisible());
        }
        // Only the bowls' holder of "wan_root" stays; the big bowl only on a mixed order.
        for (Node* other : at("wan_root")->getChildren()) EXPECT_EQ(other->isVisible(), other->getTag() == 7);
        EXPECT_FALSE(at("hunhe_wan")->isVisible());
        EXPECT_FALSE(at("kuang")->isVisible());
        EXPECT_FALSE(at("zhuangshi")->isVisible());
        EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), std::vector<int>(7, 0));
    }
}

// The decorations are set to 4 before building, so the seven zeros read afterwards prove that
// building clears what an earlier slime left. Only the second of the three lines glitters, which
// is enough to make the whole mix glitter.
TEST_F(MixingTest, MixedOrderStartsWithAnEmptyBigBowl) {
    order({2, 5, 7}, {1, 1, 1}, {false, true}, true, 3);
    dm()->setCurrentZhuangShiGOOLAB({4, 4, 4, 4, 4, 4, 4});
    GOOLABHunHeView* s = build();
    EXPECT_TRUE(s->isMixed);
    EXPECT_TRUE(s->mixGlitter);
    Node* big = at("hunhe_wan");
    EXPECT_TRUE(big->isVisible());
    for (Node* layer : s->child(big, "wan/ceng")->getChildren()) EXPECT_FALSE(layer->isVisible());
    Node* done = s->child(big, "wan/wancheng");
    EXPECT_FALSE(done->isVisible());
    // Visibility and opacity are separate: making this node visible alone would still show
    // nothing.
    EXPECT_EQ(done->getOpacity(), 0);
    // isVisible() reads a node's own flag, not its parents'. That is why the glitter nodes inside
    // the hidden finished slime already count as visible.
    for (const char* g : {"wan/wancheng/ceng/liangfen", "wan/wancheng/ceng/shangcheng/liangfen", "shou/xia/liangfen",
                          "shou/duan1/liangfen"})
        EXPECT_TRUE(s->child(big, g)->isVisible()) << g;
    EXPECT_FALSE(s->child(big, "wan/zhuangshi")->isVisible());
    EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), std::vector<int>(7, 0));
    // The finished slime is painted already, and the order card drawn 130 right of the safe edge.
    EXPECT_EQ(picture(s->child(big, "shou/duan1")), "y_hunhe/shou/y_1_2.png");
    EXPECT_TRUE(at("dingdan/dingdan/jiaoban")->isVisible());
    EXPECT_FLOAT_EQ(at("dingdan")->getPositionX(), 130);
}

TEST_F(MixingTest, NextStaysHiddenUntilTheBarIsFull) {
    // Second order of the game, unmixed, two bowls, the first decorated: the layout shows next,
    // the stage hides it, and a tap on its place does nothing.
    dm()->setHasZhiZuoGOOLAB(1);
    // Only the first line is decorated, so the order is complete after bowl 1's pulls, and next
    // appears while that bowl is still at the work spot.
    order({2, 4}, {1, 0}, {false, true}, false, 2);
    GOOLABHunHeView* s = start();
    Node* next = at("pause");
    EXPECT_FALSE(next->isVisible());
    // With the lock off, the hidden button is the only thing shown here to stop the tap below,
    // unlike the guided first slime, where nextLocked is set.
    EXPECT_FALSE(s->nextLocked);
    tap(world(next));
    stepFrames(2);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, GOOLABHunHeView::kScene);
    EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), 0);

    takeBowl(1);
    EXPECT_FALSE(next->isVisible());
    // The item taken is 2 while the order asks for 1. The bar fills all the same, so completion
    // does not depend on a matching decoration.
    decorateAndPull(2);
    stepSeconds(1.5);  // 50 to 100 %
    EXPECT_EQ(percent(), 100);
    EXPECT_TRUE(next->isVisible());
    // Set to true first, so that reading false after the tap shows that leaving the stage wrote
    // it.
    dm()->setNeedHunGOOLAB(true);
    tap(world(next));
    EXPECT_FALSE(dm()->getNeedHunGOOLAB());  // an unmixed slime
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 14);
}

// The same tap is tried with no slime made and with one made. currentScene stays kScene in both
// halves, so it cannot tell them apart; canTouch going off at once, and the emptied main layer
// later, show that the reset took effect.
TEST_F(MixingTest, ResetWaitsForTheSecondSlime) {
    dm()->setHasZhiZuoGOOLAB(0);
    order({1}, {1}, {}, false);
    start();
    tap(world(at("reset")));
    stepFrames(2);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, GOOLABHunHeView::kScene);
    EXPECT_TRUE(stage()->canTouch);

    dm()->setHasZhiZuoGOOLAB(1);
    GOOLABHunHeView* s = start();
    tap(world(at("reset")));
    EXPECT_FALSE(s->canTouch);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, GOOLABHunHeView::kScene);
    stepSeconds(0.5);  // the loading screen has emptied the main layer
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 0u);
}

// ---------------------------------------------------------------- pouring

TEST_F(MixingTest, BowlPoursOnlyWithItsLipWithin125OfTheBigBowl) {
    // Bowl 2 carries colour 5 and the glitter, which the poured layer and the pouring bowl must
    // show below.
    order({2, 5}, {3, 3}, {false, true}, true);
    GOOLABHunHeView* s = start();
    const Vec2 centre = world(at("hunhe_wan"));

    // 125.5 away: the ghost only follows; lifting sends it back and shows the bowl again.
    engine::Sprite* ghost = grabBowl(2);
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(bowlWan(2)->isVisible());
    // On a mixed order the dragged bowl is tilted by 45 degrees, so its lip is not under the
    // finger. fingerForLip() gives the finger position that puts the lip at a wanted point.
    EXPECT_FLOAT_EQ(ghost->getRotation(), -45);
    const Vec2 outside = fingerForLip(ghost, centre + Vec2(125.5f, 0));
    moveTouch(outside);
    EXPECT_TRUE(near(world(ghost), outside));
    ASSERT_TRUE(s->takenBowls.empty());
    releaseTouch(outside);
    stepSeconds(0.35);
    EXPECT_EQ(s->getDropingView(), nullptr);
    EXPECT_TRUE(bowlWan(2)->isVisible());
    EXPECT_FLOAT_EQ(bowlWan(2)->getScaleX(), 1);

    // 124.5 away: it pours into layer 1.
    ghost = grabBowl(2);
    ASSERT_NE(ghost, nullptr);
    // Half a unit inside the limit and in another direction than the refused try at 125.5, so the
    // limit is tested as a distance, not along one axis.
    moveTouch(fingerForLip(ghost, centre + Vec2(0, -124.5f)));
    // The pour starts during the move, before the finger lifts. From here input is off, and the
    // standing bowl and its shadow are scaled to 0 instead of being hidden.
    EXPECT_EQ(s->takenBowls, std::vector<int>{2});
    EXPECT_EQ(s->takenCount, 1);
    EXPECT_FALSE(s->canTouch);
    EXPECT_FALSE(ghost->isVisible());
    EXPECT_FLOAT_EQ(bowlWan(2)->getScaleX(), 0);
    EXPECT_FLOAT_EQ(s->getYingZi(bowlWan(2))->getScaleX(), 0);
    Node* layer1 = s->child(at("hunhe_wan"), "wan/ceng")->getChildByTag(1);
    EXPECT_TRUE(layer1->isVisible());
    // The layer is visible at once but fully transparent; it has faded in by 1.55 s after the
    // drop.
    EXPECT_EQ(layer1->getOpacity(), 0);
    EXPECT_EQ(picture(layer1), "y_hunhe/y_di_5.png");
    EXPECT_TRUE(layer1->getChildByName("liangfen")->isVisible());
    Node* pouring = at("hunhe_wan")->getChildren().back();
    EXPECT_EQ(picture(s->child(pouring, "wan/shangse")), "y_tiaose/y_shangse_5.png");
    // Moves after the pour change nothing; the drag ends with the finger.
    moveTouch(centre);
    releaseTouch(centre);
    EXPECT_EQ(s->takenCount, 1);

    // Another bowl is refused while the pour runs (once the emptied ghost has gone, 0.3 s), and
    // a poured bowl fails the hit test.
    stepSeconds(0.35);
    EXPECT_EQ(s->getDropingView(), nullptr);
    press(worldCentre(bowlWan(1)));
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(worldCentre(bowlWan(1)));
    stepSeconds(1.2);
    EXPECT_EQ(layer1->getOpacity(), 255);
    // Still locked at 0.35 + 1.2 = 1.55 s although the layer is opaque. One second later, at 2.55
    // s, the bowl that poured is gone and input is back.
    EXPECT_FALSE(s->canTouch);
    stepSeconds(1.0);
    EXPECT_TRUE(s->canTouch);
    // Only the pointer is compared. The pouring node may already be destroyed here, so it must not
    // be dereferenced.
    EXPECT_NE(at("hunhe_wan")->getChildren().back(), pouring);
    press(worldCentre(bowlWan(2)));
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(worldCentre(bowlWan(2)));
}

// One pour of two leaves the bar at 0 and the phase at kTakeBowl; only the last one moves both on.
TEST_F(MixingTest, LastPourSendsTheBarTo50AndBringsTheDrawer) {
    order({2, 5}, {3, 3}, {}, true);
    GOOLABHunHeView* s = start();
    pourBowl(1);
    EXPECT_EQ(percent(), 0);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kTakeBowl);

    // The second bowl is dragged by hand because pourBowl() lets the pour run out, which would
    // skip the moments checked below.
    engine::Sprite* ghost = grabBowl(2);
    moveTouch(fingerForLip(ghost, world(at("hunhe_wan"))));
    releaseTouch(world(at("hunhe_wan")));
    // The last pour goes to layer 7 and uses the top picture, here in bowl 2's colour 5. With two
    // bowls, layers 2 to 6 stay empty.
    Node* layer7 = s->child(at("hunhe_wan"), "wan/ceng")->getChildByTag(7);
    EXPECT_EQ(picture(layer7), "y_hunhe/y_shang_5.png");
    stepSeconds(2.45);
    EXPECT_FALSE(at("kuang")->isVisible());
    EXPECT_FALSE(s->progressBar()->isFilling());
    stepSeconds(0.1);  // 2.5 s after the drop
    EXPECT_TRUE(s->progressBar()->isFilling());
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kDrawerDown);
    // guideStep passes through kGuidePull while the bar fills and is kGuideDrawer a second later,
    // so the order of these two checks matters.
    EXPECT_EQ(s->guideStep, GOOLABHunHeView::kGuidePull);
    EXPECT_TRUE(at("kuang")->isVisible());
    stepSeconds(1);
    EXPECT_EQ(percent(), 50);
    EXPECT_EQ(s->guideStep, GOOLABHunHeView::kGuideDrawer);
    EXPECT_TRUE(s->canTouch);
    for (int layer : {2, 3, 4, 5, 6})
        EXPECT_FALSE(s->child(at("hunhe_wan"), "wan/ceng")->getChildByTag(layer)->isVisible()) << layer;
}

TEST_F(MixingTest, FourPoursFillLayers1357InTurn) {
    order({1, 2, 3, 4}, {1, 1, 1, 1}, {}, true);
    GOOLABHunHeView* s = start();
    Node* layers = s->child(at("hunhe_wan"), "wan/ceng");
    // The bowls are poured out of line order so that colouring by line would fail: the first pour
    // takes bowl 3, and layer 1 must show colour 3, not 1.
    const std::vector<int> pourOrder = {3, 1, 4, 2};
    const std::vector<int> filled = {1, 3, 5, 7};
    for (std::size_t i = 0; i < pourOrder.size(); ++i) {
        pourBowl(pourOrder[i]);
        for (int tag = 1; tag <= 7; ++tag) {
            // After pour i + 1 exactly the first i + 1 entries of filled are visible: after the
            // second pour layers 1 and 3, not yet 5 and 7. The end of the searched range means not
            // found.
            const bool wanted = std::find(filled.begin(), filled.begin() + static_cast<long>(i) + 1, tag) !=
                                filled.begin() + static_cast<long>(i) + 1;
            EXPECT_EQ(layers->getChildByTag(tag)->isVisible(), wanted) << "after pour " << i + 1 << ", layer " << tag;
        }
        // The layer shows the colour poured, whatever the order's line.
        EXPECT_EQ(picture(layers->getChildByTag(filled[i])),
                  (filled[i] == 7 ? "y_hunhe/y_shang_" : "y_hunhe/y_di_") + std::to_string(pourOrder[i]) + ".png");
    }
    EXPECT_EQ(s->takenBowls, pourOrder);
}
