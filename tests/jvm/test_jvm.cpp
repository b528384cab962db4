// The bridge on a real Java VM (the app's Java classes of java/, -Xcheck:jni): calls into Java
// and back, text across the boundary, Java errors, threads, and a Java side that lacks a method
// and a class. CTest runs every test in its own process and fails it on any JNI warning.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "bridge/JavaNatives.h"
#include "bridge/SDKManager.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "host/Automation.h"
#include "host/JavaSide.h"
#include "host/JvmSide.h"
#include "host/Options.h"
#include "host/ProgramStart.h"
#include "support/TempDir.h"

using engine::Director;
using engine::JavaBridge;
using host::JvmSide;
namespace jsig = engine::jsig;

namespace {

const std::string kJavaSide = std::string(engine::kJavaPackage) + "/JavaSide";

// A VM runs once per process, on one class path: a test that needs another one is skipped when
// run in the same process as the others (CTest runs each on its own).
bool otherVm(const std::string& error) { return error.find("already runs") != std::string::npos; }

class JvmTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        Director::reset();
        bridge->resetForTests();
        engine::clearLogLines();
        std::string error;
        side = JvmSide::install(JvmSide::defaultClassPath(), error);
        if (!side && otherVm(error)) GTEST_SKIP() << error;
        ASSERT_TRUE(side) << error;
        side->configure("mode manual");
    }
    void TearDown() override {
        bridge->resetForTests();
        side.reset();
        Director::reset();
        engine::setLogToStderr(true);
    }
    static void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->step(1 / 60.f);
    }
    // Records every native callback of the module: what arrived, on which thread, in which frame.
    struct Arrival {
        std::string name, arg;
        std::thread::id thread;
        uint64_t frame;
    };
    void recordNatives() {
        for (const auto& m : JavaNatives::methods()) {
            std::string name = std::string(m.javaClass) + "." + m.name;
            bridge->registerNative(m.javaClass, m.name, [this, name](const std::string& arg) {
                arrived.push_back({name, arg, std::this_thread::get_id(), Director::getInstance()->getFrameIndex()});
            });
        }
    }
    int logCount(const std::string& needle) const {
        int n = 0;
        for (const auto& l : engine::logLines()) n += l.text.find(needle) != std::string::npos;
        return n;
    }

    JavaBridge* bridge = JavaBridge::getInstance();
    std::shared_ptr<JvmSide> side;
    std::vector<Arrival> arrived;
};

}  // namespace

TEST_F(JvmTest, EveryNativeMethodCalledFromAJavaThreadRunsOnTheMainThreadInTheNextFrame) {
    recordNatives();
    const std::string list = "com.a.b,com.c.d,\xE4\xBD\xA0\xF0\x9F\x98\x80";  // beyond ASCII, 3 and 4 bytes
    ASSERT_EQ(JavaNatives::methods().size(), 13u);
    for (const auto& m : JavaNatives::methods()) {
        arrived.clear();
        std::string arg = std::string(m.signature) == jsig::kVoidString ? list : "";
        uint64_t frame = Director::getInstance()->getFrameIndex();
        ASSERT_TRUE(side->deliverFromJavaThread(m.javaClass, m.name, arg)) << m.javaClass << "." << m.name;
        EXPECT_TRUE(arrived.empty()) << "ran on the Java thread: " << m.name;
        step();
        ASSERT_EQ(arrived.size(), 1u) << m.javaClass << "." << m.name;
        EXPECT_EQ(arrived[0].name, std::string(m.javaClass) + "." + m.name);
        EXPECT_EQ(arrived[0].arg, arg);
        EXPECT_EQ(arrived[0].thread, std::this_thread::get_id());
        EXPECT_EQ(arrived[0].frame, frame + 1);
    }
}

TEST_F(JvmTest, ANativeMethodCalledOnTheMainThreadRunsAtOnce) {
    recordNatives();
    std::string error;
    ASSERT_TRUE(side->deliverNow("APPListManager", "setAppList", "x.y,z.w", error)) << error;
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].arg, "x.y,z.w");
    // A native callback the module has not registered is not delivered.
    bridge->unregisterNative("ADBannerManager", "onBannerClose");
    EXPECT_FALSE(side->deliverNow("ADBannerManager", "onBannerClose", "", error));
    EXPECT_NE(error.find("ADBannerManager.onBannerClose"), std::string::npos);
}

