// The packing stage's timed start, the you-may-like panel, guide steps 18, 19 and 20 with their
// hint overlays, the corner buttons and a whole first guided packing.
#include <gtest/gtest.h>

#include "engine/Widgets.h"
#include "framework/HeadManager.h"
#include "shop/GOOLABTiShiView.h"
#include "tests/stages/test_packing.h"

using namespace engine;
using namespace packtest;
using testsupport::kFrame;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using Z = GOOLABZhuangShiView;

namespace {

// The guide tests: the hint overlay and the catalogue's scrolling.
class PackingGuideTest : public PackingTest {
protected:
    static GOOLABTiShiView* hint() { return stage()->hintOverlay(); }
    // The copies the hint overlay spotlights.
    static std::size_t spotlights() {
        GOOLABTiShiView* h = hint();
        Node* root = h ? h->getUINode()->getChildByName("root") : nullptr;
        return root ? root->getChildrenCount() : 0;
    }
    static bool scrolls() { return dynamic_cast<UIScrollView*>(stage()->catalogue())->isEnabled(); }
    // Steps frame by frame until `done` holds (at most 10 s); the frames stepped.
    template <typename F>
    static int framesUntil(F done) {
        int n = 0;
        while (!done() && n < 600) {
            stepFrames(1);
            ++n;
        }
        return n;
    }
    // Built, the panel closed and the start reached (the frame in which the box catalogue sets off).
    static GOOLABZhuangShiView* started() {
        GOOLABZhuangShiView* s = build();
        stepSeconds(1.0);
        closePanel();
        framesUntil([s] { return s->phase == Z::kStepStarting; });
        return s;
    }
};

}  // namespace

TEST_F(PackingGuideTest, ThePanelComesAfterOneSecondAndHoldsTheStart) {
    GOOLABZhuangShiView* s = build();  // one frame
    stepSeconds(1.0 - 2 * kFrame);
    EXPECT_EQ(panel(), nullptr);
    stepFrames(1);
    ASSERT_NE(panel(), nullptr);
    // The stage waits while the panel is open.
    stepSeconds(3);
    EXPECT_EQ(s->phase, Z::kStepCreated);
    EXPECT_FALSE(at("kuang")->isVisible());
    closePanel();  // 0.55 s, resumed after 0.5 s
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(s->phase, Z::kStepCreated);
    stepSeconds(0.2);
    EXPECT_EQ(s->phase, Z::kStepStarting);
    EXPECT_EQ(s->guideStep, Z::kGuideBox);
    EXPECT_TRUE(at("kuang")->isVisible());
}

TEST_F(PackingGuideTest, TheFirstPackingOpensGuideEighteen) {
    dm()->setHasZhiZuoGOOLAB(0);
    hideSteps({18, 19, 20});
    slime({1}, {1}, {}, false, 1);
    GOOLABZhuangShiView* s = started();
    EXPECT_FALSE(scrolls());  // no slime made yet
    // The catalogue arrives after 0.6 s (36 frames), the dialogue 0.61 s after the start.
    stepFrames(36);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(guide(), nullptr);
    stepFrames(1);
    ASSERT_NE(guide(), nullptr);
    EXPECT_FALSE(s->canTouch);
    EXPECT_FALSE(stepShown(18));
    // It talks 0.5 s later, and the hint comes 0.5 s after that.
    stepFrames(30);
    EXPECT_TRUE(stepShown(18));
    EXPECT_EQ(hint(), nullptr);
    stepFrames(29);
    EXPECT_EQ(hint(), nullptr);
    stepFrames(1);
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(spotlights(), 2u);  // the card's box picture and the ordered box
    EXPECT_FALSE(scrolls());
    EXPECT_EQ(hint()->getChildByName("grayLayer"), nullptr);
    closeGuide();
    EXPECT_EQ(guide(), nullptr);
    ASSERT_NE(hint(), nullptr);
    EXPECT_NE(hint()->getChildByName("grayLayer"), nullptr);  // at the end of the talk
    tapItem(Z::kGroupBox, 1);
    EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), 1);
    stepSeconds(0.2);
    EXPECT_EQ(hint(), nullptr);
}

TEST_F(PackingGuideTest, AfterGuideEighteenTheGuidedOrdersStillGetTheHint) {
    struct Case {
        int made;
        bool hinted;
    };
    for (const Case c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.made);
        dm()->setHasZhiZuoGOOLAB(c.made);
        slime({1}, {1}, {}, false, 2);
        GOOLABZhuangShiView* s = started();
        stepFrames(35);
        EXPECT_EQ(hint(), nullptr);
        stepFrames(1);  // 0.6 s after the start
        EXPECT_EQ(guide(), nullptr);
        EXPECT_EQ(hint() != nullptr, c.hinted);
        EXPECT_EQ(spotlights(), c.hinted ? 2u : 0u);
        EXPECT_TRUE(scrolls());
        EXPECT_TRUE(s->canTouch);
        // The finger on an item of the catalogue takes the hint away on these orders.
        if (!c.hinted) continue;
        const Vec2 p = testsupport::worldCentre(item(Z::kGroupBox, 2));
        testsupport::press(p);
        testsupport::moveTouch(p + Vec2(0, 5));
        EXPECT_EQ(hint(), nullptr);
        testsupport::releaseTouch(p + Vec2(0, 5));
        stepFrames(1);
        EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), 2);
    }
}

