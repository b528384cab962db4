// The mixing stage's decoration drawer (locks, badge, taps and swipes, the list buttons) and the
// three pulls of a bowl or of the big bowl.
#include "test_mixing.h"

#include "framework/HeadManager.h"

using namespace testsupport;
using namespace mixtest;
using engine::Node;
using engine::Vec2;

namespace {

// An unmixed two-bowl order, bowl 1 at the work spot with the drawer down.
class DrawerTest : public MixingTest {
protected:
    // Rebuilds the stage on each call, so a pointer from an earlier call must not be used
    // afterwards. Level and order count are written before start(). The order wants decoration 2
    // on bowl 1 and none on bowl 2; made = 1 leaves the choice free, while 0 gives the restricted
    // first order.
    GOOLABHunHeView* drawerDown(int level, int made = 1) {
        dm()->setLevelGOOLAB(level);
        dm()->setHasZhiZuoGOOLAB(made);
        order({3, 6}, {2, 0}, {}, false);
        GOOLABHunHeView* s = start();
        takeBowl(1);
        return s;
    }
};

}  // namespace

TEST_F(DrawerTest, ItemsAboveLevelPlusOneAreLocked) {
    // Level 1 opens items 1 and 2, level 4 opens 1 to 5, and from level 5 on the six are open.
    for (int level : {1, 2, 4, 5, 6}) {
        GOOLABHunHeView* s = drawerDown(level);
        ASSERT_EQ(s->bowlPhase, GOOLABHunHeView::kDrawerDown) << "level " << level;
        for (std::size_t i = 0; i < 6; ++i) {
            const int id = static_cast<int>(i) + 1;
            // Found by position, because a locked item carries kLockedTag in place of its id and a
            // search by id would miss it.
            Node* it = itemAt(i);
            const bool locked = id > level + 1;
            EXPECT_EQ(it->getTag(), locked ? GOOLABHunHeView::kLockedTag : id) << "level " << level << ", item " << id;
            EXPECT_EQ(picture(it) == "lock_shop.png", locked) << "level " << level << ", item " << id;
            EXPECT_TRUE(it->isVisible());
        }
        auto* scroll = dynamic_cast<engine::UIScrollView*>(at("kuang/ui_scroll"));
        EXPECT_EQ(scroll->isEnabled(), level > 1) << "level " << level;
        EXPECT_FALSE(scroll->isScrollBarEnabled());
        // Touches must pass on through the list, since the stage judges for itself whether a touch
        // on an item was a tap or a swipe.
        EXPECT_FALSE(scroll->isSwallowTouches());
    }
    // A locked item does nothing: the drawer stays down.
    GOOLABHunHeView* s = drawerDown(1);
    // Index 2 is item 3, the first locked one at level 1 (3 > 1 + 1).
    testsupport::tapNode(itemAt(2));
    stepSeconds(0.5);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kDrawerDown);
    EXPECT_EQ(s->chosenDecoration, 0);
    EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), std::vector<int>(7, 0));
    // An open one is taken.
    tapItem(2);
    // Item 2 is level + 1, the last open one.
    EXPECT_EQ(s->chosenDecoration, 2);
}

TEST_F(DrawerTest, TheNewDecorationCarriesItsBadgeOnce) {
    // The badge's item is stored in the game state before the stage is built; level 3 makes item 4
    // the last open one.
    dm()->setNewZhuangShiTiShi(4);
    drawerDown(3);
    auto badge = [](Node* it) {
        for (Node* c : it->getChildren())
            if (picture(c) == "y_dianmian/add/xinpin.png") return c;
        // The cast gives both return statements the type Node*; a bare nullptr would stop the
        // lambda's return type from being deduced.
        return static_cast<Node*>(nullptr);
    };
    Node* b = badge(item(4));
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->getPosition().distance(Vec2(0.7f * 110, 0.3f * 110)) < 0.01f);
    for (int id : {1, 2, 3}) EXPECT_EQ(badge(item(id)), nullptr);
    // Showing the badge clears the stored number, so the next build of the same drawer has none.
    EXPECT_EQ(dm()->getNewZhuangShiTiShi(), 0);
    drawerDown(3);
    EXPECT_EQ(badge(item(4)), nullptr);
}

TEST_F(DrawerTest, ASwipeOfFiftyIsNotATap) {
    GOOLABHunHeView* s = drawerDown(6);
    const Vec2 p = worldCentre(item(3));
    press(p);
    // The swipe is judged by the sideways distance: exactly 50 already cancels the tap, in either
    // direction of the list.
    moveTouch(p + Vec2(-50, 20));
    releaseTouch(p + Vec2(-50, 20));
    stepSeconds(0.5);
    EXPECT_EQ(s->chosenDecoration, 0);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kDrawerDown);
    EXPECT_FALSE(s->tapValid);

    // 49.5 sideways and any distance up or down still tap; the finger's lift decides.
    press(p);
    moveTouch(p + Vec2(49.5f, -40));
    releaseTouch(p + Vec2(49.5f, -40));
    // Checked without stepping a frame: the choice is made in the lift itself.
    EXPECT_EQ(s->chosenDecoration, 3);
    EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), 3);  // press, press, choice
}

