// Order generation: the draws from a scripted generator, the order written into the game state and
// the card drawn from it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "engine/Sprite.h"
#include "shop/ShopTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

// A generator that returns the scripted numbers in order and counts what was taken.
struct Script {
    std::vector<int> values;
    std::size_t taken = 0;
    int operator()() {
        if (taken >= values.size()) {
            ADD_FAILURE() << "the order drew more than the " << values.size() << " scripted numbers";
            return 0;
        }
        return values[taken++];
    }
};

struct OrderCase {
    const char* what;
    int made, level;
    std::vector<int> draws;
    std::vector<int> yanse, zhuangshi;
    std::vector<bool> shan;
    bool hun;
    int hezi;
};

std::vector<int> seven(std::vector<int> v) {
    v.resize(7, 0);
    return v;
}
std::vector<bool> seven(std::vector<bool> v) {
    v.resize(7, false);
    return v;
}

}  // namespace

// Each case lists every number the order takes, in the order it takes them; the draws are raw
// generator values, so the remainders are written out beside them.
TEST(OrderGeneration, DrawsInTheFixedOrder) {
    const std::vector<OrderCase> cases = {
        // coin, recipe 1 + r % 3 (0: recipe 1 = colour 2)
        {"first order, r%3 = 0", 0, 1, {1, 300}, {2}, {1}, {}, false, 1},
        {"first order, r%3 = 1", 0, 1, {0, 301}, {3}, {1}, {}, false, 1},
        {"first order, r%3 = 2", 0, 3, {0, 302}, {1}, {1}, {}, false, 1},
        // coin, recipe (r%2 = 0: recipe 3 = colours 1, 2), decoration 1 + r%2
        {"second order, recipe 3", 1, 1, {0, 10, 11}, {1, 2}, {2, 0}, {false, true}, false, 2},
        {"second order, recipe 4", 1, 2, {1, 11, 10}, {1, 3}, {1, 0}, {false, true}, false, 2},
        // coin only: recipe 5 (colours 1, 2, 3), mixed, decoration 1 and glitter everywhere, box 3
        {"third order", 2, 1, {5}, {1, 2, 3}, {1, 1, 1}, {true, true, true}, true, 3},
        // Level 1. coin, shared decoration, recipe (r 10 < 20: recipe 0 = colour 1); one colour:
        // no mixing draw; line 1: decoration (r 3 <= 5: 1), glitter (r 9 < 10); box r%6 + 1.
        {"level 1, one colour", 3, 1, {0, 99, 10, 3, 9, 5}, {1}, {1}, {true}, false, 6},
        // Level 1, recipe r 65 -> sums 20 40 60 75: recipe 3 (1, 2); mixing r%100 < 0 never;
        // line 1: decoration r 6 -> 2, glitter r 50 no; line 2: decoration r 11 -> none, glitter
        // r 100 -> 0 < 10; box.
        {"level 1, two colours", 3, 1, {1, 0, 65, 0, 6, 50, 11, 100, 6}, {1, 2}, {2, 0}, {false, true}, false, 1},
        // Level 2: the column sums to 98, so 98 and 99 give recipe 1 (colour 2).
        {"level 2, r 98", 4, 2, {0, 0, 98, 5, 30, 1}, {2}, {1}, {false}, false, 2},
        {"level 2, r 99", 4, 2, {0, 0, 99, 12, 29, 1}, {2}, {2}, {true}, false, 2},
        // Level 3: per-line decorations in column 2 (8 8 8 8 0 0) capped at 4; glitter under 40.
        {"level 3, r 0", 5, 3, {0, 0, 0, 31, 39, 2}, {1}, {4}, {true}, false, 3},
        // Level 5, mixed: shared r 55 -> decoration 6 (column 4, all 10); recipe r 16 -> 3 (1, 2);
        // mixing r 10 < 40; no per-line draws: every line takes the shared decoration and the coin's
        // glitter; box.
        {"level 5, mixed", 8, 5, {1, 55, 16, 10, 2}, {1, 2}, {6, 6}, {true, true}, true, 3},
        {"level 5, mixed without glitter", 8, 5, {0, 0, 16, 39, 0}, {1, 2}, {1, 1}, {false, false}, true, 1},
        // Level 5, the same recipe unmixed (r 40 is not below 40): two per-line draws each.
        {"level 5, unmixed", 8, 5, {0, 0, 16, 40, 59, 59, 61, 60, 5}, {1, 2}, {6, 0}, {true, false}, false, 6},
        // Level 6 uses the level-5 columns for the recipe and the lines (recipe r 0 -> 0) and the
        // sixth column for the shared decoration; per-line cap 6.
        {"level 6, one colour", 50, 6, {0, 59, 0, 45, 59, 3}, {1}, {5}, {true}, false, 4},
        {"level 6, mixed", 50, 6, {1, 59, 16, 0, 4}, {1, 2}, {6, 6}, {true, true}, true, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Script rnd{c.draws};
        auto o = GOOLABMainView::drawDingDan(c.made, c.level, std::ref(rnd));
        EXPECT_EQ(rnd.taken, c.draws.size());
        EXPECT_EQ(o.yanse, seven(c.yanse));
        EXPECT_EQ(o.zhuangshi, seven(c.zhuangshi));
        EXPECT_EQ(o.shan, seven(c.shan));
        EXPECT_EQ(o.hun, c.hun);
        EXPECT_EQ(o.hezi, c.hezi);
        EXPECT_EQ(o.lines(), static_cast<int>(c.yanse.size()));
    }
}

TEST(OrderGeneration, DecorationBandsOfLevelOne) {
    // Per-line decoration at level 1: 1 for r <= 5, 2 for 6..10, none above.
    for (int r = 0; r < 100; ++r) {
        Script rnd{{0, 0, 0, r, 99, 0}};
        auto o = GOOLABMainView::drawDingDan(3, 1, std::ref(rnd));
        EXPECT_EQ(o.zhuangshi[0], r <= 5 ? 1 : r <= 10 ? 2 : 0) << "r " << r;
    }
}

TEST(OrderGeneration, LinesFollowTheCardsChildOrder) {
    // Lines are drawn in the card's child order; tags beyond the recipe draw nothing.
    Script rnd{{0, 0, 65, 0, 11, 100, 6, 50, 0}};
    auto o = GOOLABMainView::drawDingDan(3, 1, std::ref(rnd), {7, 2, 1, 3});
    EXPECT_EQ(rnd.taken, 9u);
    EXPECT_EQ(o.zhuangshi, seven(std::vector<int>{2, 0}));
    EXPECT_EQ(o.shan, seven(std::vector<bool>{false, true}));
}

TEST_F(ShopTest, ANewOrderIsWrittenAndTheCardShowsExactlyItsLines) {
    GOOLABMainView* s = bare();
    Node* card = at("root/dingdan");
    Node* style = at("root/dingdan/style");
    // A mark left by an earlier scoring goes with the next order.
    s->addDingDanFuHao(1, false);
    s->addDingDanFuHao(8, true);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        dm()->setHasZhiZuoGOOLAB(static_cast<int>(seed % 8));
        dm()->setLevelGOOLAB(static_cast<int>(seed % 6) + 1);
        std::srand(seed);
        auto expected = GOOLABMainView::drawDingDan(dm()->getHasZhiZuoGOOLAB(), dm()->getLevelGOOLAB(),
                                                    [] { return std::rand(); });
        std::srand(seed);
        s->addDingDan(false);
        EXPECT_EQ(dm()->getTargetYanSeGOOLAB(), expected.yanse);
        EXPECT_EQ(dm()->getTargetZhuangShiGOOLAB(), expected.zhuangshi);
        EXPECT_EQ(dm()->getTargetShanGOOLAB(), expected.shan);
        EXPECT_EQ(dm()->getTargetHunGOOLAB(), expected.hun);
        EXPECT_EQ(dm()->getHeziTypeGOOLAB(), expected.hezi);
        EXPECT_EQ(card->getChildByName("duihao"), nullptr);
        EXPECT_EQ(card->getChildByName("cuohao"), nullptr);
        for (Node* line : style->getChildren()) {
            const auto slot = static_cast<std::size_t>(line->getTag() - 1);
            EXPECT_EQ(line->isVisible(), expected.yanse[slot] != 0) << "line " << line->getTag();
            if (expected.yanse[slot] == 0) continue;
            EXPECT_EQ(dynamic_cast<Sprite*>(line)->getFileName(),
                      "y_dianmian/y_yanse_" + std::to_string(expected.yanse[slot]) + ".png");
            EXPECT_EQ(line->getChildByName("zhuangshi")->isVisible(), expected.zhuangshi[slot] != 0);
            EXPECT_EQ(line->getChildByName("liangfen")->isVisible(), expected.shan[slot]);
        }
        EXPECT_EQ(at("root/dingdan/jiaoban")->isVisible(), expected.hun);
        EXPECT_EQ(image("root/dingdan/di1"), expected.hun ? "y_dianmian/y_di.png" : "y_dianmian/y_di2.png");
        EXPECT_EQ(image("root/dingdan/hezi_yangshi"), "y_dianmian/y_yangshi_" + std::to_string(expected.hezi) + ".png");
        card->stopAllActions();
        card->setPositionX(1040);
    }
}

