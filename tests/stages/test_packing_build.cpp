// The packing stage as built: the bowls laid out by their count and dressed from the made slime,
// the mixed bowl, the price tags, the catalogue's scroll view, and the box states painted from
// the segment table when a box shape is picked.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "engine/Log.h"
#include "shop/GOOLABMainView.h"
#include "shop/ShopViewCommon.h"
#include "tests/stages/test_packing.h"

using namespace engine;
using namespace packtest;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using Z = GOOLABZhuangShiView;
using Row = std::array<int, 7>;

// build() steps a single frame, so the fields are read in their starting state: nothing poured, no
// touch accepted yet, and the box, catalogue panel, bow and pause node hidden. The slime has three
// bowls, which is where bowlCount 3 and the three visible bowls come from.
TEST_F(PackingTest, BuiltWithTheBowlsOutAndEverythingElsePutAway) {
    engine::clearLogLines();
    slime({3, 5, 2}, {4, 0, 6}, {false, true, false}, false, 3);
    GOOLABZhuangShiView* s = build();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(std::string(s->kindName()), "GOOLABZhuangShiView");
    EXPECT_FALSE(s->hasPoured);
    EXPECT_FALSE(s->pouredThisDrag);
    EXPECT_EQ(s->bowCount, 0);
    EXPECT_FLOAT_EQ(s->touchStartX, 0);
    EXPECT_TRUE(s->tapValid);
    EXPECT_FALSE(s->isMixed);
    EXPECT_FALSE(s->hasGlitter);
    EXPECT_EQ(s->chosenTag, 0);
    EXPECT_EQ(s->phase, Z::kStepCreated);
    EXPECT_TRUE(s->pouredBowls.empty());
    EXPECT_EQ(s->bowlCount, 3);
    EXPECT_EQ(s->pourCount, 0);
    EXPECT_EQ(s->showHandCount, 0);
    EXPECT_EQ(s->gestureCount, 0);
    EXPECT_EQ(s->dragBowlTag, 0);
    EXPECT_FALSE(s->canTouch);
    EXPECT_EQ(s->guideStep, 0);

    for (const char* hidden : {"kuang", "hezi", "hezi/hudiejie/hudiejie", "pause", "hunhe_wan"})
        EXPECT_FALSE(at(hidden)->isVisible()) << hidden;
    for (Node* seg : at("hezi/hezi/danse_root/num1")->getChildren()) EXPECT_FALSE(seg->isVisible());
    auto* scroll = dynamic_cast<UIScrollView*>(s->catalogue());
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    EXPECT_FALSE(scroll->isSwallowTouches());
    EXPECT_TRUE(scroll->isEnabled());  // slimes were made before

    for (int t = 1; t <= 7; ++t) EXPECT_EQ(s->bowl(t)->isVisible(), t <= 3) << t;
    const struct {
        int tag;
        const char* colour;
        const char* deco;  // "" hidden
        bool glitter;
    } bowls[] = {{1, "y_tiaose/y_shangse_3.png", "y_hunhe/y_zhuang_4.png", false},
                 {2, "y_tiaose/y_shangse_5.png", "", true},
                 {3, "y_tiaose/y_shangse_2.png", "y_hunhe/y_zhuang_6.png", false}};
    for (const auto& b : bowls) {
        Node* wan = bowlWan(b.tag);
        EXPECT_EQ(picture(wan->getChildByName("shangse")), b.colour) << b.tag;
        EXPECT_EQ(wan->getChildByName("zhuangshi")->isVisible(), *b.deco != 0) << b.tag;
        if (*b.deco) {
            EXPECT_EQ(picture(wan->getChildByName("zhuangshi")), b.deco);
        }
        EXPECT_EQ(wan->getChildByName("liangfen")->isVisible(), b.glitter) << b.tag;
    }
    // No decoration art for id 0 is asked for.
    EXPECT_FALSE(engine::logContains("y_zhuang_0"));
    // The order card, 140 right of the safe area's edge.
    EXPECT_EQ(picture(at("dingdan/dingdan/hezi_yangshi")), "y_dianmian/y_yangshi_3.png");
    EXPECT_FALSE(engine::logContains("has no child"));
}

