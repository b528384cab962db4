// The invariants on a short driven game: a screen must be in place within 6 s of foreground game
// time; the time the game spends in the background does not count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/DriveSession.h"
#include "drive/Invariants.h"
#include "drive/Look.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "framework/MainLayer.h"
#include "support/TempDir.h"

namespace {

class ScreenInPlace : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        session_.setFrameObserver([this] { inv_.afterFrame(); });
        ASSERT_TRUE(play({"tap di/agree", "wait 1.1", "java ADSplashActivity.onSplashClose", "wait 3.3", "expect-scene 2"}));
        ASSERT_FALSE(inv_.broken()) << inv_.failure();
    }
    void TearDown() override { session_.setFrameObserver({}); }

    bool play(const std::vector<std::string>& lines) {
        host::CommandResult r = session_.run(lines);
        if (!r.ok) ADD_FAILURE() << r.error;
        return r.ok;
    }
    // Plays `before` s in the foreground, `away` s in the background, then `after` s.
    void playAround(double before, double away, double after) {
        play({"wait " + std::to_string(before), "background", "wait " + std::to_string(away), "foreground",
              "wait " + std::to_string(after)});
    }

    testsupport::TempDir dir_;
    drive::DriveSession session_{dir_.file("data"), 1};
    drive::Invariants inv_{session_.settingsFile()};
};

// The shop asked for from the title, then 7 s in the background while its loading screen shows:
// the shop is in place 2.3 s of foreground time after it was asked for.
TEST_F(ScreenInPlace, BackgroundDuringASceneChangeDoesNotCount) {
    ASSERT_TRUE(play({"tap kaishi", "wait-until-scene 6 2", "background", "wait 7", "foreground", "wait 3"}));
    EXPECT_FALSE(inv_.broken()) << inv_.failure();
    ASSERT_NE(drive::screen(), nullptr);
    EXPECT_STREQ(drive::screen()->kindName(), "GOOLABMainView");
}

// The title's screen taken away: the foreground time before and after a stay in the background
// adds up to the limit, however long the stay.
TEST_F(ScreenInPlace, ForegroundTimeAroundTheBackgroundAddsUp) {
    struct Case {
        double before, away, after;
        bool broken;
    };
    const Case cases[] = {
        {5, 10, 0.9, false},
        {5, 10, 1.1, true},
        {0, 30, 5.9, false},
        {6.1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " s, " + std::to_string(c.away) + " s away, " + std::to_string(c.after) + " s");
        drive::Invariants inv(session_.settingsFile());
        session_.setFrameObserver([&inv] { inv.afterFrame(); });
        MainLayer* main = MainLayer::getInstance();
        if (engine::Node* title = main->getUINode()) title->removeFromParent();
        main->setUINode(nullptr);
        playAround(c.before, c.away, c.after);
        EXPECT_EQ(inv.broken(), c.broken) << inv.failure();
        if (c.broken) {
            EXPECT_EQ(inv.failure(), "scene 2 is not shown: the main layer holds nothing");
        }
    }
}

}  // namespace
