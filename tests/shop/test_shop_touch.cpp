// The shop's touch targets in their test order, the box and coin drags with their drop tests.
#include <gtest/gtest.h>

#include "bridge/RewardVideoManager.h"
#include "engine/Audio.h"
#include "shop/ShopTest.h"

using namespace engine;
using testsupport::effectCalls;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

TEST_F(ShopTest, HomeWorksWithTheInputOffAndUnderAGuideDialogue) {
    GOOLABMainView* s = enter(6);
    stepSeconds(1.8);  // guide step 1 is up
    ASSERT_NE(s->getChildByName("dianzhu_yindao_view"), nullptr);
    ASSERT_FALSE(s->inputOn);
    tap(centre("home"));
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 2);
}

TEST_F(ShopTest, TheGateStopsEverythingButHome) {
    showAllSteps();
    GOOLABMainView* s = bare();
    s->addDingDan(false);
    stepSeconds(1.3);
    ASSERT_TRUE(s->inputOn);
    s->inputOn = false;
    tap(centre("root/dingdan/queren"));
    stepSeconds(1.1);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 0);
    s->inputOn = true;
    s->taskGuideArmed = true;
    tap(centre("root/dingdan/queren"));
    stepSeconds(1.1);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 0);
    s->taskGuideArmed = false;
    tap(centre("root/dingdan/queren"));
    EXPECT_FALSE(s->inputOn);
    EXPECT_FALSE(s->getTouchListener()->isEnabled());
    stepSeconds(0.98);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 0);
    stepSeconds(0.03);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 11);
}

