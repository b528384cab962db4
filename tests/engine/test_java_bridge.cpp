/*
 * Checks both directions of the bridge between C++ and Java without a Java VM. Calls towards Java
 * go through a backend that is first asked whether the method exists and only then told to call
 * it; a fake one records the calls here. Calls from Java reach C++ functions registered under a
 * class and method name, either at once through invokeNative() or, from other threads, through
 * postNative(), which leaves them for the director's next frame. The bridge is a singleton, so
 * backend and registrations are cleared around each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Utf8.h"

using engine::JavaBridge;
namespace jsig = engine::jsig;

namespace {

// Knows one class with a few methods; remembers what was called.
struct FakeJava : engine::JavaBackend {
    // Each entry is the method with its argument in brackets, such as "open(x)", or "ping()" when
    // the argument is empty. The class is not recorded.
    std::vector<std::string> called;
    // Class, name and signature must all match, as in a JNI lookup: "ping" exists, but asking for
    // it with the string signature finds nothing.
    bool findStaticMethod(const std::string& cls, const std::string& m, const std::string& sig) override {
        if (cls != "Helper") return false;
        return (m == "ping" && sig == jsig::kVoid) || (m == "open" && sig == jsig::kVoidString) ||
               (m == "name" && sig == jsig::kString) || (m == "height" && sig == jsig::kInt);
    }
    // Does no lookup of its own, so a bridge that skipped findStaticMethod() would show up as an
    // unexpected entry in called.
    engine::JavaResult callStaticMethod(const std::string&, const std::string& m, const std::string&,
                                        const std::string& arg) override {
        called.push_back(m + "(" + arg + ")");
        engine::JavaResult r;
        if (m == "name") r.text = "two";
        if (m == "height") r.number = 90;
        return r;
    }
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // Drops the backend and callbacks of an earlier test; those callbacks capture that test's
        // local variables by reference and must not run after it.
        bridge->resetForTests();
        engine::Director::reset();
    }
    void TearDown() override {
        bridge->resetForTests();
        engine::setLogToStderr(true);
    }
    JavaBridge* bridge = JavaBridge::getInstance();
};

}  // namespace

TEST_F(JavaBridgeTest, FoundMethodsAreCalledWithTheirArgumentAndAnswer) {
    auto fake = std::make_shared<FakeJava>();
    bridge->setBackend(fake);
    std::string text;
    int number = 0;
    EXPECT_TRUE(bridge->callStaticVoid("Helper", "ping"));
    EXPECT_TRUE(bridge->callStaticVoid("Helper", "open", "https://store.example/?package=a"));
    // Results come back through the pointer, while the return value says only whether the method
    // was found.
    EXPECT_TRUE(bridge->callStaticString("Helper", "name", &text));
    EXPECT_TRUE(bridge->callStaticInt("Helper", "height", &number));
    EXPECT_EQ(text, "two");
    EXPECT_EQ(number, 90);
    EXPECT_EQ(fake->called,
              (std::vector<std::string>{"ping()", "open(https://store.example/?package=a)", "name()", "height()"}));
}

TEST_F(JavaBridgeTest, AMissingMethodIsSkippedAndReported) {
    auto fake = std::make_shared<FakeJava>();
    std::string text = "unchanged";
    int number = 7;
    // No backend at all: everything is missing.
    EXPECT_FALSE(bridge->callStaticVoid("Helper", "ping"));
    bridge->setBackend(fake);
    struct Case {
        const char* cls;
        const char* method;
        const char* sig;
    } cases[] = {
        {"Helper", "absent", jsig::kVoid},
        {"Other", "ping", jsig::kVoid},
        {"Helper", "ping", jsig::kVoidString},  // wrong signature
        {"Helper", "name", jsig::kInt},
        {"Helper", "ping", "(I)V"},  // a signature the bridge cannot call
    };
    // The first four rows are turned down by the fake's lookup. The last has a signature the
    // bridge does not support, which is also logged.
    for (auto& c : cases) EXPECT_FALSE(bridge->callStatic(c.cls, c.method, c.sig).found) << c.method << c.sig;
    EXPECT_FALSE(bridge->callStaticString("Helper", "absent", &text));
    EXPECT_FALSE(bridge->callStaticInt("Helper", "absent", &number));
    // A failed call leaves the output variable alone, so a caller can put its default there
    // beforehand.
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(number, 7);
    EXPECT_TRUE(fake->called.empty());
    EXPECT_TRUE(engine::logContains("unsupported signature (I)V"));
}

// A Java string is made from the argument's UTF-8: text that is not well-formed never reaches the
// backend, whichever call carries it, and the refusal is logged (the log line itself valid UTF-8).
TEST_F(JavaBridgeTest, AnArgumentThatIsNotValidUtf8IsRefusedAndLogged) {
    auto fake = std::make_shared<FakeJava>();
    bridge->setBackend(fake);
    const std::string bad[] = {
        "https://store.example/\xFF\xFE?package=a",       // bytes that are never UTF-8
        "market://details?id=a&x=\xC0\xAF\xED\xA0\x80",  // an overlong '/' and a surrogate
        "caf\xC3",                                        // a sequence cut short
        std::string("a\0b", 3),                           // a NUL would end the Java side's C string
    };
    // Starts from an empty log so that the count below covers only the refusals made in this loop.
    engine::clearLogLines();
    for (const std::string& arg : bad) {
        EXPECT_FALSE(bridge->callStaticVoid("Helper", "open", arg)) << engine::printable(arg);
        EXPECT_FALSE(bridge->callStatic("Helper", "open", jsig::kVoidString, arg).found) << engine::printable(arg);
    }
    int refusals = 0;
    for (const auto& line : engine::logLines()) {
        // The comparison adds 1 for each matching line. Four bad arguments, each sent through two
        // calls, must give exactly 8, so a refusal is neither missed nor logged twice.
        refusals += line.text.find("Helper.open refused") != std::string::npos;
        EXPECT_TRUE(engine::utf8::isValid(line.text)) << line.text;
    }
    EXPECT_EQ(refusals, 2 * static_cast<int>(std::size(bad)));
    // The backslashes are doubled because the log holds the bad bytes as visible text, four
    // characters for each byte.
    EXPECT_TRUE(engine::logContains("https://store.example/\\xff\\xfe?package=a"));
    EXPECT_TRUE(fake->called.empty());

    // Well-formed text of any script passes unchanged.
    EXPECT_TRUE(bridge->callStaticVoid("Helper", "open", "https://store.example/caf\xC3\xA9/\xF0\x9F\x8D\xA6"));
    EXPECT_EQ(fake->called, (std::vector<std::string>{"open(https://store.example/caf\xC3\xA9/\xF0\x9F\x8D\xA6)"}));
}

TEST_F(JavaBridgeTest, NativeCallbacksByClassAndMethod) {
    std::vector<std::string> got;
    bridge->registerNative("ADBannerManager", "onBannerSuccess", [&](const std::string&) { got.push_back("banner"); });
    bridge->registerNative("APPListManager", "setAppList", [&](const std::string& a) { got.push_back("list " + a); });
    EXPECT_TRUE(bridge->hasNative("ADBannerManager", "onBannerSuccess"));
    EXPECT_FALSE(bridge->hasNative("ADBannerManager", "onBannerClose"));
    EXPECT_EQ(bridge->registeredNatives().size(), 2u);

    EXPECT_TRUE(bridge->invokeNative("ADBannerManager", "onBannerSuccess"));
    // An unregistered method is reported by the return value and runs nothing, so got still holds
    // just the one entry.
    EXPECT_FALSE(bridge->invokeNative("ADBannerManager", "onBannerClose"));
    EXPECT_EQ(got, (std::vector<std::string>{"banner"}));

    // Posted from another thread, it runs on the main thread in the next frame.
    std::thread::id ranOn;
    bridge->registerNative("ADSplashActivity", "onSplashClose", [&](const std::string&) {
        ranOn = std::this_thread::get_id();
    });
    // Makes sure the director exists on this thread before the other threads post to it.
    engine::Director::getInstance();
    // Joining each thread at once means both calls are already posted when got is checked, so its
    // unchanged size shows that they wait for a frame. It also fixes their order.
    std::thread([] { JavaBridge::postNative("APPListManager", "setAppList", "a,b,c"); }).join();
    std::thread([] { JavaBridge::postNative("ADSplashActivity", "onSplashClose"); }).join();
    EXPECT_EQ(got.size(), 1u);
    engine::Director::getInstance()->step(1 / 60.f);
    EXPECT_EQ(got, (std::vector<std::string>{"banner", "list a,b,c"}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    bridge->unregisterNative("APPListManager", "setAppList");
    EXPECT_FALSE(bridge->invokeNative("APPListManager", "setAppList", "x"));
}
