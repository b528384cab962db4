// The play stage's slime display: the segment colours of a made slime and the pictures of every
// pose, in the ordered box's art.
#include <gtest/gtest.h>

#include "engine/Sprite.h"
#include "tests/stages/test_play.h"

using namespace engine;
using stagetest::PlayTest;

namespace {

using Segments = std::array<int, GOOLABYouWanView::kSegments>;

// Holds the two sides of a pose comparison: pictures() reads what the built stage shows, family()
// spells out the names it should show.
class PlaySlimeTest : public PlayTest {
protected:
    // The pictures of a pose's segments 1 to 7 (by tag).
    std::vector<std::string> pictures(const std::string& pose) const {
        std::vector<std::string> out;
        // Looked up by tag, not by child position, so entry 0 is segment 1 however the layout
        // orders its children.
        for (int t = 1; t <= 7; ++t) out.push_back(picture(root(pose)->getChildByTag(t)));
        return out;
    }
    static std::vector<std::string> family(const std::string& prefix, std::initializer_list<int> numbers,
                                           const std::string& suffix = ".png") {
        std::vector<std::string> out;
        for (int n : numbers) out.push_back(prefix + std::to_string(n) + suffix);
        return out;
    }
};

}  // namespace

TEST_F(PlaySlimeTest, SegmentColoursFollowTheSegmentTable) {
    // Row n - 1 gives, for n colours, the position in the colour list that each segment takes.
    // With four colours the row {1, 2, 2, 3, 4, 4, 4} paints segments 2 and 3 in the second colour
    // and segments 5 to 7 in the fourth.
    const Segments rows[] = {
        {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 3}, {1, 2, 2, 3, 4, 4, 4},
        {1, 2, 2, 3, 4, 5, 5}, {1, 2, 3, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7},
    };
    for (int n = 1; n <= 7; ++n) {
        // Colour ids equal to their position, so the segments show the table's entries.
        std::vector<int> colours(7, 0);
        for (int k = 0; k < n; ++k) colours[static_cast<std::size_t>(k)] = k + 1;
        EXPECT_EQ(GOOLABYouWanView::segmentColours(colours), rows[n - 1]) << n;
    }
    EXPECT_EQ(GOOLABYouWanView::segmentColours({3, 5, 1, 6, 0, 0, 0}), (Segments{3, 5, 5, 1, 6, 6, 6}));
    EXPECT_EQ(GOOLABYouWanView::segmentColours({0, 0, 0, 0, 0, 0, 0}), Segments{});
    EXPECT_EQ(GOOLABYouWanView::segmentColours({}), Segments{});
    // Entries are taken by position: one colour in slot 2 gives slot 1's empty colour.
    EXPECT_EQ(GOOLABYouWanView::segmentColours({0, 4, 0, 0, 0, 0, 0}), Segments{});
}