TEST_F(ShopTest, TheBoxIsDroppedByTheCentreOfItsGhost) {
    GOOLABMainView* s = slimeOnTheCounter(5);
    ASSERT_TRUE(s->boxDragEnabled);
    Node* box = at("hezi/hezi");
    Node* bow = at("hezi/hudiejie");
    const Vec2 target = centre("hezi_node");
    const Size size = box->getContentSize();

    // The finger within 75 of the hand-over place, the ghost's centre not: flies back.
    const Vec2 near = target + Vec2(-50, 40);
    ASSERT_GT(probeOf(near, size, 0.6f).distance(target), 75.0f);
    testsupport::dragSettled(centre("hezi/hezi"), near);
    EXPECT_FALSE(bow->isVisible());
    stepSeconds(0.25);
    EXPECT_FALSE(bow->isVisible());
    stepSeconds(0.05);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(bow->isVisible());
    EXPECT_EQ(effectCalls("Velloridge/nvhaixiao.mp3"), 0);

    // The ghost's centre within 75, the finger not: handed over.
    const Vec2 far = fingerFor(target + Vec2(40, -30), size, 0.6f);
    ASSERT_GT(far.distance(target), 75.0f);
    press(centre("hezi/hezi"));
    Node* ghost = shop()->getDropingView();
    ASSERT_NE(ghost, nullptr);
    EXPECT_NE(ghost->getChildByName("hudiejie"), nullptr);  // the bow rides on the ghost
    stepSeconds(0.55);
    testsupport::moveTouch(far);
    EXPECT_EQ(s->getDropNode(), nullptr);
    EXPECT_EQ(s->getDropingView(), nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(bow->isVisible());
    stepFrames(1);
    // Perfect: the customer laughs and the play offer comes 1.0 s later.
    EXPECT_EQ(effectCalls("Velloridge/nvhaixiao.mp3"), 1);
    EXPECT_EQ(dm()->getDangaoPriceGOOLAB(), s->price);
    releaseTouch(far);
    stepSeconds(1.0);
    EXPECT_FLOAT_EQ(box->getScale(), 0);
    EXPECT_EQ(box->getOpacity(), 0);
    EXPECT_TRUE(at("root/y_youxxi")->isVisible());
}

TEST_F(ShopTest, AHandedOverBoxTakesNoFurtherTouchWhileItFades) {
    // The first slime (guide step 8 still to come) and a later one.
    for (int before : {0, 3}) {
        SCOPED_TRACE(before);
        GOOLABMainView* s = slimeOnTheCounter(before);
        if (before == 0) {
            auto flags = dm()->getYindaoGOOLAB();
            flags[7] = false;
            dm()->setYindaoGOOLAB(flags);
        }
        engine::Audio::getInstance()->clearCalls();
        Node* box = at("hezi/hezi");
        const Vec2 drop = fingerFor(centre("hezi_node"), box->getContentSize(), 0.6f);
        testsupport::dragSettled(centre("hezi/hezi"), drop);
        ASSERT_EQ(effectCalls("Velloridge/nvhaixiao.mp3"), 1);
        // Still shown while it fades: a second grab and drop on the customer change nothing.
        ASSERT_GT(box->getOpacity(), 200);
        press(centre("hezi/hezi"));
        EXPECT_EQ(s->getDropingView(), nullptr);
        stepSeconds(0.55);
        testsupport::moveTouch(drop);
        stepFrames(1);
        releaseTouch(drop);
        stepFrames(1);
        EXPECT_EQ(effectCalls("Velloridge/nvhaixiao.mp3"), 1);
        stepSeconds(1.0);
        int guides = 0;
        for (Node* c : s->getChildren()) guides += c->getName() == "dianzhu_yindao_view";
        EXPECT_EQ(guides, before == 0 ? 1 : 0);
        // The play offer popped in once and pulses alone.
        Node* offer = at("root/y_youxxi");
        ASSERT_TRUE(offer->isVisible());
        EXPECT_EQ(offer->getNumberOfRunningActions(), 1u);
        EXPECT_NEAR(offer->getScale(), 1.0f, 0.1f);
    }
}

TEST_F(ShopTest, TheBoxCannotBeDraggedBeforeGuideStepThree) {
    showAllSteps();
    nothingToReach();
    dm()->setHasZhiZuoGOOLAB(5);
    writeOrder({2}, {}, {1}, false, 1);
    makeSlime({2}, {}, {1}, false, 1);
    GOOLABMainView* s = enter(8);
    stepSeconds(3.0);
    s->inputOn = true;
    press(centre("hezi/hezi"));
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(centre("hezi/hezi"));
}

TEST_F(ShopTest, WhenNothingMatchedTheBoxLeavesWithTheCustomer) {
    showAllSteps();
    nothingToReach();
    dm()->setHasZhiZuoGOOLAB(5);
    dm()->setLevelGOOLAB(6);
    writeOrder({2}, {}, {1}, false, 1);
    makeSlime({4}, {}, {0}, false, 2);
    GOOLABMainView* s = enter(8);
    stepSeconds(1.0);
    EXPECT_TRUE(s->nothingMatched);
    EXPECT_TRUE(s->inputOn);  // on at once
    stepSeconds(2.75);        // card leaves at 3.0 s, guide step 3 at 3.75 s
    EXPECT_FALSE(s->boxDragEnabled);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("move_head"), nullptr);
    const float x = at("hezi")->getPositionX();
    stepSeconds(0.3);  // 1.0 s after the card left: the box slides away, the customer walks out
    stepSeconds(0.75);
    EXPECT_NEAR(at("hezi")->getPositionX(), x + 1210, 1e-3);
    stepSeconds(0.3);
    EXPECT_EQ(customerView(), nullptr);
    stepSeconds(1.95);
    EXPECT_NE(customerView(), nullptr);
}

