/*
 * Runs automation commands, singly or as scripts, against small scenes built in each test, and
 * checks the result, the frames stepped and what the nodes or hooks saw. Frames last 1/60 s of
 * game time, so waits, drags and delayed actions are checked by exact frame counts. Commands reach
 * the game through AutomationHooks, which the tests fill with lambdas over local variables, while
 * touches go through the engine's dispatcher to listeners that record them. State carries over
 * within one Automation and scene, so tables with running totals depend on the order of their
 * lines. The closing tests cover option parsing and run statistics without the engine fixture.
 */
#include <gtest/gtest.h>
#include <time.h>

#include <rapidjson/document.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/HttpClient.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"
#include "engine/Widgets.h"
#include "host/Automation.h"
#include "host/Options.h"
#include "host/RunStats.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

using namespace engine;
using host::Automation;
using host::AutomationHooks;
using host::CommandResult;

namespace {
// The 100 by 100 size matters to the touch tests: a node placed at 200,100 is tapped at its
// centre, 250,150. With the default tag -1 a node is meant to be found by name alone.
Node* add(Node* parent, const std::string& name, int tag = -1, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setTag(tag);
    n->setContentSize({100, 100});
    parent->addChild(n, z);
    return n;
}

// A command line, whether it succeeds, and what its error says (empty when it succeeds).
struct LineCase {
    const char* line;
    bool ok;
    const char* error;
};
// Where a case's error text stands in the error the line gives.
enum class ErrorIs { Within, AtTheStart };

// Runs every line: it succeeds or fails as the case says, with the case's error text in its error.
void expectLines(Automation& a, const std::vector<LineCase>& cases, ErrorIs where) {
    // All lines share one Automation and one scene, so whatever a line changes is still there for
    // the next.
    for (const LineCase& c : cases) {
        // The checks sit in a shared helper, so without this trace a failure would not say which
        // line of the table caused it.
        SCOPED_TRACE(c.line);
        CommandResult r = a.runLine(c.line);
        EXPECT_EQ(r.ok, c.ok);
        // An empty expected text passes in both modes, because find returns 0 and the compared
        // prefix has no characters. For lines that succeed, only ok is therefore really checked.
        if (where == ErrorIs::Within)
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        else
            EXPECT_EQ(r.error.substr(0, std::string(c.error).size()), c.error);
    }
}
}  // namespace

class AutomationTest : public testsupport::EngineTest {};

// The tree is root, then a#1 holding mid holding leaf#7, with a second a#2 that has no children.
// The two nodes named "a" can be told apart by tag only.
TEST_F(AutomationTest, PathStepsByNameTagAndBoth) {
    Node* root = add(scene(), "root");
    Node* a = add(root, "a", 1);
    Node* deep = add(add(a, "mid"), "leaf", 7);
    add(root, "a", 2);
    std::string err;
    EXPECT_EQ(host::findNodeByPath("root/leaf", err), deep);  // a step finds any descendant
    EXPECT_EQ(host::findNodeByPath("#7", err), deep);
    EXPECT_EQ(host::findNodeByPath("a#1/leaf#7", err), deep);
    // The leaf lies under a#1, so a search that ignored the tag or left the a#2 branch would
    // wrongly find it.
    EXPECT_EQ(host::findNodeByPath("a#2/leaf", err), nullptr);
    EXPECT_NE(err.find("\"leaf\" not found under \"a#2\""), std::string::npos) << err;
    // The part after # has to be a number. A malformed step gets its own message instead of "not
    // found", so a typing mistake is not taken for a missing node.
    EXPECT_EQ(host::findNodeByPath("a#x", err), nullptr);
    EXPECT_NE(err.find("bad path step"), std::string::npos);
}

TEST_F(AutomationTest, AmongMatchesTheTopmostShownWins) {
    Node* low = add(scene(), "btn");
    Node* high = add(scene(), "btn", -1, 5);
    // It has the highest z of the three but is invisible, so it loses to both others for as long
    // as either of them is shown.
    Node* hiddenTop = add(scene(), "btn", -1, 9);
    hiddenTop->setVisible(false);
    std::string err;
    EXPECT_EQ(host::findNodeByPath("btn", err), high);
    high->setVisible(false);
    EXPECT_EQ(host::findNodeByPath("btn", err), low);
    low->setVisible(false);
    EXPECT_EQ(host::findNodeByPath("btn", err), hiddenTop);  // none shown: the first in that order
}