TEST_F(DrawerTest, ListButtonsJumpToTheEnds) {
    GOOLABHunHeView* s = drawerDown(1);  // the list itself cannot be dragged at level 1
    auto* scroll = dynamic_cast<engine::UIScrollView*>(at("kuang/ui_scroll"));
    tapNode(at("kuang/right"));
    // The buttons move the list by code, so they work although dragging it is disabled at this
    // level.
    EXPECT_FLOAT_EQ(scroll->getScrolledPercentHorizontal(), 100);
    tapNode(at("kuang/left"));
    EXPECT_FLOAT_EQ(scroll->getScrolledPercentHorizontal(), 0);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kDrawerDown);
    EXPECT_EQ(testsupport::effectsPlayed("click_btn.mp3"), 2);
    // Elsewhere the touch goes to the bowls, all refused while the drawer is down.
    press(worldCentre(bowlWan(2)));
    // Bowl 1 is at the work spot, so no other bowl may be picked up until it is finished.
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(worldCentre(bowlWan(2)));
}

TEST_F(DrawerTest, FirstSlimeTakesOnlyTheOrderedDecoration) {
    // With no order made yet, items 1 and 3 are unlocked at level 6 but still refused, as bowl 1's
    // order names decoration 2.
    GOOLABHunHeView* s = drawerDown(6, 0);
    tapItem(1);
    tapItem(3);
    stepSeconds(0.5);
    EXPECT_EQ(s->chosenDecoration, 0);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kDrawerDown);
    tapItem(2);
    EXPECT_EQ(s->chosenDecoration, 2);
}

TEST_F(DrawerTest, ChosenDecorationGoesOnTheBowlAndItsEntry) {
    GOOLABHunHeView* s = drawerDown(6);
    tapItem(5);  // past the list's right edge: nothing
    EXPECT_EQ(s->chosenDecoration, 0);
    tapNode(at("kuang/right"));
    tapItem(5);
    // The first of the seven slots belongs to bowl 1; the choice is stored at the tap, before the
    // drawer has left.
    EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), (std::vector<int>{5, 0, 0, 0, 0, 0, 0}));
    // The decoration has two pictures, one lying in the bowl and one held by the hands, and both
    // must be set for the pull to match.
    Node* lying = s->child(bowl(1), "wan/zhuangshi");
    Node* held = s->child(bowl(1), "shou/shang/zhuangshi");
    EXPECT_TRUE(lying->isVisible() && held->isVisible());
    EXPECT_EQ(picture(lying), "y_hunhe/y_zhuang_5.png");
    EXPECT_EQ(picture(held), "y_hunhe/shou/y_zhuangshi_5.png");
    EXPECT_FALSE(s->canTouch);  // the drawer leaves
    const Vec2 rest(580, 410);
    stepSeconds(0.4);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kPulling);
    EXPECT_EQ(at("kuang")->getOpacity(), 0);
    // The drawer is hidden by its opacity and set back to its resting place, ready to come down
    // for the next bowl.
    EXPECT_TRUE(at("kuang")->getPosition().distance(rest) < 0.01f);
    EXPECT_EQ(s->handCount, 1);
    EXPECT_TRUE(s->child(bowl(1), "shou")->isVisible());  // the hands come in
    // The arrow waits until the hands are in, 1 s after the drawer has gone; a trace before that
    // has nothing to act on.
    EXPECT_EQ(arrow(), nullptr);
    stepSeconds(1.0);
    ASSERT_NE(arrow(), nullptr);
    EXPECT_EQ(arrow()->getShuoMing(), "xiaowan");
}

TEST_F(DrawerTest, MixedSlimeWearsTheDecorationWhole) {
    order({2, 5, 7}, {1, 1, 1}, {true}, true, 3);
    GOOLABHunHeView* s = start();
    pourAll();
    tapItem(4);
    // Mixed slime is one piece, so the choice fills the seven slots. It may differ from the
    // ordered 1, since the fixture sets three finished orders.
    EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), std::vector<int>(7, 4));
    Node* big = at("hunhe_wan");
    // The finished slime is built from separate layers, and each needs the same picture or the
    // decoration would change during the pulls.
    for (const char* path : {"wan/zhuangshi", "wan/wancheng/ceng/zhuangshi", "wan/wancheng/ceng/shangcheng/zhuangshi"})
        EXPECT_EQ(picture(s->child(big, path)), "y_hunhe/y_zhuang_4.png") << path;
    EXPECT_EQ(picture(s->child(big, "shou/zhuangshi")), "y_hunhe/shou/y_zhuangshi_4.png");
    EXPECT_TRUE(s->child(big, "wan/zhuangshi")->isVisible());
    EXPECT_TRUE(s->child(big, "shou/zhuangshi")->isVisible());
}

// ---------------------------------------------------------------- pulls

