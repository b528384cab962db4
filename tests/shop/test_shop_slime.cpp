// The made slime dressed in its box: the segment table and the art it asks for.
#include <gtest/gtest.h>

#include "shop/ShopTest.h"

using namespace engine;

// The row is the number of coloured bowls, the column the segment from 1 to 7, and the value the
// bowl that fills it, counted from 1. With three bowls, segments 1-2 take bowl 1, 3-4 bowl 2 and
// 5-7 bowl 3.
TEST(ShopSlime, SegmentTable) {
    const std::array<int, 7> expected[8] = {
        {0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 3},
        {1, 2, 2, 3, 4, 4, 4}, {1, 2, 2, 3, 4, 5, 5}, {1, 2, 3, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6, 7},
    };
    for (int n = 0; n <= 7; ++n) EXPECT_EQ(GOOLABMainView::segmentBowls(n), expected[n]) << n;
    // Counts outside 0 to 7 give the row of zeros, which stands for no bowl, so a caller gets no
    // index beyond the table.
    EXPECT_EQ(GOOLABMainView::segmentBowls(8), expected[0]);
    EXPECT_EQ(GOOLABMainView::segmentBowls(-1), expected[0]);
    const char* words[] = {"fang", "san", "xing", "liu", "yuan", "xin"};
    // Shapes count from 1 and the array from 0, so shape 3 is words[2], "xing", the word that
    // appears in the star box's file names.
    for (int s = 1; s <= 6; ++s) EXPECT_STREQ(GOOLABMainView::heziWord(s), words[s - 1]);
    for (int s : {-1, 0, 7}) EXPECT_STREQ(GOOLABMainView::heziWord(s), "") << s;
}

namespace {

// Adds to the shop fixture a way to dress the box directly, without an entry mode and its timers,
// and short access to the seven segments, whose node names are their numbers.
class SlimeTest : public ShopTest {
protected:
    GOOLABMainView* dress(std::vector<int> colours, std::vector<bool> shan, std::vector<int> decos, bool hun, int box,
                          int piece, int ribbon) {
        // The slime is stored first, because init_slime takes no arguments and dresses the box
        // from the stored state.
        makeSlime(std::move(colours), std::move(shan), std::move(decos), hun, box, piece, ribbon);
        GOOLABMainView* s = bare();
        s->init_slime();
        return s;
    }
    static std::string segment(int t) { return image("hezi/hezi/danse_root/num1/" + std::to_string(t)); }
    static Node* segmentNode(int t) { return at("hezi/hezi/danse_root/num1/" + std::to_string(t)); }
    // The overlays added to segment t: glitter first, then the decoration when there is one.
    static std::vector<Sprite*> overlays(int t) {
        std::vector<Sprite*> out;
        for (Node* c : segmentNode(t)->getChildren()) out.push_back(dynamic_cast<Sprite*>(c));
        return out;
    }
};

}  // namespace