// At 60 frames a second, wait 0.4 steps 24 frames, the tap none and wait 0.1 another 6, which
// makes the 30 frames expected below.
TEST_F(AutomationTest, WaitStepsWholeFramesAndTapGoesThroughTheDispatcher) {
    Node* button = add(scene(), "button");
    button->setPosition(200, 100);
    Vec2 at;
    int ended = 0;
    auto* l = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so that its end is delivered to this listener as well.
    l->onTouchBegan = [&](Touch* t, Event*) {
        at = t->getLocation();
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, button);
    int fired = 0;
    // The delay of 0.5 s is used up in frame 30, the last one the script steps, so fired also
    // shows that waiting advances actions by game time.
    button->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })}));

    Automation a(AutomationHooks{});
    // The comment and the blank line are skipped. The wait after quit must not run: it would add
    // 600 frames to the count.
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
    // Only these three hooks are set. A screenshot line is well formed but has nothing here to
    // carry it out, so it is expected to fail with a message about the window backend.
    AutomationHooks hooks;
    hooks.currentScene = [] { return 2; };
    // An empty string means the setting has no value, which the command reports as "found
    // nothing".
    hooks.settingAsText = [](const std::string& k) { return k == "yinsi_agree" ? std::string("true") : std::string(); };
    // With a count, expect-java wants exactly that many calls, so 2 fails against the 1 given
    // here. Without one, a single call is enough and 0 fails with "at least once".
    hooks.javaCallCount = [](const std::string& m) { return m == "showSplash" ? 1 : 0; };
    Automation a(hooks);
    expectLines(a, {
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
        // words a command does not take
        {"back now", false, "usage: back"},
        {"background 5", false, "usage: background"},
        {"foreground x", false, "usage: foreground"},
        {"quit please", false, "usage: quit"},
        {"dump a.json b.json", false, "usage: dump"},
        {"release x", false, "usage: release"},
        {"expect shown visible now", false, "usage: expect"},
    }, ErrorIs::Within);
}

// Here the whole error must equal the usage text, unlike the tables checked by expectLines, which
// look for a fragment or a beginning.
TEST_F(AutomationTest, EveryCommandNamesItsUsageOnABadCall) {
    Automation a{AutomationHooks{}};
    // No node is added for these lines. That `expect a maybe` answers with its usage and not with
    // "not found" shows that the arguments are checked before the path is looked up. Extra words,
    // negative times, times that are not numbers and a drag of 3601 seconds count as bad calls
    // too.
    const std::pair<const char*, const char*> cases[] = {
        {"wait", "usage: wait SECONDS"},
        {"tap", "usage: tap PATH"},
        {"press a b", "usage: press PATH"},
        {"release now", "usage: release"},
        {"tap-at 1", "usage: tap-at X Y"},
        {"drag a", "usage: drag P1 P2 ... Pn [SECONDS]"},
        {"drag 0,0 1,1 -1", "usage: drag P1 P2 ... Pn [SECONDS]"},
        {"drag 0,0 1,1 2,2 3601", "usage: drag P1 P2 ... Pn [SECONDS]"},
        {"trace", "usage: trace PATH [SECONDS]"},
        {"trace a soon", "usage: trace PATH [SECONDS]"},
        {"java", "usage: java CLASS.METHOD [ARG]"},
        {"expect a", "usage: expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N"},
        {"expect a maybe", "usage: expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N"},
        {"expect a image", "usage: expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N"},
        {"expect a image b c", "usage: expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N"},
        {"expect a percent lots", "usage: expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N"},
        {"expect a opacity 1 2", "usage: expect PATH visible|hidden|absent|image NAME|text TEXT|percent N|opacity N"},
        {"wait-until a", "usage: wait-until PATH visible|hidden|absent [MAX_SECONDS]"},
        {"wait-until a shown", "usage: wait-until PATH visible|hidden|absent [MAX_SECONDS]"},
        {"wait-until a visible -2", "usage: wait-until PATH visible|hidden|absent [MAX_SECONDS]"},
        {"wait-until-scene", "usage: wait-until-scene N [MAX_SECONDS]"},
        {"wait-until-scene 2 soon", "usage: wait-until-scene N [MAX_SECONDS]"},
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
        // The bars show where each part ends, so a missing argument is visible as a trailing bar
        // with nothing after it.
        got = c + "|" + m + "|" + arg;
        return true;
    };
    Automation a(hooks);
    // The name is split into class and method at its dot, while the dots and the comma in the
    // argument are passed on untouched.
    EXPECT_TRUE(a.runLine("java APPListManager.setAppList com.a,com.b").ok);
    EXPECT_EQ(got, "APPListManager|setAppList|com.a,com.b");
    EXPECT_TRUE(a.runLine("java ADSplashActivity.onSplashClose").ok);
    EXPECT_EQ(got, "ADSplashActivity|onSplashClose|");
    // The hook accepts whatever it is given, so this refusal has to come from the command's own
    // check for a dot.
    EXPECT_FALSE(a.runLine("java nodot").ok);
}

