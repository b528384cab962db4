#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <sstream>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "host/Automation.h"
#include "host/Options.h"
#include "host/RunStats.h"
#include "support/EngineTest.h"

using namespace engine;
using host::Automation;
using host::AutomationHooks;

namespace {
Node* add(Node* parent, const std::string& name, int tag = -1, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    n->setContentSize({100, 100});
    parent->addChild(n, z);
    return n;
}
}  // namespace

class AutomationTest : public testsupport::EngineTest {};

TEST_F(AutomationTest, PathStepsByNameTagAndBoth) {
    Node* root = add(scene(), "root");
    Node* a = add(root, "a", 1);
    Node* deep = add(add(a, "mid"), "leaf", 7);
    add(root, "a", 2);
    std::string err;
    EXPECT_EQ(host::findNodeByPath("root/leaf", err), deep);  // a step finds any descendant
    EXPECT_EQ(host::findNodeByPath("#7", err), deep);
    EXPECT_EQ(host::findNodeByPath("a#1/leaf#7", err), deep);
    EXPECT_EQ(host::findNodeByPath("a#2/leaf", err), nullptr);
    EXPECT_NE(err.find("\"leaf\" not found under \"a#2\""), std::string::npos) << err;
    EXPECT_EQ(host::findNodeByPath("a#x", err), nullptr);
    EXPECT_NE(err.find("bad path step"), std::string::npos);
}

TEST_F(AutomationTest, AmongMatchesTheTopmostShownWins) {
    Node* low = add(scene(), "btn");
    Node* high = add(scene(), "btn", -1, 5);
    Node* hiddenTop = add(scene(), "btn", -1, 9);
    hiddenTop->setVisible(false);
    std::string err;
    EXPECT_EQ(host::findNodeByPath("btn", err), high);
    high->setVisible(false);
    EXPECT_EQ(host::findNodeByPath("btn", err), low);
    low->setVisible(false);
    EXPECT_EQ(host::findNodeByPath("btn", err), hiddenTop);  // none shown: the first in that order
}

TEST_F(AutomationTest, WaitStepsWholeFramesAndTapGoesThroughTheDispatcher) {
    Node* button = add(scene(), "button");
    button->setPosition(200, 100);
    Vec2 at;
    int ended = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        at = t->getLocation();
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    int fired = 0;
    button->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })}));

    Automation a(AutomationHooks{});
    std::istringstream script("# comment\n\nwait 0.4\ntap button\nwait 0.1\nquit\nwait 10\n");
    std::ostringstream err;
    EXPECT_EQ(a.runScript(script, err), 0) << err.str();
    EXPECT_EQ(a.framesStepped(), 30);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(at, Vec2(250, 150));
    EXPECT_EQ(ended, 1);
}

