#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "host/JavaSide.h"

using engine::Director;
using engine::JavaBridge;
using host::JavaSide;

namespace {

class JavaSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        Director::reset();
        bridge->resetForTests();
        // Every native callback of the module, recorded with the frame it ran in.
        for (auto [cls, method] : std::vector<std::pair<const char*, const char*>>{
                 {"ADRewardVideoManager", "onRewardVideoClose"},
                 {"ADRewardVideoManager", "onRewardVideoCloseComplete"},
                 {"ADRewardVideoManager", "onRewardVideoSuccess"},
                 {"ADRewardVideoManager", "removeReward"},
                 {"ADBannerManager", "onBannerSuccess"},
                 {"ADBannerManager", "onBannerClose"},
                 {"ADInterstialManager", "onInterstitialSuccess"},
                 {"ADInterstialManager", "onInterstitialCloseComplete"},
                 {"ADSplashActivity", "onSplashClose"},
                 {"APPListManager", "setAppList"}}) {
            // An entry is the name alone, or the name, a space and the argument: setAppList with
            // "a,b,c" is recorded as "APPListManager.setAppList a,b,c".
            std::string name = std::string(cls) + "." + method;
            bridge->registerNative(cls, method, [this, name](const std::string& arg) {
                got.push_back(name + (arg.empty() ? "" : " " + arg));
                frames.push_back(Director::getInstance()->getFrameIndex());
                EXPECT_TRUE(Director::getInstance()->isInStep());
            });
        }
    }
    void TearDown() override {
        // The recorders capture this fixture, while the bridge outlives it: one left registered
        // would write into a destroyed object.
        bridge->resetForTests();
        Director::reset();
        engine::setLogToStderr(true);
    }
    static void steps(int n) {
        // The Director is fetched anew for every frame because a test may reset it midway. 60
        // steps make one second of game time.
        for (int i = 0; i < n; ++i) Director::getInstance()->step(1 / 60.f);
    }
    bool call(const char* method) { return bridge->callStaticVoid(engine::kAppJavaHelperClass, method); }

    JavaBridge* bridge = JavaBridge::getInstance();
    std::vector<std::string> got;
    std::vector<uint64_t> frames;
};

}  // namespace

TEST_F(JavaSideTest, EveryMethodIsThereWithItsSignatureAndIsRecorded) {
    auto side = JavaSide::install(JavaSide::Mode::Manual);
    for (auto& m : JavaSide::methods()) {
        // "arg" is passed whatever the signature; a method that takes no text must be recorded
        // with an empty argument, which the loop below checks.
        engine::JavaResult r = bridge->callStatic(engine::kAppJavaHelperClass, m.name, m.signature, "arg");
        EXPECT_TRUE(r.found) << m.name;
    }
    ASSERT_EQ(side->calls().size(), JavaSide::methods().size());
    EXPECT_EQ(side->callCount("onApp"), 1);
    for (auto& c : side->calls()) {
        bool takesArg = c.method == "onApp" || c.method == "onDownApp";
        EXPECT_EQ(c.arg, takesArg ? "arg" : "") << c.method;
    }
    EXPECT_TRUE(side->exitRequested());
    // The signatures the module relies on.
    EXPECT_FALSE(bridge->callStatic(engine::kAppJavaHelperClass, "getBannerHeight", engine::jsig::kInt).found);
    // The lookup needs name and signature to match together: onApp exists, but not without its
    // string.
    EXPECT_FALSE(bridge->callStatic(engine::kAppJavaHelperClass, "onApp", engine::jsig::kVoid).found);
    EXPECT_FALSE(bridge->callStaticVoid("AppJavaHelper", "showBanner"));  // the class goes by its full name
}

TEST_F(JavaSideTest, AnswersFollowTheSettings) {
    auto side = JavaSide::install(JavaSide::Mode::Manual);
    std::string text;
    ASSERT_TRUE(bridge->callStaticString(engine::kAppJavaHelperClass, "getLanguage", &text));
    EXPECT_EQ(text, "2");
    ASSERT_TRUE(bridge->callStaticString(engine::kAppJavaHelperClass, "getBannerHeight", &text));
    EXPECT_EQ(text, "50");
    // Settings changed after the install count from the next call on, and numbers are answered as
    // text.
    side->setLanguage(1);
    side->setBannerHeight(120);
    side->setPicturePath("/tmp/x.png");
    bridge->callStaticString(engine::kAppJavaHelperClass, "getLanguage", &text);
    EXPECT_EQ(text, "1");
    bridge->callStaticString(engine::kAppJavaHelperClass, "getBannerHeight", &text);
    EXPECT_EQ(text, "120");
    bridge->callStaticString(engine::kAppJavaHelperClass, "getSDPictures", &text);
    EXPECT_EQ(text, "/tmp/x.png");
}