TEST_F(PackingGuideTest, GuidesNineteenAndTwentyComeWithTheirCatalogues) {
    dm()->setHasZhiZuoGOOLAB(1);
    hideSteps({19, 20});
    slime({4}, {2}, {}, false, 2);
    GOOLABZhuangShiView* s = open();
    pickBox(2);
    pourAndPress(1);
    // The decoration catalogue sets off 1.5 s after the press (the trace stepped the frame of the lift).
    EXPECT_EQ(framesUntil([s] { return s->phase == Z::kStepPieceComing; }), 90 - 1);
    EXPECT_EQ(s->guideStep, Z::kGuidePiece);
    stepFrames(36);
    EXPECT_EQ(guide(), nullptr);
    stepFrames(1);
    ASSERT_NE(guide(), nullptr);
    EXPECT_FALSE(s->canTouch);
    stepFrames(29);
    EXPECT_EQ(hint(), nullptr);
    stepFrames(1);
    EXPECT_TRUE(stepShown(19));
    ASSERT_NE(hint(), nullptr);  // with the talk
    EXPECT_TRUE(s->canTouch);
    EXPECT_EQ(spotlights(), 1u);
    closeGuide();
    tapItem(Z::kGroupPiece, 1);
    stepSeconds(0.2);
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(s->phase, Z::kStepLid);
    EXPECT_FALSE(s->canTouch);
    // The ribbon catalogue 1.5 s after the lid (0.6 s to arrive), guide 20 0.61 s after it set off.
    framesUntil([s] { return s->phase == Z::kStepChoose; });
    EXPECT_EQ(guide(), nullptr);
    stepFrames(1);
    EXPECT_EQ(s->guideStep, Z::kGuideRibbon);
    ASSERT_NE(guide(), nullptr);
    EXPECT_FALSE(s->canTouch);
    stepFrames(29);
    EXPECT_EQ(hint(), nullptr);
    stepFrames(1);
    ASSERT_NE(hint(), nullptr);
    EXPECT_TRUE(stepShown(20));
    closeGuide();
    EXPECT_NE(hint()->getChildByName("grayLayer"), nullptr);
    tapItem(Z::kGroupRibbon, 1);
    stepSeconds(0.2);
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(s->phase, Z::kStepBow);
}

TEST_F(PackingGuideTest, ShownGuidesLeaveOnlyTheHintsOfTheGuidedOrders) {
    for (int made : {2, 3}) {
        SCOPED_TRACE(made);
        dm()->setHasZhiZuoGOOLAB(made);
        slime({4}, {2}, {}, false, 2);
        GOOLABZhuangShiView* s = toPieceCatalogue();
        EXPECT_EQ(guide(), nullptr);
        EXPECT_EQ(hint() != nullptr, made <= 2);
        tapItem(Z::kGroupPiece, 2);
        stepSeconds(2.1 + 2 * kFrame);
        ASSERT_EQ(s->phase, Z::kStepChoose);
        EXPECT_EQ(s->guideStep, Z::kGuideRibbon);
        EXPECT_EQ(guide(), nullptr);
        EXPECT_EQ(hint() != nullptr, made <= 2);
        EXPECT_TRUE(s->canTouch);
        // The end of a talk without an overlay changes nothing.
        s->callback("dianzhu_yindao_talk_end");
        EXPECT_EQ(s->phase, Z::kStepChoose);
    }
}

TEST_F(PackingGuideTest, TheCornerButtons) {
    // Home leaves whenever it is tapped, also before the start.
    build();
    testsupport::tapNode(at("home"));
    stepSeconds(0.5);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneHome);
    stepSeconds(3);

    // Reset does nothing before the first slime was made; then it restarts the stage.
    for (int made : {0, 1}) {
        dm()->setHasZhiZuoGOOLAB(made);
        GOOLABZhuangShiView* s = open();
        testsupport::tapNode(at("reset"));
        stepFrames(1);
        EXPECT_EQ(s->canTouch, made == 0) << made;
        EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneZhuangShi);
        if (made == 0) {
            // Next is hidden: its place does nothing.
            testsupport::tap(testsupport::worldCentre(at("pause")));
            stepFrames(1);
            EXPECT_TRUE(s->canTouch);
            continue;
        }
        stepSeconds(3);
        EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneZhuangShi);
        EXPECT_EQ(stage()->phase, Z::kStepCreated);  // a fresh stage
    }
}

TEST_F(PackingGuideTest, TheFirstGuidedPackingFromTheBoxToTheShop) {
    dm()->setHasZhiZuoGOOLAB(0);
    hideSteps({18, 19, 20});
    dm()->setCurrentGoldGOOLAB(0);
    slime({2}, {1}, {}, false, 1);
    GOOLABZhuangShiView* s = build();
    stepSeconds(1.0);
    closePanel();
    stepSeconds(0.2 + 1.65);
    closeGuide();
    tapItem(Z::kGroupBox, 1);
    stepSeconds(1.05);
    EXPECT_NE(EffectLayer::getInstance()->getChildByName("move_head"), nullptr);
    EXPECT_TRUE(dm()->getHasTiShiZhuangShiTuoDongSlime());
    pourAndPress(1);
    stepSeconds(1.5 + 1.15);
    closeGuide();
    tapItem(Z::kGroupPiece, 1);
    stepSeconds(2.15 + 0.5);
    closeGuide();
    tapItem(Z::kGroupRibbon, 1);
    stepFrames(1);
    trace();
    stepSeconds(0.6);
    trace();
    stepSeconds(1.0);
    EXPECT_TRUE(at("pause")->isVisible());
    EXPECT_EQ(dm()->getHeziCurrentTypeGOOLAB(), 1);
    EXPECT_EQ(dm()->getZhuangshiXiaoJianGOOLAB(), 1);
    EXPECT_EQ(dm()->getCaiDaiGOOLAB(), 1);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 0);
    for (int step : {18, 19, 20}) EXPECT_TRUE(stepShown(step)) << step;
    testsupport::tapNode(at("pause"));
    EXPECT_FALSE(s->canTouch);
    stepSeconds(3);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneShopZhuangShi);
}