TEST_F(PlaySlimeTest, SegmentPictureFamilies) {
    struct Case {
        const char* pose;
        int segment, colour;
        const char* picture;
    };
    // Most names end in colour + 7 * (segment - 1): segment 3 in colour 1 is 15. The niu pose runs
    // the other way, with 14 added for segment 1, 7 for segment 2 and nothing from segment 3 on,
    // so segment 1 in colour 7 is 21. The shu/shou poses write segment and colour apart, and a
    // pose without segment art gives an empty name.
    const Case cases[] = {
        {"start_icon", 3, 1, "y_zhuangshi/zhuangshi/y_fang2_15.png"},
        {"heng", 7, 7, "y_zhuangshi/zhuangshi/y_fang2_49.png"},
        {"qi_icon", 1, 4, "y_zhuangshi/zhuangshi/y_fang2_4.png"},
        {"qi", 2, 3, "y_youxi/y_chongqi/y_qi_10.png"},
        {"niu", 1, 7, "y_youxi/y_niu/y_ning_21.png"},
        {"niu", 2, 1, "y_youxi/y_niu/y_ning_8.png"},
        {"niu", 3, 1, "y_youxi/y_niu/y_ning_1.png"},
        {"niu", 7, 7, "y_youxi/y_niu/y_ning_7.png"},
        {"shu/shou/xia", 4, 6, "y_hunhe/shou/y_4_6.png"},
        {"shu/shou/duan", 7, 2, "y_hunhe/shou/y_7_2.png"},
        {"shou_diceng", 1, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GOOLABYouWanView::segmentPicture(c.pose, "fang", c.segment, c.colour), c.picture) << c.pose;
}

TEST_F(PlaySlimeTest, EveryPoseIsPaintedInTheOrderedBoxsArt) {
    // Colours 2 and 5 ordered in a heart box, packed in a square one.
    dm()->setCurrentYanSeGOOLAB({2, 5, 0, 0, 0, 0, 0});
    // The two shapes differ on purpose: the xin2 names expected below can come from the ordered
    // type 6 but not from the packed type 1.
    dm()->setHeziTypeGOOLAB(6);
    dm()->setHeziCurrentTypeGOOLAB(1);
    showAllSteps();
    build();
    // Two colours spread as 2, 2, 2, 5, 5, 5, 5, so segment 3 is 2 + 14 = 16 and segment 4 is 5 +
    // 21 = 26.
    const auto box = family("y_zhuangshi/zhuangshi/y_xin2_", {2, 9, 16, 26, 33, 40, 47});
    EXPECT_EQ(pictures("start_icon"), box);
    EXPECT_EQ(pictures("heng"), box);
    EXPECT_EQ(pictures("qi_icon"), box);
    EXPECT_EQ(pictures("qi"), family("y_youxi/y_chongqi/y_qi_", {2, 9, 16, 26, 33, 40, 47}));
    EXPECT_EQ(pictures("niu"), family("y_youxi/y_niu/y_ning_", {16, 9, 2, 5, 5, 5, 5}));
    EXPECT_EQ(pictures("shu/shou/xia"),
              (std::vector<std::string>{"y_hunhe/shou/y_1_2.png", "y_hunhe/shou/y_2_2.png", "y_hunhe/shou/y_3_2.png",
                                        "y_hunhe/shou/y_4_5.png", "y_hunhe/shou/y_5_5.png", "y_hunhe/shou/y_6_5.png",
                                        "y_hunhe/shou/y_7_5.png"}));
    // The strand's end piece is painted by its own tag (7 in the layout).
    EXPECT_EQ(picture(root("shu/shou/duan")), "y_hunhe/shou/y_7_5.png");
    // The shadow keeps its picture.
    EXPECT_EQ(picture(root("start_icon/yingzi")), "y_youxi/y_yingzi.png");
}

TEST_F(PlaySlimeTest, OnlySegmentTagsOneToSevenArePainted) {
    showAllSteps();
    build();
    // Tags 0 and 8 sit just outside both ends of the painted range. The extras must be added
    // before init_slime() runs again, or it would have no chance to paint them by mistake.
    for (int tag : {0, 8, 12}) {
        Sprite* extra = Sprite::create("y_youxi/y_yingzi.png");
        extra->setTag(tag);
        root("heng")->addChild(extra);
    }
    Sprite* shadow = Sprite::create("y_youxi/y_duigou.png");
    shadow->setName("yingzi");
    // Tag 3 is inside the painted range, so here it is the name alone that must keep the picture
    // from changing.
    shadow->setTag(3);
    root("heng")->addChild(shadow);
    dm()->setCurrentYanSeGOOLAB({6, 0, 0, 0, 0, 0, 0});
    stage_->init_slime();
    for (Node* c : root("heng")->getChildren()) {
        const bool segment = c->getTag() >= 1 && c->getTag() <= 7 && c->getName() != "yingzi";
        if (segment)
            EXPECT_EQ(picture(c), "y_zhuangshi/zhuangshi/y_fang2_" + std::to_string(6 + 7 * (c->getTag() - 1)) + ".png");
        else
            EXPECT_NE(picture(c).find("y_youxi/"), std::string::npos) << c->getTag();
    }
}

TEST_F(PlaySlimeTest, AShapeOutsideTheSixGivesAnEmptyWordAndNoColourKeepsTheLayoutsArt) {
    dm()->setHeziTypeGOOLAB(0);
    showAllSteps();
    build();
    // With an empty shape word, "y_" and "2_" meet and colour 2 gives y_2_2.png. The niu names
    // carry no shape, so that pose still gets its usual 2 + 14 = 16.
    EXPECT_EQ(picture(root("start_icon")->getChildByTag(1)), "y_zhuangshi/zhuangshi/y_2_2.png");
    EXPECT_EQ(picture(root("niu")->getChildByTag(1)), "y_youxi/y_niu/y_ning_16.png");

    dm()->setHeziTypeGOOLAB(3);
    // Seven empty colours give seven empty segment colours, so nothing is repainted and shape 3
    // does not show either.
    dm()->setCurrentYanSeGOOLAB(std::vector<int>(7, 0));
    build();
    // The layout's own pictures (colour 1 of the square box).
    EXPECT_EQ(pictures("start_icon"), family("y_zhuangshi/zhuangshi/y_fang2_", {1, 8, 15, 22, 29, 36, 43}));
}
