/*
 * Checks how DragonBonesManager builds animation views: the files it loads, the names and play
 * times it passes on, and the scale and position it picks for a window. build() asks for a view
 * with the given align and scale types, and display() reaches the armature inside it. Window sizes
 * are set before building, because the finished view is checked without any later update.
 */
#include <gtest/gtest.h>

#include "engine/SkeletalAnimation.h"
#include "spare/DragonBonesManager.h"
#include "tests/spare/SpareTest.h"

using namespace engine;

namespace {

class DragonBonesTest : public testsupport::GameTest {
protected:
    static ArmatureDisplay* display(DragonBonesView* v) {
        // A view without children gives null, so callers assert on the result before they use it.
        return v->getChildrenCount() ? dynamic_cast<ArmatureDisplay*>(v->getChildren()[0]) : nullptr;
    }
    static DragonBonesView* build(ALIGNTYPE align, SCALETYPE scale, int times = 1, const char* name = "shui_anim") {
        return DragonBonesManager::getInstance()->getActionNodeFromDragonBones(name, align, scale, times);
    }
};

TEST_F(DragonBonesTest, TheManagerPreloadsOnceAndBuildsAPlayingArmature) {
    auto* m = DragonBonesManager::getInstance();
    EXPECT_EQ(SkeletonFactory::getInstance()->getLoadedFiles(),
              (std::vector<std::string>{"ijuh_4/shui/shui_anim_ske.json", "ijuh_4/shui/shui_anim_tex.json"}));
    // Asking for the manager again must give the same object and leave the list at two files; a
    // second load would lengthen it.
    EXPECT_EQ(DragonBonesManager::getInstance(), m);
    EXPECT_EQ(SkeletonFactory::getInstance()->getLoadedFiles().size(), 2u);

    for (int times : {0, -1, 5}) {
        DragonBonesView* v = build(1, 1, times);
        ArmatureDisplay* d = display(v);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getArmatureName(), "shui_anim_armature");
        EXPECT_EQ(d->getAnimationName(), "shui_anim_animation");
        // The play count arrives unchanged, with 0 and -1 passed on like 5.
        EXPECT_EQ(d->getPlayTimes(), times);
        EXPECT_EQ(d->getPosition(), Vec2(0, 0));
    }
    EXPECT_EQ(display(build(1, 1, 1, "shui_drop"))->getAnimationName(), "shui_drop_animation");
}

TEST_F(DragonBonesTest, AnUnknownAnimationGivesAnEmptyView) {
    DragonBonesView* v = build(2, 3, 1, "fire");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->getChildrenCount(), 0u);
    // The empty view is still placed: align 2 puts it at the middle of the 1210 x 680 window.
    EXPECT_EQ(v->getPosition(), Vec2(605, 340));
}

TEST_F(DragonBonesTest, ScaleAndPlaceFollowTheWindow) {
    struct Case {
        Size window;
        ALIGNTYPE align;
        SCALETYPE scale;
        Vec2 expectScale, expectPosition;
    };
    // Against 1210 x 680, a 2420 x 680 window has the factors 2 across and 1 up. Scale type 4 uses
    // each on its own axis, giving {2, 1}, while type 3 takes 1 for both and type 2 takes 2. Type
    // 6 follows the height: 1 here, but 1360 / 680 = 2 in the tall window.
    const Case cases[] = {
        {{2420, 680}, 1, 4, {2, 1}, {0, 0}},
        {{2420, 680}, 1, 6, {1, 1}, {0, 0}},
        {{2420, 680}, 2, 2, {2, 2}, {1210, 340}},
        {{2420, 680}, 2, 3, {1, 1}, {1210, 340}},
        {{2420, 680}, 7, 5, {2, 2}, {0, 0}},
        {{1210, 1360}, 10, 6, {2, 2}, {605, 680}},
        {{1210, 1360}, 6, 6, {2, 2}, {605, 1360 - 680}},
        {{1210, 680}, 6, 9, {1, 1}, {605, 340}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width << "x" << c.window.height << " align " << c.align << " scale "
                                        << c.scale);
        Director::getInstance()->setWinSize(c.window);
        DragonBonesView* v = build(c.align, c.scale);
        EXPECT_EQ(Vec2(v->getScaleX(), v->getScaleY()), c.expectScale);
        EXPECT_EQ(v->getPosition(), c.expectPosition);
    }
}

}  // namespace
