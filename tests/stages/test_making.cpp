#include <gtest/gtest.h>

#include "tests/stages/test_frame.h"

using namespace engine;
using stagetest::MakingTest;
using testsupport::stepFrames;
using testsupport::stepSeconds;

TEST_F(MakingTest, Smoke) {
    started();
    ASSERT_NE(stage_, nullptr);
    EXPECT_TRUE(stage_->canTouch);
    EXPECT_TRUE(at("shui/shuibei")->isVisible());
    pourWell(1);
    EXPECT_EQ(stage_->level, 40);
    stepSeconds(1.1);
    pourWell(2);
    stepSeconds(1.1);
    EXPECT_FLOAT_EQ(percent(), 33);
    stir(127);
    stepSeconds(1.1);
    EXPECT_FLOAT_EQ(percent(), 66);
    pourWell(3);
    stepSeconds(1.1);
    stir(127);
    stepSeconds(1.1);
    EXPECT_FLOAT_EQ(percent(), 100);
    EXPECT_TRUE(at("pause")->isVisible());
}
