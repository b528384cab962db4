#include <gtest/gtest.h>

#include "bridge/RewardVideoManager.h"
#include "engine/Audio.h"
#include "engine/Sprite.h"
#include "framework/LanguageManager.h"
#include "framework/MainLayer.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABPiFuView.h"
#include "support/TouchCatcher.h"
#include "tests/bridge/BridgeTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

struct Grants {
    int jiesuo = 0;
    std::vector<bool> chuqian;
};
Grants g_grants;

// Counts the call in place of the base class's jiesuo(), which does not run here.
class FakeBook : public GOOLABPiFuView {
public:
    void jiesuo() override { ++g_grants.jiesuo; }
};

class FakeShop : public GOOLABMainView {
public:
    // Keeps the argument as well as the call: {false} means exactly one payment, made without the
    // bonus.
    void chuqian(bool video) override { g_grants.chuqian.push_back(video); }
};

}  // namespace

class RewardVideoTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The grants outlive the fixture, so without this reset a count from one test would carry
        // over into the next.
        g_grants = Grants();
        launchAgreed();
        go(7);
        SoundManager::getInstance()->playBgSound("sound/bg.mp3");
    }
    static RewardVideoManager* rv() { return RewardVideoManager::getInstance(); }
    // Starting a video uses up the load report, so a test that starts a second request has to call
    // this again first.
    void ready() { deliver("ADRewardVideoManager", "onRewardVideoSuccess"); }
    void closeVideo(bool completed) {
        deliver("ADRewardVideoManager", completed ? "onRewardVideoCloseComplete" : "onRewardVideoClose");
    }
    // The shop stand-in as the current screen, with the decoration book open when asked.
    FakeShop* showShop(bool bookOpen) {
        auto* shop = engine::create<FakeShop>();
        // Drops the previous screen with its nodes, so a locked node has to be made after this
        // call, not before it.
        MainLayer::getInstance()->removeAllChildren();
        MainLayer::getInstance()->addUINode(shop);
        // The shop builds its own button bar; the book opens as the bar's child.
        Node* bar = shop->getChildByName("button_view");
        // Keeps the path to the book the same whether or not the shop brought its own bar: shop,
        // then button_view, then pifu_view.
        if (!bar) {
            bar = Node::create();
            bar->setName("button_view");
            shop->addChild(bar);
        }
        if (bookOpen) {
            auto* book = engine::create<FakeBook>();
            book->setName("pifu_view");
            bar->addChild(book);
        }
        return shop;
    }
    static Node* popup() { return UiLayer::getInstance()->getChildByName("video_loading"); }
    static float music() { return Audio::getInstance()->getBackgroundMusicVolume(); }
    // A locked node on the current screen.
    Node* lockedNode() {
        // The table entry and the node must agree on both name and tag, here "mode" and 3, for the
        // node to count as locked. Each call appends one more entry.
        rv()->getLockList().push_back({"mode", 3, false});
        Sprite* n = Sprite::create("lock_ad.png");
        n->setName("mode");
        n->setTag(3);
        screen()->addChild(n);
        return n;
    }
};

TEST_F(RewardVideoTest, NothingStartsWithoutAReadyVideo) {
    showShop(true);
    rv()->openGameRewardVideo();
    rv()->openMainRewardVideo();
    rv()->onClickNodeLock(lockedNode(), true);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(java().callCount("showRewardVideo"), 0);
    EXPECT_FALSE(rv()->getOpenGame());
    EXPECT_FALSE(rv()->getOpenMain());
    EXPECT_EQ(rv()->getOpenLock(), nullptr);
}

// The start clears the load flag and sets the volume to 0; the close removes the popup and brings
// the volume back to 1.
TEST_F(RewardVideoTest, AVideoSilencesTheMusicAndItsCloseBringsItBack) {
    showShop(false);
    ready();
    EXPECT_TRUE(sdk()->isRewardVideoLoader());
    rv()->openMainRewardVideo();
    EXPECT_NE(popup(), nullptr);
    EXPECT_EQ(java().callCount("showRewardVideo"), 1);
    EXPECT_FALSE(sdk()->isRewardVideoLoader());
    EXPECT_EQ(music(), 0.f);
    closeVideo(true);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(music(), 1.f);
}