TEST_F(JvmTest, AnAppListLongerThanItsBoundIsRefused) {
    recordNatives();
    std::string error;
    std::string longest(JavaNatives::kMaxAppList, 'a');
    ASSERT_TRUE(side->deliverNow("APPListManager", "setAppList", longest, error));
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].arg.size(), longest.size());
    ASSERT_TRUE(side->deliverNow("APPListManager", "setAppList", longest + "a", error));
    EXPECT_EQ(arrived.size(), 1u);
    EXPECT_EQ(logCount("setAppList: argument refused"), 1);
}

TEST_F(JvmTest, EveryStaticMethodOfTheHelperIsFoundWithItsSignatureAndAnswers) {
    for (const auto& m : host::JavaSide::methods())
        EXPECT_TRUE(bridge->callStatic(engine::kAppJavaHelperClass, m.name, m.signature, "arg").found) << m.name;
    ASSERT_EQ(side->calls().size(), host::JavaSide::methods().size());
    for (std::size_t i = 0; i < side->calls().size(); ++i) {
        const auto& m = host::JavaSide::methods()[i];
        EXPECT_EQ(side->calls()[i].method, m.name);
        EXPECT_EQ(side->calls()[i].signature, m.signature);
        EXPECT_EQ(side->calls()[i].arg, std::string(m.signature) == jsig::kVoidString ? "arg" : "");
    }
    std::string text;
    ASSERT_TRUE(bridge->callStaticString(engine::kAppJavaHelperClass, "getLanguage", &text));
    EXPECT_EQ(text, "2");
    side->configure("bannerHeight 77");
    ASSERT_TRUE(bridge->callStaticString(engine::kAppJavaHelperClass, "getBannerHeight", &text));
    EXPECT_EQ(text, "77");
    EXPECT_EQ(SDKManager::getInstance()->getBannerHeight(), 92);
}

TEST_F(JvmTest, TextCrossesIntactBothWaysAndInvalidUtf8NeverReachesJava) {
    const std::string good[] = {"https://a.example/x?q=1", "\xE4\xBD\xA0\xE5\xA5\xBD", "\xF0\x9F\x98\x80",
                                "a\xF0\x9F\x98\x80" "b\xC3\xA9", ""};
    for (const std::string& t : good) {
        ASSERT_TRUE(bridge->callStaticVoid(engine::kAppJavaHelperClass, "onApp", t));
        EXPECT_EQ(side->calls().back().arg, t);
        // The same text back as an answer.
        side->configure("picture " + t);
        std::string back;
        ASSERT_TRUE(bridge->callStaticString(engine::kAppJavaHelperClass, "getSDPictures", &back));
        EXPECT_EQ(back, t);
    }
    std::size_t before = side->calls().size();
    const std::string bad[] = {std::string("a\0b", 3), "\xC0\xAF", "\xED\xA0\x80", "\xE4\xBD", "\xFF"};
    for (const std::string& t : bad) {
        engine::clearLogLines();
        engine::JavaResult r = side->jni().callStaticMethod(engine::kAppJavaHelperClass, "onApp", jsig::kVoidString, t);
        EXPECT_FALSE(r.found);
        EXPECT_EQ(logCount("not valid UTF-8"), 1);
    }
    EXPECT_EQ(side->calls().size(), before);
}

TEST_F(JvmTest, MissingMethodsAndClassesAreSkippedWithNoJavaErrorLeftPending) {
    auto& jni = side->jni();
    EXPECT_FALSE(jni.findStaticMethod(engine::kAppJavaHelperClass, "noSuchMethod", jsig::kVoid));
    EXPECT_FALSE(jni.findStaticMethod(engine::kAppJavaHelperClass, "showBanner", jsig::kVoidString));  // wrong signature
    EXPECT_FALSE(jni.findStaticMethod(std::string(engine::kJavaPackage) + "/NoSuchClass", "showBanner", jsig::kVoid));
    EXPECT_FALSE(bridge->callStaticVoid(engine::kAppJavaHelperClass, "noSuchMethod"));
    // The next call goes through: nothing was left pending (-Xcheck:jni would say so).
    EXPECT_TRUE(bridge->callStaticVoid(engine::kAppJavaHelperClass, "showBanner"));
    EXPECT_EQ(side->callCount("showBanner"), 1);
}

TEST_F(JvmTest, AJavaExceptionIsClearedAndLoggedOnce) {
    engine::clearLogLines();
    engine::JavaResult r = side->jni().callStaticMethod(kJavaSide, "configure", jsig::kVoidString, "no-such-setting");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(logCount("java.lang.IllegalArgumentException: unknown setting no-such-setting"), 1);
    // An answer that throws reads as empty.
    r = side->jni().callStaticMethod(kJavaSide, "recordedCall", jsig::kStringString, "not a number");
    EXPECT_EQ(r.text, "");
    EXPECT_EQ(logCount("NumberFormatException"), 1);
    EXPECT_TRUE(bridge->callStaticVoid(engine::kAppJavaHelperClass, "showBanner"));
}