TEST_F(PackingTest, TheBowlsStandByTheirCount) {
    struct Spot {
        int tag;
        float x, y, scale;
    };
    // Row n - 1 is for a slime of n bowls; the rows for five and six name two bowls each. A lone
    // bowl is enlarged to 1.2 and a column of three is shrunk to 0.8, while the other rows use
    // scale 1.
    const std::vector<std::vector<Spot>> rows = {
        {{1, 990, 286.42f, 1.2f}},
        {{1, 1132.8f, 286.42f, 1}, {2, 960, 286.42f, 1}},
        {{1, 990, 286.42f, 0.8f}, {2, 990, 172.42f, 0.8f}, {3, 990, 402.41f, 0.8f}},
        {{1, 1132.8f, 286.42f, 1}, {2, 990, 402.41f, 1}, {3, 990, 286.42f, 1}, {4, 990, 172.42f, 1}},
        {{1, 1132.8f, 286.42f, 1}, {5, 990, 64.42f, 1}},
        {{3, 1132.8f, 402.41f, 1}, {6, 990, 172.42f, 1}},
        {{1, 1132.8f, 286.42f, 1}, {2, 1132.8f, 172.42f, 1}, {3, 1132.8f, 402.41f, 1}, {4, 990, 402.41f, 1},
         {5, 990, 286.42f, 1}, {6, 990, 172.42f, 1}, {7, 990, 64.42f, 1}},
    };
    for (std::size_t n = 1; n <= rows.size(); ++n) {
        SCOPED_TRACE(n);
        slime(std::vector<int>(n, 4), {}, {}, false);
        GOOLABZhuangShiView* s = build();
        for (const Spot& spot : rows[n - 1]) {
            Node* b = s->bowl(spot.tag);
            EXPECT_FLOAT_EQ(b->getPositionX(), spot.x) << spot.tag;
            EXPECT_FLOAT_EQ(b->getPositionY(), spot.y) << spot.tag;
            EXPECT_FLOAT_EQ(b->getScaleX(), spot.scale) << spot.tag;
        }
    }
}

TEST_F(PackingTest, AMixedSlimeShowsItsOneFinishedBowl) {
    struct Case {
        std::vector<bool> shan;
        int deco;
    };
    // The first slime has glitter in its third bowl alone, which is enough for the whole mixed
    // bowl to glitter; the second has neither glitter nor decoration. The decoration number also
    // tells the cases apart below, so deco == 3 stands for the glittering one.
    for (const Case& c : {Case{{false, false, true}, 3}, Case{{}, 0}}) {
        SCOPED_TRACE(c.deco);
        engine::clearLogLines();
        // All seven slots get the same decoration, so the expected picture does not depend on
        // which slot the stage takes it from.
        slime({2, 5, 7}, std::vector<int>(7, c.deco), c.shan, true);
        GOOLABZhuangShiView* s = build();
        EXPECT_TRUE(s->isMixed);
        EXPECT_EQ(s->hasGlitter, c.deco == 3);
        EXPECT_FALSE(at("wan_root")->isVisible());
        EXPECT_TRUE(at("hunhe_wan")->isVisible());
        EXPECT_FALSE(at("hunhe_wan/wan/ceng")->isVisible());
        EXPECT_TRUE(at("hunhe_wan/wan/wancheng")->isVisible());
        EXPECT_FALSE(at("hunhe_wan/wan/zhuangshi")->isVisible());
        // The finished slime: stripes of the spread of three, base and top in colour 7.
        Node* ceng = at("hunhe_wan/wan/wancheng/ceng");
        EXPECT_EQ(picture(ceng->getChildByTag(7)), "y_hunhe/y_shang_7.png");
        EXPECT_EQ(picture(shopview::childByTag(ceng->getChildByTag(1)->getChildByName("xuanzuan_node"), 3)),
                  "y_hunhe/y_3_5.png");
        // The finished slime has two glitter nodes, one directly under "ceng" and one under
        // "shangcheng"; both have to follow the flag, and the same goes for the two decorations
        // below.
        for (const char* path : {"liangfen", "shangcheng/liangfen"})
            EXPECT_EQ(GOOLABStageView::child(ceng, path)->isVisible(), c.deco == 3) << path;
        for (const char* path : {"zhuangshi", "shangcheng/zhuangshi"}) {
            Node* d = GOOLABStageView::child(ceng, path);
            EXPECT_EQ(d->isVisible(), c.deco != 0) << path;
            if (c.deco) {
                EXPECT_EQ(picture(d), "y_hunhe/y_zhuang_3.png");
            }
        }
        EXPECT_FALSE(engine::logContains("y_zhuang_0"));
    }
}

