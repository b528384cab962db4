// Closures: kept in place or on the heap, run, copied and destroyed as often as made.
#include "engine/Closure.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/Action.h"
#include "engine/Node.h"
#include "support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;
using testsupport::stepFrames;

namespace {
// Counts the live copies of a captured object and the calls made through them.
struct Counted {
    std::shared_ptr<int> live;
    std::shared_ptr<int> calls;
    Counted(std::shared_ptr<int> l, std::shared_ptr<int> c) : live(std::move(l)), calls(std::move(c)) { ++*live; }
    Counted(const Counted& o) : live(o.live), calls(o.calls) { ++*live; }
    Counted(Counted&& o) noexcept : live(o.live), calls(o.calls) { ++*live; }
    ~Counted() { --*live; }
};

// A closure capturing a Counted and `padding` bytes more: in place below the inline room, on the
// heap above it.
template <std::size_t padding>
Closure counting(const std::shared_ptr<int>& live, const std::shared_ptr<int>& calls) {
    std::array<char, padding> pad{};
    pad.back() = 1;
    return [c = Counted(live, calls), pad] { *c.calls += pad.back(); };
}

struct Case {
    const char* name;
    Closure (*make)(const std::shared_ptr<int>&, const std::shared_ptr<int>&);
};
const Case kCases[] = {
    {"in place", &counting<8>},
    {"filling the inline room", &counting<Closure::kInlineBytes - sizeof(Counted)>},
    {"on the heap", &counting<Closure::kInlineBytes + 200>},
};

class CallFuncTest : public EngineTest {};
}  // namespace

// Copies and moves run the same callable; every copy made is destroyed once, whether the
// closure keeps it in place or on the heap.
TEST(Closure, CopiesMovesAndDestroysItsCallableOnce) {
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        auto live = std::make_shared<int>(0), calls = std::make_shared<int>(0);
        {
            Closure a = k.make(live, calls);
            EXPECT_EQ(*live, 1);
            Closure b = a;  // a copy
            EXPECT_EQ(*live, 2);
            Closure c = std::move(a);  // a's callable moved over: a is empty
            EXPECT_FALSE(a);
            EXPECT_EQ(*live, 2);
            a();  // an empty closure does nothing
            b();
            c();
            EXPECT_EQ(*calls, 2);
            b = c;  // b's callable destroyed, c's copied
            EXPECT_EQ(*live, 2);
            c = nullptr;
            EXPECT_EQ(*live, 1);
            b();
            EXPECT_EQ(*calls, 3);
        }
        EXPECT_EQ(*live, 0);
    }
}

TEST(Closure, EmptyFunctionsMakeEmptyClosures) {
    EXPECT_FALSE(Closure(std::function<void()>()));
    EXPECT_FALSE(Closure(static_cast<void (*)()>(nullptr)));
    EXPECT_FALSE(Closure(nullptr));
    int n = 0;
    std::function<void()> f = [&n] { ++n; };
    Closure c(f);
    ASSERT_TRUE(c);
    c();
    EXPECT_EQ(n, 1);
}

// A call action runs its closure, in place or on the heap; the captures live as long as the action
// (and its clone has its own); an empty one does nothing.
TEST_F(CallFuncTest, ACallActionHoldsItsCapturesUntilItIsFreed) {
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        auto live = std::make_shared<int>(0), calls = std::make_shared<int>(0);
        Node* node = Node::create();
        scene()->addChild(node);
        {
            RefPtr<CallFunc> call = CallFunc::create(k.make(live, calls));
            RefPtr<CallFunc> copy = call->clone();
            EXPECT_EQ(*live, 2);
            node->runAction(Sequence::create({DelayTime::create(1 / 60.f), call.get()}));
            node->runAction(copy.get());
            node->runAction(CallFunc::create(std::function<void()>()));
            stepFrames(3);
            EXPECT_EQ(*calls, 2);
            EXPECT_EQ(*live, 2);  // still held here
        }
        stepFrames(1);
        EXPECT_EQ(*live, 0);
        node->removeFromParent();
    }
}