// Two requests are pending when the one close arrives. The book's request wins, and the shop's is
// cleared with it instead of waiting for the next close.
TEST_F(RewardVideoTest, ACompletedBookVideoUnlocksOnceAndForgetsTheShopOffer) {
    showShop(true);
    ready();
    rv()->openMainRewardVideo();
    // The first request used up the load report; without a new one the book's request would be
    // refused and the test would prove nothing about the pair.
    ready();
    rv()->openGameRewardVideo();
    closeVideo(true);
    EXPECT_EQ(g_grants.jiesuo, 1);
    EXPECT_TRUE(g_grants.chuqian.empty());
    EXPECT_FALSE(rv()->getOpenGame());
    EXPECT_FALSE(rv()->getOpenMain());
    // A second close grants nothing.
    closeVideo(true);
    EXPECT_EQ(g_grants.jiesuo, 1);
    EXPECT_TRUE(g_grants.chuqian.empty());
}

TEST_F(RewardVideoTest, TheShopOfferPaysOnAnyCloseAndOnlyOnce) {
    showShop(true);
    ready();
    rv()->openMainRewardVideo();
    closeVideo(false);
    // One entry holding false: the unfinished video still pays, but without the bonus.
    EXPECT_EQ(g_grants.chuqian, std::vector<bool>{false});
    EXPECT_FALSE(rv()->getOpenMain());
    // A later decoration video in the shop never pays the customer again.
    ready();
    rv()->openGameRewardVideo();
    closeVideo(true);
    EXPECT_EQ(g_grants.chuqian, std::vector<bool>{false});
    EXPECT_EQ(g_grants.jiesuo, 1);
}

// With no pifu_view under the bar there is no book to unlock, yet the request must still be
// cleared. Otherwise the second close, with the book now open, would unlock it for a video watched
// earlier.
TEST_F(RewardVideoTest, BookVideoWithTheBookClosedGoesToTheShopThenGrantsNothingLater) {
    showShop(false);
    ready();
    rv()->openGameRewardVideo();
    closeVideo(true);
    EXPECT_EQ(g_grants.jiesuo, 0);
    EXPECT_FALSE(rv()->getOpenGame());
    // The flag did not outlive its video: opening the book and closing another video unlocks nothing.
    showShop(true);
    closeVideo(true);
    EXPECT_EQ(g_grants.jiesuo, 0);
}

TEST_F(RewardVideoTest, ACompletedLockVideoOpensTheNodeAfterAFifthOfASecond) {
    Node* node = lockedNode();
    EXPECT_TRUE(rv()->getNodeIsLock(node));
    rv()->addNodeLock(node);
    Node* badge = node->getChildByName("lock_rewardvideo");
    ASSERT_NE(badge, nullptr);
    // The badge sits at half the width and a fifth of the height: on a node of 100 by 50 that is
    // (50, 10).
    EXPECT_EQ(badge->getPosition(), Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.2f));
    ready();
    rv()->onClickNodeLock(node, false);
    EXPECT_EQ(rv()->getOpenLock(), node);
    closeVideo(true);
    // The pending node is cleared at the close itself, before the delayed opening runs, so that
    // opening cannot depend on getOpenLock().
    EXPECT_EQ(rv()->getOpenLock(), nullptr);
    // The two steps bracket the delay of 0.2 s: at 0.15 s the badge is still there, at 0.25 s it
    // is gone.
    stepSeconds(0.15);
    EXPECT_NE(node->getChildByName("lock_rewardvideo"), nullptr);
    stepSeconds(0.1);
    EXPECT_EQ(node->getChildByName("lock_rewardvideo"), nullptr);
    // Index 0 is this node's entry because lockedNode() ran once on an empty table. The open flag
    // is what makes getNodeIsLock() answer false from now on.
    EXPECT_TRUE(rv()->getLockList()[0].open);
    EXPECT_FALSE(rv()->getNodeIsLock(node));
}

