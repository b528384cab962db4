/*
 * Delivers touch, key and custom events to registered listeners. Registration goes through track,
 * which retains the listener; adding or removing one bumps Node::s_listenerOrderChanges, so sorted
 * rebuilds its cached touch and keyboard orders on next use. Window input enters through
 * touchBegan, touchPhase and the key methods, which wrap it in an event on the stack. Dispatch
 * then walks a retained copy of the listeners and asks listenerLive again as it reaches each one.
 * Touches carry state between events: claimed_ decides which listeners hear the later phases, and
 * activeTouches_ ties ids to Touch objects.
 */
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return engine::create<EventListenerTouchOneByOne>(); }

bool EventListenerTouchOneByOne::hasClaimed(const Touch* t) const {
    return std::find(claimed_.begin(), claimed_.end(), t) != claimed_.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return engine::create<EventListenerKeyboard>(); }

EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> fn) {
    auto* l = engine::create<EventListenerCustom>();
    l->name_ = name;
    l->fn_ = std::move(fn);
    return l;
}

EventDispatcher::~EventDispatcher() {
    // Registered listeners' nodes are alive (a node removes its listeners when freed) until the
    // releases below, which may free some.
    for (EventListener* l : listeners_)
        if (l->node_) l->node_->addListenersBelow(-1);
    // registered_ is cleared first because release may free the listener.
    for (EventListener* l : listeners_) {
        l->registered_ = false;
        l->release();
    }
    for (Touch* t : activeTouches_) t->release();
}

// The node is stored without being retained. Its addListenersBelow count is what lets
// numberInDrawOrder skip subtrees without listeners, so each +1 here needs the matching -1 on
// removal.
void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        EERROR("events", "listener registered twice");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    track(listener);
    node->addListenersBelow(1);
}

