// Hostile promotion-server replies, served by a real server on 127.0.0.1 to the running game:
// nothing crashes or freezes, memory and the number of requests stay bounded, and nothing unsafe
// reaches the Java side or the log raw.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <functional>

#include "bridge/SDKManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "framework/ScreenManager.h"
#include "promo/PromoCommon.h"
#include "support/LocalHttpServer.h"
#include "support/Probes.h"
#include "support/ZeroPng.h"
#include "tests/promo/PromoTest.h"

using namespace engine;
using namespace promotest;
using testsupport::stepFrames;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasuresMemory = false;  // the sanitizer's own bookkeeping swamps the figure
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature where GCC defines __SANITIZE_ADDRESS__. The inner #if stands
// on its own line because a preprocessor without __has_feature could not parse the call.
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif
#else
constexpr bool kMeasuresMemory = true;
#endif

// The process's peak resident memory so far, in MiB.
long peakMiB() {
    // Linux reports ru_maxrss in KiB, so 204800 becomes 200 MiB. The figure is a high-water mark
    // that never falls, so the difference of two readings shows only growth beyond the earlier
    // peak.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Asked for anew at each use, since startGame() resets the Director and the tests go on with the
// state after it.
AppManager* apps() { return AppManager::getInstance(); }

// `n` entries {"app_name":"a<i>","app_link":"l<i>"}, or all with one link.
std::string manyApps(int n, bool oneLink) {
    // Two entries get the links l0 and l1, or l0 twice with oneLink; the names a0 and a1 differ
    // either way, so the copies are alike in their link alone.
    std::string s = R"({"data":{"apps":[)";
    for (int i = 0; i < n; ++i) {
        if (i) s += ",";
        std::string id = std::to_string(oneLink ? 0 : i);
        s += R"({"app_name":"a)" + std::to_string(i) + R"(","app_link":"l)" + id + R"("})";
    }
    return s + "]}}";
}

// One entry whose `field` holds `len` bytes, its other texts short.
std::string oneApp(const std::string& field, std::size_t len) {
    // Each text member ends with a comma, and the closing app_id takes the place after the last
    // one, which keeps the JSON valid whichever field is the long one.
    std::string s = R"({"data":{"apps":[{)";
    for (const char* f : {"app_name", "app_link", "app_image", "ac_image1", "ac_image2"})
        s += "\"" + std::string(f) + "\":\"" + (f == field ? std::string(len, 'x') : std::string("t")) + "\",";
    return s + R"("app_id":1}]}})";
}

// Puts every test inside a started game and checks that game again at the end: frames must still
// step, the screen must be the same, and the memory peak may have grown by less than 200 MiB.
class HostileReplyTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startGame();
        // Read after the game is up, so that its own start does not count towards the growth.
        startMiB = peakMiB();
    }
    // The game runs (the logo screen waits for the splash) against the test server, the clock
    // fixed; called again, a fresh game in place of the one before.
    void startGame() {
        Director::reset();
        launchConsented();
        stepFrames(1);
        // Repeated on every start, so that the requests of each fresh game go to the test server.
        AppManager::setPromoServer(server.url(""));
        Clock::setOverride(1000);
    }
    void TearDown() override {
        // The game went on: frames still step on the same screen.
        uint64_t frame = Director::getInstance()->getFrameIndex();
        stepFrames(2);
        EXPECT_EQ(Director::getInstance()->getFrameIndex(), frame + 2);
        EXPECT_EQ(ScreenManager::getInstance()->currentScene, 1);
        if (kMeasuresMemory) {
            EXPECT_LT(peakMiB() - startMiB, 200) << "MiB more at the peak";
        }
        // The base class comes last, as the checks above need the game still running.
        GameTest::TearDown();
    }
    // Ten minutes of the clock in steps of a tenth of a second, `each` run before every step.
    static void tenMinutes(const std::function<void()>& each = [] {}) {
        // 6000 steps of 0.1 s make 600 s. A request made by `each` is answered and delivered
        // within the same step, because stepReplies() waits for open requests before it steps the
        // frame.
        for (int i = 0; i < 6000; ++i) {
            each();
            stepReplies(0.1);
        }
    }
    std::string icon(const std::string& name) const { return server.url("/apps/" + name); }

    testsupport::LocalHttpServer server;
    long startMiB = 0;
};

}  // namespace