TEST_F(SlimeTest, AnUnmixedStarBoxShowsItsBowlsBySegment) {
    // Four colours: segment 1 bowl 1, 2-3 bowl 2, 4 bowl 3, 5-7 bowl 4.
    dress({2, 5, 1, 7}, {false, true, false, false}, {3, 0, 0, 4}, false, 3, 4, 2);
    // Index 0 is padding so that t can be used directly. Colours {2, 5, 1, 7} through the row for
    // four bowls give 2, 5, 5, 1, 7, 7, 7.
    const int bowlColour[] = {0, 2, 5, 5, 1, 7, 7, 7};
    for (int t = 1; t <= 7; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(segment(t), "y_zhuangshi/add_tu/xing/y_xing" + std::to_string(t) + "_" +
                                  std::to_string(bowlColour[t]) + ".png");
        EXPECT_TRUE(segmentNode(t)->isVisible());
        auto o = overlays(t);
        // Glitter and decoration follow the bowl, not the segment number: bowl 2 glitters and
        // fills segments 2 and 3, while bowl 4 has decoration 4 and fills 5 to 7.
        const bool glitter = t == 2 || t == 3;
        const int deco = t == 1 ? 3 : t >= 5 ? 4 : 0;
        // The glitter overlay exists on each segment and is merely hidden when not wanted, so the
        // count is 1 even for a plain segment. A decoration overlay is added only when there is
        // one.
        ASSERT_EQ(o.size(), deco ? 2u : 1u);
        EXPECT_EQ(o[0]->getFileName(), "y_zhuangshi/hezi/y_xing_liang.png");
        EXPECT_EQ(o[0]->isVisible(), glitter);
        const Size& cs = segmentNode(t)->getContentSize();
        EXPECT_EQ(o[0]->getPosition(), Vec2(cs.width / 2, cs.height / 2));
        if (deco) {
            EXPECT_EQ(o[1]->getFileName(), "y_zhuangshi/hezi/y_xing_zhuang_" + std::to_string(deco) + ".png");
            EXPECT_EQ(o[1]->getOpacity(), 130);
        }
    }
    EXPECT_EQ(segment(3), "y_zhuangshi/add_tu/xing/y_xing3_5.png");
    EXPECT_EQ(image("hezi/hezi"), "y_zhuangshi/hezi/y_xing_xia.png");
    EXPECT_EQ(image("hezi/hezi/hezi_xia"), "y_zhuangshi/hezi/y_xingxia.png");
    EXPECT_EQ(image("hezi/hezi/hezi_shang"), "y_zhuangshi/hezi/y_xingshang.png");
    EXPECT_EQ(image("hezi/hezi/zhuangshiwu"), "y_zhuangshi/hezi/y_xing_shi_4.png");
    EXPECT_EQ(image("hezi/hudiejie/hudiejie"), "y_zhuangshi/zhuangshi/y_hudie_3.png");
    // Bowl 1's decoration on the whole slime; glitter shows when any bowl has it.
    EXPECT_EQ(image("hezi/hezi/danse_root/zhuangshi"), "y_zhuangshi/hezi/y_xing_zhuang_3.png");
    EXPECT_TRUE(at("hezi/hezi/danse_root/liangfen")->isVisible());
    EXPECT_FALSE(at("hezi/hezi/danse_root/shangse")->isVisible());
    EXPECT_FALSE(at("hezi/hezi/zhuangtai4")->isVisible());
    for (const char* n : {"zhuangtai1", "zhuangtai2", "zhuangtai3"}) EXPECT_FALSE(at(std::string("hezi/hezi/") + n)->isVisible());
    // Exactly one ribbon: shape 3's ribbon 2.
    int shown = 0;
    // The ribbons are grouped by box shape, so the loops go through all groups to show that no
    // ribbon of another shape stays visible.
    for (Node* shape : at("hezi/hudiejie/caidai")->getChildren())
        for (Node* r : shape->getChildren())
            if (r->isVisible()) {
                ++shown;
                EXPECT_EQ(shape->getTag(), 3);
                EXPECT_EQ(r->getTag(), 2);
            }
    EXPECT_EQ(shown, 1);
}

TEST_F(SlimeTest, OneAndThreeColours) {
    dress({6}, {true}, {0}, false, 1, 1, 1);
    for (int t = 1; t <= 7; ++t) {
        EXPECT_EQ(segment(t), "y_zhuangshi/add_tu/fang/y_fang" + std::to_string(t) + "_6.png");
        EXPECT_TRUE(overlays(t)[0]->isVisible());
        EXPECT_EQ(overlays(t).size(), 1u);  // decoration 0: no overlay
    }
    // Decoration 0 on bowl 1: no decoration art is asked for.
    EXPECT_FALSE(at("hezi/hezi/danse_root/zhuangshi")->isVisible());
    // The name ends in 1 although the decoration is 0: the hidden node keeps the picture it had,
    // since no file is requested for number 0.
    EXPECT_EQ(image("hezi/hezi/danse_root/zhuangshi"), "y_zhuangshi/hezi/y_fang_zhuang_1.png");

    dress({1, 2, 3}, {}, {}, false, 2, 1, 1);
    // Three bowls follow the row 1, 1, 2, 2, 3, 3, 3, and here each colour equals its bowl number.
    const int colour[] = {0, 1, 1, 2, 2, 3, 3, 3};
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(segment(t), "y_zhuangshi/add_tu/san/y_san" + std::to_string(t) + "_" + std::to_string(colour[t]) + ".png");
    EXPECT_FALSE(at("hezi/hezi/danse_root/liangfen")->isVisible());
}

