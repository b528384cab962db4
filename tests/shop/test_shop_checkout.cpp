// Checkout: the payment of one customer from the hand-over to the till, the video offer, the gold
// and what follows the checkout.
#include <gtest/gtest.h>

#include "bridge/RewardVideoManager.h"
#include "engine/SettingsStore.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/ShopTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

namespace {

// Drives payments with simulated taps, drags and stepped time. The shop is entered with scene 10
// (back without playing) or 9 (after playing), so the kept price, gold, guide flags and video
// state must be set before that call. Gold changes only in the checkout, which follows once the
// coins are dragged into the opened drawer.
class CheckoutTest : public ShopTest {
protected:
    // Back from play without playing at `kept` gold, the video offer shown (or, with
    // `offer` false, not), every guide step shown.
    GOOLABMainView* paying(int kept, bool offer) {
        showAllSteps();
        nothingToReach();
        dm()->setDangaoPriceGOOLAB(kept);
        RewardVideoManager::getInstance()->setRewardVideoSuccess(offer);
        GOOLABMainView* s = nullptr;
        // Whether the offer appears depends on the random draw, so the shop is entered again with
        // a new seed until it shows. Reseeding right before each entry keeps the result
        // repeatable. Without an offer the first entry is enough.
        for (unsigned seed = 1; seed < 50; ++seed) {
            std::srand(seed);
            s = enter(10);
            if (!offer || at("root/shipin")->isVisible()) break;
        }
        // Also fails when all 49 seeds ran out without an offer, so a test can't go on with the
        // wrong kind of payment.
        EXPECT_EQ(at("root/shipin")->isVisible(), offer);
        return s;
    }
    // The coins have dropped: drawer, coins into it, checkout. Returns after the checkout frame.
    void intoTheTill() {
        // The drawer accepts a tap only about 0.75 s after the coins have dropped; an earlier tap
        // would leave it shut.
        stepSeconds(0.8);
        tap(centre("root/chouti"));
        stepSeconds(1.0);
        // Read after the opening second, so that the drag aims at the opened drawer.
        const Rect box = at("root/chouti")->getBoundingBox();
        // What has to land in the drawer is the probe, not the finger. At scale 1.2 the finger
        // ends 0.36 of the coins' width right of the drawer's centre and 0.36 of their height
        // below it: 36 and 36 for a 100 x 100 image.
        testsupport::dragSettled(centre("root/jinbi"), fingerFor(Vec2(box.midX(), box.midY()), at("root/jinbi")->getContentSize(), 1.2f));
        stepSeconds(1.0);
    }
    // Reads the settings store instead of DataManager, which shows that the gold was written and
    // not just changed in memory.
    static int storedGold() { return SettingsStore::getInstance()->getIntegerForKey("current_gold"); }
};

}  // namespace

TEST_F(CheckoutTest, ThePriceGoesIntoTheTillAndIsStoredWhenThePaymentEnds) {
    // Current and total gold both start at 10, so a price of 25 must bring each to 35.
    dm()->setCurrentGoldGOOLAB(10);
    dm()->setTotalGoldGOOLAB(10);
    GOOLABMainView* s = paying(25, false);
    stepFrames(1);
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 255);  // the coins come at once
    // 0.75 s later the customer walks out (gone after its 1 s walk) and the drawer may open.
    stepSeconds(0.7);
    // The frames stepped so far plus 0.7 s fall just short of 0.75 s; the next 0.1 s passes it.
    EXPECT_FALSE(s->drawerMayOpen);
    stepSeconds(0.1);
    EXPECT_TRUE(s->drawerMayOpen);
    tap(centre("root/chouti"));
    stepSeconds(1.0);
    EXPECT_EQ(customerView(), nullptr);
    const Rect box = at("root/chouti")->getBoundingBox();
    testsupport::dragSettled(centre("root/jinbi"), fingerFor(Vec2(box.midX(), box.midY()), at("root/jinbi")->getContentSize(), 1.2f));
    stepFrames(57);  // 1.0 s after the drawer closed, less one frame
    // Checked one frame before and then on the checkout's frame, which pins the moment of payment:
    // the gold doesn't move when the coins are dropped.
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 10);
    stepFrames(1);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 35);
    EXPECT_EQ(dm()->getTotalGoldGOOLAB(), 35);
    // Committed at the end of the checkout's frame: a kill now loses nothing.
    EXPECT_FALSE(SettingsStore::getInstance()->hasPendingWrites());
    EXPECT_EQ(storedGold(), 35);
    EXPECT_EQ(text("jinbi_anim_node/Scene/root/money"), "25");
    stepSeconds(1.0);
    EXPECT_EQ(at("jinbi_anim_node")->getChildrenCount(), 0u);
    // Steps 28 and 29 shown: the next customer right after the checkout.
    EXPECT_NE(customerView(), nullptr);
}

