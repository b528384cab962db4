/*
 * Draws order cards and checks the picture names, visible parts and place that result. The fixture
 * puts a layout loaded from the studio file into the running scene, a test writes an order into
 * the game state, and GOOLABOrderCard::draw turns that state into pictures on the nodes under
 * "dingdan". The order has to be written before draw runs, because the expectations read the nodes
 * straight after the call. The line nodes are found by tag, 1 to 7, while the order's lists count
 * from 0.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "framework/ReaderManager.h"
#include "stages/GOOLABOrderCard.h"
#include "tests/stages/test_frame.h"

using namespace engine;
using stagetest::StageTest;

namespace {

// The card of a stage layout (the making stage's layout holds one), loaded as a stage loads its
// UI layout, with the order side of the game state set by the test.
class OrderCardTest : public StageTest {
protected:
    // Being under the running scene gives the nodes world positions, which the placement test
    // reads. A test that loads several layouts takes each one out before loading the next.
    Node* loadStageLayout() {
        Node* ui = ReaderManager::getNodeFromStudio("y_slime_csb/y_zhizuo.csb", 2, 3, 1210, 680);
        director()->getRunningScene()->addChild(ui);
        return ui;
    }
    static Node* line(Node* ui, int t) { return GOOLABStageView::child(ui, "dingdan/dingdan/style")->getChildByTag(t); }
};

}  // namespace

TEST_F(OrderCardTest, ArtNamesForATableOfOrders) {
    struct Case {
        const char* what;
        int box;
        bool mixed;
        std::vector<int> colours, decos;
        std::vector<bool> glitter;
    };
    const Case cases[] = {
        {"first guided order", 1, false, {2}, {1}, {}},
        {"three colours", 3, false, {2, 5, 7}, {0, 5, 0}, {false, true, false}},
        {"mixed, box 6, seven lines", 6, true, {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 0},
         {true, true, true, true, true, true, true}},
        {"second guided order", 2, false, {3, 1}, {2, 0}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* ui = loadStageLayout();
        writeOrder(c.colours, c.glitter, c.decos, c.mixed, c.box);
        GOOLABOrderCard::draw(ui, GOOLABOrderCard::kColouringOffset);
        Node* card = GOOLABStageView::child(ui, "dingdan/dingdan");
        EXPECT_EQ(picture(card->getChildByName("hezi_yangshi")), "y_dianmian/y_yangshi_" + std::to_string(c.box) + ".png");
        EXPECT_EQ(card->getChildByName("jiaoban")->isVisible(), c.mixed);
        EXPECT_EQ(picture(card->getChildByName("di1")), c.mixed ? "y_dianmian/y_di.png" : "y_dianmian/y_di2.png");
        for (int t = 1; t <= 7; ++t) {
            SCOPED_TRACE(t);
            // Past the end of a list the expected value is 0 or false: with three colours, tag 4
            // gives index 3, which equals the size.
            const std::size_t i = static_cast<std::size_t>(t - 1);
            const int colour = i < c.colours.size() ? c.colours[i] : 0;
            const int deco = i < c.decos.size() ? c.decos[i] : 0;
            const bool shan = i < c.glitter.size() && c.glitter[i];
            Node* l = line(ui, t);
            // Every line is drawn, an empty slot with the colour-0 picture.
            EXPECT_TRUE(l->isVisible());
            EXPECT_EQ(picture(l), "y_dianmian/y_yanse_" + std::to_string(colour) + ".png");
            Node* z = l->getChildByName("zhuangshi");
            EXPECT_EQ(z->isVisible(), deco != 0);
            if (deco != 0) {
                EXPECT_EQ(picture(z), "y_dianmian/y_zhuangshi_" + std::to_string(deco) + ".png");
            }
            EXPECT_EQ(l->getChildByName("liangfen")->isVisible(), shan);
        }
        ui->removeFromParent();
    }
    EXPECT_FALSE(engine::logContains("has no child"));
}

TEST_F(OrderCardTest, PicturesByName) {
    EXPECT_EQ(GOOLABOrderCard::boxPicture(6), "y_dianmian/y_yangshi_6.png");
    EXPECT_EQ(GOOLABOrderCard::basePicture(true), "y_dianmian/y_di.png");
    EXPECT_EQ(GOOLABOrderCard::basePicture(false), "y_dianmian/y_di2.png");
    EXPECT_EQ(GOOLABOrderCard::linePicture(0), "y_dianmian/y_yanse_0.png");
    EXPECT_EQ(GOOLABOrderCard::decorationPicture(5), "y_dianmian/y_zhuangshi_5.png");
}

TEST_F(OrderCardTest, TheCardSitsAtTheSafeAreasLeftEdgePlusTheStagesOffset) {
    director()->setWinSize(Size(1600, 800));
    struct Case {
        float inset;
        float offset;
    };
    std::vector<float> worldX;
    // The second case changes only the inset and the last two only the offset, each against the
    // first, so the stored positions can be compared in pairs.
    for (const Case& c : {Case{0, GOOLABOrderCard::kColouringOffset}, Case{40, GOOLABOrderCard::kColouringOffset},
                          Case{0, GOOLABOrderCard::kMixingOffset}, Case{0, GOOLABOrderCard::kPackingOffset}}) {
        director()->setSafeAreaRect(Rect(c.inset, 0, 1600 - c.inset, 800));
        Node* ui = loadStageLayout();
        Node* holder = ui->getChildByName("dingdan");
        const float y = holder->getPositionY();
        writeOrder({1}, {}, {}, false, 1);
        GOOLABOrderCard::draw(ui, c.offset);
        EXPECT_FLOAT_EQ(holder->getPositionY(), y);
        // The inset is a world length and goes through convertToNodeSpace; the offset is added in
        // layout units afterwards, so only the offset grows with the layout's scale.
        EXPECT_NEAR(holder->getPositionX(), ui->convertToNodeSpace(Vec2(c.inset, 400)).x + c.offset, 1e-3);
        worldX.push_back(world(holder).x);
        ui->removeFromParent();
    }
    EXPECT_NEAR(worldX[1] - worldX[0], 40, 1e-3);  // 40 units further right in world space
    // The fit scale is the smaller of 1600 / 1210 = 1.32 and 800 / 680 = 1.18. Ten layout units
    // are therefore about 11.8 in world space, and dividing by k brings them back to 10.
    const float k = std::min(1600.0f / 1210, 800.0f / 680);
    EXPECT_NEAR((worldX[0] - worldX[2]) / k, 10, 1e-3);  // the mixing card 10 units further left
    EXPECT_NEAR(worldX[3], worldX[0], 1e-3);
}

TEST_F(OrderCardTest, OnlySlotLinesAreDrawnAndShortListsReadAsEmpty) {
    Node* ui = loadStageLayout();
    Node* style = GOOLABStageView::child(ui, "dingdan/dingdan/style");
    auto* stray = Sprite::create("y_dianmian/y_yanse_1.png");
    // Tag 9 is outside the slots 1 to 7, so draw has to leave this sprite with the picture it was
    // created with.
    stray->setTag(9);
    style->addChild(stray);
    // The game state may hold shorter lists than seven slots (as before the first order).
    dm()->setHeziTypeGOOLAB(2);
    dm()->setTargetHunGOOLAB(false);
    dm()->setTargetYanSeGOOLAB({4});
    dm()->setTargetZhuangShiGOOLAB({});
    dm()->setTargetShanGOOLAB({});
    GOOLABOrderCard::draw(ui, GOOLABOrderCard::kPackingOffset);
    EXPECT_EQ(picture(stray), "y_dianmian/y_yanse_1.png");
    EXPECT_EQ(picture(line(ui, 1)), "y_dianmian/y_yanse_4.png");
    EXPECT_EQ(picture(line(ui, 7)), "y_dianmian/y_yanse_0.png");
    EXPECT_FALSE(line(ui, 1)->getChildByName("zhuangshi")->isVisible());
    EXPECT_FALSE(line(ui, 1)->getChildByName("liangfen")->isVisible());
}

TEST_F(OrderCardTest, AStageWithoutACardLogsIt) {
    engine::clearLogLines();
    Node* empty = Node::create();
    GOOLABOrderCard::draw(empty, GOOLABOrderCard::kMixingOffset);
    // A null layout has to return without a crash; the message is expected at least once from the
    // two calls.
    GOOLABOrderCard::draw(nullptr, GOOLABOrderCard::kMixingOffset);
    EXPECT_TRUE(engine::logContains("has no child dingdan"));
}
