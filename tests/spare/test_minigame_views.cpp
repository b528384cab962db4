// The mini-game cards (start, countdown, win, lose), the clock and the progress bars on a test
// screen, stepped frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "spare/GameActionView.h"
#include "spare/GameDefaultView.h"
#include "spare/GameLoadingBarTCView.h"
#include "spare/GameLoadingBarView.h"
#include "spare/GameStartView.h"
#include "spare/GameTimeView.h"
#include "spare/GameWinView.h"
#include "tests/spare/SpareTest.h"

using namespace engine;
using testsupport::effectCalls;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::stepSeconds;
using testsupport::tap;

namespace {

// Gives the tests a host, which parents the cards and keeps their messages in order, and a
// catcher, which counts the touches that a card let through.
class MiniGameTest : public sparetest::SpareTest {
protected:
    static Node* find(Node* view, const std::string& path) { return findNodeByPath(view, path); }
    // Cards are held in a RefPtr by the tests, so they outlive their removal and can still be
    // asked for their parent and nodes.
    bool onHost(Node* view) const { return view->getParent() == host; }
};

// ---- start card ----

TEST_F(MiniGameTest, StartCardDropsInAndTakesTapsOnlyOnceSettled) {
    RefPtr<GameStartView> card(create<GameStartView>());
    host->addChild(card.get());
    Node* start = card->getUINode()->getChildByName("start");
    // The button starts 680 units above its resting place and tilted. The position is reached
    // after 0.5 s, but the tilt is gone and taps count only by 0.8 s.
    EXPECT_EQ(start->getPosition(), Vec2(605, 1020));
    EXPECT_EQ(start->getRotation(), -30);
    EXPECT_EQ(effectCalls("daojuchuxian.mp3"), 1);
    stepSeconds(0.5);
    EXPECT_EQ(start->getPosition(), Vec2(605, 340));
    tap({605, 340});  // entering: ignored and passed on
    EXPECT_EQ(catcher->touches, 1);
    stepSeconds(0.3);
    EXPECT_TRUE(card->getCanTouch());
    EXPECT_FLOAT_EQ(start->getRotation(), 0);
    tap({100, 100});  // away from the button: passed on
    EXPECT_EQ(catcher->touches, 2);
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(MiniGameTest, StartButtonClapsFliesOutAndReportsOnce) {
    RefPtr<GameStartView> card(create<GameStartView>());
    host->addChild(card.get());
    Node* start = card->getUINode()->getChildByName("start");
    Node* arm = start->getChildByName("daban");
    stepSeconds(0.8);
    tap({605, 340});
    // Even a tap that hits the button reaches the catcher, so whatever lies under this card sees
    // the touch too.
    EXPECT_EQ(catcher->touches, 1);  // the card never claims a touch
    stepSeconds(0.3);
    EXPECT_EQ(effectCalls("Velloridge/daban.mp3"), 1);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(arm->getRotation(), 18.63f);
    // The first of these two sounds came with the entry, the second comes as the button leaves,
    // within 0.6 s of the tap.
    EXPECT_EQ(effectCalls("daojuchuxian.mp3"), 2);
    stepSeconds(0.25);
    // Aimed at the button's current place, as it has been moving since the first tap.
    tap(worldOf(start));  // a second tap while it flies out: squash and clapper again
    EXPECT_EQ(start->getNumberOfRunningActions(), 1u);
    stepSeconds(0.25);  // 1.1 s after the first tap
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_start"}));
    EXPECT_FALSE(onHost(card.get()));
    // A report started by the second tap, made at 0.85 s, would be due at 1.95 s. Waiting until
    // 2.1 s shows that none follows.
    stepSeconds(1);
    EXPECT_EQ(host->count("game_start"), 1);
}

// ---- countdown ----

TEST_F(MiniGameTest, CountdownShowsThreeTwoOneAndEndsAfterItsFade) {
    RefPtr<GameActionView> card(create<GameActionView>());
    host->addChild(card.get());
    Node* shade = find(card.get(), "root/yinying");
    Node* board = shade->getChildByName("action");
    Node* three = board->getChildByName("3");
    Node* two = board->getChildByName("2");
    EXPECT_EQ(shade->getOpacity(), 0);
    EXPECT_FALSE(shade->getChildByName("biaoti")->isVisible());
    // The digit is already visible but fully transparent: it is brought in by opacity, so both
    // values have to be checked.
    EXPECT_TRUE(board->isVisible() && three->isVisible());
    EXPECT_EQ(three->getOpacity(), 0);
    EXPECT_EQ(effectCalls("Velloridge/tanchukuang.mp3"), 1);
    EXPECT_EQ(effectCalls("Velloridge/action.mp3"), 1);

    // The shade has faded in and the first tick has sounded. From here each digit takes 1 s, half
    // of it to appear and half to fade: "3" is full at 0.85 s and gone at 1.35 s.
    stepSeconds(0.35);
    EXPECT_EQ(shade->getOpacity(), 255);
    EXPECT_EQ(effectCalls("Velloridge/daojishi.mp3"), 1);
    tap({605, 340});  // swallowed
    EXPECT_EQ(catcher->touches, 0);
    stepSeconds(0.5);
    EXPECT_EQ(three->getOpacity(), 255);
    EXPECT_FLOAT_EQ(three->getScale(), 1.2f);
    EXPECT_EQ(effectCalls("Velloridge/daojishi.mp3"), 2);
    stepSeconds(0.5);
    EXPECT_EQ(three->getOpacity(), 0);
    EXPECT_EQ(effectCalls("Velloridge/daojishi.mp3"), 2);  // "2" comes in without a tick
    stepSeconds(0.5);
    EXPECT_EQ(two->getOpacity(), 255);
    // Three digits of 1 s after the 0.35 s entry give 3.35 s. The shade is still opaque here; its
    // fade and the removal take up the remaining 0.45 s to 3.8 s.
    stepSeconds(1.5);  // 3.35 s: the count is over
    EXPECT_EQ(effectCalls("Velloridge/daojishi.mp3"), 4);
    EXPECT_EQ(shade->getOpacity(), 255);
    stepSeconds(0.45);
    EXPECT_FALSE(onHost(card.get()));
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_action_over"}));
}

TEST_F(MiniGameTest, CountdownEndsAtTheSameMomentWhateverThePlayerDoes) {
    RefPtr<GameActionView> card(create<GameActionView>());
    host->addChild(card.get());
    // Taps on every tenth frame, 23 in all, must neither shorten nor restart the count. The
    // message is absent after 227 frames and present after 228.
    for (int i = 0; i < 227; ++i) {  // 3.8 s = 228 frames
        if (i % 10 == 0) tap({605, 340});
        stepFrames(1);
    }
    EXPECT_TRUE(host->messages.empty());
    stepFrames(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_action_over"}));
    EXPECT_EQ(catcher->touches, 0);
}

// ---- end cards ----

struct EndCase {
    const char* name;
    // A factory and not a finished card: the parameter values are made when the tests are
    // registered, before a fixture exists to hold a view.
    std::function<BaseView*()> make;
    // Sound expected exactly once as soon as the card is on the host.
    const char* sound;
    // The panel contains the pictures for both outcomes; this one has to be invisible and the next
    // one visible.
    const char* hidden;
    const char* shown;
    // Rotation of the panel, in degrees, 0.35 s after the close tap. The two cards tip to opposite
    // sides.
    float tilt;
    const char* message;
    // True if the message goes out with the tap itself, false if it comes only when the card is
    // removed 0.85 s later.
    bool atTap;
};

// Combines the shared fixture with the parameter interface, so each test body runs once per card
// and reads its expectations through GetParam.
class EndCardTest : public MiniGameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndCardTest, CloseButtonReportsOnceAndTheParentRemovesTheCard) {
    const EndCase& c = GetParam();
    RefPtr<BaseView> card(c.make());
    host->addChild(card.get());
    Node* root = find(card.get(), "root/root");
    Node* close = root->getChildByName("close");
    EXPECT_TRUE(card->getChildByName("grayLayer"));
    EXPECT_EQ(effectCalls(c.sound), 1);
    EXPECT_FALSE(root->getChildByName(c.hidden)->isVisible());
    EXPECT_TRUE(root->getChildByName(c.shown)->isVisible());
    EXPECT_FALSE(close->isVisible());
    EXPECT_EQ(root->getPosition(), Vec2(605, 1020));

    // 310 right of and 200 above the panel's resting place at (605, 340). The tap at 0.45 s uses
    // it before the panel has arrived.
    const Vec2 button(915, 540);  // "close" once the panel has landed
    stepSeconds(0.45);
    tap(button);  // before the button shows: claimed, nothing
    stepSeconds(0.05);
    EXPECT_EQ(root->getPosition(), Vec2(605, 340));
    EXPECT_EQ(worldOf(close), button);
    EXPECT_TRUE(close->isVisible());
    // With the tap below, this brackets the button's circle: 50 units away misses, while (30, 30)
    // is about 42.4 away and hits.
    tap(button + Vec2(50, 0));  // at 50 units: outside the circle
    EXPECT_TRUE(host->messages.empty());
    EXPECT_EQ(catcher->touches, 0);

    tap(button + Vec2(30, 30));
    EXPECT_EQ(effectCalls("click_btn.mp3"), 1);
    EXPECT_EQ(host->messages.size(), c.atTap ? 1u : 0u);
    // Sent while the card is closing. The message list compared at the end would show a second
    // report.
    tap(button);  // a second tap does nothing
    stepSeconds(0.35);
    EXPECT_FLOAT_EQ(root->getRotation(), c.tilt);
    // Stops one frame short of 0.85 s, where the card must still be on the host.
    stepSeconds(0.5 - 1.0 / 60);
    EXPECT_TRUE(onHost(card.get()));
    EXPECT_EQ(host->messages.size(), c.atTap ? 1u : 0u);
    stepFrames(1);  // 0.85 s after the tap
    EXPECT_FALSE(onHost(card.get()));
    // Compares the whole list, so a missing, repeated or additional message fails for either card.
    EXPECT_EQ(host->messages, (std::vector<std::string>{c.message}));
    EXPECT_EQ(catcher->touches, 0);
}

// The function at the end turns the name field into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cards, EndCardTest,
    ::testing::Values(EndCase{"win", [] { return static_cast<BaseView*>(create<GameWinView>()); },
                              "Velloridge/renrenhappy.mp3", "default", "success", 25, "game_win", true},
                      EndCase{"lose", [] { return static_cast<BaseView*>(create<GameDefaultView>()); },
                              "Velloridge/default.mp3", "success", "default", -25, "game_default", false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// ---- clock ----

TEST_F(MiniGameTest, ClockTurnsOnceAndReportsAfterItsPopIn) {
    RefPtr<GameTimeView> clock(create<GameTimeView>());
    host->addChild(clock.get());
    EXPECT_EQ(clock->getName(), "game_time");
    Node* face = find(clock.get(), "root/biao");
    Node* hand = face->getChildByName("zhen");
    stepSeconds(1);
    EXPECT_EQ(face->getScale(), 1);  // idle until started

    // Setting the total also starts the clock: the face drops to zero size and pops in for 0.5 s,
    // and only then does the hand begin to turn.
    clock->setTotalTime(2);
    EXPECT_EQ(face->getScale(), 0);
    EXPECT_EQ(effectCalls("chuxian.mp3"), 1);
    stepSeconds(0.5);
    EXPECT_FLOAT_EQ(face->getScale(), 1);
    EXPECT_NEAR(hand->getRotation(), 0, 0.01);
    stepSeconds(1);
    // Half of the 2 s total gives half a turn. The full time is up 2.5 s after the start, pop-in
    // included.
    EXPECT_NEAR(hand->getRotation(), 180, 0.01);
    stepSeconds(1 - 1.0 / 60);
    EXPECT_TRUE(host->messages.empty());
    stepFrames(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_time_timeout"}));
    EXPECT_TRUE(clock->getIsStop());
    // The timeout stops the clock but does not take it off at once; it leaves the host within the
    // next 0.5 s.
    EXPECT_TRUE(onHost(clock.get()));
    clock->stop_time();  // the host stops it again: nothing
    stepSeconds(0.5);
    EXPECT_FALSE(onHost(clock.get()));
    EXPECT_EQ(host->count("game_time_timeout"), 1);
}

TEST_F(MiniGameTest, ClockShorterThanAFrameStillReportsOnTime) {
    RefPtr<GameTimeView> clock(create<GameTimeView>());
    host->addChild(clock.get());
    // 0.01 s is less than a frame of 1/60 s. The pop-in still takes its 30 frames and the report
    // comes on the 31st, not earlier.
    clock->setTotalTime(0.01f);
    stepFrames(30);  // 0.5 s
    EXPECT_TRUE(host->messages.empty());
    stepFrames(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_time_timeout"}));
}

TEST_F(MiniGameTest, ClockStoppedEarlySendsNothing) {
    RefPtr<GameTimeView> clock(create<GameTimeView>());
    host->addChild(clock.get());
    clock->setTotalTime(1);
    stepSeconds(1);
    // At 1 s the hand has run for 0.5 s of its total of 1 s, so the timeout is still ahead.
    clock->stop_time();
    stepSeconds(0.5);
    EXPECT_FALSE(onHost(clock.get()));
    // Goes on to 2.5 s, well past the 1.5 s at which the clock would have run out.
    stepSeconds(1);
    EXPECT_TRUE(host->messages.empty());
}

TEST_F(MiniGameTest, ClockCanBeDraggedWhileItRuns) {
    RefPtr<GameTimeView> clock(create<GameTimeView>());
    host->addChild(clock.get());
    Node* face = find(clock.get(), "root/biao");
    clock->setTotalTime(1);
    stepSeconds(0.5);
    press({110, 570});
    EXPECT_FLOAT_EQ(face->getScale(), 1.1f);
    testsupport::moveTouch({400, 300});
    // The face jumps to the touch point itself, without keeping the distance between finger and
    // centre.
    EXPECT_EQ(face->getPosition(), Vec2(400, 300));
    // 0.5 s of pop-in and one frame less than 1 s of running: holding and dragging the face does
    // not delay the clock.
    stepSeconds(1 - 1.0 / 60);
    releaseTouch({400, 300});
    EXPECT_FLOAT_EQ(face->getScale(), 1);
    EXPECT_TRUE(host->messages.empty());
    stepFrames(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"game_time_timeout"}));
    tap({800, 100});  // not on the face: passed on
    EXPECT_EQ(catcher->touches, 1);
}

// ---- progress bars ----

// A bar that counts down, as a host selects one.
struct DownBar : GameLoadingBarView {
    // Set in the constructor, so the direction is fixed before a total or a count reaches the bar.
    DownBar() { loadingType = 1; }
};

TEST_F(MiniGameTest, BarCountsUpAndEndsFullOnce) {
    RefPtr<GameLoadingBarView> bar(create<GameLoadingBarView>());
    host->addChild(bar.get());
    EXPECT_EQ(bar->getName(), "game_loading");
    auto* widget = dynamic_cast<LoadingBar*>(find(bar.get(), "root/jdt/loading"));
    Node* marker = find(bar.get(), "root/jdt/zhuangshi");
    ASSERT_TRUE(widget && marker);
    EXPECT_EQ(widget->getPercent(), 0);
    bar->setTotalCount(5);
    // With a total of 5 each count adds 20 percent, and the marker climbs along by 72 units, up to
    // 288 at the fourth.
    for (int i = 1; i <= 4; ++i) {
        bar->addCount(1);
        EXPECT_FLOAT_EQ(widget->getPercent(), 20.0f * i);
        EXPECT_FLOAT_EQ(marker->getPositionY(), 20.0f * i * 360 * 0.01f);  // the bar is 360 high
    }
    EXPECT_TRUE(host->messages.empty());
    // 4 + 3 would be 7; the count is cut to the total of 5.
    bar->addCount(3);
    EXPECT_EQ(bar->getCurrentCount(), 5);
    EXPECT_EQ(widget->getPercent(), 100);
    // Renamed at once, while the bar is still sliding out, so a search for "game_loading" no
    // longer finds a bar that has ended.
    EXPECT_EQ(bar->getName(), "remove_loading");
    EXPECT_EQ(effectCalls("daojuchuxian.mp3"), 1);
    bar->addCount(1);  // further counts end nothing again
    // Counting down after the end is ignored as well: the count stays at 5 and the bar does not
    // become unfinished again.
    bar->addCount(-4);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"loading_full"}));
    EXPECT_EQ(bar->getCurrentCount(), 5);
    stepSeconds(0.3);
    EXPECT_FALSE(onHost(bar.get()));
    // The group's place at the end of its exit, readable after the removal because the test still
    // owns the bar.
    EXPECT_EQ(find(bar.get(), "root/jdt")->getPosition(), Vec2(1350, 220));
}

TEST_F(MiniGameTest, BarCountingDownEndsOnlyAtExactlyZero) {
    RefPtr<DownBar> bar(create<DownBar>());
    host->addChild(bar.get());
    auto* widget = dynamic_cast<LoadingBar*>(find(bar.get(), "root/jdt/loading"));
    bar->setTotalCount(4);
    // Counting starts from 0 in this direction too, so 3 of 4 shows 75 percent and does not end
    // the bar.
    bar->addCount(3);
    EXPECT_FLOAT_EQ(widget->getPercent(), 75);
    // 3 - 5 = -2 jumps over zero without ending the bar. Adding 2 then lands on 0 and sends the
    // message.
    bar->addCount(-5);  // below 0: shown (clamped by the widget) and not the end
    EXPECT_EQ(bar->getCurrentCount(), -2);
    EXPECT_TRUE(host->messages.empty());
    bar->addCount(2);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"loading_null"}));
    EXPECT_EQ(widget->getPercent(), 0);
    // The count is still exactly 0 here, but the end has been reported and is not repeated.
    bar->addCount(0);
    EXPECT_EQ(host->count("loading_null"), 1);
}

