// The first three slimes of a game through the mixing stage, as the shop orders them: the guided
// restrictions, guide steps 15, 16 and 17 with their hints, and what the stage records on leaving.
#include "test_mixing.h"

#include <cstdlib>

#include "framework/HeadManager.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABTiShiView.h"
#include "stages/GOOLABBowlLayers.h"

using namespace testsupport;
using namespace mixtest;
using engine::Node;
using engine::Vec2;

namespace {

class GuidedTest : public MixingTest {
protected:
    void SetUp() override {
        MixingTest::SetUp();
        dm()->setLevelGOOLAB(1);
        hideSteps({15, 16, 17});
    }
    // The shop's order for the slime `made` (0 to 2) and its bowls, coloured as ordered.
    GOOLABMainView::DingDan orderFor(int made) {
        dm()->setHasZhiZuoGOOLAB(made);
        GOOLABMainView::DingDan o = GOOLABMainView::drawDingDan(made, 1, [] { return std::rand(); });
        order(o.yanse, o.zhuangshi, o.shan, o.hun, o.hezi);
        return o;
    }
    static GOOLABTiShiView* hint() { return stage()->hintOverlay(); }
    static Node* effect(const char* name) { return engine::findChildByName(EffectLayer::getInstance(), name); }
    // Taps next and checks that the stage left for the packing stage.
    static void leave() {
        tap(world(at("pause")));
        EXPECT_EQ(ScreenManager::getInstance()->currentScene, 14);
    }
};

}  // namespace

TEST_F(GuidedTest, FirstSlime) {
    const auto o = orderFor(0);
    ASSERT_EQ(o.lines(), 1);
    ASSERT_FALSE(o.hun);
    GOOLABHunHeView* s = build();
    EXPECT_TRUE(s->nextLocked);
    stepSeconds(1.25);
    EXPECT_EQ(s->touchMode, GOOLABHunHeView::kFirstBowlOnly);
    EXPECT_TRUE(dm()->getHasTiShiNaWanSlime());
    EXPECT_NE(effect("move_head"), nullptr);

    takeBowl(1);
    EXPECT_EQ(effect("move_head"), nullptr);
    EXPECT_EQ(s->touchMode, GOOLABHunHeView::kAnyBowl);
    // Guide 15 as the drawer arrives: input off, the dialogue, talk 0.5 s later, then the hints
    // on the card line and the ordered decoration 0.5 s after that.
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(s->guideStep, GOOLABHunHeView::kGuideDrawer);
    EXPECT_TRUE(stepShown(15));
    stepSeconds(0.35);
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(hint()->getUINode()->getChildByName("root")->getChildrenCount(), 2u);
    EXPECT_NE(effect("tishiquan_head"), nullptr);
    EXPECT_FALSE(dynamic_cast<engine::UIScrollView*>(at("kuang/ui_scroll"))->isEnabled());
    closeGuide();
    EXPECT_NE(hint()->getChildByName("grayLayer"), nullptr);

    // Only the ordered decoration (1) is taken, not the other open one.
    tapItem(2);
    EXPECT_EQ(s->chosenDecoration, 0);
    tapItem(1);
    EXPECT_EQ(s->chosenDecoration, 1);
    EXPECT_EQ(effect("tishiquan_head"), nullptr);
    stepSeconds(0.2);
    EXPECT_EQ(hint(), nullptr);
    stepSeconds(0.25 + 1.05);
    for (int k = 1; k <= GOOLABHunHeView::kPulls; ++k) {
        traceArrow();
        stepSeconds(k < GOOLABHunHeView::kPulls ? 1.9 : 2.4);
    }
    EXPECT_TRUE(dm()->getHasTiShiShouWanSlime());
    EXPECT_NE(effect("move_head"), nullptr);
    EXPECT_EQ(percent(), 50);
    EXPECT_TRUE(s->nextLocked);

    putBack(1);
    EXPECT_FALSE(s->nextLocked);
    stepSeconds(1);
    EXPECT_EQ(percent(), 100);
    ASSERT_TRUE(at("pause")->isVisible());
    EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
    leave();
    EXPECT_FALSE(dm()->getNeedHunGOOLAB());
}

TEST_F(GuidedTest, SecondSlimeTakesOnlyTheBowlOfTheFirstColour) {
    showSteps({15});
    const auto o = orderFor(1);
    ASSERT_EQ(o.lines(), 2);
    GOOLABHunHeView* s = start();
    EXPECT_FALSE(s->nextLocked);
    EXPECT_NE(effect("move_head"), nullptr);
    EXPECT_FALSE(dm()->getHasTiShiNaWanSlime());

    press(worldCentre(bowlWan(2)));
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(worldCentre(bowlWan(2)));
    EXPECT_EQ(testsupport::effectsPlayed("unuse.mp3"), 1);

    takeBowl(1);
    EXPECT_EQ(guide(), nullptr);  // step 15 was shown on the first slime
    decorateAndPull(o.zhuangshi[0]);
    stepSeconds(1);
    EXPECT_EQ(percent(), 100);
    EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), (std::vector<int>{o.zhuangshi[0], 0, 0, 0, 0, 0, 0}));
    leave();  // the bowl may stay at the work spot
    EXPECT_FALSE(dm()->getNeedHunGOOLAB());
}

