// Frame step and touch dispatch of a busy scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/MallocCount.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Node.h"

using namespace engine;

namespace {

constexpr int kBusyActions = 500;
constexpr int kBusyGroups = 40;

// 2,000 nodes in a tree of 40 groups, 500 running actions, 50 touch listeners; with more actions
// more groups of the same shape.
void buildBusyScene(int runningActions = kBusyActions) {
    Director::reset();
    setLogToStderr(false);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    int actions = 0, listeners = 0;
    int groups = std::max(kBusyGroups, runningActions * kBusyGroups / kBusyActions);
    for (int g = 0; g < groups; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 30), 100);
        scene->addChild(group, g % 3);
        for (int i = 0; i < 49; ++i) {
            Node* n = Node::create();
            n->setContentSize({20, 20});
            n->setPosition(static_cast<float>(i), static_cast<float>(i * 2));
            group->addChild(n, i % 5);
            if (actions < runningActions && i % 4 == 0) {
                ++actions;
                auto* seq = Sequence::create({EaseSineInOut(MoveBy::create(0.5f, {10, 0})),
                                              MoveBy::create(0.5f, {-10, 0}), DelayTime::create(0.1f),
                                              CallFunc::create([] {})});
                n->runAction(RepeatForever::create(seq));
            }
            if (listeners < 50 && i % 20 == 0) {
                ++listeners;
                auto* l = EventListenerTouchOneByOne::create();
                l->setSwallowTouches(true);
                l->onTouchBegan = [n](Touch* t, Event*) {
                    return n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(t->getLocation()));
                };
                Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
            }
        }
    }
    for (int i = 0; i < 5; ++i) Director::getInstance()->step(1.0f / 60);
}

void BM_FrameStep(benchmark::State& state) {
    buildBusyScene();
    Director* d = Director::getInstance();
    long before = benchsupport::mallocCount();
    long frames = 0;
    for (auto _ : state) {
        d->step(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(benchsupport::mallocCount() - before) / static_cast<double>(frames ? frames : 1);
    Director::reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// The frame step of the busy scene's shape with N running actions (N / 500 times its groups);
// `per_action` is the frame's time divided by N.
void BM_FrameStepActions(benchmark::State& state) {
    int actions = static_cast<int>(state.range(0));
    buildBusyScene(actions);
    Director* d = Director::getInstance();
    for (auto _ : state) d->step(1.0f / 60);
    state.counters["per_action"] =
        benchmark::Counter(actions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::reset();
}
BENCHMARK(BM_FrameStepActions)->Arg(500)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// A scene of `nodes` nodes in groups of 50 with `listeners` scene-graph touch listeners spread over
// them (several on a node where there are more listeners than nodes), none of which claims the
// touch, so that every one is offered it.
void buildTouchScene(int nodes, int listeners) {
    Director::reset();
    setLogToStderr(false);
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    std::vector<Node*> all;
    for (int g = 0; g * 50 < nodes; ++g) {
        Node* group = Node::create();
        group->setPosition(static_cast<float>(g * 30), 100);
        scene->addChild(group, g % 3);
        all.push_back(group);
        for (int i = 1; i < 50 && g * 50 + i < nodes; ++i) {
            Node* n = Node::create();
            n->setContentSize({20, 20});
            n->setPosition(static_cast<float>(i), static_cast<float>(i * 2));
            group->addChild(n, i % 5);
            all.push_back(n);
        }
    }
    for (int k = 0; k < listeners; ++k) {
        Node* n = all[static_cast<std::size_t>(k) * all.size() / static_cast<std::size_t>(listeners)];
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [n](Touch* t, Event*) {
            return n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(t->getLocation()));
        };
        events->addEventListenerWithSceneGraphPriority(l, n);
    }
}

// One touch (began and ended) through the scene, the listener order kept from the touch before.
void BM_TouchDispatch(benchmark::State& state) {
    buildTouchScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    EventDispatcher* e = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        e->touchBegan(0, {-50, -50});
        e->touchEnded(0, {-50, -50});
    }
    Director::reset();
}
BENCHMARK(BM_TouchDispatch)
    ->ArgsProduct({{2000, 8000, 32000}, {50, 500, 5000}})
    ->ArgNames({"nodes", "listeners"})
    ->Unit(benchmark::kMicrosecond);

// The same touch after a group holding listeners changed its z: the order is made again.
void BM_TouchDispatchAfterReorder(benchmark::State& state) {
    buildTouchScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    EventDispatcher* e = Director::getInstance()->getEventDispatcher();
    Node* group = Director::getInstance()->getRunningScene()->getChildren().front();
    int z = 0;
    for (auto _ : state) {
        group->setLocalZOrder(++z % 3);
        e->touchBegan(0, {-50, -50});
        e->touchEnded(0, {-50, -50});
    }
    Director::reset();
}
BENCHMARK(BM_TouchDispatchAfterReorder)
    ->ArgsProduct({{2000, 32000}, {50, 5000}})
    ->ArgNames({"nodes", "listeners"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

