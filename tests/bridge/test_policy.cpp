/*
 * Checks the policy text from raw reply to screen: the splitting and stripping helpers alone, then
 * whole requests against a local HTTP server, then the box that polls for the text and shows it.
 * The manager is one shared object holding the text and the busy flag, so tests clear or reset it
 * where an earlier text could pass for a new one. A request test sets the server address and the
 * reply first, starts the request, then steps frames until the busy flag drops.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "bridge/YinSiZhengCeKuangView.h"
#include "bridge/YinSiZhengCeManager.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ScrollView.h"
#include "framework/UiLayer.h"
#include "promo/AppManager.h"
#include "support/LocalHttpServer.h"
#include "support/Probes.h"
#include "tests/bridge/BridgeTest.h"

using namespace engine;
using testsupport::stepFrames;

namespace {
YinSiZhengCeManager* policy() { return YinSiZhengCeManager::getInstance(); }

// Steps frames until the request's reply was handled (bounded by a wall-clock limit).
bool waitForReply() {
    // Replies need real time as well as frames, hence the short sleep after each step. The result
    // is false if ten seconds run out, and true at once if no request is on its way, so start one
    // first.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (policy()->isRequesting() && std::chrono::steady_clock::now() < until) {
        stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return !policy()->isRequesting();
}
}  // namespace

TEST(PolicyDecodingTest, SplitAndStripFollowTheRules) {
    using V = std::vector<std::string>;
    // A separator at the end adds no empty piece, but one between two separators is kept, and
    // empty input still gives one empty piece.
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQie("a|b|", "|"), (V{"a", "b"}));
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQie("a||b", "|"), (V{"a", "", "b"}));
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQie("ab", "|"), (V{"ab"}));
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQie("", "|"), (V{""}));
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu("x>y<b>z</b>"), "x>yz");
    // The entity becomes one space, which joins the spaces on either side of it to make three.
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu("a;b &amp; c"), "a;b   c");
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu("1 < 2 & 3"), "1 < 2 & 3");
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu("<a><b>c<d"), "c<d");
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu("&a;&b;c&d"), "  c&d");
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu("<&x>;y"), ";y");   // the tag goes before entities are looked for
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu("&<x>;"), " ");     // the tag's removal joins an entity
    // Linear in the line's length: a megabyte of unclosed and of closed runs.
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu(std::string(1 << 20, '<')).size(), 1u << 20);
    // The entity runs from the first '&' to the ';', so 524288 ampersands and the semicolon shrink
    // to a single space.
    EXPECT_EQ(YinSiZhengCeManager::decodeNeiRongQu(std::string(1 << 19, '&') + ";").size(), 1u);
    // Both "</p>" and "<br/>" end a line, so two paragraphs with one break give three lines.
    policy()->decodeNeiRong("<p>Hello&nbsp;world</p><p>Line<br/>two</p>");
    EXPECT_EQ(policy()->getYinSiNeiRong(), "Hello world\nLine\ntwo\n");
    policy()->decodeNeiRong("plain");
    EXPECT_EQ(policy()->getYinSiNeiRong(), "plain\n");
}

// The fixture is built anew for each test, so the server's hit count starts afresh.
class PolicyTextTest : public BridgeTest {
protected:
    testsupport::LocalHttpServer server;
};

TEST_F(PolicyTextTest, OnlyAStringPContentIsTakenEveryOtherReplyIsAFailureToRetry) {
    struct Case {
        const char* body;
        const char* text;  // stored text; "" = nothing stored
    };
    const Case cases[] = {
        {R"({"data":{"p_content":"<p>Hello&nbsp;world</p><p>Line<br/>two</p>"}})", "Hello world\nLine\ntwo\n"},
        {"not json at all", ""},
        {"", ""},
        {"[1, 2]", ""},
        {R"({"data":"p_content"})", ""},
        {R"({"data":{}})", ""},
        {R"({"data":{"p_content":5}})", ""},
        {R"({"data":{"p_content":null}})", ""},
        {R"({"data":{"p_content":["<p>x</p>"]}})", ""},
        {R"({"code":200})", ""},
        {R"({"data":{"p_content":"<p>cut)", ""},
        {R"({"data":{"p_content":"<p>One</p>"}} trailing)", ""},
    };
    AppManager::setPromoServer(server.url(""));
    for (const auto& c : cases) {
        // The first case stores a text and the second expects none, so each case has to start from
        // a fresh state.
        engine::Director::reset();
        server.setPolicyReply(c.body);
        policy()->addYinSiHttp();
        EXPECT_TRUE(policy()->isRequesting());
        policy()->addYinSiHttp();  // at most one request on its way
        ASSERT_TRUE(waitForReply()) << c.body;
        EXPECT_EQ(policy()->getYinSiNeiRong(), c.text) << c.body;
    }
    // Twelve cases make two calls each; a second call that got through while the first was busy
    // would push the count above 12.
    EXPECT_EQ(server.hits(), static_cast<int>(std::size(cases)));
}

TEST_F(PolicyTextTest, FailedRequestsAreLoggedAndClearTheBusyFlag) {
    // Three kinds of failure, a missing path, a reset connection and an address that is no URL,
    // must all end the same way. The log is cleared each time so that one failure's line cannot
    // satisfy the next.
    for (const std::string& base : {server.url("/missing"), server.resetUrl(), std::string("icon.png")}) {
        AppManager::setPromoServer(base);
        engine::clearLogLines();
        policy()->addYinSiHttp();
        ASSERT_TRUE(waitForReply()) << base;
        EXPECT_EQ(policy()->getYinSiNeiRong(), "") << base;
        EXPECT_TRUE(engine::logContains("http fail: ")) << base;
    }
}

TEST_F(PolicyTextTest, HostileRepliesAreReadWithoutRecursionAndLoggedWithoutControlCharacters) {
    AppManager::setPromoServer(server.url(""));
    struct Case {
        const char* name;
        std::string body;
        std::string text;
    };
    // A parser that called itself for each bracket would go 200000 calls deep here.
    const std::string deep(200000, '[');
    // The third case closes its brackets, so depth alone must not cost the text beside it. The
    // last gives its length of 10 because the text holds a zero character, where a plain C string
    // would end.
    const Case cases[] = {
        {"deeply nested", deep, ""},
        {"nested inside data", R"({"data":{"x":)" + deep + "}}", ""},
        {"nested beside the text", R"({"data":{"p_content":"<p>a</p>","x":)" + std::string(100000, '[') +
                                       std::string(100000, ']') + "}}",
         "a\n"},
        {"control characters", "{\"data\":{\"p_content\":\"a\\u0000b\\nc\\u001b[2J\"}}", std::string("a\0b\nc\x1b[2J\n", 10)},
    };
    for (const Case& c : cases) {
        // The director is not reset between these cases, so the text is emptied by hand.
        policy()->setYinSiNeiRong("");
        engine::clearLogLines();
        server.setPolicyReply(c.body);
        policy()->addYinSiHttp();
        ASSERT_TRUE(waitForReply()) << c.name;
        EXPECT_EQ(policy()->getYinSiNeiRong(), c.text) << c.name;
        for (const auto& line : engine::logLines())
            for (char ch : line.text) EXPECT_FALSE(ch == '\0' || ch == '\x1b') << c.name << ": " << line.text;
    }
    // Only the last case's lines are left in the log. They show the control characters as escapes,
    // while the stored text keeps them raw.
    EXPECT_TRUE(engine::logContains("neirong:a\\x00b\\x0ac\\x1b[2J"));
}

TEST_F(PolicyTextTest, WithoutAPromotionServerNothingIsAskedAndThatIsLoggedOnce) {
    launchAgreed();
    engine::clearLogLines();
    AppManager::setPromoServer("");
    auto* box = engine::create<YinSiZhengCeKuangView>();
    UiLayer::getInstance()->addChild(box);
    testsupport::stepSeconds(3);  // six polls
    EXPECT_FALSE(policy()->isRequesting());
    // Peeks first, so that the check does not itself create the client.
    EXPECT_EQ(HttpClient::peekInstance() ? HttpClient::getInstance()->pendingCount() : 0u, 0u);
    EXPECT_EQ(server.hits(), 0);
    EXPECT_EQ(testsupport::logLinesWith("no promotion server is set"), 1);
    EXPECT_FALSE(engine::logContains("http fail"));
    EXPECT_NE(box->getChildByName("video_loading"), nullptr);  // the text never comes
}

TEST_F(PolicyTextTest, TheBoxPollsUntilTheTextComesThenShowsItFromTheTop) {
    launchAgreed();
    AppManager::setPromoServer(server.url("/missing"));
    auto* box = engine::create<YinSiZhengCeKuangView>();
    UiLayer::getInstance()->addChild(box);
    EXPECT_NE(box->getChildByName("video_loading"), nullptr);
    ASSERT_TRUE(waitForReply());
    // Long enough for the next half-second poll to ask again after the failure, which gives the
    // second hit.
    testsupport::stepSeconds(0.6);
    ASSERT_TRUE(waitForReply());
    EXPECT_GE(server.hits(), 2);
    EXPECT_EQ(box->getScrollView(), nullptr);

    AppManager::setPromoServer(server.url(""));
    // One poll has to send the request to the new address; after the reply, a later poll has to
    // find the text and build the scroll view, hence the second wait.
    testsupport::stepSeconds(0.6);
    ASSERT_TRUE(waitForReply());
    testsupport::stepSeconds(0.6);
    EXPECT_EQ(box->getChildByName("video_loading"), nullptr);
    ScrollView* scroll = box->getScrollView();
    ASSERT_NE(scroll, nullptr);
    auto* info = dynamic_cast<Label*>(box->getUINode()->getChildByName("info"));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getString(), "Hello world\nLine\ntwo\n");
    EXPECT_EQ(scroll->getContentOffset(), scroll->minContainerOffset());
    // Two seconds would hold about four more polls, so an unchanged count shows that the box
    // stopped asking once it had its text.
    int hits = server.hits();
    testsupport::stepSeconds(2);
    EXPECT_EQ(server.hits(), hits);

    // Only "close" closes it.
    testsupport::tapNode(box->getCloseNode()->getChildByName("close"));
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 0u);
}