TEST_F(HostileReplyTest, ListRepliesAreReadWithinBounds) {
    // `taken` is the number of entries that end up in XinApps, and `logged` a piece of text that
    // must appear in exactly one log line. An empty `logged` asks for no check.
    struct Case {
        const char* name;
        std::string body;
        std::size_t taken;
        const char* logged;
    };
    // None of these brackets is ever closed, so the reply is unreadable anyway. The point is that
    // reading it comes back at all: a parser that calls itself once per level could run out of
    // stack.
    const std::string deepArray(200000, '[');
    std::string deepObject;
    for (int i = 0; i < 200000; ++i) deepObject += R"({"a":)";
    // The entry limit counts entries read, not entries kept. Of 100,000 copies of one link, 200
    // are read and folded into one, and the other 99,800 are ignored, the same number as for
    // distinct links. Deep nesting inside one member costs that member alone, so both entries of
    // the third row stay.
    const Case cases[] = {
        {"200,000 nested arrays", deepArray, 0, ""},
        {"200,000 nested objects", deepObject, 0, ""},
        {"nested inside an entry",
         R"({"data":{"apps":[{"app_name":)" + std::string(100000, '[') + std::string(100000, ']') +
             R"(,"app_link":"l1"},{"app_name":"B","app_link":"l2"}]}})",
         2, ""},
        {"100,000 apps", manyApps(100000, false), AppManager::kMaxListEntries, "200 apps; 99800 more are ignored"},
        {"100,000 copies of one link", manyApps(100000, true), 1, "99800 more are ignored"},
        {"a name at its limit", oneApp("app_name", AppManager::kMaxNameBytes), 1, ""},
        {"a name beyond it", oneApp("app_name", AppManager::kMaxNameBytes + 1), 0, "1 apps dropped"},
        {"a link beyond its limit", oneApp("app_link", AppManager::kMaxAddressBytes + 1), 0, "1 apps dropped"},
        {"an icon address beyond", oneApp("app_image", AppManager::kMaxAddressBytes + 1), 0, "1 apps dropped"},
        {"a picture address beyond", oneApp("ac_image2", AppManager::kMaxAddressBytes + 1), 0, "1 apps dropped"},
        {"a 15 MiB name", oneApp("app_name", 15u << 20), 0, "1 apps dropped"},
    };
    for (const Case& c : cases) {
        startGame();
        clearLogLines();
        server.setAppListReply(2, c.body);
        // The server lives through all cases and goes on counting, so each case compares with the
        // count before its own request.
        int hits = server.appListHits(2);
        apps()->addXinAppHttp();
        // Adds no time, but still waits for the reply and steps the frame that delivers it.
        stepReplies(0);
        EXPECT_EQ(server.appListHits(2), hits + 1) << c.name;
        EXPECT_EQ(apps()->XinApps.size(), c.taken) << c.name;
        // Dropping the one entry of a reply leaves the list as not received, just like an empty
        // reply.
        EXPECT_EQ(apps()->IsXin, c.taken > 0) << c.name;
        if (*c.logged) {
            EXPECT_EQ(testsupport::logLinesWith(c.logged), 1) << c.name;
        }
        stepReplies(60);  // answered: not asked again
        EXPECT_EQ(server.appListHits(2), hits + 1) << c.name;
    }
}

