#include <gtest/gtest.h>

#include "shop/ShopTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

TEST_F(ShopTest, BuildsForTheTitleScreenEntry) {
    GOOLABMainView* s = enter(6);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(at("root/dingdan")->isVisible());
    stepSeconds(1.3);
    EXPECT_NE(s->getChildByName("dianzhu_yindao_view"), nullptr);
}
