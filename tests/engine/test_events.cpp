/*
 * Sends touches, keys and custom events through the engine's dispatcher and compares the order in
 * which listeners hear them. Most tests build a small node tree, attach listeners that write their
 * name and the touch phase to a shared log, and then simulate input. A touch is first offered to
 * the listeners in order; those that claim it get its later phases, and a claimer that swallows
 * keeps it from the rest. Other tests change nodes or listeners between or during events, to fix
 * what the dispatcher has to notice and when.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "support/EngineTest.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// The handlers keep a reference to this, so it must be alive whenever a touch can reach them.
struct Recorder {
    std::vector<std::string> log;
};

// A full-window node with a listener that logs "<name>:<phase>" and claims as told.
EventListenerTouchOneByOne* listen(Recorder& rec, const std::string& name, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The name and the claim are captured by value because the parameters end with this function,
    // while the handlers run later.
    l->onTouchBegan = [&rec, name, claim](Touch*, Event*) {
        rec.log.push_back(name + ":began");
        // Decides whether this listener gets the moved, ended and cancelled phases of the touch.
        return claim;
    };
    l->onTouchMoved = [&rec, name](Touch*, Event*) { rec.log.push_back(name + ":moved"); };
    l->onTouchEnded = [&rec, name](Touch*, Event*) { rec.log.push_back(name + ":ended"); };
    l->onTouchCancelled = [&rec, name](Touch*, Event*) { rec.log.push_back(name + ":cancelled"); };
    return l;
}

EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

class EventTest : public EngineTest {
protected:
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        return n;
    }
    // Takes the log name from the node, so the name must be set before. By default the listener
    // declines, and as a declining listener swallows nothing, one tap then shows the whole order.
    EventListener* onNode(Node* n, bool claim = false, bool swallow = true) {
        auto* l = listen(rec, n->getName(), claim, swallow);
        events()->addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
    // The priority must not be 0, which the dispatcher refuses for fixed listeners.
    void fixed(const std::string& name, int prio, bool claim = false, bool swallow = true) {
        events()->addEventListenerWithFixedPriority(listen(rec, name, claim, swallow), prio);
    }
    Recorder rec;
};

TEST_F(EventTest, OrderFixedNegativeThenSceneGraphTopmostFirstThenFixedPositive) {
    Node* a = child(scene(), "a");
    Node* b = child(scene(), "b");           // drawn after a
    Node* a1 = child(a, "a1");               // above a
    Node* aUnder = child(a, "a_under", -1);  // drawn before a
    Node* high = child(scene(), "high", 5);
    fixed("f2", 2);
    fixed("f-3", -3);
    fixed("f-4", -4);
    fixed("f1", 1);
    fixed("f-3b", -3);  // equal priorities keep registration order
    // Registered in an order unlike the drawing order, so the expected result can only come from
    // the tree. Drawn last is asked first: "high" by its z of 5, then b, then a1 above its parent
    // a, and a_under, drawn before a, at the end.
    for (Node* n : {a, b, a1, aUnder, high}) onNode(n);
    testsupport::tap({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"f-4:began", "f-3:began", "f-3b:began", "high:began", "b:began",
                                                 "a1:began", "a:began", "a_under:began", "f1:began", "f2:began"}));
}

TEST_F(EventTest, ReorderingZChangesDispatchOrder) {
    Node* a = child(scene(), "a");
    Node* b = child(scene(), "b");
    onNode(a);
    onNode(b);
    testsupport::tap({1, 1});
    // The value does not change, but setting it counts as a new arrival among equals. An early
    // return for an unchanged z would break this.
    a->setLocalZOrder(0);  // same z set again: a now draws on top of b
    testsupport::tap({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"b:began", "a:began", "a:began", "b:began"}));
}

// The ordered listener list is kept between touches: every change that can move a listener in the
// order, or take it into or out of the running scene, is seen by the next touch. Each case starts
// from a running scene
//   a [a] { a1 [a1] }, b [b], c { c1 [c1] }, plain
// (drawn in that order; [x]: a listener named x) and a scene "next" with a listener n that is not
// running, after one touch has made the list.
TEST_F(EventTest, TheKeptOrderFollowsEveryChangeOfTheDrawingOrder) {
    struct Fixture {
        Node *a, *a1, *b, *c, *c1, *plain;
        EventListener* bListener;
        // Holds a scene that is not running, which nothing else keeps alive until the case
        // switches to it.
        RefPtr<Scene> next;
    };
    struct Case {
        const char* change;
        // Applied between two touches, when the dispatcher already has its ordered list.
        std::function<void(Fixture&)> apply;
        std::vector<std::string> want;
    };
    // The drawing order a, a1, b, c1 read backwards; c and plain have no listener.
    const std::vector<std::string> unchanged = {"c1:began", "b:began", "a1:began", "a:began"};
    const Case cases[] = {
        {"nothing", [](Fixture&) {}, unchanged},
        {"a listener's node on top by z", [](Fixture& f) { f.a->setLocalZOrder(5); },
         {"a1:began", "a:began", "c1:began", "b:began"}},
        {"an ancestor of a listener under the others by z", [](Fixture& f) { f.c->setLocalZOrder(-1); },
         {"b:began", "a1:began", "a:began", "c1:began"}},
        {"the same z set again puts a node on top of its equals", [](Fixture& f) { f.b->setLocalZOrder(0); },
         {"b:began", "c1:began", "a1:began", "a:began"}},
        {"a listener's node moved to another parent",
         [](Fixture& f) {
             // Keeps the node alive between leaving one parent and joining the other. Removing it
             // without cleanup leaves its listener registered, so the listener turns up at the new
             // place.
             RefPtr<Node> hold(f.a1);
             f.a1->removeFromParentAndCleanup(false);
             f.c->addChild(f.a1);
         },
         {"a1:began", "c1:began", "b:began", "a:began"}},
        {"a subtree with a listener added under another parent",
         [this](Fixture& f) {
             // The listener is registered while its node is still outside the scene. Adding only
             // the group, which has no listener of its own, must be enough to bring it into the
             // order.
             Node* group = Node::create();
             onNode(child(group, "d"));
             f.a->addChild(group, -1);  // drawn before a
         },
         {"c1:began", "b:began", "a1:began", "a:began", "d:began"}},
        {"a listener added", [this](Fixture& f) { onNode(f.c); },
         {"c1:began", "c:began", "b:began", "a1:began", "a:began"}},
        {"a fixed-priority listener added", [this](Fixture&) { fixed("first", -1); },
         {"first:began", "c1:began", "b:began", "a1:began", "a:began"}},
        {"a listener removed", [](Fixture& f) { events()->removeEventListener(f.bListener); },
         {"c1:began", "a1:began", "a:began"}},
        {"a listener's node removed", [](Fixture& f) { f.b->removeFromParent(); }, {"c1:began", "a1:began", "a:began"}},
        {"a listener's ancestor detached without cleanup",
         [](Fixture& f) {
             RefPtr<Node> hold(f.c);
             f.c->removeFromParentAndCleanup(false);
         },
         {"b:began", "a1:began", "a:began"}},
        {"nodes without listeners added, moved and removed",
         [this](Fixture& f) {
             // The tree changes here, but no listener moves, so the order must stay as it was.
             child(f.a, "extra", 3);
             f.plain->setLocalZOrder(-4);
             f.plain->removeFromParent();
         },
         unchanged},
        {"another scene runs", [](Fixture& f) { Director::getInstance()->replaceScene(f.next.get()); }, {"n:began"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Also drops fixed-priority listeners of an earlier case, such as "first", which belong to
        // no node and would outlive a change of scene.
        events()->removeAllEventListeners();
        Scene* running = Scene::create();
        Director::getInstance()->replaceScene(running);
        Fixture f{};
        f.a = child(running, "a");
        f.a1 = child(f.a, "a1");
        f.b = child(running, "b");
        f.c = child(running, "c");
        f.c1 = child(f.c, "c1");
        f.plain = child(running, "plain");
        onNode(f.a);
        onNode(f.a1);
        f.bListener = onNode(f.b);
        onNode(f.c1);
        f.next = Scene::create();
        onNode(child(f.next.get(), "n"));
        // This touch makes the list that the change then has to outdate. Without it the second
        // touch would build the list for the first time, and a stale one would go unnoticed.
        testsupport::tap({1, 1});
        EXPECT_EQ(rec.log, unchanged);
        rec.log.clear();
        c.apply(f);
        testsupport::tap({1, 1});
        EXPECT_EQ(rec.log, c.want);
        rec.log.clear();
    }
}

// Both listeners want the touch, but "top" is asked first and swallows it, so "low" does not even
// hear it begin.
TEST_F(EventTest, SwallowingClaimerTakesTheWholeTouch) {
    Node* low = child(scene(), "low");
    Node* top = child(scene(), "top");
    onNode(low, true, true);
    onNode(top, true, true);
    testsupport::press({1, 1});
    testsupport::moveTouch({2, 2});
    testsupport::releaseTouch({2, 2});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"top:began", "top:moved", "top:ended"}));
}

TEST_F(EventTest, NonSwallowingClaimersAllFollowTheTouch) {
    Node* low = child(scene(), "low");
    Node* mid = child(scene(), "mid");
    Node* top = child(scene(), "top");
    onNode(low, true, false);
    onNode(mid, false, true);  // declines: swallow flag does not matter
    onNode(top, true, false);
    testsupport::press({1, 1});
    // The cancel goes only to the two that claimed, in the same topmost-first order.
    testsupport::cancelTouch({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"top:began", "mid:began", "low:began", "top:cancelled",
                                                 "low:cancelled"}));
}

TEST_F(EventTest, PausedHiddenDisabledAndDetachedListeners) {
    Node* paused = child(scene(), "paused");
    Node* hidden = child(scene(), "hidden");
    // Never added to a scene; its listener is registered like the others but must stay silent.
    Node* detached = Node::create();
    detached->setName("detached");
    Node* off = child(scene(), "off");
    onNode(paused);
    onNode(hidden);
    onNode(detached);
    auto* l = listen(rec, "off", false, true);
    events()->addEventListenerWithSceneGraphPriority(l, off);
    l->setEnabled(false);
    // Paused only after its listener was registered, so the state has to be looked at when the
    // touch comes.
    paused->pause();
    hidden->setVisible(false);
    testsupport::tap({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"hidden:began"}));  // invisible still gets touches
}

TEST_F(EventTest, ListenerWhoseNodeRemovesItselfDuringBegan) {
    Node* below = child(scene(), "below");
    Node* self = child(scene(), "self");
    onNode(below);
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    l->onTouchBegan = [&, self](Touch*, Event*) {
        rec.log.push_back("self:began");
        self->removeFromParent();  // frees the node and its listener while we are inside it
        // The claim still counts although the listener is gone: it swallows the touch, so "below"
        // hears nothing of it.
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) { rec.log.push_back("self:ended"); };
    events()->addEventListenerWithSceneGraphPriority(l, self);
    testsupport::press({1, 1});
    // Nobody is left to follow the first touch, so no "self:ended" appears. The tap after it is a
    // new touch and reaches "below".
    testsupport::releaseTouch({1, 1});
    testsupport::tap({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"self:began", "below:began"}));
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

TEST_F(EventTest, HandlerMayRemoveAnAncestorAndAddListeners) {
    Node* parent = child(scene(), "parent");
    Node* kid = child(parent, "kid");
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&, parent](Touch*, Event*) {
        // Takes the node whose listener is running out of the scene along with its parent.
        parent->removeFromParent();
        fixed("late", 1);  // added during dispatch: sees the next touch, not this one
        return false;
    };
    events()->addEventListenerWithSceneGraphPriority(l, kid);
    testsupport::tap({1, 1});
    // The late listener comes after the scene graph in order, so it would have been reached in
    // this very dispatch if additions took effect at once.
    EXPECT_TRUE(rec.log.empty());
    testsupport::tap({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"late:began"}));
}

// Two touches overlap, and each release has to find the claim made under its own id. The second
// release of id 1 finds none and must not add a third entry.
TEST_F(EventTest, MultiTouchIdsAreTrackedApart) {
    Node* n = child(scene(), "n");
    std::vector<int> began, ended;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        began.push_back(t->getId());
        return true;
    };
    l->onTouchEnded = [&](Touch* t, Event*) { ended.push_back(t->getId()); };
    events()->addEventListenerWithSceneGraphPriority(l, n);
    testsupport::press({1, 1}, 0);
    testsupport::press({5, 5}, 1);
    testsupport::releaseTouch({1, 1}, 0);
    testsupport::releaseTouch({5, 5}, 1);
    testsupport::releaseTouch({5, 5}, 1);  // unknown now: ignored
    EXPECT_EQ(began, (std::vector<int>{0, 1}));
    EXPECT_EQ(ended, (std::vector<int>{0, 1}));
}

// A claimer that cannot receive the next event of its touch gets onTouchLost once in place of that
// event, and nothing more of this touch, even when it is able to listen again.
TEST_F(EventTest, AClaimantThatLosesItsTouchIsToldOnceInItsPlace) {
    struct Case {
        const char* what;
        std::function<void(EventListener*, Node*)> lose;
        // A listener that is switched off or paused keeps its place in the order, so it is told
        // before "low". One whose node has left the scene has no place there and is told after it.
        bool toldFirst;  // in its place in the order, else after the listeners still in the scene
    };
    const std::vector<Case> cases = {
        {"switched off", [](EventListener* l, Node*) { l->setEnabled(false); }, true},
        {"node paused", [](EventListener*, Node* n) { n->pause(); }, true},
        {"node taken off the scene", [](EventListener*, Node* n) { n->removeFromParentAndCleanup(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rec.log.clear();
        // The third case takes the node off its parent, which gives up the parent's hold on it.
        // This reference keeps the node usable for the rest of the pass.
        RefPtr<Node> top(child(scene(), "top", 1));
        Node* low = child(scene(), "low");
        EventListener* l = onNode(top.get(), true, false);
        Node* target = top.get();
        // The cast holds because onNode builds its listeners with listen, which makes this type.
        static_cast<EventListenerTouchOneByOne*>(l)->onTouchLost = [this, target](Touch* t, Event* e) {
            rec.log.push_back("top:lost" + std::to_string(t->getId()));
            EXPECT_EQ(e->getCurrentTarget(), target);
        };
        onNode(low, true);
        testsupport::press({1, 1}, 3);
        // Nothing is logged at this point; the loss is reported with the next event of the touch.
        c.lose(l, top.get());
        testsupport::moveTouch({2, 2}, 3);
        l->setEnabled(true);  // back on: the touch stays lost
        if (top->isPaused()) top->resume();
        testsupport::moveTouch({3, 3}, 3);
        testsupport::releaseTouch({3, 3}, 3);
        std::vector<std::string> expected = {"top:began", "low:began", "top:lost3", "low:moved", "low:moved", "low:ended"};
        // For the detached node the middle of the log becomes "low:moved", "top:lost3",
        // "low:moved".
        if (!c.toldFirst) std::swap(expected[2], expected[3]);
        EXPECT_EQ(rec.log, expected);
        top->removeFromParent();
        low->removeFromParent();
    }
}

// "plain" has no lost handler, so it merely misses the move made while it was off and still gets
// the end. "aware" has one but is off only between two events, so it loses nothing.
TEST_F(EventTest, WithoutALostHandlerOrBackOnInTimeTheTouchGoesOn) {
    Node* plain = child(scene(), "plain", 1);
    Node* aware = child(scene(), "aware");
    EventListener* p = onNode(plain, true, false);
    EventListener* a = onNode(aware, true);
    static_cast<EventListenerTouchOneByOne*>(a)->onTouchLost = [this](Touch*, Event*) { rec.log.push_back("aware:lost"); };
    testsupport::press({1, 1});
    p->setEnabled(false);
    a->setEnabled(false);
    a->setEnabled(true);  // no event of the touch while it was off
    testsupport::moveTouch({2, 2});
    p->setEnabled(true);
    testsupport::releaseTouch({2, 2});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"plain:began", "aware:began", "aware:moved", "plain:ended",
                                                 "aware:ended"}));
}

// The handler overwrites its values on every move, so the checks see the second one: the start
// stays at (10, 10), and the previous location is that of the first move, not of the press.
TEST_F(EventTest, TouchCarriesStartPreviousAndCurrentLocations) {
    Node* n = child(scene(), "n");
    Vec2 start, prev, cur;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        cur = t->getLocation();
    };
    events()->addEventListenerWithSceneGraphPriority(l, n);
    testsupport::press({10, 10});
    testsupport::moveTouch({20, 15});
    testsupport::moveTouch({30, 25});
    EXPECT_EQ(start, Vec2(10, 10));
    EXPECT_EQ(prev, Vec2(20, 15));
    EXPECT_EQ(cur, Vec2(30, 25));
}

TEST_F(EventTest, KeyboardListenersAllGetKeys) {
    Node* n = child(scene(), "n");
    std::vector<std::string> keys;
    auto* k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode c, Event*) { keys.push_back(c == KeyCode::Back ? "down:back" : "down:other"); };
    k->onKeyReleased = [&](KeyCode c, Event*) { keys.push_back(c == KeyCode::Back ? "up:back" : "up:other"); };
    events()->addEventListenerWithSceneGraphPriority(k, n);
    // Has no handler for the press, so the key going down adds nothing for it; the release reaches
    // both listeners in the order they were registered.
    auto* k2 = EventListenerKeyboard::create();
    k2->onKeyReleased = [&](KeyCode, Event*) { keys.push_back("second"); };
    events()->addEventListenerWithSceneGraphPriority(k2, n);
    testsupport::pressBack();
    EXPECT_EQ(keys, (std::vector<std::string>{"down:back", "up:back", "second"}));
}

TEST_F(EventTest, CustomEventsReachListenersOfTheirName) {
    int a = 0, b = 0;
    events()->addCustomEventListener("a", [&](EventCustom*) { ++a; });
    events()->addCustomEventListener("b", [&](EventCustom*) { ++b; });
    events()->dispatchCustomEvent("a");
    events()->removeCustomEventListeners("a");
    // Nobody listens to "a" any more, so its count stays at 1, while the listener of "b" is not
    // touched by the removal.
    events()->dispatchCustomEvent("a");
    events()->dispatchCustomEvent("b");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventTest, RegisteringTwiceOrAtPriorityZeroIsRefused) {
    auto* l = listen(rec, "x", false, true);
    events()->addEventListenerWithFixedPriority(l, 0);
    // The refusal leaves the listener unregistered and still usable, so the next call can register
    // it at priority 1.
    EXPECT_FALSE(l->isRegistered());
    events()->addEventListenerWithFixedPriority(l, 1);
    // Already registered, so this changes nothing: one entry is left and the tap is logged once.
    events()->addEventListenerWithFixedPriority(l, 2);
    EXPECT_EQ(events()->listenerCount(), 1u);
    testsupport::tap({1, 1});
    EXPECT_EQ(rec.log, (std::vector<std::string>{"x:began"}));
}