TEST_F(MiniGameTest, BarWithATotalOfZeroNeverDividesByIt) {
    RefPtr<DownBar> down(create<DownBar>());
    host->addChild(down.get());
    // No total was set, so it is 0. The percentage then has to stay 0 instead of coming from 2 /
    // 0, and the marker stays at the bottom.
    down->addCount(2);
    EXPECT_EQ(dynamic_cast<LoadingBar*>(find(down.get(), "root/jdt/loading"))->getPercent(), 0);
    EXPECT_EQ(find(down.get(), "root/jdt/zhuangshi")->getPositionY(), 0);

    RefPtr<GameLoadingBarView> up(create<GameLoadingBarView>());
    host->addChild(up.get());
    // -1 is below a total of 0, so the bar is not full. The next counts give 0 and 1, which reach
    // the total, yet only one message may result.
    up->addCount(-1);
    EXPECT_TRUE(host->messages.empty());
    up->addCount(1);
    up->addCount(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"loading_full"}));
}

TEST_F(MiniGameTest, TopCentreBarKeepsItsMarkerAndLeavesUpwards) {
    RefPtr<GameLoadingBarTCView> bar(create<GameLoadingBarTCView>());
    host->addChild(bar.get());
    Node* group = find(bar.get(), "root/jdt");
    Node* marker = group->getChildByName("zhuangshi");
    EXPECT_EQ(group->getPosition(), Vec2(605, 640));
    bar->setTotalCount(2);
    bar->addCount(1);
    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(group->getChildByName("loading"))->getPercent(), 50);
    // Unlike the side bar, whose marker would stand at 180 for 50 percent, this one leaves the
    // marker at its layout height.
    EXPECT_EQ(marker->getPositionY(), 20);
    // The last count goes through a base class pointer and must still lead to this bar's own exit,
    // upwards from 640.
    GameLoadingBarView* base = bar.get();
    base->addCount(1);
    EXPECT_EQ(host->messages, (std::vector<std::string>{"loading_full"}));
    stepSeconds(0.3 - 1.0 / 60);
    EXPECT_GT(group->getPositionY(), 1000);
    stepFrames(1);
    EXPECT_FALSE(onHost(bar.get()));
}

