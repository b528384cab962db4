// Scoring of the made slime against its order, the marks on the card and their timing.
#include <gtest/gtest.h>

#include "shop/ShopTest.h"
#include "state/GOOLABManager.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

// Prices are read from the game's own table at run time, so the expected sums below follow it when
// a price changes.
int w(int i) { return GOOLABManager::getInstance()->getInt(i); }
// The prices of one kind lie in consecutive words from their base, so colour 2 is read at
// YanSePrice + 2.
int colourPrice(int c) { return w(GOOLABManager::YanSePrice + c); }
int decoPrice(int d) { return w(GOOLABManager::ZhuangShiPrice + d); }
int boxPrice(int b) { return w(GOOLABManager::HeziPrice + b); }
// Ribbon 1 and decoration piece 1, which every case below packs.
int extras() { return w(GOOLABManager::CaiDaiPrice + 1) + w(GOOLABManager::ZhuangShiPrice + 1); }

// The three lists run in parallel: shan[i] and decos[i] belong to the bowl colours[i]. The cases
// leave them empty for bowls with no glitter or decoration.
struct Made {
    std::vector<int> colours;
    std::vector<bool> shan;
    std::vector<int> decos;
    bool hun;
    int box;
};

// matched has one flag per order line, in the order's sequence and not the made one's. A partly
// right slime has both perfect and nothing false.
struct ScoreCase {
    const char* what;
    Made order, made;
    std::vector<bool> matched;
    bool box;
    int price;
    bool perfect, nothing;
};

int matchedLines(const std::vector<bool>& m) {
    int n = 0;
    for (bool b : m) n += b;
    return n;
}

}  // namespace