TEST_F(AutomationTest, ABadLineStopsTheScriptWithItsNumber) {
    Automation a(AutomationHooks{});
    std::istringstream script("wait 0.1\nback now\nwait 1\n");
    std::ostringstream err;
    EXPECT_EQ(a.runScript(script, err), 1);
    EXPECT_NE(err.str().find("script line 2: back now"), std::string::npos) << err.str();
    // Only the first wait ran: 0.1 s is 6 frames. Had the script gone on after the bad line, the
    // last wait would have brought the count to 66.
    EXPECT_EQ(a.framesStepped(), 6);
}

TEST_F(AutomationTest, DumpToAFileMakesItsFolder) {
    add(scene(), "root");
    testsupport::TempDir dir;
    // Neither a nor a/b is created by the test, so the command has to make two levels of folders
    // before it can write.
    const std::string file = dir.file("a/b/tree.json");
    Automation a(AutomationHooks{});
    auto r = a.runLine("dump " + file);
    ASSERT_TRUE(r.ok) << r.error;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document d;
    // This has to be an ASSERT, since indexing into a document that failed to parse is a
    // precondition violation in rapidjson.
    ASSERT_FALSE(d.Parse(text.str().c_str()).HasParseError());
    EXPECT_STREQ(d["children"][0]["name"].GetString(), "root");
}

TEST_F(AutomationTest, DumpIsJsonWithTheTree) {
    Node* root = add(scene(), "root", 3);
    // 254 is one below fully opaque, so a dump that lost precision or left the value at its
    // default would show.
    add(root, "kid")->setOpacity(254);
    // The two factors differ so that swapped axes would be noticed. The bounds include the scale:
    // 100 wide times 2 gives the 200 expected below.
    root->setScale(2, 0.5f);
    Sprite* pic = Sprite::create("game_ui/pic.png");
    root->addChild(pic);
    root->addChild(Label::createWithSystemFont("Hello", "Arial", 20));
    root->addChild(LoadingBar::create("game_ui/bar.png", 42.5f));
    std::string json = host::dumpScene(scene());
    rapidjson::Document d;
    ASSERT_FALSE(d.Parse(json.c_str()).HasParseError());
    const auto& r = d["children"][0];
    EXPECT_STREQ(r["name"].GetString(), "root");
    EXPECT_EQ(r["tag"].GetInt(), 3);
    EXPECT_EQ(r["children"][0]["opacity"].GetInt(), 254);
    EXPECT_EQ(r["bounds"][2].GetDouble(), 200);
    EXPECT_EQ(r["scale"][0].GetDouble(), 2);
    EXPECT_EQ(r["scale"][1].GetDouble(), 0.5);
    // Children appear in the order they were added, so the indexes are 0 for kid, 1 for the
    // sprite, 2 for the label and 3 for the bar.
    const auto& kids = r["children"];
    // Fields that do not apply to a kind of node are left out altogether, not written as null or
    // zero.
    EXPECT_FALSE(kids[0].HasMember("image"));
    EXPECT_FALSE(kids[0].HasMember("percent"));
    EXPECT_STREQ(kids[1]["image"].GetString(), "game_ui/pic.png");
    EXPECT_STREQ(kids[2]["text"].GetString(), "Hello");
    EXPECT_STREQ(kids[3]["image"].GetString(), "game_ui/bar.png");
    // Exact comparison works because 42.5, like the 0.5 above, has an exact binary form and
    // survives the trip from float to text to double.
    EXPECT_EQ(kids[3]["percent"].GetDouble(), 42.5);
}

