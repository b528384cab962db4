/*
 * Runs the HTTP client against a local server and checks replies, failures, limits, shutdown and
 * the pause after repeated failures. A request given to get() is carried out by a worker, and its
 * callback runs later on the main thread inside Director::step(), so a test has to keep stepping
 * frames before it can see a result. The client and the director are singletons whose state would
 * leak from test to test, which is why the fixture resets them on both sides. The address check
 * behind the refusals is also tested alone, with no server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "support/LocalHttpServer.h"

using engine::Director;
using engine::HttpClient;
using engine::HttpResponse;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come before the timeouts are set: it shuts the client down, so the
        // settings would otherwise go to a client that is about to disappear.
        Director::reset();
        engine::setLogToStderr(false);
        client()->setConnectTimeout(2);
        client()->setTotalTimeout(5);
    }
    void TearDown() override {
        Director::reset();  // also shuts the client down
        engine::setLogToStderr(true);
    }
    static HttpClient* client() { return HttpClient::getInstance(); }

    // Sends a request and records its reply with the thread it came on.
    struct Result {
        bool done = false;
        HttpResponse response;
        std::thread::id thread;
        // Tells a callback made from within a frame step from one made on the right thread but
        // outside any frame.
        bool inStep = false;
    };
    // The callback shares ownership of the Result, so a late reply writes to live memory even if
    // the test has dropped its pointer. A request that is cancelled simply leaves done false.
    std::shared_ptr<Result> fetch(const std::string& url, const std::string& tag = "t") {
        auto r = std::make_shared<Result>();
        client()->get(url, tag, [r](const HttpResponse& res) {
            r->done = true;
            r->response = res;
            r->thread = std::this_thread::get_id();
            r->inStep = Director::getInstance()->isInStep();
        });
        return r;
    }
    // Steps frames until nothing is pending (waiting on the worker, bounded).
    static bool stepUntilIdle(double seconds = 10) {
        // The limit is in real time, not in stepped frames: each round advances the engine by 1/60
        // s but sleeps only about 2 ms, so frame time says nothing about how long the worker has
        // had.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (client()->pendingCount() > 0) {
            if (std::chrono::steady_clock::now() > until) return false;
            Director::getInstance()->step(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // As a fixture member the server is built before SetUp() and destroyed after TearDown(), so it
    // outlives the client that talks to it.
    testsupport::LocalHttpServer server;
};

}  // namespace

TEST_F(HttpClientTest, SuccessGivesBodyStatusAndTagOnTheMainThread) {
    // The three requests are under way together, so matching tags and bodies also show that
    // replies are not mixed up.
    auto list = fetch(server.url("/port/api/appList?type=1"), "http_tuichu_app");
    auto icon = fetch(server.url("/icon.png"), "tuichu_Bubble");
    auto moved = fetch(server.url("/redirect"), "r");
    ASSERT_TRUE(stepUntilIdle());
    for (auto* r : {list.get(), icon.get(), moved.get()}) {
        ASSERT_TRUE(r->done);
        EXPECT_TRUE(r->response.succeeded) << r->response.error;
        EXPECT_EQ(r->response.statusCode, 200);
        EXPECT_EQ(r->response.error, "");
        EXPECT_EQ(r->thread, std::this_thread::get_id());
        EXPECT_TRUE(r->inStep);
    }
    EXPECT_EQ(list->response.tag, "http_tuichu_app");
    EXPECT_EQ(list->response.url, server.url("/port/api/appList?type=1"));
    EXPECT_EQ(list->response.bodyText(), testsupport::LocalHttpServer::appListJson());
    EXPECT_EQ(icon->response.tag, "tuichu_Bubble");
    EXPECT_EQ(icon->response.bodyText(), testsupport::LocalHttpServer::iconBytes());  // zeros kept
    // The redirect was followed: the caller sees the target's bytes and, in the loop above, status
    // 200 instead of the redirect's own code.
    EXPECT_EQ(moved->response.bodyText(), testsupport::LocalHttpServer::iconBytes());
}

TEST_F(HttpClientTest, RepliesComeOnlyInsideAFrameStep) {
    auto r = fetch(server.url("/icon.png"));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // hits() shows that the request has reached the server, not that the answer is back, hence the
    // extra sleep after this loop. Without it, done could be false merely because the reply was
    // still on its way.
    while (server.hits() < 1 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker has the reply by now
    EXPECT_FALSE(r->done);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(r->done);
}

TEST_F(HttpClientTest, FailuresCarryAClearErrorAndTheTag) {
    // The cap is lowered to 4096 so that the 100000 byte body breaks it both when its length is
    // announced and when it arrives in chunks.
    client()->setMaxBodySize(4096);
    server.bigSize = 100000;
    // A status of 0 in a row means that the status is not compared, and errorPart needs to be only
    // a piece of the error text. Note that 200 appears among the failures: a reply can start well
    // and still fail when its body is cut short or too large.
    struct Case {
        const char* name;
        std::string url;
        long status;
        const char* errorPart;
    } cases[] = {
        {"404", server.url("/missing"), 404, "HTTP 404"},
        {"500", server.url("/status/500"), 500, "HTTP 500"},
        {"304 is no success", server.url("/status/304"), 304, "HTTP 304"},
        {"reset", server.resetUrl(), 0, "reset"},
        {"truncated", server.url("/truncated"), 200, "500 bytes remaining"},
        {"oversized", server.url("/big"), 200, "reply body larger than 4096 bytes"},
        {"oversized without length", server.url("/big-chunked"), 200, "reply body larger than 4096 bytes"},
        {"not http", "file:///etc/hostname", 0, "refused: not an absolute http or https address"},
        {"redirect to a file", server.url("/redirect-file"), 302, "\"file\" not supported"},
        {"malformed", "http://", 0, "refused"},
        {"refused", "http://127.0.0.1:1/", 0, "connect"},
    };
    std::vector<std::shared_ptr<Result>> results;
    // Results are stored in the order of the cases, so index i means the same row in both; the
    // fixed indices at the end of the test depend on that order too.
    for (auto& c : cases) results.push_back(fetch(c.url, c.name));
    ASSERT_TRUE(stepUntilIdle());
    for (std::size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto& r = *results[i];
        ASSERT_TRUE(r.done);
        EXPECT_FALSE(r.response.succeeded);
        EXPECT_EQ(r.response.tag, cases[i].name);
        EXPECT_FALSE(r.response.error.empty());
        EXPECT_NE(r.response.error.find(cases[i].errorPart), std::string::npos) << r.response.error;
        if (cases[i].status) {
            EXPECT_EQ(r.response.statusCode, cases[i].status);
        }
        EXPECT_EQ(r.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(results[0]->response.bodyText(), "not here");  // an error page keeps its body
    // Row 6 is the oversized body without a length, where the excess shows only while data is
    // arriving. What came before the cap must not be left behind as a partial body.
    EXPECT_TRUE(results[6]->response.body.empty());
}

TEST_F(HttpClientTest, ASlowReplyTimesOut) {
    client()->setTotalTimeout(0.3);
    auto r = fetch(server.url("/slow"), "slow");
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(stepUntilIdle());
    // The bound of 2 s lies between the 0.3 s set here and the 5 s from SetUp(), so passing means
    // that the shorter limit was the one applied.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(r->response.succeeded);
    EXPECT_EQ(r->response.statusCode, 0);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(r->response.error.find("imed out"), std::string::npos) << r->response.error;
    EXPECT_EQ(r->response.tag, "slow");
}

TEST_F(HttpClientTest, ABodyAtTheCapStillPasses) {
    client()->setMaxBodySize(4096);
    // Exactly the cap: the limit is inclusive, so 4096 bytes pass with a cap of 4096.
    server.bigSize = 4096;
    auto r = fetch(server.url("/big"));
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(r->response.succeeded) << r->response.error;
    EXPECT_EQ(r->response.body.size(), 4096u);
}

TEST_F(HttpClientTest, ACallbackMaySendAgain) {
    int replies = 0;
    // A named std::function lets the callback refer to itself. It is captured by reference, so it
    // must live until the last reply, which waiting for idle ensures. The first and second replies
    // each send another request and the third does not, giving 3 in total.
    std::function<void(const HttpResponse&)> again = [&](const HttpResponse&) {
        if (++replies < 3) client()->get(server.url("/icon.png"), "again", again);
    };
    client()->get(server.url("/icon.png"), "again", again);
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_EQ(replies, 3);
}

TEST_F(HttpClientTest, ShutdownCancelsEverythingInFlight) {
    int callbacks = 0;
    for (int i = 0; i < 3; ++i) client()->get(server.url("/slow"), "slow", [&](const HttpResponse&) { ++callbacks; });
    for (int i = 0; i < 20; ++i)
        client()->get(server.url("/icon.png"), "fast", [&](const HttpResponse&) { ++callbacks; });
    // Give the fast replies time to be queued for delivery, then shut down before any frame.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // 23 is the 3 slow plus the 20 fast requests. Once all have reached the server, the shutdown
    // meets both kinds: transfers still running and replies waiting for a frame.
    while (server.hits() < 23 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto start = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));  // no wait for the slow ones
    // Frames are what deliver replies, so stepping after the shutdown would expose any callback
    // that was still queued.
    for (int i = 0; i < 5; ++i) Director::getInstance()->step(1 / 60.f);
    EXPECT_EQ(callbacks, 0);

    // A fresh client works afterwards, also after a reset in flight.
    auto r = fetch(server.url("/slow"));
    Director::reset();
    for (int i = 0; i < 5; ++i) Director::getInstance()->step(1 / 60.f);
    EXPECT_FALSE(r->done);
    auto ok = fetch(server.url("/icon.png"));
    ASSERT_TRUE(stepUntilIdle());
    EXPECT_TRUE(ok->response.succeeded);
}

TEST_F(HttpClientTest, ACallbackMayShutTheClientDown) {
    int callbacks = 0;
    for (int i = 0; i < 5; ++i)
        client()->get(server.url("/icon.png"), "x", [&](const HttpResponse&) {
            ++callbacks;
            HttpClient::destroyInstance();
        });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits on the counter instead of stepUntilIdle(), because asking client() for its pending
    // count after the callback has destroyed the client would bring up a new one.
    while (callbacks == 0 && std::chrono::steady_clock::now() < until) {
        Director::getInstance()->step(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (int i = 0; i < 5; ++i) Director::getInstance()->step(1 / 60.f);
    // The first callback destroys the client from inside its own delivery, and the other four
    // requests must then stay silent, even those whose replies were already queued.
    EXPECT_EQ(callbacks, 1);
}

// To pass, an address needs the scheme http or https in either letter case, two forward slashes
// and a host. Percent escapes and raw UTF-8 bytes are accepted in the path, while spaces, tabs and
// line breaks are not.
TEST(HttpUrlTest, OnlyAbsoluteHttpAndHttpsAddressesPass) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1/icon.png", true},
        {"https://127.0.0.1:8443/a?b=c&d=e#f", true},
        {"HTTP://127.0.0.1/x", true},
        {"http://127.0.0.1/%E5%9B%BE.png", true},
        {"http://127.0.0.1/\xe5\x9b\xbe.png", true},
        {"icon.png", false},
        {"../../etc/passwd", false},
        {"/port/api/appList", false},
        {"//127.0.0.1/x", false},
        {"127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://127.0.0.1/x", false},
        {"market://details?id=a.b", false},
        {"http://", false},
        {"http:///x", false},
        {"http:/x", false},
        {"http:\\\\x", false},
        {"http://127.0.0.1/a b", false},
        {"http://127.0.0.1/a\nb", false},
        {"http://127.0.0.1/a\tb", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(engine::isHttpUrl(url), ok) << url;
    // The explicit length of 20 keeps the NUL and the b after it in the string; built from the
    // literal alone, it would end at "a" and be a valid address.
    EXPECT_FALSE(engine::isHttpUrl(std::string("http://127.0.0.1/a\0b", 20)));
}

TEST_F(HttpClientTest, OtherAddressesAreRefusedWithoutReachingTheNetwork) {
    // The ftp address and the one ending in a line break both point at the test server's port, so
    // a client that tried them would find something listening there.
    const std::string addresses[] = {"icon.png", "../../etc/passwd", "no-such-host.invalid/icon.png",
                                     "javascript:alert(1)", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/x",
                                     server.url("/icon.png\n")};
    std::vector<std::shared_ptr<Result>> results;
    for (const auto& a : addresses) results.push_back(fetch(a));
    // A refused request still counts as in flight until its failure is delivered: refusals take
    // the same path through a frame as real replies and never call back from within get().
    EXPECT_EQ(client()->inFlightCount(), std::size(addresses));
    ASSERT_TRUE(client()->waitForReplies(1));  // answered at once, nothing to wait for
    Director::getInstance()->step(1 / 60.f);
    for (std::size_t i = 0; i < results.size(); ++i) {
        ASSERT_TRUE(results[i]->done) << addresses[i];
        EXPECT_FALSE(results[i]->response.succeeded);
        EXPECT_EQ(results[i]->response.statusCode, 0);
        EXPECT_NE(results[i]->response.error.find("refused: not an absolute http or https address"), std::string::npos);
        EXPECT_EQ(results[i]->response.error.find('\n'), std::string::npos);  // the address is shown escaped
    }
    EXPECT_EQ(server.hits(), 0);
}

TEST_F(HttpClientTest, AFailingAddressIsAskedAgainAfterAGrowingPause) {
    // With the clock overridden, the pauses pass only when the test advances it, so 60 s pauses
    // cost no real time.
    engine::Clock::setOverride(1000);
    const std::string url = server.url("/port/api/appList?type=9");
    server.setAppListReply(9, "down", 503);
    // One round: wait, for up to 10 s, until whatever is in flight has been answered, then run one
    // frame to deliver it. A request held back is not in flight, so it does not prolong the wait.
    auto step = [] {
        client()->waitForReplies(10);
        Director::getInstance()->step(1 / 60.f);
    };
    auto first = fetch(url);
    step();
    ASSERT_TRUE(first->done);
    EXPECT_FALSE(first->response.repeatedFailure);
    // Each further failure doubles the pause: 1, 2, 4, ... s, at most 60 s.
    const double pauses[] = {1, 2, 4, 8, 16, 32, 60, 60};
    for (double pause : pauses) {
        auto again = fetch(url);
        auto other = fetch(server.url("/icon.png"));  // another address is not held back
        // Stops just short of the pause. For a pause of 4 s, 3.99 s pass and the request must
        // still be held: it counts as pending but not as in flight. The last 0.01 s then releases
        // it.
        engine::Clock::advance(pause - 0.01);
        step();
        step();
        EXPECT_TRUE(other->done) << pause;
        EXPECT_FALSE(again->done) << pause;
        EXPECT_EQ(client()->inFlightCount(), 0u) << pause;
        EXPECT_EQ(client()->pendingCount(), 1u) << pause;
        engine::Clock::advance(0.01);
        step();  // sent
        step();  // answered
        ASSERT_TRUE(again->done) << pause;
        EXPECT_TRUE(again->response.repeatedFailure);
    }
    // One first request plus one for each of the 8 pauses makes 9 hits, so no held request reached
    // the server early.
    EXPECT_EQ(server.appListHits(9), 1 + static_cast<int>(std::size(pauses)));
    // A success ends the run of failures: the next request goes out at once.
    server.setAppListReply(9, "up");
    engine::Clock::advance(60);
    auto up = fetch(url);
    step();
    step();
    ASSERT_TRUE(up->done);
    EXPECT_TRUE(up->response.succeeded);
    auto next = fetch(url);
    // A single round is enough here, while a held request needs one frame to be sent and another
    // to be answered.
    step();
    EXPECT_TRUE(next->done);
    engine::Clock::clearOverride();
}

TEST_F(HttpClientTest, WaitingForRepliesEndsWhenAllAreQueuedOrTheTimeIsUp) {
    std::vector<std::shared_ptr<Result>> results;
    for (int i = 0; i < 5; ++i) results.push_back(fetch(server.url("/icon.png")));
    ASSERT_TRUE(client()->waitForReplies(10));
    Director::getInstance()->step(1 / 60.f);  // one frame delivers them all
    for (auto& r : results) EXPECT_TRUE(r->done);
    EXPECT_EQ(client()->inFlightCount(), 0u);

    server.slowDelayMs = 2000;
    auto slow = fetch(server.url("/slow"));
    // The server waits 2 s and the client only 0.05 s, so the wait gives up. That does not cancel
    // the request, which remains in flight.
    EXPECT_FALSE(client()->waitForReplies(0.05));
    EXPECT_EQ(client()->inFlightCount(), 1u);
}