TEST_F(ShopTest, TheCardSlidesInThenTheConfirmButtonPopsAndGuideStepTwoOpens) {
    GOOLABMainView* s = bare();
    s->addDingDan(false);
    Node* card = at("root/dingdan");
    Node* queren = at("root/dingdan/queren");
    const float home = 1040;
    EXPECT_FLOAT_EQ(card->getPositionX(), home + 1210);
    EXPECT_FLOAT_EQ(card->getScale(), 1.3f);
    EXPECT_FALSE(queren->isVisible());
    EXPECT_FALSE(s->inputOn);
    stepSeconds(0.75);
    EXPECT_FLOAT_EQ(card->getPositionX(), home);
    EXPECT_TRUE(queren->isVisible());
    stepSeconds(0.5);
    EXPECT_EQ(s->guideStep, 2);
    auto* guide = s->getChildByName("dianzhu_yindao_view");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getLocalZOrder(), INT_MAX);
    stepSeconds(0.5);
    EXPECT_TRUE(dm()->getYindaoGOOLAB()[1]);
    EXPECT_EQ(s->getChildByName("tishi_node"), nullptr);
    stepSeconds(0.5);
    Node* hint = s->getChildByName("tishi_node");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getLocalZOrder(), INT_MAX);
    // The first time, the input stays off: the order is confirmed through the overlay.
    EXPECT_FALSE(s->inputOn);
    s->callback("click_queren");
    stepSeconds(0.6);
    EXPECT_EQ(s->getChildByName("dianzhu_yindao_view"), nullptr);
}

TEST_F(ShopTest, StepTwoAlreadyShownTurnsTheInputOnWithAHandWhileNoSlimeWasMade) {
    showSteps({2});
    GOOLABMainView* s = bare();
    s->addDingDan(false);
    stepSeconds(1.25);
    EXPECT_EQ(s->guideStep, 2);
    EXPECT_TRUE(s->inputOn);
    EXPECT_EQ(s->getChildByName("dianzhu_yindao_view"), nullptr);
    Node* hand = EffectLayer::getInstance()->getChildByName("click_head");
    ASSERT_NE(hand, nullptr);

    // With a slime made there is no hand.
    hand->removeFromParent();
    dm()->setHasZhiZuoGOOLAB(4);
    bare();
    shop()->addDingDan(false);
    stepSeconds(1.25);
    EXPECT_TRUE(shop()->inputOn);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("click_head"), nullptr);
}
