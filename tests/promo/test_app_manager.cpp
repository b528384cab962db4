/*
 * Runs AppManager against a local HTTP server. A test sets the server's reply for list 1, 2 or 5,
 * starts the request, lets settle() step frames until nothing is in flight, and then reads the
 * manager's public lists and flags: list 1 fills TuiChuApps, 2 fills XinApps and 5 fills
 * HuoBaoApps. Icons follow in a second stage, asked for by the addPngHttp calls or by a timer node
 * that appears once all three lists were received. Tests about retry pauses fix the clock first
 * and move it with stepReplies(), so minutes of pauses take little wall time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "bridge/SDKManager.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "host/Automation.h"
#include "promo/AppManager.h"
#include "state/DataManager.h"
#include "support/LocalHttpServer.h"
#include "support/Probes.h"
#include "tests/promo/PromoTest.h"

using namespace engine;
using namespace promotest;
using testsupport::stepFrames;

namespace {

// Looked up at each use instead of being kept, because some tests call Director::reset() halfway
// and go on with the state that follows it.
AppManager* apps() { return AppManager::getInstance(); }

std::vector<std::string> names(const std::vector<APP_TYPE>& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a.app_name);
    return out;
}

// Gives each test a running game whose promotion requests go to the server held here. GoogleTest
// builds a new fixture object for every test, so replies set in one test do not carry over to the
// next.
class AppManagerTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AppManager::setPromoServer(server.url(""));
    }
    // Takes the installed packages as one comma-separated text, such as "p.b,p.z". Call it before
    // asking for a list, as the lists are checked against it when their replies are read.
    void installed(const std::string& list) { DataManager::getInstance()->setAppList(DataManager::getInstance()->getStringVector(list, ",")); }
    // Sets all three replies and asks for the lists through the installed-package callback.
    void deliverAll(const std::string& tuichu, const std::string& xin, const std::string& huobao) {
        // The replies have to be in place before setAppList() below, since that callback sends the
        // three requests.
        server.setAppListReply(1, tuichu);
        server.setAppListReply(2, xin);
        server.setAppListReply(5, huobao);
        // The package named here is in none of the lists the tests deliver, so no entry is left
        // out as installed.
        SDKManager::getInstance()->setAppList("com.other.app");
        ASSERT_TRUE(settle());
    }
    // The name in the address is also the key under which appIconHits() counts the requests.
    std::string icon(const std::string& name) const { return server.url("/apps/" + name); }

    testsupport::LocalHttpServer server;
};

}  // namespace

// An empty piece is kept at the front and in the middle but not at the end: "a&" gives one piece,
// "&a" gives two. For the package, the first member called exactly "package" wins, its value ends
// at a further equals sign, and escapes such as %2E are not decoded.
TEST(AppListParsing, SplitAndPackageFollowTheQueryRules) {
    using V = std::vector<std::string>;
    EXPECT_EQ(AppManager::split("a&b", '&'), (V{"a", "b"}));
    EXPECT_EQ(AppManager::split("a&&b", '&'), (V{"a", "", "b"}));
    EXPECT_EQ(AppManager::split("&a", '&'), (V{"", "a"}));
    EXPECT_EQ(AppManager::split("a&", '&'), (V{"a"}));
    EXPECT_EQ(AppManager::split("", '&'), V{});
    const std::pair<const char*, const char*> links[] = {
        {"https://s.example/d?id=7&package=a.b&package=c.d", "a.b"},
        {"package=a.b", "a.b"},
        {"https://s.example/d?Package=a.b", ""},
        {"https://s.example/d?package=", ""},
        {"https://s.example/d?package=a=b", "a"},
        {"https://s.example/d?package=a%2Eb", "a%2Eb"},
        {"https://s.example/d?x=1&&package=z", "z"},
        {"", ""},
    };
    for (const auto& [link, package] : links) EXPECT_EQ(AppManager::packageFromLink(link), package) << link;
}

// IsXin turns true when at least one entry could be read, so an empty or unreadable reply leaves
// it false. Entries that are not objects are passed over without losing their neighbours. The link
// tells duplicates apart, not the name: D and E share a link and only D stays, while both F
// entries are kept.
TEST_F(AppManagerTest, RepliesAreDecodedDefensively) {
    struct Case {
        std::string body;
        std::vector<std::string> names;
        bool received;
    };
    const std::string good = appsJson({{"A", "p.a", ""}, {"B", "p.b", ""}});
    // The length 14 in the second row counts the zero byte and the 13 characters after it; without
    // it the std::string would end at the zero byte and add nothing.
    const Case cases[] = {
        {good, {"A", "B"}, true},
        {good + std::string("\0trailing junk", 14), {"A", "B"}, true},  // read up to the first zero byte
        {"not json at all", {}, false},
        {"", {}, false},
        {"[1, 2]", {}, false},
        {R"({"data":"apps"})", {}, false},
        {R"({"data":{}})", {}, false},
        {R"({"data":{"apps":[]}})", {}, false},
        {R"({"data":{"apps":{"app_name":"A"}}})", {}, false},
        {R"({"apps":[{"app_name":"A","app_link":"l"}]})", {}, false},
        {R"({"data":{"apps":[1, "x", null, [], {"app_name":"C","app_link":"c"}]}})", {"C"}, true},
        {R"({"data":{"apps":[{"app_name":"D","app_link":"same"},{"app_name":"E","app_link":"same"}]}})", {"D"}, true},
        {R"({"data":{"apps":[{"app_name":"F","app_link":"f"},{"app_name":"F","app_link":"g"}]}})", {"F", "F"}, true},
        {good.substr(0, good.size() - 3), {}, false},  // cut short
    };
    for (const Case& c : cases) {
        // An answered list keeps its tag in AppHttpTags and is not asked for again, so without a
        // reset the second case would send no request.
        engine::Director::reset();
        server.setAppListReply(2, c.body);
        apps()->addXinAppHttp();
        ASSERT_TRUE(settle());
        EXPECT_EQ(names(apps()->XinApps), c.names) << c.body;
        EXPECT_EQ(apps()->IsXin, c.received) << c.body;
        // Answered, so never asked again in this run.
        EXPECT_EQ(apps()->AppHttpTags, std::vector<std::string>{"http_xin_app"}) << c.body;
    }
}

TEST_F(AppManagerTest, MembersOfOtherTypesTakeTheirDefaults) {
    // The first entry gives nearly every member a wrong type, the second repeats app_name, and the
    // third goes outside the numbers that are accepted.
    server.setAppListReply(
        5, R"({"data":{"apps":[{"app_id":"7","app_name":5,"app_link":"x?package=q.r","app_image":[],"ac_image1":{},)"
           R"("is_recommend":true},{"app_id":9,"app_name":"N","app_link":"y","app_image":"img","ac_image1":"i1",)"
           R"("ac_image2":"i2","is_recommend":3,"app_name":"second"},{"app_id":4294967296,"app_link":"z","is_recommend":1.5}]}})");
    apps()->addHuoBaoAppHttp();
    ASSERT_TRUE(settle());
    ASSERT_EQ(apps()->HuoBaoApps.size(), 3u);
    const APP_TYPE& a = apps()->HuoBaoApps[0];
    // The id was sent as the text "7", which is not converted to a number.
    EXPECT_EQ(a.app_id, 0);
    EXPECT_EQ(a.app_name, "");
    EXPECT_EQ(a.app_image, "");
    EXPECT_EQ(a.ac_image1, "");
    EXPECT_FALSE(a.is_recommend);
    // The link is the one member of this entry with the right type, and it is enough to keep the
    // entry and to derive its package.
    EXPECT_EQ(a.package, "q.r");
    EXPECT_EQ(a.app_png, nullptr);
    const APP_TYPE& b = apps()->HuoBaoApps[1];
    EXPECT_EQ(b.app_id, 9);
    EXPECT_EQ(b.app_name, "N");  // the first of two members with one name
    EXPECT_EQ(b.ac_image2, "i2");
    // The value 3 counts as recommended, whereas the JSON true of the first entry and the 1.5 of
    // the third do not.
    EXPECT_TRUE(b.is_recommend);
    EXPECT_EQ(apps()->HuoBaoApps[2].app_id, 0);  // beyond 32 bits
    EXPECT_FALSE(apps()->HuoBaoApps[2].is_recommend);
}

TEST_F(AppManagerTest, InstalledAppsAreLeftOutAndTheOwnEntrySetsTheSelfFlag) {
    installed("p.b,com.quillon.Pomvale.orvane");
    server.setAppListReply(1, appsJson({{"A", "p.a", ""}, {"B", "p.b", ""}, {"C", "p.c", ""}}));
    // B is installed and so is the own package, which leaves nothing of this list to show. The own
    // entry is still read for its is_recommend of 0, and that turns self_type off.
    server.setAppListReply(2, appsJson({{"B", "p.b", ""}, {"Me", "com.quillon.Pomvale.orvane", "", 0}}));
    apps()->addTuiChuAppHttp();
    apps()->addXinAppHttp();
    ASSERT_TRUE(settle());
    EXPECT_EQ(names(apps()->TuiChuApps), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(apps()->IsTuiChu);
    EXPECT_TRUE(apps()->XinApps.empty());
    EXPECT_TRUE(apps()->IsXin);  // all installed still counts as received
    EXPECT_FALSE(apps()->self_type);
    EXPECT_TRUE(logContains("AppList : package_name = p.b is installed"));

    // The own entry is left out again, but its is_recommend of 1 turns self_type back on.
    server.setAppListReply(5, appsJson({{"Me", "com.quillon.Pomvale.orvane", "", 1}}));
    apps()->addHuoBaoAppHttp();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(apps()->self_type);
    EXPECT_TRUE(apps()->HuoBaoApps.empty());
}

TEST_F(AppManagerTest, TheOwnPackageNotInstalledIsListedAndLeavesTheSelfFlag) {
    installed("p.z");
    server.setAppListReply(2, appsJson({{"Me", "com.quillon.Pomvale.orvane", "", 0}}));
    apps()->addXinAppHttp();
    ASSERT_TRUE(settle());
    EXPECT_EQ(names(apps()->XinApps), std::vector<std::string>{"Me"});
    // The entry says 0, yet the flag stays true: the own entry changes it only when its package is
    // among the installed ones.
    EXPECT_TRUE(apps()->self_type);
}

TEST_F(AppManagerTest, EachListIsAskedOnceAndASecondDeliverySendsNothing) {
    deliverAll(appsJson({{"T", "p.t", ""}}), appsJson({{"X", "p.x", ""}}), appsJson({{"H", "p.h", ""}}));
    EXPECT_EQ(server.appListHits(1), 1);
    EXPECT_EQ(server.appListHits(2), 1);
    EXPECT_EQ(server.appListHits(5), 1);
    // Set once all three lists were received; a single empty list is enough to keep it false.
    EXPECT_TRUE(DataManager::getInstance()->getISAPPQUEST());
    // The new delivery names p.t as installed, but the lists are already answered, so it leads to
    // no request.
    SDKManager::getInstance()->setAppList("com.other.app,p.t");
    apps()->addTuiChuAppHttp();  // pending-or-answered: skipped
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.appListHits(1) + server.appListHits(2) + server.appListHits(5), 3);
}

TEST_F(AppManagerTest, FailedListsAreAskedAgainWithAGrowingPauseAndLoggedOnce) {
    // With the clock fixed, the pauses run on the time that stepReplies() adds, not on wall time.
    Clock::setOverride(1000);
    server.setAppListReply(2, "busy", 503);
    apps()->addXinAppHttp();
    clearLogLines();
    // Ten minutes in half-second steps: asked at 0, 1, 3, 7, 15, 31, 63 s, then every 60 s.
    for (int i = 0; i < 1200; ++i) stepReplies(0.5);
    // The schedule gives 15 requests in 600 s: seven up to 63 s, then eight from 123 s to 543 s.
    // The range allows for requests being made only on half-second steps.
    EXPECT_GE(server.appListHits(2), 13);
    EXPECT_LE(server.appListHits(2), 16);
    EXPECT_EQ(testsupport::logLinesWith("http fail: "), 1);
    EXPECT_FALSE(apps()->IsXin);
    EXPECT_EQ(apps()->AppHttpTags, std::vector<std::string>{"http_xin_app"});  // still asking

    server.setAppListReply(2, appsJson({{"X", "p.x", ""}}));  // the server answers again
    // Up to 130 steps make 65 s, more than the longest pause of 60 s, so the next request falls
    // within the loop.
    for (int i = 0; i < 130 && !apps()->IsXin; ++i) stepReplies(0.5);
    ASSERT_TRUE(apps()->IsXin);
    int hits = server.appListHits(2);
    // Two more minutes, twice the longest pause, would show a retry still running after the
    // success.
    for (int i = 0; i < 240; ++i) stepReplies(0.5);
    EXPECT_EQ(server.appListHits(2), hits);
}

TEST_F(AppManagerTest, WithoutAPromotionServerNothingIsAskedAndThatIsLoggedOnce) {
    clearLogLines();
    AppManager::setPromoServer("");
    SDKManager::getInstance()->setAppList("com.other.app");
    SDKManager::getInstance()->setAppList("com.other.app");  // a second delivery asks nothing either
    // The single log line expected below has to cover both deliveries and this call together.
    addTongJi(7);
    stepFrames(60);
    // Without a client object there can be nothing in flight, so a null from peekInstance() counts
    // as zero.
    EXPECT_EQ(HttpClient::peekInstance() ? HttpClient::getInstance()->pendingCount() : 0u, 0u);
    EXPECT_EQ(server.hits(), 0);
    EXPECT_EQ(testsupport::logLinesWith("no promotion server is set"), 1);
    EXPECT_EQ(testsupport::logLinesWith("http fail"), 0);
    // As when the server lists nothing: empty, not received, never asked again, no icon timer.
    EXPECT_FALSE(apps()->IsTuiChu || apps()->IsXin || apps()->IsHuoBao);
    // The lists carry their tags although no request was sent, which is why the second delivery
    // does not try again.
    EXPECT_EQ(apps()->AppHttpTags.size(), 3u);
    EXPECT_EQ(scene()->getChildByName("http_request_node"), nullptr);
}

TEST_F(AppManagerTest, TheIconTimerStartsOnceAllThreeListsArrived) {
    server.setAppListReply(1, appsJson({{"T", "p.t", icon("t")}}));
    server.setAppListReply(2, appsJson({{"X", "p.x", icon("x")}}));
    server.setAppListReply(5, R"({"data":{"apps":[]}})");  // empty: never received
    apps()->addTuiChuAppHttp();
    apps()->addXinAppHttp();
    apps()->addHuoBaoAppHttp();
    ASSERT_TRUE(settle());
    // Two lists have icons to fetch, but the empty third one was not received and holds the timer
    // back.
    EXPECT_EQ(scene()->getChildByName("http_request_node"), nullptr);
    EXPECT_FALSE(DataManager::getInstance()->getISAPPQUEST());
    stepFrames(30);
    EXPECT_EQ(server.appListHits(5), 1);  // an empty list is not asked for again
}

TEST_F(AppManagerTest, TheTimerDownloadsEveryIconOneAtATimeExitListFirstFromTheEnd) {
    deliverAll(appsJson({{"T0", "p.t0", icon("t0")}, {"T1", "p.t1", icon("t1")}, {"T2", "p.t2", icon("t2")}}),
               appsJson({{"X0", "p.x0", icon("x0")}, {"X1", "p.x1", icon("x1")}}),
               appsJson({{"H0", "p.h0", icon("h0")}, {"H1", "p.h1", icon("h1")}}));
    // Counted over all children, as a lookup by name would return one node and not show a second.
    int timers = 0;
    for (Node* c : scene()->getChildren()) timers += c->getName() == "http_request_node";
    EXPECT_EQ(timers, 1);
    // stepUntil() calls the condition before every frame, so this samples the number of open
    // requests all through the download.
    std::size_t most = 0;
    ASSERT_TRUE(stepUntil([&] {
        most = std::max(most, HttpClient::getInstance()->pendingCount());
        // The hot list comes last, so once both of its icons are there the other five have been
        // handled too.
        const auto& h = apps()->HuoBaoApps;
        return h[0].app_png && h[1].app_png;
    }));
    EXPECT_EQ(most, 1u);
    // A tag is the list's prefix, an underscore and the app name. Each list is walked from its
    // last entry to its first, so T2 comes before T0.
    EXPECT_EQ(apps()->PngHttpTags, (std::vector<std::string>{"tuichu_T2", "tuichu_T1", "tuichu_T0", "xin_X1", "xin_X0",
                                                             "huobao_H1", "huobao_H0"}));
    // Seven icons but three lines: the message is not written per icon.
    EXPECT_EQ(testsupport::logLinesWith("http png success"), 3);
    for (const char* n : {"t0", "t1", "t2", "x0", "x1", "h0", "h1"}) EXPECT_EQ(server.appIconHits(n), 1) << n;
    // The test server's icon bytes do not decode: the records still count as having their icon.
    EXPECT_TRUE(apps()->TuiChuApps[0].app_png->isEmpty());
    // An icon that did not decode is an empty image, not a null pointer, so further frames must
    // not ask for it again.
    stepFrames(30);
    EXPECT_EQ(server.appIconHits("t0"), 1);
}

// All three records have the same name and icon address, so what keeps requests apart is the tag
// made of list and name.
TEST_F(AppManagerTest, IconRequestsAreDedupedSharedAndKeptPerList) {
    server.setAppListReply(1, appsJson({{"Same", "p.t", icon("same")}}));
    server.setAppListReply(2, appsJson({{"Same", "p.a", icon("same")}, {"Same", "p.b", icon("same")}}));
    // The hot list is not asked for, so the icon timer stays off and the requests counted below
    // come from the direct calls alone.
    apps()->addTuiChuAppHttp();
    apps()->addXinAppHttp();
    ASSERT_TRUE(settle());
    // Indices outside the list are ignored: -1 and 2 for the two new apps, and 0 for the hot list,
    // which is empty.
    apps()->addPngHttp(-1);
    apps()->addPngHttp(2);
    apps()->addPngHttp3(0);
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 0u);
    apps()->addPngHttp(0);
    apps()->addPngHttp(1);  // the same tag: one request
    // Same name and same address, but the exit list has a tag of its own, hence a second request.
    apps()->addPngHttp2(0);
    EXPECT_EQ(HttpClient::getInstance()->pendingCount(), 2u);
    ASSERT_TRUE(settle());
    ASSERT_NE(apps()->XinApps[0].app_png, nullptr);
    // One reply fills every record with its tag, and those records share a single image object.
    EXPECT_EQ(apps()->XinApps[0].app_png, apps()->XinApps[1].app_png);
    EXPECT_NE(apps()->XinApps[0].app_png, apps()->TuiChuApps[0].app_png);
    EXPECT_EQ(server.appIconHits("same"), 2);
}

TEST_F(AppManagerTest, AFailedIconIsAskedAgainByTheTimerAfterAPause) {
    Clock::setOverride(1000);
    deliverAll(appsJson({{"T", "p.t", server.url("/status/404")}}), appsJson({{"X", "p.x", icon("x")}}),
               appsJson({{"H", "p.h", icon("h")}}));
    clearLogLines();
    for (int i = 0; i < 20; ++i) stepReplies(0.1);  // two seconds
    // Two seconds cover the requests at 0 s and 1 s; the pause then doubles, which puts the third
    // at 3 s.
    EXPECT_EQ(server.pathHits("/status/404"), 2);  // at once and 1 s later
    EXPECT_EQ(testsupport::logLinesWith("http fail: "), 1);
    EXPECT_EQ(apps()->TuiChuApps[0].app_png, nullptr);
    EXPECT_EQ(server.appIconHits("x"), 0);  // the timer waits behind the failing record
    apps()->addPngHttp(0);                   // a view still gets what it asks for
    stepReplies(0);
    EXPECT_NE(apps()->XinApps[0].app_png, nullptr);
}

// Bottom_New holds six indices into the hot list, so they must stay below its length. With 20
// entries they also rise by at least 2 from one to the next; with 14 the first must be below 6 and
// the gaps are not checked.
TEST_F(AppManagerTest, HotBadgeIndicesFollowTheListLength) {
    std::vector<App> hot;
    for (int i = 0; i < 20; ++i) hot.push_back({"H" + std::to_string(i), "p.h" + std::to_string(i), ""});
    server.setAppListReply(5, appsJson(hot));
    apps()->addHuoBaoAppHttp();
    ASSERT_TRUE(settle());
    // Used only up to the reset below; the second half goes through apps() again.
    const int* b = apps()->Bottom_New;
    for (int k = 0; k < 6; ++k) EXPECT_LT(b[k], 20);
    for (int k = 0; k < 5; ++k) EXPECT_GE(b[k + 1] - b[k], 2);

    engine::Director::reset();
    hot.resize(14);
    server.setAppListReply(5, appsJson(hot));
    apps()->addHuoBaoAppHttp();
    ASSERT_TRUE(settle());
    EXPECT_LT(apps()->Bottom_New[0], 6);
    for (int k = 1; k < 6; ++k) EXPECT_LT(apps()->Bottom_New[k], 14);
}

TEST_F(AppManagerTest, AScriptWaitsForTheListsAndThenForTheIcons) {
    server.setAppListReply(1, appsJson({{"T0", "p.t0", icon("t0")}, {"T1", "p.t1", icon("t1")}}));
    server.setAppListReply(2, appsJson({{"X", "p.x", icon("x")}}));
    server.setAppListReply(5, appsJson({{"H", "p.h", icon("h")}}));
    host::AutomationHooks hooks;
    // Stands in for the Java side: a "java" line of the script ends up at the native callback
    // registered under that class and method, and an unknown one fails the script with the text in
    // err.
    hooks.deliverJava = [](const std::string& cls, const std::string& method, const std::string& arg, std::string& err) {
        if (JavaBridge::getInstance()->invokeNative(cls, method, arg)) return true;
        err = "no callback";
        return false;
    };
    host::Automation automation(hooks);
    std::istringstream lists("java APPListManager.setAppList com.other.app\nwait-net 10\n");
    std::ostringstream err;
    ASSERT_EQ(automation.runScript(lists, err), 0) << err.str();
    EXPECT_TRUE(apps()->IsTuiChu && apps()->IsXin && apps()->IsHuoBao);
    EXPECT_EQ(automation.framesStepped(), 1);  // all three replies in one frame
    // The icon timer asks for one icon at a time; each wait lets it ask for the next.
    std::istringstream icons("wait 0.05\nwait-net 10\nwait 0.05\nwait-net 10\nwait 0.05\nwait-net 10\n"
                             "wait 0.05\nwait-net 10\n");
    ASSERT_EQ(automation.runScript(icons, err), 0) << err.str();
    // The lists hold four records together, matching the four pairs of waits in the script.
    for (const auto* list : {&apps()->TuiChuApps, &apps()->XinApps, &apps()->HuoBaoApps})
        for (const APP_TYPE& a : *list) EXPECT_NE(a.app_png, nullptr) << a.app_name;
}

TEST_F(AppManagerTest, RepliesAfterAResetReachNobody) {
    apps()->addXinAppHttp();
    // The request is still open at this point. Neither its entries nor its tag may show
    // afterwards, so the new run can ask for the list itself.
    engine::Director::reset();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(apps()->XinApps.empty());
    EXPECT_TRUE(apps()->AppHttpTags.empty());
}
