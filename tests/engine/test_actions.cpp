/*
 * Runs the engine's actions on nodes of a live scene, steps whole frames of 1/60 s and checks when
 * things happen, where nodes end up and what is still alive. Timing tests note the frame index
 * before the first step, let marker closures append their label and frame to one list in the
 * fixture, and compare the difference with seconds times 60. Other tests read node properties,
 * running-action counts or reference counts. The later ones remove nodes or stop actions while
 * those actions are running, which depends on when the release pool is drained.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::stepFrames;

class ActionTest : public EngineTest {
protected:
    // Made on first use and then reused for the whole test. The fixture keeps a plain pointer and
    // the scene holds the node, so a test that removes nodes from the scene should make its own.
    Node* node() {
        if (!node_) {
            node_ = Node::create();
            scene()->addChild(node_);
        }
        return node_;
    }
    // Records the frame index at which a closure fires.
    CallFunc* mark(const std::string& label) {
        // The label is copied into the closure, but the frame index is read when the closure
        // fires, not when the marker is made.
        return CallFunc::create([this, label] { fired.push_back({label, director()->getFrameIndex()}); });
    }
    // Gives the first firing of a label; later ones, such as those of a repeat or a clone, are
    // ignored. A label that never fired gives 0, so subtracting a start above 0 wraps to a huge
    // unsigned number and the comparison with a small frame count fails.
    uint64_t frameOf(const std::string& label) const {
        for (auto& f : fired)
            if (f.first == label) return f.second;
        return 0;
    }
    std::vector<std::pair<std::string, uint64_t>> fired;

private:
    Node* node_ = nullptr;
};

TEST_F(ActionTest, DelaysFireOnTheFrameThatReachesTheirSum) {
    struct Case {
        const char* what;
        std::vector<float> delays;
        uint64_t frame;  // frames are 1/60 s; started between frames 0 and 1
    };
    // The expected frame is the sum of the delays times 60, rounded up: 0.3 + 0.5 + 1.5 + 0.2 =
    // 2.5 s gives 150. Three delays of 0.01 s make 1.8 frames and so end on frame 2; if each step
    // dropped its leftover time they would need 3. Ten tenths must give 60 even though 0.1f is not
    // exact, so float rounding may not cost an extra frame.
    const Case cases[] = {
        {"zero delay is the next frame", {0}, 1},
        {"0.3 s", {0.3f}, 18},
        {"0.5 s", {0.5f}, 30},
        {"one frame", {1 / 60.0f}, 1},
        {"chained 0.3 + 0.5 + 1.5 + 0.2", {0.3f, 0.5f, 1.5f, 0.2f}, 150},
        {"leftover carries: 0.01 + 0.01", {0.01f, 0.01f}, 2},
        {"leftovers carry through steps shorter than a frame: 3 x 0.01", {0.01f, 0.01f, 0.01f}, 2},
        {"ten tenths", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case uses the label "end", so a mark left from the case before would be found
        // first.
        fired.clear();
        std::vector<FiniteTimeAction*> seq;
        for (float d : c.delays) seq.push_back(DelayTime::create(d));
        seq.push_back(mark("end"));
        uint64_t start = director()->getFrameIndex();
        node()->runAction(Sequence::create(seq));
        // 200 frames outlast the longest case (150), so the shared node is idle again before the
        // next one, and an extra firing would show in the size check.
        stepFrames(200);
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(frameOf("end") - start, c.frame);
    }
}

TEST_F(ActionTest, NestedSequencesSpawnsAndRepeatsKeepTheirSums) {
    uint64_t start = director()->getFrameIndex();
    node()->runAction(Sequence::create({
        // "a" fires at 0.1 s (frame 6). The spawn starts there, so "b" comes at 0.15 s (frame 9),
        // and the spawn lasts as long as its longer branch, which puts "c" at 0.3 s (frame 18).
        // Two rounds of 0.25 s then bring "d" to 0.8 s (frame 48).
        Sequence::create({DelayTime::create(0.1f), mark("a")}),                  // 0.1 s
        Spawn::create({DelayTime::create(0.2f), Sequence::create({DelayTime::create(0.05f), mark("b")})}),
        mark("c"),                                                                 // 0.3 s
        Repeat::create(Sequence::create({DelayTime::create(0.25f), mark("r")}), 2),
        mark("d"),                                                                 // 0.8 s
    }));
    stepFrames(120);
    EXPECT_EQ(frameOf("a") - start, 6u);
    EXPECT_EQ(frameOf("b") - start, 9u);
    EXPECT_EQ(frameOf("c") - start, 18u);
    EXPECT_EQ(frameOf("d") - start, 48u);
    int repeats = 0;
    for (auto& f : fired) repeats += f.first == "r";
    EXPECT_EQ(repeats, 2);
}

// Sequences and spawns of more parts than they keep in place (null parts left out) run every
// part at its time, clones too, and let their parts go when they are freed.
TEST_F(ActionTest, LongSequencesAndSpawnsRunEveryPart) {
    constexpr int kParts = 10;
    std::vector<FiniteTimeAction*> steps;
    for (int i = 0; i < kParts; ++i) {
        steps.push_back(DelayTime::create(0.1f));
        steps.push_back(nullptr);
        steps.push_back(mark("s" + std::to_string(i)));
    }
    RefPtr<Sequence> seq = Sequence::create(steps);
    // The null parts and the instant marks add no time, so the ten delays alone make up 1 s.
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.1f * kParts);
    // Holding one delay of the sequence lets the end of the test count its references after the
    // sequence is gone.
    RefPtr<DelayTime> part = static_cast<DelayTime*>(steps[0]);
    std::vector<FiniteTimeAction*> branches;
    for (int i = 0; i < kParts; ++i)
        branches.push_back(Sequence::create({DelayTime::create(0.05f * static_cast<float>(i + 1)), mark("p" + std::to_string(i))}));
    Spawn* spawn = Spawn::create(branches);
    // Branches last 0.05 s to 0.5 s; a spawn takes the longest one, not their sum.
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.05f * kParts);

    uint64_t start = director()->getFrameIndex();
    node()->runAction(seq.get());
    Node* other = Node::create();
    scene()->addChild(other);
    // The clone runs on a second node in step with the original, so its marks carry the same
    // labels and frames, and only the total count tells that they fired.
    other->runAction(seq->clone());
    node()->runAction(spawn);
    stepFrames(70);
    for (int i = 0; i < kParts; ++i) {
        std::string s = "s" + std::to_string(i), p = "p" + std::to_string(i);
        EXPECT_EQ(frameOf(s) - start, static_cast<uint64_t>(6 * (i + 1))) << s;
        EXPECT_EQ(frameOf(p) - start, static_cast<uint64_t>(3 * (i + 1))) << p;
    }
    EXPECT_EQ(fired.size(), 3u * kParts);  // the clone's marks too

    // The runs ended by frame 60 and 70 were stepped, so neither a running action nor the release
    // pool may still hold the part. Dropping the last reference to the sequence must then take
    // exactly one from the count.
    EXPECT_EQ(part->referenceCount(), 2u);  // here and in the sequence
    seq = nullptr;
    EXPECT_EQ(part->referenceCount(), 1u);
}

TEST_F(ActionTest, InstantChainsRunWithinOneFrame) {
    uint64_t start = director()->getFrameIndex();
    node()->runAction(Sequence::create({mark("1"), Hide::create(), mark("2"), Show::create(), mark("3")}));
    stepFrames(1);
    EXPECT_EQ(fired.size(), 3u);
    EXPECT_EQ(frameOf("3") - start, 1u);
    EXPECT_TRUE(node()->isVisible());
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriod) {
    uint64_t start = director()->getFrameIndex();
    node()->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.5f), mark("tick")})));
    // Ends between the third tick (frame 90) and the fourth (frame 120), so the list must hold
    // exactly three entries.
    stepFrames(95);
    std::vector<uint64_t> frames;
    for (auto& f : fired) frames.push_back(f.second - start);
    EXPECT_EQ(frames, (std::vector<uint64_t>{30, 60, 90}));
}

TEST_F(ActionTest, StepsShorterThanAFrameKeepTheirLeftoverTime) {
    // A 0.02 s tick repeated for ever: 50 ticks in 60 frames of 1/60 s, not one per two frames.
    int ticks = 0;
    node()->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.02f), CallFunc::create([&] { ++ticks; })})));
    // Three 0.01 s tweens of 10 points each: the second one has moved two thirds after frame 1.
    Node* mover = Node::create();
    scene()->addChild(mover);
    mover->runAction(Sequence::create(
        {MoveBy::create(0.01f, Vec2(10, 0)), MoveBy::create(0.01f, Vec2(10, 0)), MoveBy::create(0.01f, Vec2(10, 0))}));
    stepFrames(1);
    // Frame 1 covers 0.01667 s: the first tween's 10 points, then 0.00667 s of the second's 0.01
    // s, or about 16.67 in all. After frame 2, 0.0333 s have passed, more than the 0.03 s of the
    // three tweens, so the node rests at 30.
    EXPECT_NEAR(mover->getPositionX(), 10 + 10 * (1 / 60.0 - 0.01) / 0.01, 1e-3);
    stepFrames(1);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 30);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
    stepFrames(58);
    EXPECT_EQ(ticks, 50);
}

TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int n = 0;
    // A body without duration uses up no frame time, so a loop that went on until the frame's time
    // was spent would never return.
    node()->runAction(RepeatForever::create(CallFunc::create([&] { ++n; })));
    stepFrames(5);
    EXPECT_EQ(n, 5);
}

TEST_F(ActionTest, AnActionStartedInsideAFrameFirstMovesInTheNextOne) {
    // The outer delay ends on frame 6 and starts the inner one there. Counting from the next
    // frame, 0.1 s more ends on frame 12; if the new action also took the step of the frame it was
    // started in, it would end on 11.
    node()->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
        node()->runAction(Sequence::create({DelayTime::create(0.1f), mark("inner")}));
    })}));
    uint64_t start = director()->getFrameIndex();
    stepFrames(20);
    EXPECT_EQ(frameOf("inner") - start, 12u);
}

TEST_F(ActionTest, EndValuesAreExact) {
    struct Case {
        const char* what;
        // The table holds functions, not actions, because an action that nothing runs yet would go
        // when the frames of an earlier case drain the release pool.
        std::function<ActionInterval*()> make;
    };
    const Case cases[] = {
        {"linear", [] { return MoveTo::create(0.37f, {123.4f, -56.7f}); }},
        {"ease in", [] { return EaseIn(MoveTo::create(0.37f, {123.4f, -56.7f}), 2.5f); }},
        {"ease out", [] { return EaseOut(MoveTo::create(0.37f, {123.4f, -56.7f}), 4); }},
        {"ease in-out", [] { return EaseInOut(MoveTo::create(0.37f, {123.4f, -56.7f}), 3); }},
        {"back in", [] { return EaseBackIn(MoveTo::create(0.37f, {123.4f, -56.7f})); }},
        {"back out", [] { return EaseBackOut(MoveTo::create(0.37f, {123.4f, -56.7f})); }},
        {"exponential out", [] { return EaseExponentialOut(MoveTo::create(0.37f, {123.4f, -56.7f})); }},
        {"sine in-out", [] { return EaseSineInOut(MoveTo::create(0.37f, {123.4f, -56.7f})); }},
        {"bounce out", [] { return EaseBounceOut(MoveTo::create(0.37f, {123.4f, -56.7f})); }},
        {"elastic out", [] { return EaseElasticOut(MoveTo::create(0.37f, {123.4f, -56.7f})); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node* n = Node::create();
        scene()->addChild(n);
        n->runAction(c.make());
        // 0.37 s is 22.2 frames, so the end falls inside a frame and the last step has to be cut
        // off at the target rather than run past it.
        stepFrames(30);
        EXPECT_EQ(n->getPosition(), Vec2(123.4f, -56.7f));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionTest, EaseCurvesStartAtZeroAndEndAtOne) {
    for (auto kind : {EaseKind::In, EaseKind::Out, EaseKind::InOut, EaseKind::BackIn, EaseKind::BackOut,
                      EaseKind::ExponentialOut, EaseKind::SineInOut, EaseKind::BounceOut, EaseKind::ElasticOut}) {
        // Both ends are compared exactly. A plain exponential formula, 1 - 2^(-10t), gives about
        // 0.999 at t = 1, so such curves need their end values pinned.
        EXPECT_EQ(easeValue(kind, 2, 0), 0.0f);
        EXPECT_EQ(easeValue(kind, 2, 1), 1.0f);
    }
    EXPECT_LT(easeValue(EaseKind::BackIn, 0, 0.2f), 0.0f);   // backs up first
    EXPECT_GT(easeValue(EaseKind::BackOut, 0, 0.8f), 1.0f);  // overshoots
    // The rate is an exponent: `In` gives 0.5^2 = 0.25, and `Out` uses its inverse, 0.25^(1/2) =
    // 0.5.
    EXPECT_NEAR(easeValue(EaseKind::In, 2, 0.5f), 0.25f, 1e-6);
    EXPECT_NEAR(easeValue(EaseKind::Out, 2, 0.25f), 0.5f, 1e-6);
}

TEST_F(ActionTest, TweensReachTheirTargets) {
    Node* n = node();
    n->setOpacity(200);
    n->setScale(2);
    n->setRotation(350);
    // The start values are chosen so that each target depends on them: `ScaleBy` multiplies the
    // scale of 2 by 0.5 and 3, ending at 1 and 6, and the turn from 350 to 10 is 20 degrees
    // forward, not 340 back.
    n->runAction(Spawn::create({
        FadeOut::create(0.5f),
        ScaleBy::create(0.5f, 0.5f, 3),
        RotateTo::create(0.5f, 10),
        TintTo::create(0.5f, {10, 20, 30}),
        JumpBy::create(0.5f, {100, 0}, 40, 2),
    }));
    stepFrames(15);
    // Half way: the rotation went the short way through 360 (not back through 180).
    EXPECT_NEAR(n->getRotation(), 360, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 0, 1e-3);  // end of the first jump
    stepFrames(15);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getScaleX(), 1.0f);
    EXPECT_EQ(n->getScaleY(), 6.0f);
    // The turn runs up to 370 on the way, but the finished node must report the angle that was
    // asked for.
    EXPECT_EQ(n->getRotation(), 10.0f);
    EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
    n->runAction(FadeTo::create(0.2f, 254));
    stepFrames(12);
    EXPECT_EQ(n->getOpacity(), 254);
}

TEST_F(ActionTest, CardinalSplinePassesThroughItsPoints) {
    std::vector<Vec2> pts = {{0, 0}, {100, 0}, {100, 100}};
    EXPECT_EQ(CardinalSplineTo::pointAt(pts, 0, 0), Vec2(0, 0));
    // Three points make two segments, so 0.5 is the joint between them, where the curve meets the
    // middle point.
    Vec2 mid = CardinalSplineTo::pointAt(pts, 0, 0.5f);
    EXPECT_NEAR(mid.x, 100, 1e-3);
    EXPECT_NEAR(mid.y, 0, 1e-3);
    node()->setPosition(10, 10);
    node()->runAction(CardinalSplineBy::create(1, pts, 0));
    stepFrames(60);
    // The points are offsets from where the node stood: (10, 10) plus the last point (100, 100).
    EXPECT_EQ(node()->getPosition(), Vec2(110, 110));
}

TEST_F(ActionTest, StoppingByTagStopsOneOrAll) {
    int a = 0;
    // These actions repeat for ever, so a drop in the running count can come only from a stop
    // call.
    auto tagged = [&](int tag) {
        auto* act = RepeatForever::create(CallFunc::create([&] { ++a; }));
        act->setTag(tag);
        return act;
    };
    node()->runAction(tagged(1234));
    node()->runAction(tagged(1234));
    node()->runAction(tagged(5));
    EXPECT_EQ(node()->getNumberOfRunningActions(), 3u);
    node()->stopActionByTag(1234);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 2u);
    // Brings the tag back to two actions, so that stopping all of them differs from stopping one;
    // the action with tag 5 is left.
    node()->runAction(tagged(1234));
    node()->stopAllActionsByTag(1234);
    EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
    EXPECT_NE(node()->getActionByTag(5), nullptr);
    EXPECT_EQ(node()->getActionByTag(1234), nullptr);
    node()->stopAllActions();
    EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AClosureMayFreeItsOwnNodeOrAnAncestor) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene()->addChild(parent);
    int after = 0;
    // Removing the parent takes the child along while the child's own sequence is being stepped.
    // The second closure follows in the same instant chain, so the sequence has to notice the
    // removal before it goes on.
    child->runAction(Sequence::create({CallFunc::create([parent] { parent->removeFromParent(); }),
                                       CallFunc::create([&] { ++after; })}));
    Node* self = Node::create();
    scene()->addChild(self);
    // The delay puts the removal at frame 3, and the marker after it must not run although it
    // needs no further time.
    self->runAction(Sequence::create({DelayTime::create(0.05f), RemoveSelf::create(), mark("never")}));
    stepFrames(10);
    EXPECT_EQ(after, 0);  // the sequence died with its node
    EXPECT_EQ(frameOf("never"), 0u);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ActionTest, AClosureMayUseItsNodeAfterRemovingIt) {
    // Each closure fires once the first frame has drained the release pool: the node is then held
    // only by the scene, and removing it frees it once the closure returns.
    constexpr float kAfterFirstFrame = 0.02f;
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*(CallFunc*)> wrap;
    };
    const Case cases[] = {
        {"in a sequence", [](CallFunc* f) { return Sequence::create({DelayTime::create(kAfterFirstFrame), f}); }},
        {"in a spawn",
         [](CallFunc* f) { return Spawn::create({Sequence::create({DelayTime::create(kAfterFirstFrame), f}),
                                                 MoveBy::create(1, {10, 0})}); }},
        {"repeated",
         [](CallFunc* f) { return Repeat::create(Sequence::create({DelayTime::create(kAfterFirstFrame), f}), 3); }},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        scene()->addChild(n);
        // Starts as true so that a closure that never ran fails the check as well.
        bool seen = true;
        // The closure keeps a plain pointer, so whatever steps the action must keep the node alive
        // until the closure returns. In the repeated case the next round would be due at 0.04 s
        // (frame 3), within the four frames stepped, and must not touch the freed node.
        n->runAction(c.wrap(CallFunc::create([n, &seen] {
            n->removeFromParent();
            seen = n->isRunning();
        })));
        stepFrames(4);
        EXPECT_FALSE(seen) << c.name;
        EXPECT_EQ(scene()->getChildrenCount(), 0u) << c.name;
    }
    Node* looped = Node::create();
    scene()->addChild(looped);
    looped->runAction(
        RepeatForever::create(Sequence::create({DelayTime::create(kAfterFirstFrame), CallFunc::create([looped] {
            // Here the removal passes false for the cleanup, and the closure then writes to the
            // node instead of reading it.
            looped->removeFromParentAndCleanup(false);
            looped->setVisible(false);
        })})));
    stepFrames(4);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ActionTest, AnActionStoppedFromItsOwnClosureIsLetGoAfterItsStep) {
    int after = 0;
    Action* action = nullptr;
    // The closure takes `action` by reference because the variable gets its value only after the
    // closure is made; it is read when the delay ends on frame 2. Stopping there must prevent both
    // the rest of the sequence and another round of the repeat.
    action = RepeatForever::create(Sequence::create({DelayTime::create(0.02f), CallFunc::create([&] {
        // After the first frame, which drained the release pool: only the manager holds it.
        node()->stopAction(action);
    }), CallFunc::create([&] { ++after; })}));
    node()->runAction(action);
    stepFrames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActionsInTarget(node()), 0u);
}

TEST_F(ActionTest, TargetsRemovedBetweenFramesLeaveTheOthersRunning) {
    std::vector<Node*> nodes;
    for (int i = 0; i < 10; ++i) {
        Node* n = Node::create();
        scene()->addChild(n);
        n->runAction(MoveBy::create(1.0f, {60, 0}));
        nodes.push_back(n);
    }
    // From here on just the odd entries of `nodes` may be used; the even pointers are no longer
    // valid.
    for (int i = 0; i < 10; i += 2) nodes[static_cast<std::size_t>(i)]->removeFromParent();  // freed
    Node* late = Node::create();
    scene()->addChild(late);
    late->runAction(MoveBy::create(1.0f, {60, 0}));
    ActionManager* actions = director()->getActionManager();
    // Five of the ten are left, plus the late one.
    EXPECT_EQ(actions->getNumberOfRunningActions(), 6u);
    stepFrames(2);
    // 60 points in 1 s is one point per frame, so two frames give 2. A target skipped or stepped
    // twice after the removals would show another value.
    for (int i = 1; i < 10; i += 2) EXPECT_FLOAT_EQ(nodes[static_cast<std::size_t>(i)]->getPositionX(), 2.0f) << i;
    EXPECT_FLOAT_EQ(late->getPositionX(), 2.0f);
    nodes[1]->stopAllActions();
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(nodes[1]), 0u);
    EXPECT_EQ(actions->getNumberOfRunningActionsInTarget(nodes[3]), 1u);
}

TEST_F(ActionTest, TimelineOfTimedStepsMatchesTheirCumulativeTimes) {
    // The shape of a loading-screen timeline: 0.3, +0.5, +1.5, +0.2.
    uint64_t start = director()->getFrameIndex();
    NodeGrid* grid = NodeGrid::create();
    scene()->addChild(grid);
    // The first four delays add up to 2.5 s, which puts "tiles" on frame 150; the fade takes 1.5
    // s, or 90 frames, so "gone" follows on frame 240.
    grid->runAction(Sequence::create({DelayTime::create(0.3f), mark("clear"), DelayTime::create(0.5f), mark("purge"),
                                      DelayTime::create(1.5f), mark("build"), DelayTime::create(0.2f), mark("tiles"),
                                      TilesFadeOut::create(1.5f, 8, 8), mark("gone")}));
    stepFrames(300);
    EXPECT_EQ(frameOf("clear") - start, 18u);
    EXPECT_EQ(frameOf("purge") - start, 48u);
    EXPECT_EQ(frameOf("build") - start, 138u);
    EXPECT_EQ(frameOf("tiles") - start, 150u);
    EXPECT_EQ(frameOf("gone") - start, 240u);
    // The finished effect stays on the grid at full progress, still 60 frames after its end; it is
    // not taken off when the action ends.
    EXPECT_TRUE(grid->hasGridEffect());
    EXPECT_EQ(grid->gridProgress(), 1.0f);
    EXPECT_EQ(grid->gridColumns(), 8);
}
