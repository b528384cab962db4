/*
 * Drives the app from launch through its screen changes to a full reset, and reads the outcome
 * from the singletons. MainLayer holds the current screen, UiLayer the dialogs, and EffectLayer
 * the loading curtain and the pointing hands, so most checks look at who is whose child. Consent
 * has to be stored before launch(), because launch picks the first screen from it. Time moves only
 * by stepped frames of 1/60 s, so delays are checked as frame counts, such as 0.3 s as frame 18.
 */
#include <gtest/gtest.h>

#include "bridge/RewardVideoManager.h"
#include "bridge/SDKManager.h"
#include "bridge/YinSiView.h"
#include "bridge/YinSiZhengCeManager.h"
#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectLayer.h"
#include "framework/HeadManager.h"
#include "framework/HomeView.h"
#include "framework/LanguageManager.h"
#include "framework/LoadingView.h"
#include "framework/LogoView.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"
#include "framework/UiLayer.h"
#include "promo/AppManager.h"
#include "promo/AppView.h"
#include "spare/CollectionManager.h"
#include "spare/DailyManager.h"
#include "spare/MapManager.h"
#include "state/DataManager.h"
#include "support/GameTest.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

class StartupTest : public testsupport::GameTest {
protected:
    // Call it before launch(): with the flag stored the app opens the logo (scene 1), without it
    // the consent view (scene 0).
    void agreeStored() {
        SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
        SettingsStore::getInstance()->flush();
    }
    // Asks the layer again on each call, so the result follows a screen change. A pointer kept
    // across a change needs its own reference.
    Node* current() { return MainLayer::getInstance()->getUINode(); }
    Scene* running() { return Director::getInstance()->getRunningScene(); }
    // Finds the loading screen by its type among the direct children of the effect layer. Null
    // means that no curtain is up, which several tests rely on as their expected result.
    LoadingView* curtain() {
        for (Node* c : EffectLayer::getInstance()->getChildren())
            if (auto* l = dynamic_cast<LoadingView*>(c)) return l;
        return nullptr;
    }
};

TEST_F(StartupTest, RootSceneHoldsTheLayersInOrderAndHiddenBannerSprites) {
    launch();
    const auto& kids = running()->getChildren();
    // Stops the test here when children are missing, since indices 0 to 5 are read next without a
    // bounds check.
    ASSERT_GE(kids.size(), 6u);
    EXPECT_EQ(kids[0], MainLayer::getInstance());
    EXPECT_EQ(kids[1], ButtonLayer::getInstance());
    EXPECT_EQ(kids[2], EffectLayer::getInstance());
    EXPECT_EQ(kids[3], UiLayer::getInstance());
    EXPECT_EQ(kids[4]->getName(), "banner_bg");
    EXPECT_EQ(kids[5]->getName(), "__ads");
    EXPECT_FALSE(ButtonLayer::getInstance()->isVisible());
    EXPECT_FALSE(kids[4]->isVisible());
    EXPECT_FALSE(kids[5]->isVisible());
    // The banner frame sits at the banner height: the Java value (50) plus 15.
    EXPECT_EQ(kids[5]->getPositionY(), 65);
}

TEST_F(StartupTest, FirstStartShowsConsentAndIgnoresBackUntilAgreed) {
    launch();
    Node* consent = current();
    ASSERT_NE(dynamic_cast<YinSiView*>(consent), nullptr);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 0);
    testsupport::pressBack();
    stepFrames(2);
    EXPECT_EQ(running()->getChildByName("tuichu_view"), nullptr);

    // Keeps the old view alive over the trip to the background. Without this reference it could be
    // freed and the new view allocated at the same address, and comparing the two pointers would
    // then prove nothing.
    consent->retain();
    testsupport::goBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    testsupport::goForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_NE(current(), consent);  // a fresh consent screen
    EXPECT_NE(dynamic_cast<YinSiView*>(current()), nullptr);
    // The old view has to be taken out, not merely covered, so the layer ends with one child.
    EXPECT_EQ(consent->getParent(), nullptr);
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 1u);
    consent->release();
}