// The retain is paired with the release in removeEventListener or the destructor. Registration
// numbers only grow, so they settle ties between listeners of equal rank and priority.
void EventDispatcher::track(EventListener* listener) {
    listener->registered_ = true;
    listener->registrationOrder_ = nextRegistration_++;
    listener->retain();
    listeners_.push_back(listener);
    ++Node::s_listenerOrderChanges;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    // The ordering in sorted tells only negative from non-negative, so a 0 would land among the
    // positive priorities.
    if (priority == 0) {
        EERROR("events", "fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (listener->registered_) {
        EERROR("events", "listener registered twice");
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    track(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> fn) {
    auto* l = EventListenerCustom::create(name, std::move(fn));
    // The priority only satisfies the non-zero rule: custom events are delivered in registration
    // order and never pass through sorted.
    addEventListenerWithFixedPriority(l, 1);
    return l;
}

// A null or unregistered pointer is not found and nothing happens. The node's count is lowered
// while node_ is still set, and release comes last because it may free the listener.
void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    if (listener->node_) listener->node_->addListenersBelow(-1);
    ++Node::s_listenerOrderChanges;
    listener->node_ = nullptr;
    // A running dispatch may still hold this listener. With its claims gone, hasClaimed fails
    // there, and no old claim carries over into a later registration.
    if (listener->kind_ == EventListener::Kind::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Going backwards keeps the remaining indices valid after an erase. The bound is tested again
    // because a release can destroy objects that remove further listeners, leaving the list
    // shorter than i.
    for (std::size_t i = listeners_.size(); i-- > 0;)
        if (i < listeners_.size() && listeners_[i]->node_ == node) removeEventListener(listeners_[i]);
    if (recursive)
        for (Node* c : node->getChildren()) removeEventListenersForTarget(c, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (std::size_t i = listeners_.size(); i-- > 0;) {
        // As above, one removal may have taken several listeners out.
        if (i >= listeners_.size()) continue;
        EventListener* l = listeners_[i];
        if (l->kind_ == EventListener::Kind::Custom && static_cast<EventListenerCustom*>(l)->name_ == name)
            removeEventListener(l);
    }
}

void EventDispatcher::removeAllEventListeners() {
    while (!listeners_.empty()) removeEventListener(listeners_.back());
}

// Checked just before a call, not only when the list is made, since an earlier handler may have
// disabled or removed the listener or paused its node. Fixed-priority listeners have no node and
// skip the second test.
bool EventDispatcher::listenerLive(EventListener* l) const {
    if (!l->registered_ || !l->enabled_) return false;
    if (l->node_ && (!l->node_->isRunning() || l->node_->isPaused())) return false;
    return true;
}

// Each dispatch takes its own list, so one started inside a handler cannot overwrite the list its
// caller is walking. The pool grows only as deep as dispatches nest.
std::vector<RefPtr<EventListener>> EventDispatcher::takeBuffer() {
    if (buffers_.empty()) return {};
    auto b = std::move(buffers_.back());
    buffers_.pop_back();
    return b;
}

void EventDispatcher::returnBuffer(std::vector<RefPtr<EventListener>>&& b) {
    // Clearing drops the references, which may free listeners removed during the dispatch, but
    // keeps the capacity for the next one.
    b.clear();
    buffers_.push_back(std::move(b));
}

// Numbers the nodes of n's subtree that hold listeners or have some below them, in drawing order.
void EventDispatcher::numberInDrawOrder(Node* n, uint32_t& counter) {
    // Children with negative z draw before their parent, the others after it. With listeners on a
    // parent and on children of z -1 and 2, the numbers are 1 for the z -1 child, 2 for the parent
    // and 3 for the z 2 child; touches then go 3, 2, 1.
    const auto& order = n->getChildrenInDrawOrder();
    std::size_t i = 0;
    for (; i < order.size() && order[i]->getLocalZOrder() < 0; ++i)
        if (order[i]->listenersBelow_) numberInDrawOrder(order[i], counter);
    // The stamp marks the number as belonging to this walk, so nodes left over from earlier walks
    // need no reset.
    n->dispatchStamp_ = visitStamp_;
    n->dispatchOrder_ = ++counter;
    for (; i < order.size(); ++i)
        if (order[i]->listenersBelow_) numberInDrawOrder(order[i], counter);
}

const std::vector<EventListener*>& EventDispatcher::sorted(EventListener::Kind kind) {
    Ordered& o = kind == EventListener::Kind::Keyboard ? orderedKeyboard_ : orderedTouch_;
    Director* d = Director::peekInstance();
    Scene* scene = d ? d->getRunningScene() : nullptr;
    // The cached list holds plain pointers. They are not read after a removal, because removing a
    // listener changes the counter and forces a rebuild.
    if (o.valid && o.changes == Node::s_listenerOrderChanges && o.scene == scene) return o.list;
    o.list.clear();
    ++visitStamp_;
    uint32_t counter = 0;
    // Without a running scene no node gets the new stamp, and only fixed-priority listeners pass
    // the filter below.
    if (scene && scene->listenersBelow_) numberInDrawOrder(scene, counter);
    for (EventListener* l : listeners_) {
        if (l->kind_ != kind) continue;
        if (l->node_ && l->node_->dispatchStamp_ != visitStamp_) continue;  // not in the running scene
        o.list.push_back(l);
    }
    // Groups the listeners: priority -4 gives 0, any listener with a node gives 1, priority 3
    // gives 2.
    auto rank = [](const EventListener* l) { return l->node_ ? 1 : (l->fixedPriority_ < 0 ? 0 : 2); };
    std::stable_sort(o.list.begin(), o.list.end(), [&](const EventListener* a, const EventListener* b) {
        int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        if (ra == 1) {
            // The higher draw number is drawn later, so it comes first.
            if (a->node_->dispatchOrder_ != b->node_->dispatchOrder_)
                return a->node_->dispatchOrder_ > b->node_->dispatchOrder_;
            return a->registrationOrder_ < b->registrationOrder_;
        }
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->registrationOrder_ < b->registrationOrder_;
    });
    o.valid = true;
    o.changes = Node::s_listenerOrderChanges;
    o.scene = scene;
    return o.list;
}

// The dispatch works on a held copy: handlers may add and remove listeners.
void EventDispatcher::collectSorted(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out) {
    out.clear();
    for (EventListener* l : sorted(kind)) out.emplace_back(l);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* ev) {
    auto list = takeBuffer();
    collectSorted(EventListener::Kind::TouchOneByOne, list);
    for (Touch* t : ev->touches) {
        // A handler may end or cancel this very touch, which releases the active list's count;
        // this reference keeps it alive for the remaining listeners.
        RefPtr<Touch> holdTouch(t);
        for (auto& ref : list) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
            if (ev->getCode() == EventTouch::Code::Began) {
                if (!listenerLive(l) || !l->onTouchBegan) continue;
                // The handler may free its own node, so the node is held until the call and the
                // claim are done.
                RefPtr<Node> holdNode(l->node_);
                ev->setCurrentTarget(l->node_);
                bool claimed = l->onTouchBegan(t, ev);
                // A listener that removed itself in its handler has had its claims cleared and
                // must not gain a new one. It still swallows the touch if it is set to.
                if (claimed && l->registered_) l->claimed_.push_back(t);
                if (claimed && l->swallow_) break;
                continue;
            }
            // Listeners without a claim are passed over before the swallow test below, so only a
            // claimant can stop the walk.
            if (!l->hasClaimed(t)) continue;
            bool finishing = ev->getCode() != EventTouch::Code::Moved;
            // Without onTouchLost, or once removed, a listener that is not live falls through both
            // branches and is not called.
            if (!listenerLive(l) && l->onTouchLost && l->registered_) {
                loseTouch(l, t, ev);
            } else if (listenerLive(l)) {
                RefPtr<Node> holdNode(l->node_);
                ev->setCurrentTarget(l->node_);
                switch (ev->getCode()) {
                    case EventTouch::Code::Moved:
                        if (l->onTouchMoved) l->onTouchMoved(t, ev);
                        break;
                    case EventTouch::Code::Ended:
                        if (l->onTouchEnded) l->onTouchEnded(t, ev);
                        break;
                    case EventTouch::Code::Cancelled:
                        if (l->onTouchCancelled) l->onTouchCancelled(t, ev);
                        break;
                    case EventTouch::Code::Began: break;
                }
            }
            // Ended and cancelled drop the claim even if no handler ran. Touches are matched by
            // address, so a claim kept past the end could match a later Touch at the same address.
            if (finishing) l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), t), l->claimed_.end());
            // This also applies when the listener has just lost the touch in this pass.
            if (l->swallow_) break;
        }
        // Runs even after a swallowing listener broke the loop. A new touch has no claimants to
        // tell, so began skips it.
        if (ev->getCode() != EventTouch::Code::Began) loseTouchOffScene(t, ev);
    }
    ev->setCurrentTarget(nullptr);
    returnBuffer(std::move(list));
}