TEST_F(HostileReplyTest, IconsAreDecodedOnceWithinTheirDeclaredSize) {
    struct Case {
        const char* name;
        std::string bytes;
        bool decodes;
        const char* logged;
    };
    // The limit for a side is 1024, as the message "declares 1025 x 1" shows for one pixel more.
    // Each name also serves as app name and icon path, so the log speaks of "tuichu_" and the
    // name; the texts "tuichu_exp" and "tuichu_no" are the beginnings of such tags.
    const Case cases[] = {
        {"fine", testsupport::zeroPng(64, 64), true, ""},
        {"at-the-icon-limit", testsupport::zeroPng(AppManager::kMaxIconSide, 1), true, ""},
        {"beyond-it", testsupport::zeroPng(AppManager::kMaxIconSide + 1, 1), false, "declares 1025 x 1"},
        {"declaring-16384-squared", testsupport::zeroPng(16384, 16384, 1u << 20), false, "declares 16384 x 16384"},
        {"expanding-beyond-its-size", testsupport::zeroPng(64, 64, 64u << 20), false, "cannot decode tuichu_exp"},
        {"no-picture", "<html>not a picture</html>", false, "cannot decode tuichu_no"},
    };
    std::vector<App> exitList;
    for (const Case& c : cases) {
        server.setAppIcon(c.name, c.bytes);
        // The index gives each entry its own package and thereby its own link. Entries with one
        // link would be folded into one, and the indices into `cases` would no longer match the
        // list.
        exitList.push_back({c.name, std::string("p.") + std::to_string(exitList.size()), icon(c.name)});
    }
    server.setAppListReply(1, appsJson(exitList));
    server.setAppListReply(2, appsJson({}));
    server.setAppListReply(5, appsJson({}));
    clearLogLines();
    apps()->addTuiChuAppHttp();
    apps()->addXinAppHttp();
    apps()->addHuoBaoAppHttp();
    // The lists arrive; the new and hot lists are empty, so the exit dialog asks for its icons.
    for (int i = 0; i < 100; ++i) {
        // In the first round the list has not arrived, so these indices lie beyond its end and do
        // nothing. Later rounds repeat the request for every icon, which must not send a second
        // one for an icon already taken.
        for (std::size_t k = 0; k < std::size(cases); ++k) apps()->addPngHttp2(static_cast<int>(k));
        stepReplies(0.1);
    }
    ASSERT_EQ(apps()->TuiChuApps.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const APP_TYPE& app = apps()->TuiChuApps[k];
        ASSERT_NE(app.app_png, nullptr) << c.name;  // taken, empty or not, and not asked for again
        // A refused picture leaves an empty image in the record, and that is what marks it as
        // answered.
        EXPECT_EQ(!app.app_png->isEmpty(), c.decodes) << c.name;
        EXPECT_EQ(server.appIconHits(c.name), 1) << c.name;
        if (*c.logged) {
            EXPECT_TRUE(logContains(c.logged)) << c.name;
        }
    }
}

TEST_F(HostileReplyTest, OtherAddressesAreNeverFetchedAndTheirFailureIsLoggedOnce) {
    // The ftp row names the test server's own port, so a fetch that overlooked the scheme could
    // reach the server and show in hits().
    const std::string addresses[] = {
        "icon.png",
        "../../etc/passwd",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "http://",
        "ftp://127.0.0.1:" + std::to_string(server.port()) + "/apps/x",
        "no-such-host.invalid/apps/x",
        "",
    };
    // The running number keeps names and links apart: a shared link would drop entries, and a
    // shared name would give them one request tag.
    std::vector<App> exitList;
    for (const std::string& a : addresses)
        exitList.push_back({"a" + std::to_string(exitList.size()), "p.a" + std::to_string(exitList.size()), a});
    server.setAppListReply(1, appsJson(exitList));
    apps()->addTuiChuAppHttp();
    stepReplies(0);
    ASSERT_EQ(apps()->TuiChuApps.size(), std::size(addresses));
    // Taken after the list itself was delivered, so that any later hit is a fetch of one of the
    // addresses.
    int listHits = server.hits();
    clearLogLines();
    // The exit dialog asks for every missing icon every tenth of a second.
    tenMinutes([] {
        for (std::size_t k = 0; k < apps()->TuiChuApps.size(); ++k) apps()->addPngHttp2(static_cast<int>(k));
    });
    EXPECT_EQ(server.hits(), listHits);
    // Each address is asked for 6000 times but logged once, which makes eight lines for the eight
    // addresses.
    EXPECT_EQ(testsupport::logLinesWith("http fail: refused: not an absolute http or https address"),
              static_cast<int>(std::size(addresses)));
    // At most one open request per address, however often the same icon is asked for.
    EXPECT_LE(HttpClient::getInstance()->pendingCount(), std::size(addresses));
    for (const APP_TYPE& app : apps()->TuiChuApps) EXPECT_EQ(app.app_png, nullptr) << app.app_image;
}