TEST_F(RewardVideoTest, AnUnfinishedLockVideoOpensNothingAndForgetsTheLock) {
    Node* node = lockedNode();
    ready();
    rv()->onClickNodeLock(node, false);
    closeVideo(false);
    EXPECT_EQ(rv()->getOpenLock(), nullptr);
    // A later completed close (another request's) does not open it either.
    closeVideo(true);
    // Longer than the 0.2 s delay of an opening, so one started by mistake would have happened by
    // the check below.
    stepSeconds(0.5);
    EXPECT_TRUE(rv()->getNodeIsLock(node));
}

TEST_F(RewardVideoTest, ASceneChangeForgetsEveryPendingRequest) {
    showShop(true);
    ready();
    rv()->openMainRewardVideo();
    // Sets the load flag directly, so that all three kinds of request can be pending at the same
    // time.
    rv()->setRewardVideoSuccess(true);
    rv()->openGameRewardVideo();
    rv()->setRewardVideoSuccess(true);
    rv()->onClickNodeLock(lockedNode(), false);
    go(8);
    EXPECT_FALSE(rv()->getOpenGame());
    EXPECT_FALSE(rv()->getOpenMain());
    EXPECT_EQ(rv()->getOpenLock(), nullptr);
    // A shop with an open book gives any request that survived the scene change someone to grant
    // to; without it the zero counts would mean little.
    showShop(true);
    closeVideo(true);
    EXPECT_EQ(g_grants.jiesuo, 0);
    EXPECT_TRUE(g_grants.chuqian.empty());
}

TEST_F(RewardVideoTest, AnInterstitialCloseEndsTheRequestWithoutGranting) {
    // Shown in place of a book or lock video: the music comes back, the popup goes, the request is
    // forgotten and nothing is granted, not even by a later close.
    const std::function<void()> requests[] = {
        [] { rv()->openGameRewardVideo(); },
        [this] { rv()->onClickNodeLock(lockedNode(), false); },
    };
    for (const auto& request : requests) {
        showShop(true);
        ready();
        request();
        // Proves that the request really started. Had it been refused, the checks after the close
        // would pass without testing anything.
        ASSERT_EQ(music(), 0.f);
        ASSERT_NE(popup(), nullptr);
        deliver("ADInterstialManager", "onInterstitialCloseComplete");
        EXPECT_EQ(music(), 1.f);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_FALSE(rv()->getOpenMain());
        EXPECT_FALSE(rv()->getOpenGame());
        EXPECT_EQ(rv()->getOpenLock(), nullptr);
        closeVideo(true);
        // At 60 frames a second this is half a second, enough for a delayed lock opening to show
        // itself.
        stepFrames(30);
        EXPECT_TRUE(g_grants.chuqian.empty());
        EXPECT_EQ(g_grants.jiesuo, 0);
    }
    // A screen below takes touches again (a plain one: the shop claims touches of its own).
    MainLayer::getInstance()->removeAllChildren();
    MainLayer::getInstance()->addUINode(engine::create<BaseView>());
    auto* below = engine::create<testsupport::TouchCatcher>();
    // Covers the whole window, so whether the tap is counted depends on what lies above and not on
    // where it lands.
    below->setContentSize(Director::getInstance()->getWinSize());
    screen()->addChild(below);
    stepFrames(1);
    testsupport::tap({600, 340});
    EXPECT_EQ(below->touches, 1);
    // The other network's interstitial close does nothing.
    ready();
    rv()->openMainRewardVideo();
    // Only the receiver's name tells the two reports apart, as the method is the same for both.
    deliver("ADATInterstialManager", "onInterstitialCloseComplete");
    EXPECT_NE(popup(), nullptr);
    EXPECT_TRUE(rv()->getOpenMain());
}