// The caller must have checked that onTouchLost is set. The claim goes before the call, so an
// event for the same touch sent from inside the handler cannot report the loss twice.
void EventDispatcher::loseTouch(EventListenerTouchOneByOne* l, Touch* t, EventTouch* ev) {
    l->claimed_.erase(std::remove(l->claimed_.begin(), l->claimed_.end(), t), l->claimed_.end());
    RefPtr<EventListener> holdListener(l);
    RefPtr<Node> holdNode(l->node_);
    ev->setCurrentTarget(l->node_);
    l->onTouchLost(t, ev);
}

void EventDispatcher::loseTouchOffScene(Touch* t, EventTouch* ev) {
    auto lost = takeBuffer();
    // Claimants are gathered first and called afterwards, because a handler may change listeners_
    // during the walk.
    for (EventListener* e : listeners_) {
        if (e->kind_ != EventListener::Kind::TouchOneByOne || !e->node_ || e->node_->isRunning()) continue;
        auto* l = static_cast<EventListenerTouchOneByOne*>(e);
        if (l->onTouchLost && l->hasClaimed(t)) lost.emplace_back(l);
    }
    for (auto& ref : lost) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(ref.get());
        // An earlier handler in this loop may have removed this listener or ended its claim.
        if (l->registered_ && l->hasClaimed(t)) loseTouch(l, t, ev);
    }
    returnBuffer(std::move(lost));
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    switch (event->getType()) {
        case Event::Type::Touch: dispatchTouchEvent(static_cast<EventTouch*>(event)); return;
        case Event::Type::Keyboard: {
            auto* ke = static_cast<EventKeyboard*>(event);
            auto list = takeBuffer();
            collectSorted(EventListener::Kind::Keyboard, list);
            for (auto& ref : list) {
                auto* l = static_cast<EventListenerKeyboard*>(ref.get());
                if (!listenerLive(l)) continue;
                RefPtr<Node> holdNode(l->getAssociatedNode());
                event->setCurrentTarget(l->getAssociatedNode());
                if (ke->isPressed()) {
                    if (l->onKeyPressed) l->onKeyPressed(ke->getKeyCode(), event);
                } else if (l->onKeyReleased) {
                    l->onKeyReleased(ke->getKeyCode(), event);
                }
            }
            returnBuffer(std::move(list));
            return;
        }
        case Event::Type::Custom: {
            auto* ce = static_cast<EventCustom*>(event);
            auto list = takeBuffer();
            // Copying the matches means a listener added by a handler first hears the next event
            // of that name.
            for (EventListener* l : listeners_)
                if (l->kind_ == EventListener::Kind::Custom &&
                    static_cast<EventListenerCustom*>(l)->name_ == ce->getEventName())
                    list.emplace_back(l);
            for (auto& ref : list) {
                auto* l = static_cast<EventListenerCustom*>(ref.get());
                if (listenerLive(l) && l->fn_) l->fn_(ce);
            }
            returnBuffer(std::move(list));
            return;
        }
    }
}

