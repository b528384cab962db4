/*
 * Checks when scheduled callbacks run, counted in frames of 1/60 s: updates, intervals with
 * repeats and delays, replaced keys, pausing, and the order of work within one frame. Callbacks
 * hang on a node in the fixture's scene and write into the node or into locals captured by
 * reference. stepFrames then advances the director, and a count or the frame index tells when they
 * ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::stepFrames;

namespace {
struct Ticker : Node {
    std::vector<float> dts;
    void update(float dt) override { dts.push_back(dt); }
};
}  // namespace

class SchedulerTest : public EngineTest {};

TEST_F(SchedulerTest, PerFrameUpdateGetsEachFramesDt) {
    auto* t = create<Ticker>();
    scene()->addChild(t);
    t->scheduleUpdate();
    t->scheduleUpdate();  // once only
    stepFrames(3);
    ASSERT_EQ(t->dts.size(), 3u);
    EXPECT_FLOAT_EQ(t->dts[0], testsupport::kFrame);
    t->unscheduleUpdate();
    stepFrames(3);
    EXPECT_EQ(t->dts.size(), 3u);
}

TEST_F(SchedulerTest, IntervalRepeatAndDelay) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<uint64_t> every, repeated, delayed;
    auto at = [&](std::vector<uint64_t>& v) { return [&v](float) { v.push_back(Director::getInstance()->getFrameIndex()); }; };
    uint64_t start = director()->getFrameIndex();
    n->schedule(at(every), 0.25f, "every");
    // 2 is the number of repeats after the first call, so three in all; 0.1 s is 6 frames, hence
    // 6, 12, 18.
    n->schedule(at(repeated), 0.1f, 2, 0, "twice-more");
    // The first call comes when the 0.2 s delay is over (frame 12), not an interval later; the one
    // repeat follows 30 frames after it, at 42.
    n->schedule(at(delayed), 0.5f, 1, 0.2f, "delayed");
    stepFrames(60);
    auto rel = [&](std::vector<uint64_t> v) {
        for (auto& f : v) f -= start;
        return v;
    };
    EXPECT_EQ(rel(every), (std::vector<uint64_t>{15, 30, 45, 60}));
    EXPECT_EQ(rel(repeated), (std::vector<uint64_t>{6, 12, 18}));
    EXPECT_EQ(rel(delayed), (std::vector<uint64_t>{12, 42}));
    EXPECT_FALSE(n->isScheduled("twice-more"));
    EXPECT_TRUE(n->isScheduled("every"));
}

TEST_F(SchedulerTest, IntervalsShorterThanAFrameKeepTheirLeftoverTime) {
    Node* n = Node::create();
    scene()->addChild(n);
    std::vector<uint64_t> ticks, delayed;
    std::vector<float> passed;
    n->schedule([&](float dt) {
        ticks.push_back(Director::getInstance()->getFrameIndex());
        passed.push_back(dt);
    }, 0.02f, "tick");
    // After a 0.01 s delay, every 0.02 s: at 0.01, 0.03, 0.05, 0.07 s of game time.
    n->schedule([&](float) { delayed.push_back(Director::getInstance()->getFrameIndex()); }, 0.02f, kRepeatForever,
                0.01f, "delayed");
    uint64_t start = director()->getFrameIndex();
    stepFrames(60);
    EXPECT_EQ(ticks.size(), 50u);  // not 30: at most one call a frame, the rest of the time carries
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i], ticks[i - 1]);
    // 0.02 s is reached in frame 2, at 0.0333 s. The 0.0133 s beyond the interval are carried
    // over, so the next call is passed 0.03 s although only one more frame has gone by.
    EXPECT_NEAR(passed.at(0), 2 / 60.0, 1e-6);  // the time since the last call, leftover included
    EXPECT_NEAR(passed.at(1), 1 / 60.0 + (2 / 60.0 - 0.02), 1e-6);
    ASSERT_EQ(delayed.size(), 50u);
    for (auto& f : delayed) f -= start;
    // 0.07 s is past frame 4 (0.0667 s), so the fourth call waits for frame 5.
    EXPECT_EQ(std::vector<uint64_t>(delayed.begin(), delayed.begin() + 4), (std::vector<uint64_t>{1, 2, 3, 5}));
}

TEST_F(SchedulerTest, SameKeyReplacesAndCallbackMayUnscheduleItself) {
    Node* n = Node::create();
    scene()->addChild(n);
    int a = 0, b = 0, self = 0;
    n->schedule([&](float) { ++a; }, 0, "k");
    n->schedule([&](float) { ++b; }, 0, "k");
    // The callback takes off its own entry while it is running, so the entry has to stand that and
    // not be called again.
    n->schedule([&, n](float) {
        ++self;
        n->unschedule("self");
    }, 0, "self");
    stepFrames(3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(self, 1);
}

TEST_F(SchedulerTest, CallbackMayFreeItsNode) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    n->schedule([&, n](float) {
        ++calls;
        n->removeFromParent();
    }, 0, "die");
    // Two frames more than needed: the callback has to go with its node, or they would call it
    // again.
    stepFrames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, PausedWithTheirNode) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0, "k");
    n->pause();
    stepFrames(3);
    EXPECT_EQ(calls, 0);
    n->resume();
    stepFrames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, StoppedAnimationAdvancesNothing) {
    Node* n = Node::create();
    scene()->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0, "k");
    director()->post([&] { ++calls; });
    director()->stopAnimation();
    stepFrames(5);
    EXPECT_EQ(calls, 0);
    director()->startAnimation();
    stepFrames(1);
    // One from the callback and one from the posted task, which was kept while the director stood
    // still.
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, PostedTasksRunInsideTheNextFrameAfterActions) {
    std::vector<std::string> order;
    Node* n = Node::create();
    scene()->addChild(n);
    // Interval, repeat and delay are all 0: one call, in the next frame.
    n->schedule([&](float) { order.push_back("scheduled"); }, 0, 0, 0, "once");
    director()->post([&] { order.push_back("task"); });
    director()->addFrameEndHook([&] { order.push_back("frame-end"); });
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"scheduled", "task", "frame-end"}));
}