TEST_F(ShopTest, TheDrawerOpensOnceAfterTheCoinsLandedAndTakesTheCoinsByTheGhostsCentre) {
    GOOLABMainView* s = slimeOnTheCounter(5, true);
    // The wrong box: imperfect, so the coins come at once (no video is loaded).
    const Vec2 boxAt = centre("hezi/hezi");
    testsupport::dragSettled(boxAt, fingerFor(centre("hezi_node"), at("hezi/hezi")->getContentSize(), 0.6f));
    EXPECT_EQ(effectCalls("Velloridge/tanqi.mp3"), 1);
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 255);
    // Before the coins have landed the drawer does nothing.
    tap(centre("root/chouti"));
    EXPECT_EQ(effectCalls("Velloridge/shouyin.mp3"), 0);
    stepSeconds(0.75);
    EXPECT_TRUE(s->drawerMayOpen);
    // At most 2 slimes made gets a hand at the drawer; five do not.
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("tishiquan_head"), nullptr);
    tap(centre("root/chouti"));
    EXPECT_EQ(effectCalls("Velloridge/shouyin.mp3"), 1);
    EXPECT_FALSE(s->drawerMayOpen);
    tap(centre("root/chouti"));
    EXPECT_EQ(effectCalls("Velloridge/shouyin.mp3"), 1);
    EXPECT_EQ(s->coinState, 0);
    stepSeconds(1.0);
    EXPECT_EQ(s->coinState, 1);
    EXPECT_TRUE(s->inputOn);

    Node* drawer = at("root/chouti");
    const Size coins = at("root/jinbi")->getContentSize();
    const Rect box = drawer->getBoundingBox();
    // The finger inside the drawer but the ghost's centre outside it: no drop.
    const Vec2 fingerIn(box.minX() + 5, box.maxY() - 5);
    ASSERT_FALSE(box.containsPoint(probeOf(fingerIn, coins, 1.2f)));
    testsupport::dragSettled(centre("root/jinbi"), fingerIn);
    EXPECT_EQ(s->coinState, 1);
    stepSeconds(0.4);
    EXPECT_TRUE(at("root/jinbi")->isVisible());
    // The ghost's centre inside: the coins go in and the drawer closes.
    testsupport::dragSettled(centre("root/jinbi"), fingerFor(Vec2(box.midX(), box.midY()), coins, 1.2f));
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 0);
    EXPECT_EQ(at("root/chouti/jinbi")->getOpacity(), 255);
    EXPECT_EQ(effectCalls("Velloridge/shouyin.mp3"), 2);
    EXPECT_FALSE(s->inputOn);
    // The coins cannot be dragged again.
    stepSeconds(0.4);
    ASSERT_EQ(s->getDropingView(), nullptr);
    press(centre("root/jinbi"));
    EXPECT_EQ(s->getDropingView(), nullptr);
    releaseTouch(centre("root/jinbi"));
}

TEST_F(ShopTest, CoinHandsGuideTheFirstSlimes) {
    GOOLABMainView* s = slimeOnTheCounter(1, true);
    testsupport::dragSettled(centre("hezi/hezi"), fingerFor(centre("hezi_node"), at("hezi/hezi")->getContentSize(), 0.6f));
    stepSeconds(0.75);
    Node* hand = EffectLayer::getInstance()->getChildByName("tishiquan_head");
    ASSERT_NE(hand, nullptr);  // at the drawer
    tap(centre("root/chouti"));
    stepSeconds(1.0);
    // At most three slimes: a hand at the counter coins; picking them up moves it into the drawer.
    ASSERT_NE(EffectLayer::getInstance()->getChildByName("tishiquan_head"), nullptr);
    press(centre("root/jinbi"));
    ASSERT_NE(s->getDropingView(), nullptr);
    Node* inDrawer = EffectLayer::getInstance()->getChildByName("tishiquan_head");
    ASSERT_NE(inDrawer, nullptr);
    const Vec2 at = inDrawer->getPosition();
    const Vec2 coins = ShopTest::at("root/chouti/jinbi")->getParent()->convertToWorldSpace(ShopTest::at("root/chouti/jinbi")->getPosition());
    EXPECT_NEAR(at.x, coins.x, 1e-3);
    releaseTouch(centre("root/jinbi"));
}