TEST_F(StartupTest, StoredConsentOpensTheLogoAtOnceWithoutTheLoadingScreen) {
    agreeStored();
    launch();
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 1);
    EXPECT_NE(dynamic_cast<LogoView*>(current()), nullptr);
    EXPECT_EQ(curtain(), nullptr);
}

TEST_F(StartupTest, LoadingTimelineOfASceneChange) {
    agreeStored();
    launch();
    ScreenManager* sm = ScreenManager::getInstance();
    sm->changeScene(2, true);  // the first loading change of the run builds at once
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_EQ(sm->currentScene, 2);
    ASSERT_NE(current(), nullptr);
    // Stands for an open dialog. It is added after the first change because a loading change
    // empties UiLayer, and this one has to be there for the second change to clear.
    UiLayer::getInstance()->addChild(Node::create());

    // A touch-hungry view under the curtain: it must get nothing while the curtain is up.
    int screenTouches = 0;
    auto* probe = EventListenerTouchOneByOne::create();
    probe->onTouchBegan = [&](Touch*, Event*) {
        ++screenTouches;
        return true;
    };
    // Tied to MainLayer and not to a screen, so the probe outlives the old screen and still
    // listens once the new one is built.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(probe,
                                                                                         MainLayer::getInstance());
    // Zero means not seen yet. The loop relies on that to record only the first frame at which the
    // new screen is there.
    uint64_t purgedAt = 0, builtAt = 0;
    Director::getInstance()->addPurgeHook([&] { purgedAt = Director::getInstance()->getFrameIndex(); });

    // Read just before the change, so the differences below are frames counted from the call.
    uint64_t start = Director::getInstance()->getFrameIndex();
    sm->changeScene(6, true);
    ASSERT_NE(curtain(), nullptr);
    EXPECT_EQ(curtain()->getLocalZOrder(), 200);
    // The scene number switches within the call, although the old screen stays up until frame 18.
    // Code that reads currentScene under the curtain already sees the new scene.
    EXPECT_EQ(sm->currentScene, 6);
    bool clearedOnTime = false, tilesOnTime = false;
    for (int f = 1; f <= 250; ++f) {
        stepFrames(1);
        // One tap after each step makes the counter a clock: the curtain goes in frame 240, so the
        // taps of frames 240 to 250 get through, 250 - 240 + 1 = 11.
        testsupport::tap({600, 340});
        std::size_t screens = MainLayer::getInstance()->getChildrenCount();
        if (f == 17) {
            EXPECT_EQ(screens, 1u);  // the old screen is still there
        }
        if (f == 18) clearedOnTime = screens == 0 && UiLayer::getInstance()->getChildrenCount() == 0;
        // The old screen also gives a count of one, so frames up to 18 are left out; otherwise it
        // would be taken for the new screen.
        if (screens == 1 && f > 18 && !builtAt) builtAt = Director::getInstance()->getFrameIndex();
        if (f == 151 && curtain()) tilesOnTime = curtain()->hasGridEffect();
        if (f == 239) {
            EXPECT_NE(curtain(), nullptr);
        }
        if (f == 240) {
            EXPECT_EQ(curtain(), nullptr);
        }
    }
    EXPECT_TRUE(clearedOnTime);                 // 0.3 s
    EXPECT_EQ(purgedAt - start, 48u);           // 0.8 s
    EXPECT_EQ(builtAt - start, 138u);           // 2.3 s
    EXPECT_TRUE(tilesOnTime);                   // from 2.5 s
    EXPECT_EQ(screenTouches, 11);               // only from 4.0 s on (frames 240 to 250)
}