TEST_F(SlimeTest, NoColourOrGapsNeverShowAnEmptyBowl) {
    // No coloured bowl: the segments hide instead of indexing a missing table.
    dress({}, {}, {}, false, 5, 0, 0);
    for (int t = 1; t <= 7; ++t) EXPECT_FALSE(segmentNode(t)->isVisible()) << t;
    EXPECT_FALSE(at("hezi/hezi/zhuangshiwu")->isVisible());  // piece 0: none
    int shown = 0;
    for (Node* shape : at("hezi/hudiejie/caidai")->getChildren())
        for (Node* r : shape->getChildren()) shown += r->isVisible();
    EXPECT_EQ(shown, 0);

    // Bowls 1 and 3 coloured, 2 empty: the table runs over the coloured bowls.
    dress({4, 0, 6}, {false, true, true}, {}, false, 6, 2, 3);
    // Two coloured bowls use the row 1, 1, 1, 2, 2, 2, 2, where 2 means the second coloured bowl,
    // which is bowl 3 with colour 6. Bowl 2 has a glitter flag but no colour, so the flag has no
    // segment to show on.
    const int colour[] = {0, 4, 4, 4, 6, 6, 6, 6};
    for (int t = 1; t <= 7; ++t) {
        EXPECT_EQ(segment(t), "y_zhuangshi/add_tu/xin/y_xin" + std::to_string(t) + "_" + std::to_string(colour[t]) + ".png");
        EXPECT_EQ(overlays(t)[0]->isVisible(), t >= 4);
    }
}

// A mixed slime hides the segment view and shows zhuangtai4 with its two lists of pieces. A
// piece's colour follows from its place in the list, while its tag selects the shape of the
// picture.
TEST_F(SlimeTest, AMixedSlimeColoursItsPiecesByPosition) {
    dress({3, 5}, {false, true}, {2, 0}, true, 3, 1, 1);
    EXPECT_FALSE(at("hezi/hezi/danse_root")->isVisible());
    EXPECT_TRUE(at("hezi/hezi/zhuangtai4")->isVisible());
    // Two colours: segments 1-3 colour 3, 4-7 colour 5; piece tag t takes 7 (t - 1) + colour.
    Node* first = at("hezi/hezi/zhuangtai4/hunhe1/hunhe");
    int i = 0;
    for (Node* c : first->getChildren()) {
        if (c->getName() == "hunhe") {
            // i counts children of whatever name, so decoration and glitter nodes also take up
            // places in the colour sequence.
            const int colour = i < 3 ? 3 : 5;
            EXPECT_EQ(dynamic_cast<Sprite*>(c)->getFileName(),
                      "y_zhuangshi/hezi/y_xing_" + std::to_string(7 * (c->getTag() - 1) + colour) + ".png");
        } else if (c->getName() == "zhuangshi") {
            // Bowl 1's decoration 2 is used on all pieces, although bowl 2 has none. Likewise the
            // glitter shows because one bowl has it.
            EXPECT_EQ(dynamic_cast<Sprite*>(c)->getFileName(), "y_zhuangshi/hezi/y_xing_zhuang_2.png");
        } else if (c->getName() == "liangfen") {
            EXPECT_TRUE(c->isVisible());
        }
        ++i;
    }
    // The second list counts from 0 again.
    Node* second = at("hezi/hezi/zhuangtai4/hunhe2/hunhe");
    EXPECT_EQ(dynamic_cast<Sprite*>(second->getChildren()[0])->getFileName(), "y_zhuangshi/hezi/y_xing_3.png");
    // Child 2 shows picture 17 = 7 * (3 - 1) + 3, which is tag 3 in colour 3. The first child
    // gives 7 * 0 + 3 = 3.
    EXPECT_EQ(dynamic_cast<Sprite*>(second->getChildren()[2])->getFileName(), "y_zhuangshi/hezi/y_xing_17.png");
}