TEST_F(HostileReplyTest, FailingAddressesAreAskedAgainWithAGrowingPause) {
    // Ten minutes of failures: asked at 0, 1, 3, 7, 15, 31, 63 s and then once a minute.
    constexpr int kMostAttempts = 16;
    // `serve` prepares the replies, `requests` counts the hits that belong to the failing address,
    // and `perAttempt` is how many hits one attempt makes. For the redirect loop that is 6, so
    // between 18 and 96 hits are accepted.
    struct Case {
        const char* name;
        std::function<void(testsupport::LocalHttpServer&)> serve;
        std::function<int(const testsupport::LocalHttpServer&)> requests;
        int perAttempt;
    };
    const Case cases[] = {
        {"an icon behind a redirect loop",
         [](testsupport::LocalHttpServer& s) {
             s.setAppListReply(1, appsJson({{"Loop", "p.loop", s.url("/loop")}}));
             s.setAppListReply(2, appsJson({{"X", "p.x", s.url("/apps/x")}}));
             s.setAppListReply(5, appsJson({{"H", "p.h", s.url("/apps/h")}}));
         },
         [](const testsupport::LocalHttpServer& s) { return s.pathHits("/loop"); }, 6},  // the request and 5 redirects
        {"an oversized list",
         [](testsupport::LocalHttpServer& s) {
             // The cap is 64 KiB, while 5000 entries of at least 33 bytes each come to more than
             // 160 KB. The reply is cut off as a failure and asked for again, unlike a complete
             // but unreadable list, which counts as answered.
             HttpClient::getInstance()->setMaxBodySize(64 << 10);
             s.setAppListReply(2, manyApps(5000, false));
         },
         [](const testsupport::LocalHttpServer& s) { return s.appListHits(2); }, 1},
        {"a list the server fails",
         [](testsupport::LocalHttpServer& s) { s.setAppListReply(5, "", 500); },
         [](const testsupport::LocalHttpServer& s) { return s.appListHits(5); }, 1},
    };
    for (const Case& c : cases) {
        startGame();  // a fresh client too: no pauses left from the case before
        // Has to follow startGame(), as the body cap must land on the client this case will use;
        // the next startGame() drops that client again.
        c.serve(server);
        int before = c.requests(server);
        clearLogLines();
        SDKManager::getInstance()->setAppList("com.other.app");
        tenMinutes();
        int asked = c.requests(server) - before;
        // At least three attempts, so that giving up after the first failure does not pass as
        // restraint.
        EXPECT_GE(asked, 3 * c.perAttempt) << c.name;
        EXPECT_LE(asked, kMostAttempts * c.perAttempt) << c.name;
        // Replies set by earlier cases stay on the server, the looping icon among them. It adds no
        // line of its own in the later cases, because a list that keeps failing holds the icon
        // timer back.
        EXPECT_EQ(testsupport::logLinesWith("http fail: "), 1) << c.name;
    }

    // A server that cannot be reached: each list logs its failure once.
    startGame();
    // Must come after startGame(), which points the manager at the test server.
    AppManager::setPromoServer("http://127.0.0.1:1");
    clearLogLines();
    SDKManager::getInstance()->setAppList("com.other.app");
    tenMinutes();
    // One line for each of the three lists.
    EXPECT_EQ(testsupport::logLinesWith("http fail: "), 3);
    EXPECT_EQ(apps()->AppHttpTags.size(), 3u);  // still asking, a minute apart
}