TEST_F(StartupTest, TheFirstLoadingChangeEmptiesDialogsEffectsAndHandsAtOnce) {
    agreeStored();
    launch();
    stepFrames(1);
    UiLayer::getInstance()->addChild(Node::create());
    SoundManager::getInstance()->playLoopEffect("sound/loop.mp3");
    SoundManager::getInstance()->playEffect("sound/once.mp3");
    HeadManager::getInstance()->addClickHead(current(), 8);  // one hand at a time
    // Repeats without end, so if it is gone later, the change stopped it and it did not simply run
    // out.
    Action* typing = RepeatForever::create(DelayTime::create(1));
    typing->setTag(1234);
    running()->runAction(typing);
    // Proves that the sound and the hand were really started. Without these two checks, the empty
    // results after the change would pass even if nothing had ever been there.
    ASSERT_FALSE(Audio::getInstance()->playingEffects().empty());
    ASSERT_NE(EffectLayer::getInstance()->getChildByName("click_head"), nullptr);

    // No frame is stepped between this call and the checks, so the clearing and the building must
    // both be finished when it returns.
    ScreenManager::getInstance()->changeScene(2, true);
    EXPECT_EQ(curtain(), nullptr);
    EXPECT_NE(dynamic_cast<HomeView*>(current()), nullptr);
    EXPECT_EQ(MainLayer::getInstance()->getChildrenCount(), 1u);
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);
    EXPECT_TRUE(Audio::getInstance()->playingEffects().empty());
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("click_head"), nullptr);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("move_head"), nullptr);
    EXPECT_EQ(running()->getActionByTag(1234), nullptr);
}

TEST_F(StartupTest, ChangeWithoutLoadingKeepsDialogsAndEveryChangeHidesTheBanner) {
    agreeStored();
    launch();
    Node* dialog = Node::create();
    UiLayer::getInstance()->addChild(dialog);
    // Moves the layer off zero by the banner frame's 65, so that the 0 expected below shows the
    // change put it back.
    MainLayer::getInstance()->setPositionY(65);
    // Forgets the calls made during launch, so the count below belongs to this change alone.
    java().clearCalls();
    ScreenManager::getInstance()->changeScene(3, false);
    EXPECT_EQ(dialog->getParent(), UiLayer::getInstance());
    EXPECT_EQ(MainLayer::getInstance()->getPositionY(), 0);
    EXPECT_GE(java().callCount("hideBanner"), 1);
}

TEST_F(StartupTest, InterstitialIsAskedHalfASecondAfterAChangeToTheMakingStage) {
    agreeStored();
    launch();
    // Uses up the run's first loading change, which builds at once without a curtain; the change
    // to 11 then gets the timed one.
    ScreenManager::getInstance()->changeScene(2, true);
    stepSeconds(1);  // the checks of earlier changes read the scene current when they fire
    java().clearCalls();
    ScreenManager::getInstance()->changeScene(11, true);
    // Half a second is 30 frames. Stepping 29 and then 1 pins the request to the 30th, neither
    // earlier nor later.
    stepFrames(29);
    EXPECT_EQ(java().callCount("showInterstitial"), 0);
    stepFrames(1);
    EXPECT_EQ(java().callCount("showInterstitial"), 1);
    EXPECT_NE(curtain(), nullptr);  // still behind the loading screen
}

TEST_F(StartupTest, BackKeyClosesTheAppListFirstAndNeverStacksExitDialogs) {
    agreeStored();
    launch();
    AppView* apps = AppView::create();
    apps->setName("app_view");
    running()->addChild(apps);
    testsupport::pressBack();
    EXPECT_EQ(running()->getChildByName("tuichu_view"), nullptr);
    // Gives the list time to close, so the next press finds no list in front and opens the exit
    // dialog.
    stepSeconds(1);
    EXPECT_EQ(running()->getChildByName("app_view"), nullptr);
    testsupport::pressBack();
    ASSERT_NE(running()->getChildByName("tuichu_view"), nullptr);
    testsupport::pressBack();
    int exits = 0;
    // Counts over all children, because a lookup by name returns a single match and could not tell
    // one dialog from two. Each comparison adds 0 or 1.
    for (Node* c : running()->getChildren()) exits += c->getName() == "tuichu_view";
    EXPECT_EQ(exits, 1);
}

