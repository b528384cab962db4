#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "framework/LanguageManager.h"
#include "host/JavaSide.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "state/DataManager.h"
#include "support/TextAnswerJava.h"
#include "tests/bridge/BridgeTest.h"

using engine::JavaBridge;
using testsupport::stepFrames;
using testsupport::stepSeconds;

class SDKManagerTest : public BridgeTest {};

TEST_F(SDKManagerTest, NoBannerBelowSceneSevenAndAskedFromSevenOn) {
    launchAgreed();
    for (int scene : {2, 3, 4, 5, 6}) {
        go(scene);
        EXPECT_FALSE(sdk()->getBannerVisible()) << scene;
        EXPECT_EQ(java().callCount("showBanner"), 0) << scene;
        // A late load report only records the load: nothing is wanted here.
        deliver("ADBannerManager", "onBannerSuccess");
        EXPECT_FALSE(bannerSpritesShown()) << scene;
        EXPECT_EQ(lift(), 0) << scene;
        // Forgets the load just reported, so the next scene starts without one, and so does scene
        // 7 after the loop.
        sdk()->setBannerSuccess(false);
    }
    for (int scene : {7, 11, 15}) {
        go(scene);
        EXPECT_TRUE(sdk()->getBannerVisible()) << scene;
    }
    // One request for each of the three screens, and none left over from the lower scenes.
    EXPECT_EQ(java().callCount("showBanner"), 3);
}

TEST_F(SDKManagerTest, FirstLoadReportLiftsByJavaHeightPlus15AndLaterReportsMoveNothing) {
    launchAgreed();
    go(7);
    EXPECT_FALSE(bannerSpritesShown());
    EXPECT_EQ(lift(), 0);
    deliver("ADBannerManager", "onBannerSuccess");
    EXPECT_TRUE(bannerSpritesShown());
    EXPECT_EQ(lift(), 65);  // the stand-in's 50 plus 15

    java().setBannerHeight(80);
    // A marker that is neither 0 nor a banner lift: had the second report moved the layer, it
    // would stand at 80 + 15 = 95 and not at 3.
    MainLayer::getInstance()->setPositionY(3);
    deliver("ADBannerManager", "onBannerSuccess");
    EXPECT_EQ(lift(), 3);

    // The load stays known: the next screen lifts at once, by the new height.
    go(8);
    EXPECT_EQ(lift(), 95);
    EXPECT_TRUE(bannerSpritesShown());
}

// Two flags work together here. The player's close blocks further requests within the same screen,
// even an explicit showBanner(), and the next scene change clears it and asks once more.
TEST_F(SDKManagerTest, PlayerCloseKeepsTheLiftUntilTheNextHideAndTheNextScreenAsksAgain) {
    launchAgreed();
    go(7);
    deliver("ADBannerManager", "onBannerSuccess");
    ASSERT_EQ(lift(), 65);
    deliver("ADBannerManager", "onBannerClose");
    EXPECT_FALSE(bannerSpritesShown());
    EXPECT_EQ(lift(), 65);
    EXPECT_TRUE(sdk()->getBannerClose());
    EXPECT_FALSE(sdk()->getBannerSuccess());

    // A dialog that hides and re-shows the banner: the close holds.
    int asked = java().callCount("showBanner");
    // Adding this node is what hides the banner, and the hide is what takes the lift from 65 back
    // to 0.
    UiLayer::getInstance()->addHideBannerUI(engine::Node::create());
    EXPECT_EQ(lift(), 0);
    sdk()->showBanner();
    EXPECT_EQ(java().callCount("showBanner"), asked);
    EXPECT_FALSE(sdk()->getBannerVisible());

    go(9);
    EXPECT_FALSE(sdk()->getBannerClose());
    EXPECT_TRUE(sdk()->getBannerVisible());
    EXPECT_EQ(java().callCount("showBanner"), asked + 1);
}