TEST_F(ShopTest, SkippingTheVideoOfferEndsTheTouchAndPaysOnce) {
    RewardVideoManager::getInstance()->setRewardVideoSuccess(true);
    showAllSteps();
    nothingToReach();
    dm()->setDangaoPriceGOOLAB(20);
    // A seed whose build shows the offer (the draw is half of the time).
    GOOLABMainView* s = nullptr;
    for (unsigned seed = 1; seed < 50 && !(s && at("root/shipin")->isVisible()); ++seed) {
        std::srand(seed);
        s = enter(10);
    }
    ASSERT_TRUE(at("root/shipin")->isVisible());
    EXPECT_EQ(text("root/shipin/qian"), "40");
    EXPECT_FALSE(s->inputOn);
    stepSeconds(0.35);
    EXPECT_TRUE(s->inputOn);
    stepSeconds(0.4);
    // A tap where the skip mark lies over the offer skips only.
    Node* skip = at("root/tiaoguo");
    Node* offer = at("root/shipin");
    const Rect a = skip->getBoundingBox(), b = offer->getBoundingBox();
    const Vec2 both((std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                    (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2);
    ASSERT_TRUE(a.containsPoint(both) && b.containsPoint(both));
    tap(both);
    EXPECT_FALSE(s->inputOn);
    stepSeconds(0.6);
    EXPECT_EQ(java().callCount("showRewardVideo"), 0);
    EXPECT_EQ(RewardVideoManager::getInstance()->getOpenMain(), false);
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 255);
    EXPECT_FALSE(s->videoBonus);
    EXPECT_FLOAT_EQ(skip->getScale(), 0);
    EXPECT_FLOAT_EQ(offer->getScale(), 0);
    // A repeated payment (a late video close) changes nothing.
    const float y = at("root/jinbi")->getPositionY();
    s->chuqian(true);
    EXPECT_FALSE(s->videoBonus);
    EXPECT_EQ(at("root/jinbi")->getPositionY(), y);
}

TEST_F(ShopTest, ThePlayOffersSkipWaitsForTheSecondSlime) {
    // Made before counting 0 and 1: the first and the second slime.
    for (int before : {0, 1}) {
        SCOPED_TRACE(before);
        GOOLABMainView* s = slimeOnTheCounter(before);
        testsupport::dragSettled(centre("hezi/hezi"), fingerFor(centre("hezi_node"), at("hezi/hezi")->getContentSize(), 0.6f));
        stepSeconds(1.6);  // the offer has popped in
        ASSERT_TRUE(s->inputOn);
        Node* skip = at("root/y_youxxi/tiaoguo");
        Node* icon = at("root/y_youxxi/icon");
        tap(testsupport::worldCentre(skip));
        if (before == 0) {
            EXPECT_TRUE(s->perfect);
            EXPECT_EQ(skip->getOpacity(), 255);
            continue;
        }
        EXPECT_FALSE(s->perfect);
        EXPECT_EQ(skip->getOpacity(), 254);
        EXPECT_EQ(icon->getOpacity(), 254);
        // Skipped: handed over again as imperfect (the coins, no video loaded).
        EXPECT_EQ(effectCalls("Velloridge/tanqi.mp3"), 1);
        stepFrames(1);
        EXPECT_EQ(at("root/jinbi")->getOpacity(), 255);
        // A second tap on the shrinking offer does nothing.
        s->inputOn = true;
        tap(testsupport::worldCentre(icon));
        EXPECT_NE(ScreenManager::getInstance()->currentScene, 15);
    }
}

TEST_F(ShopTest, PlayingOpensThePlayStage) {
    // Held: the first scene change of a run builds the play stage at once and frees the shop.
    engine::RefPtr<GOOLABMainView> s(slimeOnTheCounter(3));
    testsupport::dragSettled(centre("hezi/hezi"), fingerFor(centre("hezi_node"), at("hezi/hezi")->getContentSize(), 0.6f));
    stepSeconds(1.6);
    tap(testsupport::worldCentre(at("root/y_youxxi/icon")));
    EXPECT_FALSE(s->inputOn);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 15);
}

TEST_F(ShopTest, TheFirstSlimesCoinHandsSurviveTheReturnFromPlay) {
    // The first slime, played with: the shop is built anew in entry mode 9 and guide step 5 is
    // still to come.
    showAllSteps();
    auto flags = dm()->getYindaoGOOLAB();
    flags[4] = false;
    dm()->setYindaoGOOLAB(flags);
    nothingToReach();
    dm()->setHasZhiZuoGOOLAB(1);
    dm()->setDangaoPriceGOOLAB(25);
    GOOLABMainView* s = enter(9);
    stepSeconds(0.8);
    tap(centre("root/chouti"));
    stepSeconds(1.0);
    ASSERT_NE(s->getChildByName("dianzhu_yindao_view"), nullptr);
    stepSeconds(0.5);
    tap({600, 400});
    stepSeconds(0.55);
    // The step's end points at the coins on the counter.
    Node* hand = EffectLayer::getInstance()->getChildByName("tishiquan_head");
    ASSERT_NE(hand, nullptr);
    const Vec2 coins = at("root/jinbi")->getParent()->convertToWorldSpace(at("root/jinbi")->getPosition());
    EXPECT_NEAR(hand->getPositionX(), coins.x, 1e-3);
    // Picking them up moves the hand into the drawer.
    press(centre("root/jinbi"));
    hand = EffectLayer::getInstance()->getChildByName("tishiquan_head");
    ASSERT_NE(hand, nullptr);
    Node* inside = at("root/chouti/jinbi");
    EXPECT_NEAR(hand->getPositionX(), inside->getParent()->convertToWorldSpace(inside->getPosition()).x, 1e-3);
    releaseTouch(centre("root/jinbi"));
}