TEST_F(CheckoutTest, ACompletedVideoDoublesThePayment) {
    dm()->setCurrentGoldGOOLAB(0);
    GOOLABMainView* s = paying(25, true);
    // The offer shows the doubled price, 2 x 25, before the video is watched.
    EXPECT_EQ(text("root/shipin/qian"), "50");
    stepSeconds(0.75);
    tap(centre("root/shipin"));
    // The tap blocks input at once, while the video is asked for only after a delay that has
    // passed 0.5 s later. The coins stay hidden until a callback decides the amount.
    EXPECT_FALSE(s->inputOn);
    stepSeconds(0.5);
    EXPECT_EQ(java().callCount("showRewardVideo"), 1);
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 0);
    java().deliver("ADRewardVideoManager", "onRewardVideoCloseComplete");
    stepFrames(1);
    EXPECT_TRUE(s->videoBonus);
    intoTheTill();
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 50);
    EXPECT_EQ(text("jinbi_anim_node/Scene/root/money"), "50");
}

TEST_F(CheckoutTest, AVideoClosedEarlyOrAnInterstitialInItsPlacePaysThePriceOnce) {
    // Each case: the callbacks after the offer's video was asked for.
    const std::vector<std::vector<std::pair<const char*, const char*>>> cases = {
        {{"ADRewardVideoManager", "onRewardVideoClose"}},
        {{"ADInterstialManager", "onInterstitialCloseComplete"}, {"ADRewardVideoManager", "onRewardVideoCloseComplete"}},
    };
    // In the second case the interstitial's close already settles the payment at the plain price;
    // the reward callback arriving after it must not add the bonus. Gold goes back to 0 for each
    // case, or the second would end at 50 without any doubling.
    for (const auto& callbacks : cases) {
        SCOPED_TRACE(callbacks.front().second);
        dm()->setCurrentGoldGOOLAB(0);
        GOOLABMainView* s = paying(25, true);
        stepSeconds(0.75);
        tap(centre("root/shipin"));
        stepSeconds(0.5);
        for (const auto& [cls, method] : callbacks) {
            java().deliver(cls, method);
            stepFrames(2);
            EXPECT_EQ(at("root/jinbi")->getOpacity(), 255);
        }
        EXPECT_FALSE(s->videoBonus);
        intoTheTill();
        EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 25);
    }
}

TEST_F(CheckoutTest, AVideoGoneBeforeItOpensPaysWithoutTheBonus) {
    dm()->setCurrentGoldGOOLAB(0);
    GOOLABMainView* s = paying(25, true);
    stepSeconds(0.75);
    tap(centre("root/shipin"));
    // Withdrawn between the tap and the opening, so availability has to be checked a second time
    // when the delay ends. The payment then goes on at the plain price instead of waiting for a
    // callback.
    RewardVideoManager::getInstance()->setRewardVideoSuccess(false);
    stepSeconds(0.5);
    stepFrames(1);
    EXPECT_EQ(java().callCount("showRewardVideo"), 0);
    EXPECT_FALSE(s->videoBonus);
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 255);
    intoTheTill();
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 25);
}

TEST_F(CheckoutTest, WithoutAVideoTheOfferTapDoesNothingAndTheOfferStays) {
    GOOLABMainView* s = paying(25, true);
    stepSeconds(0.75);
    // Here the video is gone before the tap, so the tap is ignored: input stays on, the offer
    // keeps its size and the coins still wait.
    RewardVideoManager::getInstance()->setRewardVideoSuccess(false);
    tap(centre("root/shipin"));
    EXPECT_TRUE(s->inputOn);
    stepSeconds(0.6);
    EXPECT_GT(at("root/shipin")->getScale(), 0.5f);
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 0);
}

TEST_F(CheckoutTest, AfterPlayingThePriceIsOnePointTwoTimesTheKeptOne) {
    showAllSteps();
    nothingToReach();
    dm()->setCurrentGoldGOOLAB(0);
    dm()->setDangaoPriceGOOLAB(26);
    enter(9);
    intoTheTill();
    // 26 x 1.2 = 31.2, paid as 31 whole gold.
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 31);
}

TEST_F(CheckoutTest, NoPriceNoCoins) {
    showAllSteps();
    GOOLABMainView* s = bare();
    dm()->setCurrentRenGOOLAB(1);
    Node* holder = at("root/ren");
    auto* ren = GOOLABRenView::create();
    // customerView() finds the customer by this name under root/ren, so a view built by hand needs
    // it.
    ren->setName("ren_view");
    holder->addChild(ren);
    s->price = 0;
    // With a price of 0 no coins drop and the drawer isn't needed. The customer has left by 1.1 s,
    // and the next one comes by itself between 2.95 and 3.05 s after the hand-over.
    s->tuodong_wancheng();
    stepSeconds(0.5);
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 0);
    stepSeconds(0.6);
    EXPECT_EQ(customerView(), nullptr);
    stepSeconds(1.85);
    EXPECT_EQ(customerView(), nullptr);
    stepSeconds(0.1);
    EXPECT_NE(customerView(), nullptr);
}