TEST_F(SDKManagerTest, MissingHeightMethodLiftsBy15) {
    launchAgreed();
    java().setMissing("getBannerHeight");
    // The missing answer counts as 0, and the margin of 15 is still added.
    EXPECT_EQ(sdk()->getBannerHeight(), 15);
    go(7);
    deliver("ADBannerManager", "onBannerSuccess");
    EXPECT_EQ(lift(), 15);
}

TEST_F(SDKManagerTest, InterstitialIsAskedForMakingMixingAndTwoColourColouring) {
    struct Case {
        int scene;
        std::vector<int> colours;
        int asked;
    };
    // Scenes 11 and 13 ask with a single colour, while 12 needs two that are not zero: {3, 0, 0}
    // counts as one colour and asks for nothing, {3, 5} asks once. Scenes 8, 14 and 15 do not ask
    // even with two.
    const Case cases[] = {
        {11, {1}, 1}, {13, {1}, 1}, {12, {3}, 0}, {12, {3, 0, 0}, 0}, {12, {3, 5}, 1},
        {12, {}, 0},  {14, {3, 5}, 0}, {8, {3, 5}, 0}, {15, {3, 5}, 0},
    };
    launchAgreed();
    // The check reads the scene of its moment: let the logo screen's own check pass first.
    stepSeconds(1);
    for (const auto& c : cases) {
        DataManager::getInstance()->setTargetYanSeGOOLAB(c.colours);
        // Clearing here makes the counts below belong to this case alone.
        java().clearCalls();
        ScreenManager::getInstance()->changeScene(c.scene, false);
        // The request has to fall between 0.45 s and 0.55 s after the scene change.
        stepSeconds(0.45);
        EXPECT_EQ(java().callCount("showInterstitial"), 0) << c.scene;
        stepSeconds(0.1);
        EXPECT_EQ(java().callCount("showInterstitial"), c.asked) << c.scene << " colours " << c.colours.size();
    }
}

TEST_F(SDKManagerTest, InstalledPackagesAreStored) {
    launchAgreed();
    deliver("APPListManager", "setAppList", "a,b,c");
    EXPECT_EQ(DataManager::getInstance()->getAppList(), (std::vector<std::string>{"a", "b", "c"}));
    // A new list replaces the stored one and is not added to it.
    deliver("APPListManager", "setAppList", "d");
    EXPECT_EQ(DataManager::getInstance()->getAppList(), (std::vector<std::string>{"d"}));

    // A hostile list: names too long for a package are dropped, and so is all beyond the bound.
    const std::string longest(SDKManager::kMaxPackageBytes, 'y');
    // Starts with a name one byte too long, an empty piece and a name of exactly the permitted
    // length. Only the last of these may be kept.
    std::string list = std::string(SDKManager::kMaxPackageBytes + 1, 'x') + ",," + longest;
    for (std::size_t i = 0; i < SDKManager::kMaxInstalledPackages; ++i) list += ",p" + std::to_string(i);
    // Makes sure the log line found below comes from this delivery and not from the two before it.
    engine::clearLogLines();
    deliver("APPListManager", "setAppList", list);
    auto kept = DataManager::getInstance()->getAppList();
    ASSERT_EQ(kept.size(), SDKManager::kMaxInstalledPackages);
    EXPECT_EQ(kept.front(), longest);
    // The longest name takes one of the 10000 places, leaving 9999 for p0 to p9998, hence the
    // bound minus 2.
    EXPECT_EQ(kept.back(), "p" + std::to_string(SDKManager::kMaxInstalledPackages - 2));
    EXPECT_TRUE(engine::logContains("installed packages: 10000 of 10002 kept"));
}