TEST_F(PackingTest, PaidItemsCarryTheirPrice) {
    build();
    // The index is the tag less one: tag 1 is free, tag 4 costs 200 and tag 6 costs 1800. Pieces
    // and ribbons share this list, and boxes are free under each of the six tags.
    const std::vector<std::string> prices = {"", "15", "50", "200", "1000", "1800"};
    for (int group : {Z::kGroupBox, Z::kGroupPiece, Z::kGroupRibbon})
        for (int t = 1; t <= 6; ++t) {
            SCOPED_TRACE(group * 10 + t);
            Node* slot = item(group, t);
            Node* tag = slot->getChildByName("price_node");
            const std::string expected = group == Z::kGroupBox ? "" : prices[static_cast<std::size_t>(t - 1)];
            // A price node has to exist for a paid item and be absent for a free one; a tag
            // reading 0 would fail here.
            ASSERT_EQ(tag != nullptr, !expected.empty());
            EXPECT_EQ(Z::price(group, t), expected.empty() ? 0 : std::stoi(expected));
            if (!tag) continue;
            auto* label = dynamic_cast<Label*>(GOOLABStageView::child(tag, "icon/jiage"));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), expected);
            const Size& size = slot->getContentSize();
            EXPECT_EQ(tag->getPosition(), Vec2(0.5f * size.width, 0.25f * size.height));
        }
    // Tags below 1 and above 6 have to give 0 instead of reading outside the price list.
    EXPECT_EQ(Z::price(Z::kGroupPiece, 0), 0);
    EXPECT_EQ(Z::price(Z::kGroupRibbon, 7), 0);
}

TEST_F(PackingTest, TheCatalogueScrollsFromTheSecondSlimeOn) {
    for (int made : {0, 1, 2, 5}) {
        dm()->setHasZhiZuoGOOLAB(made);
        GOOLABZhuangShiView* s = build();
        EXPECT_EQ(dynamic_cast<UIScrollView*>(s->catalogue())->isEnabled(), made > 0) << made;
    }
}