TEST_F(CheckoutTest, TwoHundredGoldOpensTheDecorationBookGuide) {
    showAllSteps();
    auto flags = dm()->getYindaoGOOLAB();
    flags[27] = false;  // step 28
    dm()->setYindaoGOOLAB(flags);
    nothingToReach();
    // 190 + 25 = 215, so this payment crosses the 200 gold that the guide needs.
    dm()->setCurrentGoldGOOLAB(190);
    dm()->setDangaoPriceGOOLAB(25);
    GOOLABMainView* s = enter(10);
    intoTheTill();
    auto* bar = GOOLABMainButtonView::find(s);
    EXPECT_EQ(s->guideStep, 28);
    EXPECT_TRUE(bar->pifu_yindao);
    // The shop and the button bar are both locked while the guide comes in. A second later the
    // step is marked as shown and the bar works again, so the book can be tapped; the next
    // customer is held back until the book closes.
    EXPECT_FALSE(s->inputOn);
    EXPECT_FALSE(bar->getTouchListener()->isEnabled());
    ASSERT_NE(s->getChildByName("dianzhu_yindao_view"), nullptr);
    stepSeconds(1.0);
    EXPECT_TRUE(dm()->getYindaoGOOLAB()[27]);
    EXPECT_NE(s->getChildByName("tishi_node"), nullptr);
    EXPECT_TRUE(s->decorationGuidePending);
    EXPECT_TRUE(bar->getTouchListener()->isEnabled());
    EXPECT_EQ(customerView(), nullptr);
    // The book opens and closes: the hint goes, then the next customer.
    s->callback("click_pifu");
    stepSeconds(0.2);
    EXPECT_EQ(s->getChildByName("tishi_node"), nullptr);
    s->callback("close_pifu");
    EXPECT_TRUE(s->inputOn);
    EXPECT_FALSE(s->decorationGuidePending);
    EXPECT_NE(customerView(), nullptr);
}

TEST_F(CheckoutTest, TheDecorationBookGuideOpensFromExactlyTwoHundredGold) {
    struct Case {
        int goldAfter;
        bool opens;
    };
    // The gold after the payment counts: starting from 175 gives 200 and opens the guide, 174
    // gives 199 and doesn't. In the second case the guide moves past step 28 to 29, which is
    // already marked as shown.
    for (const Case c : {Case{200, true}, Case{199, false}}) {
        SCOPED_TRACE(c.goldAfter);
        showAllSteps();
        auto flags = dm()->getYindaoGOOLAB();
        flags[27] = false;  // step 28
        dm()->setYindaoGOOLAB(flags);
        nothingToReach();
        dm()->setCurrentGoldGOOLAB(c.goldAfter - 25);
        dm()->setDangaoPriceGOOLAB(25);
        GOOLABMainView* s = enter(10);
        intoTheTill();
        EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), c.goldAfter);
        EXPECT_EQ(s->guideStep, c.opens ? 28 : 29);
        EXPECT_EQ(s->getChildByName("dianzhu_yindao_view") != nullptr, c.opens);
    }
}

TEST_F(CheckoutTest, WithTheBookOpenTheLevelGuideComesInstead) {
    showAllSteps();
    auto flags = dm()->getYindaoGOOLAB();
    flags[27] = flags[28] = false;  // steps 28 and 29
    dm()->setYindaoGOOLAB(flags);
    nothingToReach();
    dm()->setCurrentGoldGOOLAB(300);
    dm()->setDangaoPriceGOOLAB(25);
    GOOLABMainView* s = enter(10);
    // An empty node with this name on the button bar is enough to count as the open book. It has
    // to be added after the entry, since entering builds a new shop.
    Node* book = Node::create();
    book->setName("pifu_view");
    GOOLABMainButtonView::find(s)->addChild(book);
    intoTheTill();
    // 300 + 25 is gold enough for step 28, but the open book makes the guide pass over it. Step 28
    // stays unmarked, while 29 is marked after its second and holds back the next customer.
    EXPECT_EQ(s->guideStep, 29);
    stepSeconds(1.0);
    EXPECT_TRUE(dm()->getYindaoGOOLAB()[28]);
    EXPECT_FALSE(dm()->getYindaoGOOLAB()[27]);
    EXPECT_TRUE(s->taskGuidePending);
    EXPECT_TRUE(GOOLABMainButtonView::find(s)->dengji_yindao);
    EXPECT_NE(s->getChildByName("tishi_node"), nullptr);
    EXPECT_EQ(customerView(), nullptr);
}