TEST_F(JavaSideTest, AMethodReportedMissingIsSkipped) {
    auto side = JavaSide::install(JavaSide::Mode::Automatic);
    side->setMissing("getBannerHeight");
    side->setMissing("showSplash");
    // A failed call must leave the caller's string alone, so it starts with a value that would
    // show an overwrite.
    std::string text = "kept";
    EXPECT_FALSE(bridge->callStaticString(engine::kAppJavaHelperClass, "getBannerHeight", &text));
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(call("showSplash"));
    steps(120);
    EXPECT_TRUE(got.empty());  // no splash, so no close either
    // Calls to a missing method are not recorded either, so callCount cannot be used to see that
    // one was tried.
    EXPECT_TRUE(side->calls().empty());
    side->setMissing("showSplash", false);
    EXPECT_TRUE(call("showSplash"));
}

TEST_F(JavaSideTest, ManualModeDeliversOnlyWhenAskedAndOnTheMainThread) {
    auto side = JavaSide::install(JavaSide::Mode::Manual);
    call("showSplash");
    call("showBanner");
    call("showRewardVideo");
    steps(600);
    EXPECT_TRUE(got.empty());
    side->deliver("ADSplashActivity", "onSplashClose", "");
    side->deliver("APPListManager", "setAppList", "a,b,c");
    // No native is registered under this name. The delivery is still listed, with handled false,
    // and adds nothing to the recorded callbacks.
    side->deliver("ADBannerManager", "unknownCallback");
    EXPECT_TRUE(got.empty());  // queued, not run at once
    steps(1);
    EXPECT_EQ(got, (std::vector<std::string>{"ADSplashActivity.onSplashClose", "APPListManager.setAppList a,b,c"}));
    ASSERT_EQ(side->deliveries().size(), 3u);
    EXPECT_FALSE(side->deliveries()[2].handled);
}

TEST_F(JavaSideTest, AutomaticCallbacksComeAfterTheirGameTime) {
    auto side = JavaSide::install(JavaSide::Mode::Automatic);
    side->setInstalledPackages("com.example.a,com.example.b");
    // The call is made at a game time other than zero, which shows that the delay counts from the
    // call: counted from the start, the splash would already close in frame 60 and the check for
    // silence would fail.
    steps(1);  // frame 1: game time 1/60
    call("showSplash");
    steps(59);  // frame 60: 59/60 s after the call
    EXPECT_TRUE(got.empty());
    steps(1);  // frame 61: a full second after the call
    EXPECT_EQ(got, (std::vector<std::string>{"ADSplashActivity.onSplashClose"}));
    EXPECT_EQ(frames.back(), 61u);

    got.clear();
    call("onAllInit");
    call("showBanner");
    call("showBanner");  // one load report for both
    steps(30);
    EXPECT_EQ(got, (std::vector<std::string>{"APPListManager.setAppList com.example.a,com.example.b",
                                             "ADRewardVideoManager.onRewardVideoSuccess",
                                             "ADBannerManager.onBannerSuccess"}));

    got.clear();
    call("showInterstitial");
    call("showRewardVideo");
    steps(60);
    EXPECT_EQ(got, (std::vector<std::string>{"ADInterstialManager.onInterstitialSuccess",
                                             "ADInterstialManager.onInterstitialCloseComplete",
                                             "ADRewardVideoManager.onRewardVideoCloseComplete",
                                             "ADRewardVideoManager.onRewardVideoSuccess"}));
    got.clear();
    // The video now ends with onRewardVideoClose in place of onRewardVideoCloseComplete; one
    // further callback still follows it.
    side->setRewardCompletes(false);
    call("showRewardVideo");
    steps(60);
    EXPECT_EQ(got.front(), "ADRewardVideoManager.onRewardVideoClose");
    EXPECT_EQ(side->pendingTimers(), 0u);
    steps(600);
    EXPECT_EQ(got.size(), 2u);  // nothing more comes by itself
}

TEST_F(JavaSideTest, ResetAndDestructionDropPendingCallbacks) {
    auto side = JavaSide::install(JavaSide::Mode::Automatic);
    call("showSplash");
    Director::reset();
    // Read before any step: the reset itself drops the timers, not the next frame.
    EXPECT_EQ(side->pendingTimers(), 0u);
    steps(120);
    EXPECT_TRUE(got.empty());

    call("showSplash");
    side->deliver("ADBannerManager", "onBannerClose");
    // The bridge lets go of the backend before the test gives up its own handle. After that
    // neither the running splash timer nor the onBannerClose already queued may arrive.
    bridge->setBackend(nullptr);
    side.reset();
    steps(120);
    EXPECT_TRUE(got.empty());
}

TEST_F(JavaSideTest, ACallbackMayCallJavaAgain) {
    auto side = JavaSide::install(JavaSide::Mode::Automatic);
    int closes = 0;
    bridge->registerNative("ADRewardVideoManager", "onRewardVideoCloseComplete", [&](const std::string&) {
        // Starts a new video from inside the callback, while the Director is in a step. Closes 1
        // and 2 each ask for another and close 3 stops, so three calls are made in all; a round
        // takes under a second, so four seconds are enough.
        if (++closes < 3) call("showRewardVideo");
    });
    call("showRewardVideo");
    steps(4 * 60);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(side->callCount("showRewardVideo"), 3);
}
