// Whole colouring flows as a player makes them: the first slime of a new game with its guide,
// and a free slime of three bowls, each from the stage's build to the mixing stage.
#include <gtest/gtest.h>

#include "tests/stages/test_colouring.h"

using namespace engine;
using namespace colouring;
using testsupport::stepSeconds;
using testsupport::tap;

TEST_F(ColouringTest, TheFirstSlimeOfANewGameIsColouredStirredAndHandedOn) {
    order({2});
    GOOLABTiaoSeView* s = started(0, 1);
    EXPECT_NE(hand("move_head"), nullptr);
    pourBase(1);
    ASSERT_TRUE(closeDialogue());  // step 10
    EXPECT_TRUE(stepShown(10));
    EXPECT_TRUE(s->canTouch);
    pourColour(2, 1);
    stepSeconds(3.5);
    ASSERT_EQ(s->touchMode, GOOLABTiaoSeView::kTouchStirOnly);
    tap(centre(at("hunhe_btn")));
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(stirOnce());
    stepSeconds(3.1);
    EXPECT_EQ(percent(), 100);
    ASSERT_TRUE(at("pause")->isVisible());
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), std::vector<bool>(7, false));
    tap(centre(at("pause")));
    stepSeconds(2.6);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneHunHe);
    // What was made survives the stage for the next ones.
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), (std::vector<int>{2, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ColouringTest, AFreeSlimeOfThreeBowlsWithGlitterInTwo) {
    showAllSteps();
    order({6, 1, 6}, {true, false, true});
    GOOLABTiaoSeView* s = started(5);
    pourAllBases(3);
    pourColour(6, 3);
    pourColour(1, 2);
    stepSeconds(2.2);
    pourColour(6, 1);
    stepSeconds(3.5);
    pourGlitter(3);
    stepSeconds(2.6);
    pourGlitter(1);
    stepSeconds(2.6);
    tap(centre(at("hunhe_btn")));
    for (int k = 0; k < 9; ++k) ASSERT_TRUE(stirOnce()) << "gesture " << k + 1;
    stepSeconds(3.1);
    EXPECT_EQ(percent(), 100);
    EXPECT_EQ(dm()->getCurrentYanSeGOOLAB(), (std::vector<int>{6, 1, 6, 0, 0, 0, 0}));
    EXPECT_EQ(dm()->getCurrentShanGOOLAB(), (std::vector<bool>{true, false, true, false, false, false, false}));
    for (int t = 1; t <= 3; ++t) {
        EXPECT_EQ(layer(t, "wan/shangse")->getOpacity(), 255);
        EXPECT_EQ(layer(t, "wan/sesu")->getOpacity(), 0);
        EXPECT_EQ(layer(t, "wan/liangfen2")->isVisible(), t != 2);
    }
    tap(centre(at("pause")));
    EXPECT_FALSE(s->canTouch);
    stepSeconds(2.6);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneHunHe);
}