// Each row is for one bowl count and has an entry for each of the seven box segments. In the rows
// for 1 to 7 bowls the entries start at 1, never fall and end at the count, so no bowl is left
// without a segment. The two tables are not interchangeable: they differ for four, five and six
// bowls, for instance 1, 1, 2, 3, 3, 4, 4 against 1, 2, 2, 3, 4, 4, 4 for four.
TEST_F(PackingTest, ThePourTableAndTheSegmentTableAreWhole) {
    const std::array<Row, 9> pours = {{
        {},
        {1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 2, 2, 2, 2},
        {1, 1, 2, 2, 3, 3, 3},
        {1, 1, 2, 3, 3, 4, 4},
        {1, 2, 3, 3, 4, 4, 5},
        {1, 2, 2, 3, 4, 5, 6},
        {1, 2, 3, 4, 5, 6, 7},
        {},
    }};
    const std::array<Row, 9> segments = {{
        {},
        {1, 1, 1, 1, 1, 1, 1},
        {1, 1, 1, 2, 2, 2, 2},
        {1, 1, 2, 2, 3, 3, 3},
        {1, 2, 2, 3, 4, 4, 4},
        {1, 2, 2, 3, 4, 5, 5},
        {1, 2, 3, 3, 4, 5, 6},
        {1, 2, 3, 4, 5, 6, 7},
        {},
    }};
    // The counts 0 and 8 lie just outside the real range and have to give rows of zeros, as -1
    // does below. A negative count used as an unsigned index would be huge, so the range has to be
    // tested before the lookup.
    for (int n = 0; n <= 8; ++n) {
        EXPECT_EQ(Z::pourSegments(n), pours[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(GOOLABMainView::segmentBowls(n), segments[static_cast<std::size_t>(n)]) << n;
    }
    EXPECT_EQ(Z::pourSegments(-1), Row{});
}

// The box states after a box shape is picked, for the colours at the front of the list.
TEST_F(PackingTest, TheBoxStatesArePaintedFromTheSegmentTable) {
    struct Case {
        std::vector<int> colours;
        int shape;
        Row numbers;  // the image number of segments 1 to 7: colour + 7 (k - 1)
    };
    // Second row: three bowls use the segment row 1, 1, 2, 2, 3, 3, 3. Segment 3 takes bowl 2 with
    // colour 6, giving 6 + 7 * 2 = 20, and segment 5 takes bowl 3 with colour 3, giving 3 + 7 * 4
    // = 31.
    const Case cases[] = {
        {{4}, 2, {4, 11, 18, 25, 32, 39, 46}},
        {{2, 6, 3}, 3, {2, 9, 20, 27, 31, 38, 45}},
        {{3, 5, 1, 6}, 1, {3, 12, 19, 22, 34, 41, 48}},
        {{1, 2, 3, 4, 5, 6, 7}, 6, {1, 9, 17, 25, 33, 41, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colours.size());
        // Bowl 2 alone glitters, and only in the slimes of three or more colours; that one bowl
        // has to light the glitter layer of the states below. Bowl 1 carries decoration 5, the one
        // expected on the box, and the 2 of bowl 3 must not appear there.
        slime(c.colours, {5, 0, 2}, {false, c.colours.size() > 2}, false, c.shape);
        GOOLABZhuangShiView* s = open();
        if (c.shape > 4) dynamic_cast<UIScrollView*>(s->catalogue())->jumpToRight();
        pickBox(c.shape);
        ASSERT_EQ(dm()->getHeziCurrentTypeGOOLAB(), c.shape);
        const std::string w = GOOLABMainView::heziWord(c.shape);
        const bool glitter = c.colours.size() > 2;
        Node* body = s->box();
        for (const char* hidden : {"zhuangshiwu", "hezi_shang", "zhuangtai1", "zhuangtai2", "zhuangtai3", "zhuangtai4"})
            EXPECT_FALSE(body->getChildByName(hidden)->isVisible()) << hidden;
        struct State {
            const char* path;
            std::string segment;  // art up to the number
            std::string layers;   // glitter and decoration art up to "_liang" / "_zhuang_"
        };
        // State 1 uses the same "y_fang1_" art for every shape. States 1 and 2 share the
        // "y_anya12" glitter and decoration, and from state 3 on these come from the picked shape.
        // The two nodes of state 4 are painted alike.
        const State states[] = {
            {"zhuangtai1", "y_zhuangshi/zhuangshi/y_fang1_", "y_zhuangshi/zhuangshi/y_anya12"},
            {"zhuangtai2", "y_zhuangshi/zhuangshi/y_" + w + "2_", "y_zhuangshi/zhuangshi/y_anya12"},
            {"zhuangtai3", "y_zhuangshi/zhuangshi/y_" + w + "3_", "y_zhuangshi/zhuangshi/y_" + w},
            {"zhuangtai4/hunhe1/hunhe", "y_zhuangshi/hezi/y_" + w + "_", "y_zhuangshi/zhuangshi/y_" + w},
            {"zhuangtai4/hunhe2/hunhe", "y_zhuangshi/hezi/y_" + w + "_", "y_zhuangshi/zhuangshi/y_" + w},
        };
        for (const State& st : states) {
            Node* state = GOOLABStageView::child(body, st.path);
            for (int k = 1; k <= 7; ++k)
                EXPECT_EQ(picture(state->getChildByTag(k)),
                          st.segment + std::to_string(c.numbers[static_cast<std::size_t>(k - 1)]) + ".png")
                    << st.path << " " << k;
            Node* shine = state->getChildByName("liangfen");
            EXPECT_EQ(shine->isVisible(), glitter) << st.path;
            EXPECT_EQ(picture(shine), st.layers + "_liang.png") << st.path;
            Node* deco = state->getChildByName("zhuangshi");
            EXPECT_EQ(picture(deco), st.layers + "_zhuang_5.png") << st.path;  // bowl 1's decoration
            EXPECT_EQ(deco->getOpacity(), 130) << st.path;
        }
        // The fill's glitter layer has its art already, yet it and the decoration are fully
        // transparent, whereas the glitter under "shangse" is switched by visibility.
        Node* fill = body->getChildByName("danse_root");
        EXPECT_EQ(picture(fill->getChildByName("liangfen")), "y_zhuangshi/zhuangshi/y_" + w + "_liang.png");
        EXPECT_EQ(fill->getChildByName("liangfen")->getOpacity(), 0);
        EXPECT_EQ(fill->getChildByName("zhuangshi")->getOpacity(), 0);
        EXPECT_EQ(GOOLABStageView::child(fill, "shangse/liangfen")->isVisible(), glitter);
        // The outer nodes stand for box shapes and the inner ones for the ribbons of a shape; none
        // may show before a ribbon is picked.
        for (Node* shape : at("hezi/hudiejie/caidai")->getChildren())
            for (Node* r : shape->getChildren()) EXPECT_FALSE(r->isVisible());
    }
}

TEST_F(PackingTest, ABoxWithoutDecorationHidesItsDecorationLayers) {
    engine::clearLogLines();
    slime({4, 1}, {0, 0}, {}, false, 4);
    GOOLABZhuangShiView* s = open();
    pickBox(4);
    // Decoration 0 has to hide the layer in each state and in the fill, so that no picture
    // numbered 0 is requested, which the log check below looks for.
    for (const char* path : {"zhuangtai1/zhuangshi", "zhuangtai2/zhuangshi", "zhuangtai3/zhuangshi",
                             "zhuangtai4/hunhe1/hunhe/zhuangshi", "danse_root/zhuangshi"})
        EXPECT_FALSE(GOOLABStageView::child(s->box(), path)->isVisible()) << path;
    EXPECT_FALSE(engine::logContains("_zhuang_0"));
}