// Unlike a book or lock request, the shop offer is settled by the interstitial's close: the list
// gets its single false here, and the video's own close finds nothing left to pay.
TEST_F(RewardVideoTest, AnInterstitialCloseRestoresTheMusicAndPaysTheShopOfferWithoutBonus) {
    showShop(true);
    ready();
    rv()->openMainRewardVideo();
    ASSERT_EQ(music(), 0.f);
    deliver("ADInterstialManager", "onInterstitialCloseComplete");
    EXPECT_EQ(music(), 1.f);
    // Nothing is granted, but the customer is paid as for a video closed early.
    EXPECT_EQ(g_grants.chuqian, std::vector<bool>{false});
    EXPECT_EQ(g_grants.jiesuo, 0);
    EXPECT_FALSE(rv()->getOpenMain());
    EXPECT_EQ(popup(), nullptr);
    // A late close of the video pays nothing more.
    closeVideo(true);
    EXPECT_EQ(g_grants.chuqian.size(), 1u);
}

// The same tap is made twice and only the popup differs between them, so the count goes from 0 to
// 1 because of its removal.
TEST_F(RewardVideoTest, TheLoadingPopupSwallowsTouchesUntilTheClose) {
    auto* below = engine::create<testsupport::TouchCatcher>();
    below->setContentSize(Director::getInstance()->getWinSize());
    screen()->addChild(below);
    stepFrames(1);
    ready();
    rv()->openMainRewardVideo();
    stepFrames(1);
    testsupport::tap({600, 340});
    EXPECT_EQ(below->touches, 0);
    closeVideo(false);
    stepFrames(1);
    testsupport::tap({600, 340});
    EXPECT_EQ(below->touches, 1);
}

// With no Java method no close report will follow, so the manager has to undo the start itself:
// popup, pending request and volume are all back before the call returns.
TEST_F(RewardVideoTest, WithoutTheJavaMethodThePopupGoesAtOnce) {
    showShop(true);
    java().setMissing("showRewardVideo");
    ready();
    rv()->openMainRewardVideo();
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(rv()->getOpenMain());
    EXPECT_EQ(music(), 1.f);
    // Reported again so that the lock request cannot be turned down merely for want of a loaded
    // video.
    ready();
    rv()->onClickNodeLock(lockedNode(), false);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(rv()->getOpenLock(), nullptr);
}

TEST_F(RewardVideoTest, CloseWithNothingPendingRemovesNothingAndGrantsNothing) {
    showShop(true);
    closeVideo(true);
    closeVideo(false);
    EXPECT_EQ(g_grants.jiesuo, 0);
    EXPECT_TRUE(g_grants.chuqian.empty());
}

// Runs the first half before lockedNode() has added an entry: with nothing in the table,
// addNodeLock() adds no badge.
TEST_F(RewardVideoTest, TheEmptyTableLocksNothingAndTheBadgeFollowsTheLanguage) {
    Sprite* free = Sprite::create("lock_ad.png");
    screen()->addChild(free);
    rv()->addNodeLock(free);
    EXPECT_FALSE(rv()->getNodeIsLock(free));
    EXPECT_EQ(free->getChildByName("lock_rewardvideo"), nullptr);

    Node* node = lockedNode();
    rv()->addNodeLock(node);
    auto* badge = node->getChildByName("lock_rewardvideo");
    ASSERT_NE(badge, nullptr);
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    auto* face = dynamic_cast<Sprite*>(badge->getChildren()[0]);
    ASSERT_NE(face, nullptr);
    // Compares with the language in force, so the test holds in either case: language 1 takes
    // lock_adZ.png, the others lock_ad.png.
    EXPECT_EQ(face->getFileName(), LanguageManager::getInstance()->getCurrentLanguage() == 1 ? "lock_adZ.png" : "lock_ad.png");
}