// A line matches as a whole: colour, glitter, decoration and mixing must agree with a made bowl,
// in whatever position. The price runs the other way: it adds up the made bowls that match a line,
// then the extras, then the box price if the box is right. Order {2, 3} made as {2, 2} fills one
// line yet pays 2 * c2.
TEST_F(ShopTest, ScoringTable) {
    const int c2 = colourPrice(2), c3 = colourPrice(3), c7 = colourPrice(7), c1 = colourPrice(1);
    const int glitter = w(GOOLABManager::ShanPrice);
    const std::vector<ScoreCase> cases = {
        {"one line made exactly", {{2}, {false}, {1}, false, 1}, {{2}, {false}, {1}, false, 1}, {true}, true,
         c2 + decoPrice(1) + extras() + boxPrice(1), true, false},
        {"swapped bowls match", {{2, 3}, {false, true}, {0, 0}, false, 2}, {{3, 2}, {true, false}, {0, 0}, false, 2},
         {true, true}, true, c2 + c3 + glitter + extras() + boxPrice(2), true, false},
        {"a duplicated bowl is paid twice", {{2, 3}, {}, {}, false, 2}, {{2, 2}, {}, {}, false, 2}, {true, false}, true,
         2 * c2 + extras() + boxPrice(2), false, false},
        {"mixing mismatch matches nothing", {{2, 3}, {}, {}, true, 3}, {{2, 3}, {}, {}, false, 1}, {false, false},
         false, extras(), false, true},
        {"unmixed order made mixed", {{2}, {}, {1}, false, 1}, {{2}, {}, {1}, true, 1}, {false}, true,
         extras() + boxPrice(1), false, false},
        {"glitter missing", {{2, 3}, {true, false}, {}, false, 4}, {{2, 3}, {false, false}, {}, false, 4},
         {false, true}, true, c3 + extras() + boxPrice(4), false, false},
        {"another decoration", {{2}, {}, {1}, false, 5}, {{2}, {}, {2}, false, 5}, {false}, true,
         extras() + boxPrice(5), false, false},
        {"all lines right, wrong box", {{2, 3}, {}, {}, false, 6}, {{2, 3}, {}, {}, false, 5}, {true, true}, false,
         c2 + c3 + extras(), false, false},
        {"nothing right", {{2}, {}, {}, false, 6}, {{4}, {}, {}, false, 5}, {false}, false, extras(), false, true},
        // Payment is per matching bowl: four bowls of the dearer colour outearn the perfect slime.
        {"imperfect earns more", {{7, 1}, {}, {}, false, 1}, {{7, 7, 7, 7}, {}, {}, false, 1}, {true, false}, true,
         4 * c7 + extras() + boxPrice(1), false, false},
        {"the perfect slime of that order", {{7, 1}, {}, {}, false, 1}, {{1, 7}, {}, {}, false, 1}, {true, true},
         true, c7 + c1 + extras() + boxPrice(1), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Order and slime are both stored anew on each pass, because the rows share one fixture
        // and scoreDingDan takes no arguments.
        writeOrder(c.order.colours, c.order.shan, c.order.decos, c.order.hun, c.order.box);
        makeSlime(c.made.colours, c.made.shan, c.made.decos, c.made.hun, c.made.box);
        const auto sc = GOOLABMainView::scoreDingDan();
        // The line count follows the order: {7, 1} made as four bowls still scores two lines.
        EXPECT_EQ(sc.lines, static_cast<int>(c.order.colours.size()));
        EXPECT_EQ(sc.matched, c.matched);
        EXPECT_EQ(sc.boxMatched, c.box);
        // The box counts as one more match, so two right lines give 3 with the right box and 2
        // with a wrong one. A right box alone is therefore enough to keep nothingMatched false.
        EXPECT_EQ(sc.matchCount, matchedLines(c.matched) + (c.box ? 1 : 0));
        EXPECT_EQ(sc.price, c.price);
        EXPECT_EQ(sc.perfect(), c.perfect);
        EXPECT_EQ(sc.nothingMatched(), c.nothing);
    }
    // Extras and box price are equal on both sides, so the comparison comes down to 3 * c7 > c1.
    const int imperfect = 4 * c7 + extras() + boxPrice(1), perfect = c7 + c1 + extras() + boxPrice(1);
    EXPECT_GT(imperfect, perfect);
}

TEST_F(ShopTest, ShortMadeListsScoreAsEmptyBowls) {
    writeOrder({2}, {}, {}, false, 1);
    // The lists are stored empty while the order has one line, so scoring has to treat the absent
    // bowl as empty instead of reading past the end.
    dm()->setCurrentYanSeGOOLAB({});
    dm()->setCurrentShanGOOLAB({});
    dm()->setCurrentZhuangShiGOOLAB({});
    dm()->setHeziCurrentTypeGOOLAB(2);
    // Piece 0 and ribbon 0 cost nothing. That is why the price here is 0, where a failed slime in
    // the table above still pays extras().
    dm()->setZhuangshiXiaoJianGOOLAB(0);
    dm()->setCaiDaiGOOLAB(0);
    const auto sc = GOOLABMainView::scoreDingDan();
    EXPECT_EQ(sc.price, 0);
    EXPECT_TRUE(sc.nothingMatched());
}

namespace {
int marks(Node* card, const char* name) {
    int n = 0;
    for (Node* c : card->getChildren()) n += c->getName() == name;
    return n;
}
}  // namespace

TEST_F(ShopTest, MarksShowHalfASecondApartAndTheResultTimesWhatFollows) {
    GOOLABMainView* s = bare();
    Node* card = at("root/dingdan");
    // Three lines: the second wrong; the right box.
    writeOrder({1, 2, 3}, {}, {}, false, 3);
    makeSlime({1, 4, 3}, {}, {}, false, 3);
    // Scoring is done when the call returns: flags and price are set before a frame has run, while
    // the marks follow on a timer. Three lines return 5.0, the single line in the next test 3.0.
    EXPECT_FLOAT_EQ(s->DingDanPanDuan(), 5.0f);
    EXPECT_FALSE(s->perfect);
    EXPECT_FALSE(s->nothingMatched);
    EXPECT_EQ(s->price, colourPrice(1) + colourPrice(3) + extras() + boxPrice(3));
    EXPECT_EQ(marks(card, "duihao") + marks(card, "cuohao"), 0);
    stepFrames(1);  // line 1 at 0 s
    EXPECT_EQ(marks(card, "duihao"), 1);
    // A step shorter than a frame that reaches 0.5 s brings line 2's cross.
    stepFrames(28);
    // 29 frames have run, so this step stops at 0.4999 s and the next one ends at 0.5001 s, which
    // pins the second mark to 0.5 s.
    director()->step(0.5f - 29 * testsupport::kFrame - 0.0001f);
    EXPECT_EQ(marks(card, "cuohao"), 0);
    director()->step(0.0002f);
    EXPECT_EQ(marks(card, "cuohao"), 1);
    stepSeconds(0.5);
    EXPECT_EQ(marks(card, "duihao"), 2);
    // The box's tick comes 0.5 s after the last line's mark.
    stepSeconds(0.49);
    EXPECT_EQ(marks(card, "duihao"), 2);
    stepSeconds(0.02);
    EXPECT_EQ(marks(card, "duihao"), 3);
    Node* boxTick = nullptr;
    // Without a break the loop keeps the last tick among the children, which is the box's because
    // its mark is added last.
    for (Node* c : card->getChildren())
        if (c->getName() == "duihao") boxTick = c;
    const Vec2 box = at("root/dingdan/hezi_yangshi")->getPosition();
    EXPECT_NEAR(boxTick->getPositionX(), box.x, 1e-3);
    EXPECT_NEAR(boxTick->getPositionY(), box.y, 1e-3);
    // Each tick plays the check animation on its target, gone after 2/3 s.
    EXPECT_NE(at("root/dingdan/hezi_yangshi")->getChildByName("Scene"), nullptr);
    stepSeconds(0.7);
    EXPECT_EQ(at("root/dingdan/hezi_yangshi")->getChildByName("Scene"), nullptr);
}

TEST_F(ShopTest, PerfectAndNothingMatchedFlags) {
    GOOLABMainView* s = bare();
    writeOrder({2}, {}, {1}, false, 1);
    makeSlime({2}, {}, {1}, false, 1);
    EXPECT_FLOAT_EQ(s->DingDanPanDuan(), 3.0f);
    EXPECT_TRUE(s->perfect);
    EXPECT_FALSE(s->nothingMatched);

    s = bare();
    // The order from above still stands. The decoration is right but the colour is not, and a
    // half-right line pays nothing, which leaves the extras.
    makeSlime({5}, {}, {1}, false, 2);
    s->DingDanPanDuan();
    EXPECT_FALSE(s->perfect);
    EXPECT_TRUE(s->nothingMatched);
    EXPECT_EQ(s->price, extras());
}

TEST_F(ShopTest, AFreshCardAfterPackingShowsExactlyTheOrdersLines) {
    showAllSteps();
    dm()->setHasZhiZuoGOOLAB(5);
    writeOrder({3, 5}, {true, false}, {0, 2}, false, 4);
    makeSlime({3, 5}, {true, false}, {0, 2}, false, 4);
    enter(8);
    Node* style = at("root/dingdan/style");
    ASSERT_TRUE(at("root/dingdan")->isVisible());
    // A row's tag is its line number, so an order of two lines shows tags 1 and 2 and hides the
    // spare rows.
    for (Node* line : style->getChildren()) EXPECT_EQ(line->isVisible(), line->getTag() <= 2) << line->getTag();
    EXPECT_EQ(image("root/dingdan/style/line"), "y_dianmian/y_yanse_3.png");
    Node* second = style->getChildByTag(2);
    EXPECT_FALSE(second->getChildByName("liangfen")->isVisible());
    EXPECT_TRUE(second->getChildByName("zhuangshi")->isVisible());
    EXPECT_EQ(dynamic_cast<Sprite*>(second->getChildByName("zhuangshi"))->getFileName(), "y_dianmian/y_zhuangshi_2.png");
    EXPECT_FALSE(at("root/dingdan/queren")->isVisible());
}