TEST_F(MixingTest, ThreePullsOfTheBigBowlSetTheMixedFlag) {
    order({2, 5}, {3, 3}, {}, true);
    GOOLABHunHeView* s = start();
    pourAll();
    tapItem(3);
    stepSeconds(0.4 + 1.05);
    Node* big = at("hunhe_wan");
    Node* deco = s->child(big, "wan/zhuangshi");
    Node* layers = s->child(big, "wan/ceng");
    Node* done = s->child(big, "wan/wancheng");
    // Each pull takes a third of 255 from the plain look: 170, 85, 0. The finished look gains the
    // same share, 85, 170, 255, so the two cross-fade.
    const std::vector<int> plain = {170, 85, 0};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE("pull " + std::to_string(k));
        ASSERT_NE(arrow(), nullptr);
        EXPECT_EQ(arrow()->getShuoMing(), "dawan");
        EXPECT_FALSE(s->mixDone);
        traceArrow();
        EXPECT_EQ(s->pullCount, k);
        EXPECT_EQ(testsupport::effectsPlayed("Velloridge/dapaopao.mp3"), k);
        // The flag is set at the third trace, before the fade and before the bar fills.
        EXPECT_EQ(s->mixDone, k == 3);
        stepSeconds(1.05);
        EXPECT_EQ(deco->getOpacity(), plain[static_cast<std::size_t>(k - 1)]);
        EXPECT_EQ(layers->getOpacity(), plain[static_cast<std::size_t>(k - 1)]);
        EXPECT_TRUE(done->isVisible());
        EXPECT_EQ(done->getOpacity(), 255 - plain[static_cast<std::size_t>(k - 1)]);
        // 1.05 + 0.85 = 1.9 s, just past the 2 / 1.5 + 0.5 = 1.83 s after which the next arrow
        // appears.
        if (k < 3) stepSeconds(0.85);
    }
    EXPECT_EQ(arrow(), nullptr);
    // The bar goes to 100 2 / 1.5 + 1 s after the third trace.
    stepSeconds(2.0 / 1.5 + 1 - 1.05 - 0.05);
    EXPECT_FALSE(s->progressBar()->isFilling());
    EXPECT_EQ(s->handCount, 1);
    stepSeconds(0.1);
    EXPECT_TRUE(s->progressBar()->isFilling());
    EXPECT_EQ(s->handCount, 1);
    stepSeconds(0.7);
    EXPECT_EQ(percent(), 100);
    EXPECT_TRUE(at("pause")->isVisible());
    EXPECT_FALSE(s->child(big, "shou")->isVisible());  // the hands went

    tap(world(at("pause")));
    // Read after the pause button has been tapped, which also leads on to scene 14.
    EXPECT_TRUE(dm()->getNeedHunGOOLAB());
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 14);
}

TEST_F(MixingTest, AFinishedTraceOnlyCountsWhenItEnds) {
    order({2, 5}, {3, 3}, {}, true);
    GOOLABHunHeView* s = start();
    pourAll();
    tapItem(1);
    stepSeconds(0.4 + 1.05);
    HuaDong* guide = arrow();
    ASSERT_NE(guide, nullptr);
    stepSeconds(0.3);
    Node* bg = guide->getDotPanel();
    // The dots are tagged from 1 in tracing order. Their positions are local to the panel and have
    // to be converted for the touch.
    const Vec2 first = bg->convertToWorldSpace(bg->getChildByTag(1)->getPosition());
    press(first);
    moveTouch(first);
    releaseTouch(first);  // lifted before the last dot
    stepFrames(1);
    // A broken trace counts nothing and leaves the guide in place, so the full trace that follows
    // is the first pull.
    EXPECT_EQ(s->pullCount, 0);
    traceArrow();
    EXPECT_EQ(s->pullCount, 1);
}

TEST_F(DrawerTest, BowlDecorationEndsAtOpacity127AndTheBowlWaitsToGoBack) {
    GOOLABHunHeView* s = drawerDown(6);
    tapItem(2);
    stepSeconds(0.4 + 1.05);
    Node* deco = s->child(bowl(1), "wan/zhuangshi");
    // A single bowl's decoration loses half its opacity over the three pulls, 42.5 each: 212.5,
    // 170 and 127.5, cut to whole numbers. It stays visible, unlike the big bowl's, which fades to
    // 0.
    const std::vector<int> opacity = {212, 170, 127};
    for (int k = 1; k <= 3; ++k) {
        traceArrow();
        stepSeconds(1.05);
        EXPECT_EQ(deco->getOpacity(), opacity[static_cast<std::size_t>(k - 1)]) << "pull " << k;
        // The third pull has no next arrow; 1.05 + 1.35 = 2.4 s passes the 2.33 s to the closing
        // step.
        stepSeconds(k < 3 ? 0.85 : 1.35);
    }
    EXPECT_EQ(deco->getOpacity(), 127);
    EXPECT_EQ(s->bowlPhase, GOOLABHunHeView::kPutBack);
    EXPECT_TRUE(dm()->getHasTiShiShouWanSlime());
    EXPECT_NE(engine::findChildByName(EffectLayer::getInstance(), "move_head"), nullptr);
    // mixDone belongs to the big bowl's pulls; finishing one bowl of an unmixed order leaves it
    // false.
    EXPECT_FALSE(s->mixDone);
}
