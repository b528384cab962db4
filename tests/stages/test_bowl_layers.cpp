/*
 * Builds a small copy of the mixing bowl's node tree by hand, writes an order and its poured
 * result into the shared data behind dm(), runs one of the GOOLABBowlLayers painters and reads the
 * result back as picture names. The painters take only the root node, so colours, glitter and
 * decorations reach them through dm(): made() has to run before a paint call. The table tests need
 * neither the tree nor dm() and compare the spread and pour functions with literal rows.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "stages/GOOLABBowlLayers.h"
#include "tests/stages/test_frame.h"

using namespace engine;
using stagetest::StageTest;
using Row = std::array<int, 7>;

namespace {

// All sprites start on the same placeholder picture, so one that a painter skips still shows
// y_di_1 and can be told apart, as long as the test expects some other picture there.
Sprite* sprite(Node* parent, const std::string& name, int tag = Node::kInvalidTag) {
    Sprite* s = Sprite::create("y_hunhe/y_di_1.png");
    s->setName(name);
    s->setTag(tag);
    parent->addChild(s);
    return s;
}

Node* node(Node* parent, const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    parent->addChild(n);
    return n;
}

// The mixing bowl's node tree as the mixing and packing stages' layouts hold it.
class BowlLayersTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ui_ = Node::create();
        director()->getRunningScene()->addChild(ui_);
        Node* hunhe = node(ui_, "hunhe_wan");
        Node* wan = node(hunhe, "wan");
        Node* plain = node(wan, "ceng");
        // The tags 1 to 7 are the layer numbers the tests look layers up by; names can't serve, as
        // the seven layers share one.
        for (int t = 1; t <= 7; ++t) sprite(sprite(plain, "ceng", t), "liangfen");
        Node* done = node(wan, "wancheng");
        Node* ceng = node(done, "ceng");
        for (int t = 1; t <= 7; ++t) {
            Node* stripes = node(sprite(ceng, "ceng", t), "xuanzuan_node");
            for (int k = 1; k <= 6; ++k) sprite(stripes, "stripe", k);
        }
        sprite(ceng, "liangfen");
        sprite(ceng, "zhuangshi");
        Node* top = node(ceng, "shangcheng");
        sprite(top, "liangfen");
        sprite(top, "zhuangshi");
        Node* shou = node(hunhe, "shou");
        sprite(shou, "duan1");
        Node* lower = node(shou, "xia");
        // Eight pieces although only tags 1 to 7 get painted: the eighth is the control that must
        // keep its placeholder.
        for (int j = 1; j <= 8; ++j) sprite(lower, "xia", j);
    }
    Node* at(const std::string& path) const { return GOOLABStageView::child(ui_, path); }
    Node* finishedLayer(int t) const { return at("hunhe_wan/wan/wancheng/ceng")->getChildByTag(t); }
    std::string stripe(int layer, int k) const {
        return picture(GOOLABStageView::child(finishedLayer(layer), "xuanzuan_node")->getChildByTag(k));
    }
    // The order's colours and the made side as poured (the ordered colours unless `ordered` differs).
    static void made(std::vector<int> colours, std::vector<bool> glitter = {}, std::vector<int> decos = {},
                     std::vector<int> ordered = {}) {
        colours.resize(7, 0);
        glitter.resize(7, false);
        decos.resize(7, 0);
        // This default has to come before the resize below, which would leave `ordered` non-empty
        // and turn an omitted order into seven zeros.
        if (ordered.empty()) ordered = colours;
        ordered.resize(7, 0);
        dm()->setTargetYanSeGOOLAB(ordered);
        dm()->setCurrentYanSeGOOLAB(colours);
        dm()->setCurrentShanGOOLAB(glitter);
        dm()->setCurrentZhuangShiGOOLAB(decos);
    }
    // The stripes 1 to 6 and the base of layer t as colour ids, read back from the pictures.
    void expectFinished(const Row& s) const {
        // Entries 0 to 5 of the row are stripes 1 to 6 and entry 6 is the base, the same in each
        // of the seven layers. For {2, 2, 5, 5, 7, 7, 7}, stripe 3 is y_3_5.png and the base
        // y_di_7.png, but layer 7 takes its base from the y_shang_ set.
        for (int t = 1; t <= 7; ++t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(picture(finishedLayer(t)), t == 7 ? "y_hunhe/y_shang_" + std::to_string(s[6]) + ".png"
                                                        : "y_hunhe/y_di_" + std::to_string(s[6]) + ".png");
            for (int k = 1; k <= 6; ++k)
                EXPECT_EQ(stripe(t, k), "y_hunhe/y_" + std::to_string(k) + "_" + std::to_string(s[k - 1]) + ".png");
        }
    }
    Node* ui_ = nullptr;
};

}  // namespace

TEST_F(BowlLayersTest, TheLayerSpreadForTwoToSevenBowls) {
    // Row n - 2 is for n bowls; its entries are 1-based bowl slots, not colours. With three bowls,
    // slot 1 fills stripes 1 and 2, slot 2 stripes 3 and 4, and slot 3 the last two stripes and
    // the base.
    const std::array<Row, 6> spread = {{
        {1, 1, 1, 2, 2, 2, 2},
        {1, 1, 2, 2, 3, 3, 3},
        {1, 2, 2, 3, 3, 4, 4},
        {1, 2, 3, 4, 4, 5, 5},
        {1, 1, 2, 3, 4, 5, 6},
        {1, 2, 3, 4, 5, 6, 7},
    }};
    for (int n = 2; n <= 7; ++n) EXPECT_EQ(GOOLABBowlLayers::spreadPositions(n), spread[n - 2]) << n;
    // One bowl has no spread either: it gives the same all-zero row as counts out of range.
    for (int n : {-1, 0, 1, 8}) EXPECT_EQ(GOOLABBowlLayers::spreadPositions(n), Row{}) << n;
}

TEST_F(BowlLayersTest, ThePourLayerTableForOneToSevenBowls) {
    // Entry i is the layer that pour i + 1 fills. From two bowls up the last pour lands on layer
    // 7, while a single bowl fills only layer 1. With four bowls, pour 3 goes to layer 5.
    const std::vector<std::vector<int>> pours = {
        {1}, {1, 7}, {1, 4, 7}, {1, 3, 5, 7}, {1, 2, 3, 5, 7}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 5, 6, 7},
    };
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(GOOLABBowlLayers::pourLayers(n), pours[static_cast<std::size_t>(n - 1)]) << n;
        for (int pour = 1; pour <= n; ++pour)
            EXPECT_EQ(GOOLABBowlLayers::pourLayer(n, pour), pours[static_cast<std::size_t>(n - 1)][pour - 1]);
        // Pours are 1-based, and 0 means "no layer" on both sides of the range.
        EXPECT_EQ(GOOLABBowlLayers::pourLayer(n, 0), 0);
        EXPECT_EQ(GOOLABBowlLayers::pourLayer(n, n + 1), 0);
    }
    for (int n : {0, 8}) EXPECT_TRUE(GOOLABBowlLayers::pourLayers(n).empty()) << n;
}

TEST_F(BowlLayersTest, SpreadColoursTakeTheListInSlotOrder) {
    // The positions for three bowls, {1, 1, 2, 2, 3, 3, 3}, pick from 2, 5, 7.
    EXPECT_EQ(GOOLABBowlLayers::spreadColours({2, 5, 7, 0, 0, 0, 0}, 3), (Row{2, 2, 5, 5, 7, 7, 7}));
    EXPECT_EQ(GOOLABBowlLayers::spreadColours({1, 2, 3, 4, 5, 6, 0}, 6), (Row{1, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(GOOLABBowlLayers::spreadColours({1, 2, 3, 4, 5, 6, 7}, 7), (Row{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(GOOLABBowlLayers::spreadColours({3, 0, 0, 0, 0, 0, 0}, 1), Row{});
    // Slots 3 to 7 lie past the end of this list and give colour 0.
    EXPECT_EQ(GOOLABBowlLayers::spreadColours({4, 6}, 7), (Row{4, 6, 0, 0, 0, 0, 0}));  // a short list
    // Non-zero entries are counted, so gaps between them don't end the count.
    EXPECT_EQ(GOOLABBowlLayers::bowlCount({2, 0, 5, 0, 7, 0, 0}), 3);
}

TEST_F(BowlLayersTest, TheMixingStagePaintsTheOrderedColoursNotThePoured) {
    // Poured and ordered colours differ on purpose, so painting from the wrong list would fail.
    made({1, 1, 3}, {}, {}, {2, 5, 7});
    GOOLABBowlLayers::paintMixingStage(ui_);
    expectFinished({2, 2, 5, 5, 7, 7, 7});
    EXPECT_EQ(picture(at("hunhe_wan/shou/duan1")), "y_hunhe/shou/y_1_2.png");
    // Tags 1 to 7 all take colour 2, the first colour of the spread, just as "duan1" does.
    for (Node* piece : at("hunhe_wan/shou/xia")->getChildren())
        EXPECT_EQ(picture(piece), piece->getTag() <= 7 ? "y_hunhe/shou/y_" + std::to_string(piece->getTag()) + "_2.png"
                                                       : "y_hunhe/y_di_1.png")
            << piece->getTag();
    EXPECT_FALSE(engine::logContains("has no child"));
}

TEST_F(BowlLayersTest, SixAndSevenBowls) {
    made({1, 2, 3, 4, 5, 6});
    GOOLABBowlLayers::paintMixingStage(ui_);
    expectFinished({1, 1, 2, 3, 4, 5, 6});
    // Painted again on the same tree, so the second call must replace the six-bowl pictures.
    made({1, 2, 3, 4, 5, 6, 7});
    GOOLABBowlLayers::paintMixingStage(ui_);
    expectFinished({1, 2, 3, 4, 5, 6, 7});
}

TEST_F(BowlLayersTest, OneBowlPaintsColourZeroOnTheHiddenBowl) {
    // The order holds colour 3, yet 0 is expected throughout: the colours come from the spread,
    // which is all zeros for one bowl.
    made({3});
    GOOLABBowlLayers::paintMixingStage(ui_);
    expectFinished(Row{});
    EXPECT_EQ(picture(at("hunhe_wan/shou/duan1")), "y_hunhe/shou/y_1_0.png");
}

TEST_F(BowlLayersTest, ThePackingStageAddsGlitterAndDecoration) {
    // The poured order 6, 4 is the reverse of the ordered 4, 6; the expected row starts with 4, so
    // this stage too follows the order.
    made({6, 4}, {}, {3, 3, 3, 3, 3, 3, 3}, {4, 6});
    GOOLABBowlLayers::paintPackingStage(ui_);
    expectFinished({4, 4, 4, 6, 6, 6, 6});
    for (const char* path : {"hunhe_wan/wan/wancheng/ceng/liangfen", "hunhe_wan/wan/wancheng/ceng/shangcheng/liangfen"})
        EXPECT_FALSE(at(path)->isVisible()) << path;
    for (const char* path : {"hunhe_wan/wan/wancheng/ceng/zhuangshi", "hunhe_wan/wan/wancheng/ceng/shangcheng/zhuangshi"})
        EXPECT_EQ(picture(at(path)), "y_hunhe/y_zhuang_3.png") << path;
    // The "shou" pieces are the mixing stage's.
    EXPECT_EQ(picture(at("hunhe_wan/shou/duan1")), "y_hunhe/y_di_1.png");

    // One glittered bowl out of two is enough to show both "liangfen" sprites, which the first
    // paint hid, so visibility must be set in both directions. A decoration on the first bowl
    // alone is enough as well.
    made({4, 6}, {false, true}, {5});
    GOOLABBowlLayers::paintPackingStage(ui_);
    for (const char* path : {"hunhe_wan/wan/wancheng/ceng/liangfen", "hunhe_wan/wan/wancheng/ceng/shangcheng/liangfen"})
        EXPECT_TRUE(at(path)->isVisible()) << path;
    EXPECT_EQ(picture(at("hunhe_wan/wan/wancheng/ceng/zhuangshi")), "y_hunhe/y_zhuang_5.png");
}

TEST_F(BowlLayersTest, APourPaintsItsPlainLayerInTheBowlsColour) {
    Node* plain = at("hunhe_wan/wan/ceng");
    for (int layer = 1; layer <= 7; ++layer) {
        // The colour is layer + 1, so it never equals the layer number or the placeholder's 1;
        // swapped arguments or an unpainted layer would show.
        GOOLABBowlLayers::paintPourLayer(ui_, layer, layer + 1);
        EXPECT_EQ(picture(plain->getChildByTag(layer)),
                  (layer == 7 ? "y_hunhe/y_shang_" : "y_hunhe/y_di_") + std::to_string(layer + 1) + ".png");
    }
}

TEST_F(BowlLayersTest, AMissingBowlIsLogged) {
    // Cleared first, so that the line found below can only come from these three calls, which must
    // also return normally on a root without the bowl.
    engine::clearLogLines();
    made({1, 2});
    Node* empty = Node::create();
    GOOLABBowlLayers::paintMixingStage(empty);
    GOOLABBowlLayers::paintPackingStage(empty);
    GOOLABBowlLayers::paintPourLayer(empty, 3, 1);
    EXPECT_TRUE(engine::logContains("has no child hunhe_wan"));
}
