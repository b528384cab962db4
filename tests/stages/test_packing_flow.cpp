// A free packing (past the guided orders) from the box catalogue to the shop, through the
// progress bar's three steps.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "tests/stages/test_packing.h"

using namespace engine;
using packtest::PackingTest;
using testsupport::stepFrames;
using testsupport::stepSeconds;

// Pour and decoration are checked alike: act, wait until the bar has moved and the stage is back
// at kStepChoose, then pick from the next catalogue. The 1.5 + 0.65 s waits must come before the
// next tap, because the catalogue needs that time to set off and arrive.
TEST_F(PackingTest, OneBowlFromTheBoxToNext) {
    slime({2}, {1}, {false}, false, 1);
    GOOLABZhuangShiView* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->phase, GOOLABZhuangShiView::kStepChoose);
    EXPECT_TRUE(s->canTouch);
    pickBox(1);
    EXPECT_EQ(s->phase, GOOLABZhuangShiView::kStepPour);
    EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), 1);
    pourAndPress(1);
    EXPECT_EQ(s->pourCount, 1);
    stepSeconds(1.5 + 0.65);
    EXPECT_EQ(percent(), 33);
    EXPECT_EQ(s->phase, GOOLABZhuangShiView::kStepChoose);
    tapItem(GOOLABZhuangShiView::kGroupPiece, 2);
    EXPECT_EQ(dm()->getZhuangshiXiaoJianGOOLAB(), 2);
    // Decoration 2 costs 15 here, so a purse of 5000 must read 4985 straight after the tap.
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 5000 - 15);
    stepSeconds(1.5 + 0.65);
    EXPECT_EQ(percent(), 66);
    EXPECT_EQ(s->phase, GOOLABZhuangShiView::kStepChoose);
    tapItem(GOOLABZhuangShiView::kGroupRibbon, 3);
    EXPECT_EQ(dm()->getCaiDaiGOOLAB(), 3);
    stepFrames(1);
    EXPECT_EQ(s->phase, GOOLABZhuangShiView::kStepBow);
    trace();
    stepSeconds(0.6);
    trace();
    stepSeconds(1.5);
    EXPECT_EQ(percent(), 100);
    EXPECT_TRUE(at("pause")->isVisible());
    testsupport::tapNode(at("pause"));
    stepSeconds(3);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneShopZhuangShi);
    // A failed child lookup anywhere in the run would show up in the log even if the checks above
    // still passed.
    EXPECT_FALSE(engine::logContains("has no child"));
}