TEST_F(GuidedTest, SecondSlimeRequiredBowl) {
    // Bowl 2 when it holds the order's first colour, else bowl 1 when it does, else none.
    struct Case {
        std::vector<int> made;
        int required;
    };
    const std::vector<Case> cases = {{{1, 2}, 1}, {{1, 1}, 2}, {{2, 1}, 2}, {{3, 2}, 0}, {{}, 0}};
    dm()->setTargetYanSeGOOLAB({1, 2, 0, 0, 0, 0, 0});
    for (const Case& c : cases) {
        dm()->setCurrentYanSeGOOLAB(c.made);
        EXPECT_EQ(GOOLABHunHeView::requiredBowl(), c.required);
    }
    // With no bowl of the first colour no hand is shown and every bowl is refused.
    dm()->setHasZhiZuoGOOLAB(1);
    order({1, 2}, {1, 0}, {}, false, 2);
    bowls({3, 2}, {});
    GOOLABHunHeView* s = start();
    EXPECT_EQ(effect("move_head"), nullptr);
    for (int t : {1, 2}) {
        press(worldCentre(bowlWan(t)));
        EXPECT_EQ(s->getDropingView(), nullptr);
        releaseTouch(worldCentre(bowlWan(t)));
    }
}

TEST_F(GuidedTest, ThirdSlimeIsMixedWithGuides16And17) {
    showSteps({15});
    const auto o = orderFor(2);
    ASSERT_TRUE(o.hun);
    ASSERT_EQ(o.lines(), 3);
    GOOLABHunHeView* s = start();
    EXPECT_EQ(s->guideStep, GOOLABHunHeView::kGuideMix);
    EXPECT_FALSE(s->canTouch);
    stepSeconds(1.85);  // start() stepped 0.05 s past the start step
    EXPECT_EQ(guide(), nullptr);
    stepSeconds(0.15);  // 2 s after the start
    EXPECT_TRUE(s->canTouch);
    ASSERT_NE(guide(), nullptr);
    stepSeconds(0.5);
    EXPECT_TRUE(stepShown(16));
    EXPECT_EQ(hint(), nullptr);
    stepSeconds(0.5);
    ASSERT_NE(hint(), nullptr);
    EXPECT_EQ(hint()->getLocalZOrder(), GOOLABTiShiView::kZOrder);
    EXPECT_NE(effect("tishiquan_head"), nullptr);
    closeGuide();
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(effect("tishiquan_head"), nullptr);

    for (int t : {1, 2, 3}) pourBowl(t);
    // Guide 17 after the last pour, over the arriving drawer; its end is taken as step 15's.
    ASSERT_NE(guide(), nullptr);
    stepSeconds(0.5);
    EXPECT_TRUE(stepShown(17));
    EXPECT_EQ(s->guideStep, GOOLABHunHeView::kGuideDrawer);
    closeGuide();
    EXPECT_EQ(hint(), nullptr);

    tapItem(2);  // free choice from the third slime on
    EXPECT_EQ(dm()->getCurrentZhuangShiGOOLAB(), std::vector<int>(7, 2));
    stepSeconds(0.4 + 1.05);
    for (int k = 1; k <= GOOLABHunHeView::kPulls; ++k) {
        traceArrow();
        stepSeconds(k < GOOLABHunHeView::kPulls ? 1.9 : 2.4);
    }
    EXPECT_TRUE(s->mixDone);
    stepSeconds(1);
    EXPECT_EQ(percent(), 100);
    leave();
    EXPECT_TRUE(dm()->getNeedHunGOOLAB());
}

TEST_F(GuidedTest, TheThirdSlimePouredFromTheWrongPotsIsFinishedInTheOrderedColours) {
    showSteps({15, 16, 17});
    const auto o = orderFor(2);
    ASSERT_TRUE(o.hun);
    ASSERT_EQ(o.lines(), 3);
    // Each bowl got the pot of the next colour along.
    std::vector<int> poured(7, 0);
    for (std::size_t i = 0; i < 3; ++i) poured[i] = o.yanse[i] % 7 + 1;
    bowls(poured, o.shan);
    start();
    for (int t : {1, 2, 3}) pourBowl(t);

    Node* plain = at("hunhe_wan/wan/ceng");
    const int layers[3] = {1, 4, 7};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(picture(plain->getChildByTag(layers[i])),
                  GOOLABBowlLayers::layerPicture(layers[i], poured[static_cast<std::size_t>(i)]))
            << i;
    // The finished slime: the spread of three over the order's colours, base and top in the third.
    Node* ceng = at("hunhe_wan/wan/wancheng/ceng");
    const int stripes[6] = {0, 0, 1, 1, 2, 2};
    for (int t = 1; t <= 7; ++t) {
        SCOPED_TRACE(t);
        Node* layer = ceng->getChildByTag(t);
        EXPECT_EQ(picture(layer), t == 7 ? GOOLABBowlLayers::topPicture(o.yanse[2])
                                         : GOOLABBowlLayers::basePicture(o.yanse[2]));
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(picture(layer->getChildByName("xuanzuan_node")->getChildByTag(k)),
                      GOOLABBowlLayers::stripePicture(k, o.yanse[static_cast<std::size_t>(stripes[k - 1])]))
                << k;
    }
    EXPECT_EQ(picture(at("hunhe_wan/shou/duan1")), GOOLABBowlLayers::piecePicture(1, o.yanse[0]));
}