TEST_F(JvmTest, CallsIntoJavaFromAnotherThreadAreRefused) {
    bool found = true;
    std::thread other([&] { found = side->jni().findStaticMethod(engine::kAppJavaHelperClass, "showBanner", jsig::kVoid); });
    other.join();
    EXPECT_FALSE(found);
    EXPECT_EQ(logCount("from a thread other than the main thread"), 1);
    EXPECT_TRUE(side->jni().findStaticMethod(engine::kAppJavaHelperClass, "showBanner", jsig::kVoid));
}

TEST_F(JvmTest, AutomaticAdsAnswerFromTheJavaThreadAfterTheirGameTime) {
    recordNatives();
    side->configure("mode auto");
    ASSERT_TRUE(bridge->callStaticVoid(engine::kAppJavaHelperClass, "showSplash"));
    EXPECT_EQ(side->pendingTimers(), 1);
    // Frames of 1/60 s: the splash's 1 s is reached at the end of frame 60; the Java thread's
    // callback then runs in the next frame, on the main thread.
    step(60);
    EXPECT_TRUE(arrived.empty());
    step();
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].name, "ADSplashActivity.onSplashClose");
    EXPECT_EQ(arrived[0].thread, std::this_thread::get_id());
    EXPECT_EQ(side->pendingTimers(), 0);
    // Manual mode drops what waits.
    ASSERT_TRUE(bridge->callStaticVoid(engine::kAppJavaHelperClass, "showInterstitial"));
    side->configure("mode manual");
    EXPECT_EQ(side->pendingTimers(), 0);
}

// The module as an app loads it: the VM loads the shared library from a Java class of the app's
// package, and its JNI_OnLoad registers the native methods (from then on the library's).
TEST_F(JvmTest, TheVmLoadsTheModuleLibraryWhoseJniOnLoadRegistersTheNativeMethods) {
    engine::JavaResult r = side->jni().callStaticMethod(kJavaSide, "loadLibrary", jsig::kIntString, SLIME_MODULE_LIBRARY);
    ASSERT_EQ(r.number, 1) << SLIME_MODULE_LIBRARY;
    recordNatives();
    for (const auto& m : JavaNatives::methods()) {
        std::string arg = std::string(m.signature) == jsig::kVoidString ? "a.b" : "";
        EXPECT_TRUE(side->deliverFromJavaThread(m.javaClass, m.name, arg)) << m.name;
    }
    // The library's copy of the game took the callbacks, not this process's.
    step();
    EXPECT_TRUE(arrived.empty());
}

// The Java side without the static method getBannerHeight, the class ADInterstialManager and the
// native method ADSplashActivity.CloseAdIcon: the rest registers and the first guided customer
// plays through.
TEST(JvmLacking, WithoutAStaticMethodAndANativeClassTheGameGoesOn) {
    engine::setLogToStderr(false);
    engine::clearLogLines();
    testsupport::TempDir dir;
    host::Options opt;
    opt.dataDir = dir.path();
    opt.headless = true;
    opt.adsAuto = false;
    opt.seed = 1;
    opt.javaVm = true;
    opt.javaClassPath = SLIME_JAVA_LACKING_JAR;
    std::string error;
    auto java = host::startProgramWithJava(opt, std::string(SLIME_SOURCE_DIR) + "/assets", error);
    if (!java && otherVm(error)) GTEST_SKIP() << error;
    ASSERT_TRUE(java) << error;
    EXPECT_TRUE(engine::logContains("class ADInterstialManager is missing"));
    EXPECT_TRUE(engine::logContains("native ADSplashActivity.CloseAdIcon: Java exception java.lang.NoSuchMethodError"));
    EXPECT_TRUE(engine::logContains("10 of 13 native methods registered"));
    EXPECT_EQ(SDKManager::getInstance()->getBannerHeight(), 15);

    host::Automation automation(host::programHooks(java));
    std::ifstream script(std::string(SLIME_SOURCE_DIR) + "/tests/scripts/first_customer.script");
    ASSERT_TRUE(script);
    std::ostringstream out;
    EXPECT_EQ(automation.runScript(script, out), 0) << out.str();
    EXPECT_GE(java->callCount("showInterstitial"), 1);
    EXPECT_EQ(java->callCount("getBannerHeight"), 0);
    EXPECT_FALSE(java->deliverNow("ADInterstialManager", "onInterstitialCloseComplete", "", error));
    EXPECT_NE(error.find("no native method"), std::string::npos) << error;
    host::endProgram();
    engine::setLogToStderr(true);
}