// The event lives only for this call and data is passed on as a bare pointer, so handlers must not
// keep the event.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* data) {
    EventCustom ev(name, data);
    dispatchEvent(&ev);
}

Touch* EventDispatcher::findTouch(int id) const {
    for (Touch* t : activeTouches_)
        if (t->getId() == id) return t;
    return nullptr;
}

void EventDispatcher::touchBegan(int id, const Vec2& p) {
    // If the id is still active, its old touch is cancelled where it last was. Listeners get that
    // ending before the new began, and an id names at most one active touch.
    if (Touch* old = findTouch(id)) touchCancelled(id, old->getLocation());
    auto* t = new Touch(id, p);  // the active list owns this count
    activeTouches_.push_back(t);
    EventTouch ev(EventTouch::Code::Began);
    ev.touches.push_back(t);
    dispatchTouchEvent(&ev);
}

void EventDispatcher::touchPhase(EventTouch::Code code, int id, const Vec2& p) {
    Touch* t = findTouch(id);
    // Phases for an unknown id are ignored, such as an ended that follows a cancelled.
    if (!t) return;
    RefPtr<Touch> hold(t);
    if (code != EventTouch::Code::Moved) {
        // The touch leaves the active list before its handlers run, so a handler can begin a new
        // touch with the same id without cancelling this one. hold keeps it alive through the
        // dispatch.
        activeTouches_.erase(std::find(activeTouches_.begin(), activeTouches_.end(), t));
        t->release();
    }
    // An unchanged position leaves the previous one alone. After a move from (0,0) to (5,0), an
    // ended at (5,0) still reports a delta of (5,0).
    if (p != t->getLocation()) t->moveTo(p);
    EventTouch ev(code);
    ev.touches.push_back(t);
    dispatchTouchEvent(&ev);
}

void EventDispatcher::touchMoved(int id, const Vec2& p) { touchPhase(EventTouch::Code::Moved, id, p); }
void EventDispatcher::touchEnded(int id, const Vec2& p) { touchPhase(EventTouch::Code::Ended, id, p); }
void EventDispatcher::touchCancelled(int id, const Vec2& p) { touchPhase(EventTouch::Code::Cancelled, id, p); }

void EventDispatcher::keyPressed(KeyCode k) {
    EventKeyboard ev(k, true);
    dispatchEvent(&ev);
}

void EventDispatcher::keyReleased(KeyCode k) {
    EventKeyboard ev(k, false);
    dispatchEvent(&ev);
}

}  // namespace engine