// Names and texts come from servers and layouts: whatever their bytes, the dump is valid JSON in
// valid UTF-8, with U+FFFD for the bad bytes.
TEST_F(AutomationTest, DumpIsValidUtf8JsonWhateverTheNamesHold) {
    // The bytes FF and FE occur nowhere in UTF-8, so each becomes a replacement character of its
    // own.
    Node* root = add(scene(), "app\xFF\xFE");
    // C3 announces a two-byte character, but the text ends there, so the lone lead byte is
    // replaced once.
    root->addChild(Label::createWithSystemFont("caf\xC3", "Arial", 20));
    // The length is passed because the text holds a zero byte, at which a plain literal would end.
    // The 11 bytes are a, zero, quote, b, backslash, newline, then C0 AF, an overlong form, and ED
    // A0 80, an encoded surrogate. Both forms are illegal in UTF-8.
    add(root, std::string("a\0\"b\\\n\xC0\xAF\xED\xA0\x80", 11));
    // E9 would start a three-byte character, but the t and the dot that follow are not
    // continuation bytes. Only the E9 is replaced, and the characters after it must survive.
    Sprite* pic = Sprite::create("icon:\xE9t\xE9.png");
    root->addChild(pic);
    std::string json = host::dumpScene(scene());
    ASSERT_TRUE(engine::utf8::isValid(std::string_view(json)));
    rapidjson::Document d;
    // By default rapidjson copies string bytes without checking them; this flag makes it reject
    // invalid UTF-8 too.
    ASSERT_FALSE(d.Parse<rapidjson::kParseValidateEncodingFlag>(json.c_str()).HasParseError());
    const auto& r = d["children"][0];
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(std::string(r["name"].GetString()), "app" + fffd + fffd);
    EXPECT_EQ(std::string(r["children"][0]["text"].GetString()), "caf" + fffd);
    // The five bad bytes give five replacements, one per byte and not one per sequence. The zero
    // byte is absent from the expected name, while the quote, backslash and newline come back
    // through JSON escaping.
    EXPECT_EQ(std::string(r["children"][1]["name"].GetString()), "a\"b\\\n" + fffd + fffd + fffd + fffd + fffd);
    EXPECT_EQ(std::string(r["children"][2]["image"].GetString()), "icon:" + fffd + "t" + fffd + ".png");
}

namespace {
// Every move of touch 0 with the frame it arrived in, and where it went down and up.
struct TouchLog {
    struct Move {
        uint64_t frame;
        Vec2 at;
    };
    std::vector<Move> moves;
    Vec2 began, ended;
    int ends = 0;
    // The listener's lambdas keep a raw `this`, so the log must stay at the same address, neither
    // copied nor moved, for as long as touches can reach the owner. The drag test removes each pad
    // before its log goes out of scope.
    explicit TouchLog(Node* owner) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](Touch* t, Event*) {
            began = t->getLocation();
            return true;
        };
        l->onTouchMoved = [this](Touch* t, Event*) {
            // The index is read on arrival, so two moves in one frame, or a frame without any,
            // would show up as a repeated or skipped number.
            moves.push_back({Director::getInstance()->getFrameIndex(), t->getLocation()});
        };
        l->onTouchEnded = [this](Touch* t, Event*) {
            ended = t->getLocation();
            ++ends;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, owner);
    }
};
}  // namespace