TEST_F(StartupTest, DragGateSwallowsNewTouchesWhileAGhostExists) {
    agreeStored();
    launch();
    int reached = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++reached;
        // Claims nothing, so the counter simply tallies the touches that get as far as the screen.
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, current());
    testsupport::tap({5, 5});
    EXPECT_EQ(reached, 1);
    Node* ghost = Node::create();
    // A bare node is enough to close the gate, so it goes by this name and not by a type.
    ghost->setName("drop_view");
    current()->addChild(ghost);
    testsupport::tap({5, 5});
    EXPECT_EQ(reached, 1);
    // Removed first, so that the next tap tests a ghost in the effect layer on its own.
    ghost->removeFromParent();
    Node* ghost2 = Node::create();
    ghost2->setName("drop_view");
    EffectLayer::getInstance()->addChild(ghost2);
    testsupport::tap({5, 5});
    EXPECT_EQ(reached, 1);
}

// Every game singleton registers its reset with the director once, so one reset starts the game
// afresh: state, layers, the current screen and what was waiting for a video.
TEST_F(StartupTest, ADirectorResetPutsEveryGameSingletonBack) {
    agreeStored();
    launch();
    stepFrames(1);
    // Each value set from here on differs from the one expected after the reset, for example level
    // 5 against 1, so a singleton that missed its reset shows up.
    DataManager::getInstance()->setLevelGOOLAB(5);
    LanguageManager::getInstance()->setCurrentLanguage(3);
    SoundManager::getInstance()->stopSound();
    SDKManager::getInstance()->setBannerSuccess(true);
    RewardVideoManager::getInstance()->setRewardVideoSuccess(true);
    // Points at a screen that the reset takes away, so it has to come back as null and not as a
    // stale pointer.
    RewardVideoManager::getInstance()->setOpenLock(current());
    TrophyManager::getInstance()->setNewOpenTrophy(2);
    MapManager::getInstance()->setNewOpenMap(4);
    DailyManager::getInstance()->setDailyTime(9);
    CollectionManager::getInstance()->getCollectList()[0].open = true;
    YinSiZhengCeManager::getInstance()->setYinSiNeiRong("text");
    AppManager::getInstance()->IsXin = true;
    ASSERT_EQ(ScreenManager::getInstance()->currentScene, kSceneLogo);
    ASSERT_NE(current(), nullptr);

    Director::reset();
    // Every check fetches its singleton again, so it holds whether the reset clears an instance or
    // replaces it.
    EXPECT_EQ(DataManager::getInstance()->getLevelGOOLAB(), 1);
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), 1);
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_FALSE(SDKManager::getInstance()->getBannerSuccess());
    EXPECT_FALSE(RewardVideoManager::getInstance()->getRewardVideoSuccess());
    EXPECT_EQ(RewardVideoManager::getInstance()->getOpenLock(), nullptr);
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);
    EXPECT_EQ(MapManager::getInstance()->getNewOpenMap(), 0);
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 0);
    EXPECT_FALSE(CollectionManager::getInstance()->getCollectList()[0].open);
    EXPECT_EQ(YinSiZhengCeManager::getInstance()->getYinSiNeiRong(), "");
    EXPECT_FALSE(AppManager::getInstance()->IsXin);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, kSceneNone);
    // The layers can still be fetched but belong to no scene and hold no screen, until a launch
    // adds them to a root again.
    EXPECT_EQ(MainLayer::getInstance()->getParent(), nullptr);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);
    EXPECT_EQ(UiLayer::getInstance()->getParent(), nullptr);
    EXPECT_EQ(ButtonLayer::getInstance()->getParent(), nullptr);
}
