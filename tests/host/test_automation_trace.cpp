// `trace` on the game's gesture guides.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "framework/BaseView.h"
#include "framework/GameHelper.h"
#include "framework/HuaDong.h"
#include "framework/MainLayer.h"
#include "host/Automation.h"
#include "support/GameTest.h"
#include "support/RecordingView.h"

using namespace engine;
using host::Automation;
using host::AutomationHooks;

namespace {

// Puts a recording view on the main layer, so the messages a guide sends while it is traced can be
// compared in order.
class TraceTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        scene()->addChild(MainLayer::getInstance());
        screen = create<testsupport::RecordingView>();
        MainLayer::getInstance()->addUINode(screen);
    }
    // A guide of the shape over a target at `at`, reporting "done" when drawn.
    HuaDong* guide(int shape, const Vec2& at, float scale, float skew) {
        Node* target = Node::create();
        target->setPosition(at);
        target->setRotationSkewX(skew);
        target->setRotationSkewY(skew);
        screen->addChild(target);
        // The guide sends its messages to screen, and "done" is the one expected once the gesture
        // is complete.
        return GameHelper::getInstance()->createJianTouWithTag(shape, screen, target, scale, "done", false);
    }
    int run(const std::string& lines, std::string& err) {
        std::istringstream script(lines);
        std::ostringstream out;
        // A wait-until that succeeds prints a line. Capturing it keeps the test output readable,
        // and the text is dropped, since only the script's errors are returned.
        testing::internal::CaptureStdout();
        int rc = automation.runScript(script, out);
        testing::internal::GetCapturedStdout();
        err = out.str();
        return rc;
    }
    testsupport::RecordingView* screen = nullptr;
    Automation automation{AutomationHooks{}};
};

}  // namespace

TEST_F(TraceTest, EveryShapeIsDrawnThroughItsDotsAndTheGuideCompletes) {
    struct Case {
        int shape;
        Vec2 at;
        float scale, skew;
        // Appended to the command as it stands, so it brings its own leading space; empty means
        // the default time.
        const char* seconds;
    };
    const Case cases[] = {
        {1, {605, 340}, 1, 0, ""},  {2, {400, 300}, 0.8f, 0, ""}, {3, {700, 400}, 1, 30, " 0.5"},
        {4, {605, 340}, 1.2f, 0, ""}, {5, {500, 250}, 1, -20, " 2"}, {6, {605, 340}, 1, 0, " 0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HuaDong::layoutForTag(c.shape));
        // All cases share one view, so messages of the previous shape would otherwise count
        // towards this one.
        screen->messages.clear();
        HuaDong* g = guide(c.shape, c.at, c.scale, c.skew);
        ASSERT_NE(g, nullptr);
        // Dots are tagged from 1 upwards without gaps, so the first missing tag gives their
        // number.
        int dots = 0;
        while (g->getDotPanel()->getChildByTag(dots + 1)) ++dots;
        // Without this, a guide with no dots would make the expected list nearly empty and prove
        // little.
        ASSERT_GT(dots, 2);
        std::string err;
        // The guide listens 0.25 s after it appears; it is gone 0.5 s after the last dot.
        ASSERT_EQ(run("wait 0.3\ntrace jiantou_line" + std::string(c.seconds) + "\nwait-until jiantou_line absent 0.6\n", err),
                  0)
            << err;
        // Each dot sends one progress message and the end sends "done", so 5 dots would mean 6
        // messages. A skipped dot or one counted twice changes the list.
        std::vector<std::string> want(static_cast<std::size_t>(dots), "game_huadong_ing");
        want.push_back("done");
        EXPECT_EQ(screen->messages, want);
    }
}

TEST_F(TraceTest, OnlyAGestureGuideCanBeTraced) {
    Node* plain = Node::create();
    plain->setName("plain");
    screen->addChild(plain);
    HuaDong* empty = HuaDong::create();  // never loaded: no dots
    empty->setName("empty");
    screen->addChild(empty);
    const std::pair<const char*, const char*> cases[] = {
        {"trace plain", "script line 2: trace plain\n  plain is not a gesture guide (a node)\n"},
        {"trace empty", "script line 2: trace empty\n  gesture guide empty has no dots\n"},
        {"trace missing", "script line 2: trace missing\n  \"missing\" not found under the scene (path \"missing\")\n"},
    };
    for (const auto& [line, message] : cases) {
        std::string err;
        // The leading wait makes the trace the second line of the script, so the number in the
        // message is checked as well.
        EXPECT_EQ(run(std::string("wait 0.1\n") + line + "\n", err), 1);
        EXPECT_EQ(err, message);
    }
}
