// The colouring stage as built: the made side cleared, the bowl group of the order, the pot shelf
// by level with its "new" badge, the hidden tray and stir button, the corner buttons.
#include <gtest/gtest.h>

#include "tests/stages/test_colouring.h"

using namespace engine;
using namespace colouring;
using testsupport::stepFrames;
using testsupport::stepSeconds;

// Checks the colouring stage as its build leaves it: which nodes show, where the corner buttons
// sit, and what is reset in the shared data. Each test sets the order, and where needed the number
// of the new pot, before calling build(), because the build reads them to choose the bowl group,
// draw the order card and place the badge. The build also clears the made colours and glitter.
// Input stays off at first, so a test that taps or pours lets about 1.25 s pass or begins with
// started().
TEST_F(ColouringTest, BuildingClearsTheMadeSideAndShowsOnlyTheOrdersBowlGroup) {
    showAllSteps();
    order({2, 5, 7});
    dm()->setCurrentYanSeGOOLAB({4, 4, 4, 4, 4, 4, 4});
    dm()->setCurrentShanGOOLAB(std::vector<bool>(7, true));
    GOOLABTiaoSeView* s = build(3);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), std::vector<int>(7, 0));
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), std::vector<bool>(7, false));
    EXPECT_EQ(s->bowlCount, 3);
    // Three order lines choose the group tagged 3; each other group under wan_root must stay
    // hidden.
    for (Node* group : at("wan_root")->getChildren()) EXPECT_EQ(group->isVisible(), group->getTag() == 3);
    for (int t = 1; t <= 3; ++t) {
        // These layers are shown later by pours, glitter and stirring, so at build only the bare
        // bowl may be visible.
        for (const char* l : {"wan/slime", "wan/shangse", "wan/sesu", "wan/liangfen2", "wan/liangfen",
                              "shou/xia/lianfen", "shou/shang/liangen"})
            EXPECT_FALSE(layer(t, l)->isVisible()) << "bowl " << t << " " << l;
        EXPECT_TRUE(layer(t, "wan")->isVisible());
    }
    EXPECT_FALSE(at("liangfen")->isVisible());
    EXPECT_FALSE(at("hunhe_btn")->isVisible());
    EXPECT_EQ(at("hunhe_btn")->getLocalZOrder(), 5);
    EXPECT_FALSE(at("pause")->isVisible());
    // The order card is drawn from the order.
    EXPECT_EQ(picture(at("dingdan/dingdan/style")->getChildByTag(2)), "y_dianmian/y_yanse_5.png");
    EXPECT_EQ(picture(at("dingdan/dingdan/style")->getChildByTag(4)), "y_dianmian/y_yanse_0.png");
    EXPECT_FALSE(s->canTouch);
    stepSeconds(1.25);
    EXPECT_TRUE(s->canTouch);
}

TEST_F(ColouringTest, SevenOrderLinesShowTheGroupOfSevenBowls) {
    showAllSteps();
    order({1, 2, 3, 4, 5, 6, 7});
    GOOLABTiaoSeView* s = build(3);
    EXPECT_EQ(s->bowlCount, 7);
    EXPECT_TRUE(at("wan_root")->getChildByTag(7)->isVisible());
    EXPECT_EQ(at("wan_root")->getChildByTag(7)->getChildrenCount(), 7u);
    // Bowl tags run from 1 to 7 here, and a lookup past the last one gives null.
    EXPECT_EQ(s->bowl(8), nullptr);
}

TEST_F(ColouringTest, PotsAreShownUpToTheLevelPlusTwo) {
    showAllSteps();
    order({1});
    for (int level = 1; level <= 6; ++level) {
        build(3, level);
        // Level 1 shows tags up to 3 and level 5 tags up to 7. A pot and its shadow carry the same
        // tag, so both follow the same limit.
        for (Node* c : at("yanse")->getChildren())
            EXPECT_EQ(c->isVisible(), c->getTag() <= level + 2) << "level " << level << " " << c->getName() << " "
                                                                 << c->getTag();
    }
}

TEST_F(ColouringTest, TheNewBadgeMarksThePotOnOneVisitOnly) {
    showAllSteps();
    order({1});
    // Pot 4 is just within reach of the level 2 build, whose limit is 2 + 2 = 4.
    dm()->setNewTiShi(4);
    build(3, 2);
    Node* badge = pot(4)->getChildByName("new");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(picture(badge), "y_dianmian/add/xinpin.png");
    // The badge is a child of the pot, so its place is a share of the pot's own size.
    EXPECT_FLOAT_EQ(badge->getPositionX(), 0.7f * pot(4)->getContentSize().width);
    EXPECT_FLOAT_EQ(badge->getPositionY(), 0.3f * pot(4)->getContentSize().height);
    EXPECT_EQ(at("yanse")->getChildByTag(4)->getName(), "yingzi");  // the shadow comes first and gets none
    for (Node* c : at("yanse")->getChildren()) {
        if (c == pot(4)) continue;
        EXPECT_EQ(c->getChildByName("new"), nullptr) << c->getName();
    }
    // Building uses the number up by setting it to 0, which is why the second build finds nothing
    // to mark.
    EXPECT_EQ(dm()->getNewTiShi(), 0);
    build(3, 2);  // as a reset rebuilds the stage
    EXPECT_EQ(pot(4)->getChildByName("new"), nullptr);
}

TEST_F(ColouringTest, ABadgeForAHiddenPotIsDroppedAllTheSame) {
    showAllSteps();
    order({1});
    // Level 1 stops at pot 3, so pot 7 is hidden. Its number must still be cleared, or the badge
    // would turn up on a later visit.
    dm()->setNewTiShi(7);
    build(3, 1);
    for (Node* c : at("yanse")->getChildren()) EXPECT_EQ(c->getChildByName("new"), nullptr);
    EXPECT_EQ(dm()->getNewTiShi(), 0);
}

TEST_F(ColouringTest, TheStirButtonSitsAHundredUnitsAboveNext) {
    showAllSteps();
    order({1});
    build(3);
    stepSeconds(0.25);
    Node* next = at("pause");
    Node* stir = at("hunhe_btn");
    EXPECT_FLOAT_EQ(stir->getPositionX(), next->getPositionX());
    EXPECT_FLOAT_EQ(stir->getPositionY(), next->getPositionY() + 100);
    // The offset grows with the button: a width of 100 would give x = 1210 - 65 = 1145.
    EXPECT_FLOAT_EQ(next->getPositionX(), 1210 - 0.65f * next->getContentSize().width);
}

TEST_F(ColouringTest, ResetIsHiddenAndDeadOnTheFirstSlimeAndRestartsTheStageLater) {
    showAllSteps();
    order({1});
    build(0);
    EXPECT_FALSE(at("reset")->isVisible());
    stepSeconds(1.25);
    at("reset")->setVisible(true);  // even when shown, the tap does nothing
    testsupport::tap(centre(at("reset")));
    stepSeconds(0.5);
    // An accepted reset turns input off at once, so input still being on shows that the tap was
    // refused.
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneTiaoSe);
    EXPECT_TRUE(stage()->canTouch);

    GOOLABTiaoSeView* s = started(1);
    EXPECT_TRUE(at("reset")->isVisible());
    pourBase(1);
    testsupport::tap(centre(at("reset")));
    EXPECT_FALSE(s->canTouch);
    stepSeconds(2.6);  // through the loading screen
    // The loading screen builds a new stage, so it is fetched again here instead of going through
    // s.
    ASSERT_NE(stage(), nullptr);
    EXPECT_EQ(stage()->baseDone, 0);
}