TEST_F(AutomationTest, DrawnDragMovesOneAFrameThroughEveryPointInOrder) {
    Node* corner = add(scene(), "corner");
    corner->setPosition(50, 250);  // centre 100,300
    // A row gives either the full list of moves or a few picked ones by index; count is checked
    // for both kinds.
    struct Case {
        const char* line;
        std::vector<Vec2> moves;  // empty: only the checks below
        std::vector<std::pair<std::size_t, Vec2>> at;  // move index: exact point
        std::size_t count;
    };
    // Moves are shared among the legs by length. In the corner case the legs are 100 and 300 long,
    // so the corner falls at 100/400 of 30 moves, 7.5, and is put on move 8. The first leg then
    // advances 100/8 = 12.5 a move and the second 300/22 = 13.636. Without a time the drag takes
    // 15 moves, hence 2 units each over 30. Each leg gets at least one move, so no point is
    // skipped, even when the time is too short or the leg has no length.
    const Case cases[] = {
        // The two-point form as before: moves spread evenly, the last at TO.
        {"drag 0,0 60,0 0.1", {{10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}}, {}, 6},
        {"drag 0,0 0,30", {}, {{0, {0, 2}}, {14, {0, 30}}}, 15},
        // By length: 100 then 300 units over 30 frames, the corner on move 8 (of 30).
        {"drag 0,0 100,0 corner 0.5", {}, {{0, {12.5f, 0}}, {7, {100, 0}}, {8, {100, 13.636364f}}, {29, {100, 300}}}, 30},
        // Shorter than a frame, more points than frames: one move per point.
        {"drag 0,0 10,0 20,0 30,0 0.001", {{10, 0}, {20, 0}, {30, 0}}, {}, 3},
        // A point repeated and a path of no length still move once a frame.
        {"drag 5,5 5,5 0.05", {{5, 5}, {5, 5}, {5, 5}}, {}, 3},
        {"drag 0,0 0,0 40,0 0.05", {{0, 0}, {20, 0}, {40, 0}}, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new pad and log for each case keep the counts of moves and ends from adding up across
        // cases.
        TouchLog log(add(scene(), "pad"));
        Automation a{AutomationHooks{}};
        // The first move arrives before the frame counter advances, so move i is expected in frame
        // start + i.
        uint64_t start = director()->getFrameIndex();
        auto r = a.runLine(c.line);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_EQ(log.moves.size(), c.count);
        // Frames equal moves, which means that putting the finger down and lifting it cost no
        // frames of their own.
        EXPECT_EQ(a.framesStepped(), static_cast<long>(c.count));
        for (std::size_t i = 0; i < log.moves.size(); ++i) EXPECT_EQ(log.moves[i].frame, start + i) << i;
        if (!c.moves.empty()) {
            std::vector<Vec2> got;
            for (const auto& m : log.moves) got.push_back(m.at);
            EXPECT_EQ(got, c.moves);
        }
        for (const auto& [i, p] : c.at) {
            // The expected points are rounded, as in 13.636364 for 300/22, so an exact comparison
            // would be too strict.
            EXPECT_NEAR(log.moves[i].at.x, p.x, 1e-4) << i;
            EXPECT_NEAR(log.moves[i].at.y, p.y, 1e-4) << i;
        }
        EXPECT_EQ(log.ends, 1);
        // The finger lifts exactly where the last move left it, without a jump at the end.
        EXPECT_EQ(log.ended, log.moves.back().at);
        scene()->removeChildByName("pad");
    }
    // Each point must be found before the finger goes down.
    TouchLog log(corner);
    Automation a{AutomationHooks{}};
    // The unknown name comes third, after points that can be found, so a drag that looked up its
    // points on the way would already have moved.
    auto r = a.runLine("drag corner 1,1 nowhere 2,2");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("\"nowhere\" not found"), std::string::npos) << r.error;
    EXPECT_TRUE(log.moves.empty());
}