TEST_F(SDKManagerTest, PromotedAppsAreDownloadedOnlyWhenRecommended) {
    launchAgreed();
    sdk()->onApp("https://store.example/a", "com.example.a", true);
    sdk()->onApp("https://store.example/b", "com.example.b", false);
    // Both counts are settled first, because the loop below would pass without checking anything
    // if no call had been made.
    ASSERT_EQ(java().callCount("onDownApp"), 1);
    ASSERT_EQ(java().callCount("onApp"), 1);
    for (const auto& c : java().calls()) {
        if (c.method == "onDownApp") {
            // The download gets the package name, the plain opening gets the store address.
            EXPECT_EQ(c.arg, "com.example.a");
        } else if (c.method == "onApp") {
            EXPECT_EQ(c.arg, "https://store.example/b");
        }
    }
}

// The change from scene 1 to scene 2 comes between 0.25 s and 0.35 s after the report. From scene
// 7 a full second passes without any change.
TEST_F(SDKManagerTest, SplashCloseOpensTheTitleScreenOnlyFromTheLogo) {
    launchAgreed();
    deliver("ADSplashActivity", "onSplashClose");
    stepSeconds(0.25);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 1);
    stepSeconds(0.1);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 2);
    go(7);
    deliver("ADSplashActivity", "onSplashClose");
    stepSeconds(1);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, 7);
}

TEST_F(SDKManagerTest, OtherCallsReachTheirJavaMethods) {
    launchAgreed();
    java().clearCalls();
    sdk()->onCommon();
    sdk()->onYinSiZhengCe();
    sdk()->onYinSiZhengCeErTong();
    sdk()->showAuthority();
    sdk()->onExit();
    for (const char* m : {"onCommon", "onYinSiZhengCe", "onYinSiZhengCeErTong", "showAuthority", "onExit"})
        EXPECT_EQ(java().callCount(m), 1) << m;
    EXPECT_TRUE(java().exitRequested());
    // A missing method is skipped.
    java().setMissing("onCommon");
    sdk()->onCommon();
    // Still the one call from above: the second attempt did not reach Java and did not fail
    // either.
    EXPECT_EQ(java().callCount("onCommon"), 1);
}

// JNI finds a method by name and signature together, so a wrong signature fails like a missing
// method. "()Ljava/lang/String;" takes nothing and returns a string, "()V" returns nothing.
TEST_F(SDKManagerTest, TheScreenshotCallsUseTheHelpersSignatures) {
    launchAgreed();
    java().clearCalls();
    java().setPicturePath("/tmp/shot.png");
    EXPECT_EQ(sdk()->getSDPictures(), "/tmp/shot.png");
    sdk()->savePrintScreen();
    sdk()->sendEmailPrintScreen();
    // Also guards the indexing below, which relies on one recorded call for each request, in the
    // order made.
    ASSERT_EQ(java().calls().size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"getSDPictures", "()Ljava/lang/String;"}, {"savePrintScreen", "()V"}, {"sendEmailPrintScreen", "()V"}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(java().calls()[i].method, expected[i].first);
        EXPECT_EQ(java().calls()[i].signature, expected[i].second);
    }
    java().setMissing("getSDPictures");
    EXPECT_EQ(sdk()->getSDPictures(), "");
}

// "7px" reads as 7 and gives 22, while "-5", " 7" and "+7" do not begin with a digit and give 0 +
// 15. The 20-digit number does not fit an int, and the result stays at INT_MAX instead of wrapping
// when 15 is added.
TEST_F(SDKManagerTest, NumbersFromJavaTextTakeLeadingDigitsOnly) {
    launchAgreed();
    // The answer plus 15; no leading digits read as 0.
    const std::pair<const char*, int> heights[] = {{"50", 65}, {"7px", 22}, {"-5", 15}, {" 7", 15}, {"+7", 15},
                                                   {"", 15},   {"x9", 15},  {"99999999999999999999", INT_MAX}};
    auto side = std::make_shared<testsupport::TextAnswerJava>("getBannerHeight", "50");
    JavaBridge::getInstance()->setBackend(side);
    for (const auto& [text, height] : heights) {
        side->answer = text;
        EXPECT_EQ(sdk()->getBannerHeight(), height) << text;
    }
}