TEST_F(MiniGameTest, MarkerArtByTag) {
    RefPtr<GameLoadingBarView> rb(create<GameLoadingBarView>());
    RefPtr<GameLoadingBarTCView> tc(create<GameLoadingBarTCView>());
    host->addChild(rb.get());
    host->addChild(tc.get());
    auto* rbMarker = dynamic_cast<Sprite*>(find(rb.get(), "root/jdt/zhuangshi"));
    auto* tcMarker = dynamic_cast<Sprite*>(find(tc.get(), "root/jdt/zhuangshi"));
    // One tag applied to both bars. Tags 1 and 3 differ only in the picture on the top-centre bar;
    // 0 and 9 stand for tags without a picture of their own.
    struct Case {
        int tag;
        const char* rb;  // file shown, "hidden" for a hidden marker
        const char* tc;
        // Where the side bar's group stands after the call: choosing the marker also moves the
        // whole bar, to 1150 for tags 1 and 3 and to 825 otherwise.
        float rbBarX;
    } cases[] = {{1, "edr_mao2/edr_xingjdt1.png", "edr_mao2/edr_xingjdt1.png", 1150},
                 {3, "edr_mao2/edr_xingjdt1.png", "edr_gou2/1/edr_jdt1.png", 1150},
                 {2, "edr_mao2/edr_yujdt1.png", "edr_mao2/edr_yujdt1.png", 825},
                 {0, "hidden", "edr_mao2/edr_yujdt1.png", 825},
                 {9, "hidden", "edr_mao2/edr_yujdt1.png", 825}};
    for (const Case& c : cases) {
        // Both markers are lifted again for every row, so the 0 expected on the side bar cannot be
        // left over from the row before, and the 50 on the other shows that it was not moved.
        rbMarker->setPositionY(50);
        tcMarker->setPositionY(50);
        rb->setZhuangShiTextureWithTag(c.tag);
        tc->setZhuangShiTextureWithTag(c.tag);
        EXPECT_EQ(rbMarker->getPositionY(), 0) << c.tag;
        EXPECT_EQ(tcMarker->getPositionY(), 50) << c.tag;
        EXPECT_EQ(rbMarker->isVisible() ? rbMarker->getFileName() : "hidden", c.rb) << c.tag;
        EXPECT_EQ(tcMarker->getFileName(), c.tc) << c.tag;
        EXPECT_TRUE(tcMarker->isVisible());
        EXPECT_EQ(find(rb.get(), "root/jdt")->getPositionX(), c.rbBarX) << c.tag;
    }
}

}  // namespace