TEST_F(AutomationTest, WaitUntilHoldsOnTheFirstFrameItCanAndFailsAfterItsLimit) {
    Node* popup = add(scene(), "popup");
    popup->setVisible(false);
    // Shown in the frame whose summed time reaches 0.5 s (frame 30), removed at 1 s (frame 60).
    popup->runAction(Sequence::create({DelayTime::create(0.5f), Show::create(), DelayTime::create(0.5f), RemoveSelf::create()}));
    int scene = 1;
    AutomationHooks hooks;
    hooks.currentScene = [&scene] { return scene; };
    // The scene changes after a frame has been stepped, so wait-until-scene can notice it only by
    // asking the hook again after each frame.
    hooks.afterFrame = [&] {
        if (Director::getInstance()->getFrameIndex() >= 70) scene = 6;
    };
    Automation a(hooks);
    // A single Automation runs all rows, so framesAfter is a running total and the rows cannot be
    // reordered.
    struct Case {
        const char* line;
        bool ok;
        long framesAfter;  // frames stepped in total once the line ran
        const char* message;  // printed on success, the error on failure
    };
    // The condition is tested before any frame is stepped, so one that already holds costs 0
    // frames. The totals then run 15 for 0.25 s, 30 when the popup shows, 60 when it is removed,
    // 66 and 69 after two failed waits of 6 and 3 frames, and 70 when the scene changes. A limit
    // of 0.001 s is too short for even one frame.
    const Case cases[] = {
        {"wait-until popup hidden", true, 0, "wait-until popup hidden: after 0 frames"},
        {"wait-until popup visible 0.001", false, 0, "waited 0 frames (0.001 s): expected popup visible, it is hidden"},
        {"wait-until popup visible 0.25", false, 15, "waited 15 frames (0.25 s): expected popup visible, it is hidden"},
        {"wait-until popup visible", true, 30, "wait-until popup visible: after 15 frames"},
        {"wait-until popup absent 2", true, 60, "wait-until popup absent 2: after 30 frames"},
        {"wait-until popup visible 0.1", false, 66, "waited 6 frames (0.1 s): expected popup visible: \"popup\" not found under the scene (path \"popup\")"},
        {"wait-until-scene 6 0.05", false, 69, "waited 3 frames (0.05 s): expected scene 6, found 1"},
        {"wait-until-scene 6 1", true, 70, "wait-until-scene 6 1: after 1 frame"},
        {"wait-until-scene 6", true, 70, "wait-until-scene 6: after 0 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The message for a wait that succeeds goes to standard output and not into the result, so
        // it has to be captured to be compared.
        testing::internal::CaptureStdout();
        auto r = a.runLine(c.line);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(a.framesStepped(), c.framesAfter);
        // Success is compared with the printed line, including its newline; failure is compared
        // with the error, which has none.
        EXPECT_EQ(c.ok ? out : r.error, c.ok ? std::string(c.message) + "\n" : c.message);
    }
    AutomationHooks none;
    // Without a currentScene hook the condition could never be met, so the command answers at once
    // with this error.
    EXPECT_EQ(Automation(none).runLine("wait-until-scene 1").error, "no scene navigator");

    // In a script the failure names its line.
    std::istringstream script("wait-until popup visible 0.5\n");
    std::ostringstream err;
    EXPECT_EQ(a.runScript(script, err), 1);
    // By now the popup has been removed, so the wait uses up its limit: 0.5 s is 30 frames. The
    // error follows the script line on a line of its own, indented by two spaces.
    EXPECT_NE(err.str().find("script line 1: wait-until popup visible 0.5\n  waited 30 frames"), std::string::npos)
        << err.str();
}

TEST_F(AutomationTest, ExpectReadsWhatANodeShows) {
    Node* panel = add(scene(), "panel");
    Sprite* pic = Sprite::create("game_ui/pic.png");
    pic->setName("pic");
    panel->addChild(pic);
    // The double space is deliberate: text is compared with its inner spacing intact, so one space
    // fails, while trailing spaces on the command line are ignored.
    Label* title = Label::createWithSystemFont("Hello  world", "Arial", 20);
    title->setName("title");
    panel->addChild(title);
    // The bar stands at 42.4. Both 42 and 42.9 are accepted but 43 is not, as if only the whole
    // parts were compared, while the error still reports 42.4.
    LoadingBar* bar = LoadingBar::create("game_ui/bar.png", 42.4f);
    bar->setName("bar");
    panel->addChild(bar);
    // A button shows an image and a text at once, so it has to answer both kinds of expectation.
    Button* go = Button::create("game_ui/go.png");
    go->setTitleText("Go");
    go->setName("go");
    panel->addChild(go);
    add(panel, "faded")->setOpacity(128);
    Automation a{AutomationHooks{}};
    // Image names must match in full: pic.png does not stand for game_ui/pic.png. Errors are
    // compared from their start because some go on, such as the one for a missing node.
    expectLines(a, {
        {"expect pic image game_ui/pic.png", true, ""},
        {"expect go image game_ui/go.png", true, ""},
        {"expect pic image pic.png", false, "expected pic image \"pic.png\", found \"game_ui/pic.png\""},
        {"expect faded image a.png", false, "expected faded image \"a.png\", it shows no image (a node)"},
        {"expect title text Hello  world  ", true, ""},
        {"expect go text Go", true, ""},
        {"expect title text Hello world", false, "expected title text \"Hello world\", found \"Hello  world\""},
        {"expect pic text Hi", false, "expected pic text \"Hi\", it shows no text (a sprite)"},
        {"expect bar percent 42", true, ""},
        {"expect bar percent 42.9", true, ""},
        {"expect bar percent 43", false, "expected bar percent 43, found 42.4"},
        {"expect pic percent 10", false, "expected pic percent 10, it is not a loading bar (a sprite)"},
        {"expect faded opacity 128", true, ""},
        {"expect faded opacity 127", false, "expected faded opacity 127, found 128"},
        {"expect pic opacity 255", true, ""},
        {"expect panel/nothing image a.png", false, "expected panel/nothing image \"a.png\": \"nothing\" not found"},
    }, ErrorIs::AtTheStart);
    // A full bar is the upper end of the range and has to compare equal to 100.
    bar->setPercent(100);
    EXPECT_TRUE(a.runLine("expect bar percent 100").ok);
}

TEST_F(AutomationTest, HelpAndReadmeListEveryCommandWithAnExampleThatParses) {
    std::string help = Automation::help();
    std::ifstream readmeFile(std::string(SLIME_SOURCE_DIR) + "/README.md");
    std::string readme((std::istreambuf_iterator<char>(readmeFile)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty string, so this stops the test before every
    // lookup below fails for that reason.
    ASSERT_FALSE(readme.empty());
    std::istringstream lines(help);
    std::string usage, example;
    std::getline(lines, usage);  // the heading
    int commands = 0;
    // Commands come in pairs of lines, usage then example, and the first line not indented by two
    // spaces ends the list. The example is read inside the loop, so it is not mistaken for a usage
    // line.
    while (std::getline(lines, usage) && usage.rfind("  ", 0) == 0) {
        ASSERT_TRUE(std::getline(lines, example));
        SCOPED_TRACE(usage);
        ++commands;
        const std::string prefix = "      e.g. ";
        ASSERT_EQ(example.rfind(prefix, 0), 0u);
        example = example.substr(prefix.size());
        // A command without arguments has no second space. find then gives npos, and substr cuts
        // the huge length down to the rest of the line.
        std::string name = usage.substr(2, usage.find(' ', 2) - 2);
        EXPECT_EQ(example.substr(0, example.find(' ')), name);
        // The example must be a whole table cell in the README, in backquotes, so changing it in
        // only one of the two places fails here.
        EXPECT_NE(readme.find("| `" + example + "` |"), std::string::npos);
        if (name == "dump") continue;  // would write a file
        // A new instance for each example keeps a quit or a held press from affecting the next
        // one.
        Automation a{AutomationHooks{}};
        auto r = a.runLine(example);
        // An example may well fail here, since the nodes it names do not exist. Only errors saying
        // that it was badly written or is unknown count.
        EXPECT_EQ(r.error.find("usage"), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("unknown command"), std::string::npos) << r.error;
    }
    // This catches a loop that ended early because the layout of the help changed. Adding or
    // removing a command means changing the number.
    EXPECT_EQ(commands, 22);
}

TEST_F(AutomationTest, WaitNetDeliversEveryReplyAndWhatTheirCallbacksAsk) {
    testsupport::LocalHttpServer server;
    Automation a({});
    EXPECT_TRUE(a.runLine("wait-net 1").ok);  // nothing in flight: no frame
    EXPECT_EQ(a.framesStepped(), 0);
    int answered = 0;
    HttpClient* client = HttpClient::getInstance();
    for (int i = 0; i < 4; ++i) client->get(server.url("/icon.png"), "x", [&](const HttpResponse&) { ++answered; });
    // A reply whose callback asks again, twice.
    std::function<void(const HttpResponse&)> chain = [&](const HttpResponse&) {
        // Five requests are in flight at first, so the first chained reply sees at most 5 and asks
        // again. The second makes 6 and asks once more, and the third makes 7 and stops. That
        // gives three rounds whatever order the first five arrive in.
        if (++answered < 7) client->get(server.url("/icon.png"), "chain", chain);
    };
    client->get(server.url("/icon.png"), "chain", chain);
    CommandResult r = a.runLine("wait-net 10");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(answered, 7);
    EXPECT_EQ(a.framesStepped(), 3);  // one frame for each round of replies
    EXPECT_EQ(client->pendingCount(), 0u);

    // The delay is far longer than the 0.05 s limit below, so the reply cannot arrive in time.
    server.slowDelayMs = 2000;
    client->get(server.url("/slow"), "slow", nullptr);
    r = a.runLine("wait-net 0.05");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "1 HTTP request still unanswered after 0.05 s");
    for (const char* bad : {"wait-net", "wait-net -1", "wait-net soon", "wait-net 1 2"})
        EXPECT_EQ(a.runLine(bad).error, "usage: wait-net SECONDS") << bad;
    // The slow request is still open, so the client is destroyed here and not left for later tests
    // with a request pending.
    HttpClient::destroyInstance();
}

TEST(Options, ParsesValuesAndRejectsBadOnes) {
    host::Options o;
    std::string err;
    const char* good[] = {"x", "--headless", "--window", "2400x1080", "--seed", "7", "--ads", "manual",
                          "--seconds", "1.5", "--data", "/tmp/d", "--promo-server", "http://127.0.0.1:8080"};
    // The count 14 has to match the array, which starts with the program name. ASSERT stops the
    // test before seed and seconds are dereferenced if parsing failed.
    ASSERT_EQ(host::parseOptions(14, good, o, err), host::ParseResult::Run) << err;
    EXPECT_EQ(o.promoServer, "http://127.0.0.1:8080");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.windowWidth, 2400);
    EXPECT_EQ(o.windowHeight, 1080);
    EXPECT_EQ(*o.seed, 7u);
    EXPECT_FALSE(o.adsAuto);
    EXPECT_DOUBLE_EQ(*o.seconds, 1.5);
    // The rows cover a half-written size, an unknown word, a negative seed, a missing value, an
    // unknown option, a number that is not finite, and server addresses with no scheme or one
    // other than http.
    const std::vector<std::vector<const char*>> bad = {
        {"x", "--window", "12x"}, {"x", "--ads", "sometimes"}, {"x", "--seed", "-1"},
        {"x", "--seconds"},       {"x", "--what"},             {"x", "--seconds", "nan"},
        {"x", "--promo-server", "127.0.0.1:8080"}, {"x", "--promo-server", "file:///tmp"}};
    for (auto& args : bad) {
        host::Options o2;
        EXPECT_EQ(host::parseOptions(static_cast<int>(args.size()), args.data(), o2, err), host::ParseResult::Error);
        EXPECT_FALSE(err.empty());
    }
}

TEST(RunStats, PercentilesByNearestRank) {
    using host::RunStats;
    // With no samples there is no rank to pick, so the result is defined as 0.
    EXPECT_EQ(RunStats::percentile({}, 50), 0);
    // The rank is the percentage of the sample count, rounded up: 50% of 3 is 1.5, so the second
    // smallest, 2. The input is unsorted on purpose.
    EXPECT_EQ(RunStats::percentile({3, 1, 2}, 50), 2);
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    EXPECT_EQ(RunStats::percentile(hundred, 99), 99);
    EXPECT_EQ(RunStats::percentile(hundred, 100), 100);
    EXPECT_EQ(RunStats::percentile({5}, 99), 5);
}

TEST(RunStats, ProcessStartTimeIsFieldTwentyTwoOfTheStatLine) {
    using host::RunStats;
    // The state letter S is field 3 and the numbers 1 to 18 are fields 4 to 21, which puts 987654
    // in field 22.
    const char* tail = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 987654 19 20";
    struct Case {
        std::string line;
        long long ticks;
    } cases[] = {
        {std::string("42 (slime-shop)") + tail, 987654},
        {std::string("42 (a (b) c)") + tail, 987654},  // a name with spaces and parentheses
        {std::string("42 ()) S)") + tail, 987654},
        {"42 (slime-shop) S 1 2 3", -1},  // cut short
        {"garbage", -1},
        {std::string("42 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 9x7 19"), -1},
    };
    // The name in parentheses may itself hold spaces and parentheses, so fields can be counted
    // only from the last closing one. A short line, one without parentheses or a value with a
    // letter in it gives -1.
    for (const Case& c : cases) EXPECT_EQ(RunStats::startTicks(c.line), c.ticks) << c.line;
    // This process started before now and after the machine.
    double start = RunStats::processStartSeconds();
    timespec now{};
    // This clock counts from boot and includes time spent suspended.
    clock_gettime(CLOCK_BOOTTIME, &now);
    EXPECT_GT(start, 0);
    // tv_sec drops the fraction of a second, so a process started just now could seem to lie in
    // the future without the added second.
    EXPECT_LE(start, static_cast<double>(now.tv_sec) + 1);
}