TEST_F(AutomationTest, ExpectationsReportWhatWasFound) {
    add(scene(), "shown");
    add(scene(), "hidden")->setVisible(false);
    AutomationHooks hooks;
    hooks.currentScene = [] { return 2; };
    hooks.settingAsText = [](const std::string& k) { return k == "yinsi_agree" ? std::string("true") : std::string(); };
    hooks.javaCallCount = [](const std::string& m) { return m == "showSplash" ? 1 : 0; };
    Automation a(hooks);
    struct Case {
        const char* line;
        bool ok;
        const char* errorPart;
    };
    const Case cases[] = {
        {"expect shown visible", true, ""},
        {"expect hidden hidden", true, ""},
        {"expect nothing absent", true, ""},
        {"expect shown hidden", false, "it is visible"},
        {"expect nothing visible", false, "not found"},
        {"expect-scene 2", true, ""},
        {"expect-scene 6", false, "found 2"},
        {"expect-setting yinsi_agree true", true, ""},
        {"expect-setting game_level 1", false, "found nothing"},
        {"expect-java showSplash", true, ""},
        {"expect-java showSplash 2", false, "found 1"},
        {"expect-java showBanner", false, "at least once"},
        {"screenshot out.png", false, "window backend"},
        {"frobnicate", false, "unknown command"},
        {"wait -1", false, "usage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto r = a.runLine(c.line);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    }
}

TEST_F(AutomationTest, EveryCommandNamesItsUsageOnABadCall) {
    Automation a{AutomationHooks{}};
    const std::pair<const char*, const char*> cases[] = {
        {"wait", "usage: wait SECONDS"},
        {"tap", "usage: tap PATH"},
        {"press a b", "usage: press PATH"},
        {"release now", "usage: release"},
        {"tap-at 1", "usage: tap-at X Y"},
        {"drag a", "usage: drag FROM TO [SECONDS]"},
        {"drag 0,0 1,1 -1", "usage: drag FROM TO [SECONDS]"},
        {"java", "usage: java CLASS.METHOD [ARG]"},
        {"expect a", "usage: expect PATH visible|hidden|absent"},
        {"expect a maybe", "usage: expect PATH visible|hidden|absent"},
        {"expect-scene two", "usage: expect-scene N"},
        {"expect-setting key", "usage: expect-setting KEY VALUE"},
        {"expect-java", "usage: expect-java METHOD [COUNT]"},
        {"screenshot", "usage: screenshot FILE"},
    };
    for (const auto& [line, usage] : cases) {
        auto r = a.runLine(line);
        EXPECT_FALSE(r.ok) << line;
        EXPECT_EQ(r.error, usage) << line;
    }
}

TEST_F(AutomationTest, JavaCommandPassesClassMethodAndTheRestOfTheLine) {
    std::string got;
    AutomationHooks hooks;
    hooks.deliverJava = [&](const std::string& c, const std::string& m, const std::string& arg, std::string&) {
        got = c + "|" + m + "|" + arg;
        return true;
    };
    Automation a(hooks);
    EXPECT_TRUE(a.runLine("java APPListManager.setAppList com.a,com.b").ok);
    EXPECT_EQ(got, "APPListManager|setAppList|com.a,com.b");
    EXPECT_TRUE(a.runLine("java ADSplashActivity.onSplashClose").ok);
    EXPECT_EQ(got, "ADSplashActivity|onSplashClose|");
    EXPECT_FALSE(a.runLine("java nodot").ok);
}

TEST_F(AutomationTest, DumpIsJsonWithTheTree) {
    Node* root = add(scene(), "root", 3);
    add(root, "kid")->setOpacity(254);
    std::string json = host::dumpScene(scene());
    rapidjson::Document d;
    ASSERT_FALSE(d.Parse(json.c_str()).HasParseError());
    const auto& r = d["children"][0];
    EXPECT_STREQ(r["name"].GetString(), "root");
    EXPECT_EQ(r["tag"].GetInt(), 3);
    EXPECT_EQ(r["children"][0]["opacity"].GetInt(), 254);
    EXPECT_EQ(r["bounds"][2].GetDouble(), 100);
}

TEST(Options, ParsesValuesAndRejectsBadOnes) {
    host::Options o;
    std::string err;
    const char* good[] = {"x", "--headless", "--window", "2400x1080", "--seed", "7", "--ads", "manual",
                          "--seconds", "1.5", "--data", "/tmp/d"};
    ASSERT_EQ(host::parseOptions(12, good, o, err), host::ParseResult::Run) << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.windowWidth, 2400);
    EXPECT_EQ(o.windowHeight, 1080);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_FALSE(o.adsAuto);
    EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
    const std::vector<std::vector<const char*>> bad = {
        {"x", "--window", "12x"}, {"x", "--ads", "sometimes"}, {"x", "--seed", "-1"},
        {"x", "--seconds"},       {"x", "--what"},             {"x", "--seconds", "nan"}};
    for (auto& args : bad) {
        host::Options o2;
        EXPECT_EQ(host::parseOptions(static_cast<int>(args.size()), args.data(), o2, err), host::ParseResult::Error);
        EXPECT_FALSE(err.empty());
    }
}

TEST(RunStats, PercentilesByNearestRank) {
    using host::RunStats;
    EXPECT_EQ(RunStats::percentile({}, 50), 0);
    EXPECT_EQ(RunStats::percentile({3, 1, 2}, 50), 2);
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    EXPECT_EQ(RunStats::percentile(hundred, 99), 99);
    EXPECT_EQ(RunStats::percentile(hundred, 100), 100);
    EXPECT_EQ(RunStats::percentile({5}, 99), 5);
}