TEST_F(HostileReplyTest, OnlyPackageNamesAndWebOrStoreLinksReachTheJavaSide) {
    // With `recommend` 0 the whole link goes to onApp, with 1 just the package taken from it goes
    // to onDownApp. A row can therefore fail on its link or on its package: "empty package" has a
    // fine web link but nothing to pass on.
    struct Case {
        const char* name;
        std::string link;  // JSON text of app_link
        int recommend;
        const char* method;  // the Java call made, or null
        std::string arg;
    };
    const Case cases[] = {
        {"web", "https://store.example/details?id=1&package=com.good.web", 0, "onApp",
         "https://store.example/details?id=1&package=com.good.web"},
        {"download", "https://store.example/details?package=com.good.dl", 1, "onDownApp", "com.good.dl"},
        {"store", "market://details?id=com.good.store", 0, "onApp", "market://details?id=com.good.store"},
        {"script", "javascript:alert(1)", 0, nullptr, ""},
        {"relative", "../../tmp/x", 0, nullptr, ""},
        {"shell", "https://s.example/d?package=a;rm -rf ~", 1, nullptr, ""},
        {"path", "https://s.example/d?package=../../tmp/x", 1, nullptr, ""},
        {"nul", "https://s.example/d\\u0000x?package=p.q", 0, nullptr, ""},
        {"newline", "https://s.example/d\\nx", 0, nullptr, ""},
        {"bad store", "market://details?id=a;b", 0, nullptr, ""},
        {"empty package", "https://s.example/d", 1, nullptr, ""},
        {"encoded", "https://store.example/d%C3%A9tails?package=com.good.enc&q=a%20b", 0, "onApp",
         "https://store.example/d%C3%A9tails?package=com.good.enc&q=a%20b"},
        {"store pairs", "market://details?id=com.good.store&referrer=utm_source%3Dpromo", 0, "onApp",
         "market://details?id=com.good.store&referrer=utm_source%3Dpromo"},
        {"bytes", "https://store.example/\xFF\xFE?package=com.good.b", 0, nullptr, ""},
        {"store bytes", "market://details?id=com.good.store&\xC0\xAF\xED\xA0\x80", 0, nullptr, ""},
        {"store shell", "market://details?id=com.ok&x=$(reboot);`id`|sh", 0, nullptr, ""},
    };
    std::string body = R"({"data":{"apps":[)";
    for (const Case& c : cases) {
        // Compares addresses to find the first case, which takes no comma before it.
        if (&c != cases) body += ",";
        body += R"({"app_name":")" + std::string(c.name) + R"(","app_link":")" + c.link +
                R"(","is_recommend":)" + std::to_string(c.recommend) + "}";
    }
    body += R"(,{"app_name":"esc\u001b[2Jape\nline\u0000","app_link":"x"}]}})";
    server.setAppListReply(2, body);
    // Cleared before the request, so the scan at the end covers every line this reply causes.
    clearLogLines();
    apps()->addXinAppHttp();
    stepReplies(0);
    ASSERT_EQ(apps()->XinApps.size(), std::size(cases) + 1);
    ASSERT_TRUE(apps()->self_type);
    for (const Case& c : cases) {
        // Calls pile up in the recorder, and calls()[0] below has to be the one made for this
        // case.
        java().clearCalls();
        // True even for a link that is refused: the result does not tell whether anything was
        // opened, the recorded Java calls do.
        ASSERT_TRUE(promo::openApp(c.name, apps()->XinApps)) << c.name;
        if (!c.method) {
            EXPECT_TRUE(java().calls().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(java().calls().size(), 1u) << c.name;
        EXPECT_EQ(java().calls()[0].method, c.method) << c.name;
        EXPECT_EQ(java().calls()[0].arg, c.arg) << c.name;
    }
    // Server text reaches the log escaped.
    EXPECT_TRUE(logContains("name:esc\\x1b[2Jape\\x0aline\\x00"));
    // The zero byte sits in the middle of the link, and the text after it must still be logged, so
    // the link may not be handled as a C string on its way.
    EXPECT_TRUE(logContains("not opened: \"https://s.example/d\\x00x?package=p.q\""));
    for (const auto& l : logLines())
        for (char ch : l.text) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << l.text;
}
