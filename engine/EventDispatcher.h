// Touch, keyboard and custom events.
//
// One-by-one touch listeners are registered either with a fixed priority (not 0) or with
// scene-graph priority on a node. A touch is offered to the listeners in this order:
//   1. fixed negative priorities, ascending (-4 before -3);
//   2. scene-graph listeners, the one whose node draws on top first (the reverse of the drawing
//      order of Node: a child drawn above its parent comes before it, higher z first, among equal z
//      the later-drawn first); several listeners on one node in registration order;
//   3. fixed positive priorities, ascending.
// Equal fixed priorities keep their registration order.
// A listener whose began handler returns true claims the touch; moved, ended and cancelled go only
// to the listeners that claimed it, in the same order. A swallowing listener that claims a touch
// takes it: no listener after it sees that touch at all (began, moved, ended or cancelled).
// A disabled listener, and a scene-graph listener whose node is paused or not running, gets
// nothing. A listener on an invisible node still gets touches (callers test visibility).
// A touch listener with `onTouchLost` is told when it loses a touch it claimed: the first later
// event of that touch (moved, ended or cancelled) that finds the listener switched off, its node
// paused or out of the running scene goes to `onTouchLost` instead, once, in the listener's place
// in the order (after the others when its node left the scene), and the listener gets nothing
// more of that touch, also when it is switched on again. Without `onTouchLost` it keeps
// its claim and simply gets nothing while it cannot take touches. A removed listener is told
// nothing (a node that leaves the scene tidies up in its exit handler).
// Listeners may be added and removed, and their nodes freed, from inside handlers: the dispatch
// holds every listener it is about to call and the node of the listener it is calling.
// The ordered lists are kept between events and made again only after a listener was added or
// removed, a node that holds one (or has one below it) changed place in the drawing order (z,
// parent, added or removed), or another scene started running; making them walks only the
// parts of the scene that hold listeners.
//
// Keyboard listeners all get every key event, in the same priority order; custom listeners get the
// custom events of their name in registration order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class Touch : public Ref {
public:
    Touch(int id, const Vec2& p) : id_(id), location_(p), previous_(p), start_(p) {}
    int getId() const { return id_; }
    // World (window) coordinates, origin bottom-left, y up.
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(const Vec2& p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type t) : type_(t) {}
    virtual ~Event() = default;
    Type getType() const { return type_; }
    // The node of the scene-graph listener being called (null for fixed priorities).
    Node* getCurrentTarget() const { return currentTarget_; }
    void setCurrentTarget(Node* n) { currentTarget_ = n; }

private:
    Type type_;
    Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
public:
    enum class Code { Began, Moved, Ended, Cancelled };
    explicit EventTouch(Code c) : Event(Type::Touch), code_(c) {}
    Code getCode() const { return code_; }
    std::vector<Touch*> touches;

private:
    Code code_;
};

// Key codes the game and the program use.
enum class KeyCode { None = 0, Back, Menu, Escape, Backspace, Enter, Space, F3, F12 };

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode k, bool pressed) : Event(Type::Keyboard), key_(k), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* data = nullptr)
        : Event(Type::Custom), name_(std::move(name)), data_(data) {}
    const std::string& getEventName() const { return name_; }
    void* getUserData() const { return data_; }

private:
    std::string name_;
    void* data_;
};

class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard, Custom };
    Kind getKind() const { return kind_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener; null for fixed priorities.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

protected:
    explicit EventListener(Kind k) : kind_(k) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t registrationOrder_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    // A claimed touch lost while the listener was switched off or its node paused or away.
    std::function<void(Touch*, Event*)> onTouchLost;
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasClaimed(const Touch* t) const;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

class EventListenerCustom : public EventListener {
public:
    EventListenerCustom() : EventListener(Kind::Custom) {}
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> fn);
    const std::string& getEventName() const { return name_; }

private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(EventCustom*)> fn_;
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener can be registered once; registering it again logs and does nothing.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Convenience: a custom listener at fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> fn);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* data = nullptr);

    // Touch input as the window delivers it: touches are tracked by id.
    void touchBegan(int id, const Vec2& p);
    void touchMoved(int id, const Vec2& p);
    void touchEnded(int id, const Vec2& p);
    void touchCancelled(int id, const Vec2& p);
    // Keys as the window delivers them.
    void keyPressed(KeyCode k);
    void keyReleased(KeyCode k);

private:
    // The registered listeners of a kind in dispatch order (scene-graph ones only when their node
    // is in the running scene).
    const std::vector<EventListener*>& sorted(EventListener::Kind kind);
    void collectSorted(EventListener::Kind kind, std::vector<RefPtr<EventListener>>& out);
    void track(EventListener* listener);
    void numberInDrawOrder(Node* n, uint32_t& counter);
    void dispatchTouchEvent(EventTouch* ev);
    // Tells a claimant that cannot take the touch any more that it lost it, and drops its claim.
    void loseTouch(EventListenerTouchOneByOne* l, Touch* t, EventTouch* ev);
    // The same for claimants the ordered list does not reach (their node left the scene).
    void loseTouchOffScene(Touch* t, EventTouch* ev);
    bool listenerLive(EventListener* l) const;
    void touchPhase(EventTouch::Code code, int id, const Vec2& p);
    Touch* findTouch(int id) const;
    // Reused listener lists (dispatches may nest).
    std::vector<RefPtr<EventListener>> takeBuffer();
    void returnBuffer(std::vector<RefPtr<EventListener>>&& b);

    std::vector<EventListener*> listeners_;  // registration order; each retained
    std::vector<std::vector<RefPtr<EventListener>>> buffers_;
    std::vector<Touch*> activeTouches_;      // retained
    uint64_t nextRegistration_ = 1;
    uint64_t visitStamp_ = 0;
    struct Ordered {
        std::vector<EventListener*> list;
        bool valid = false;
        uint64_t changes = 0;      // Node::s_listenerOrderChanges when made
        const Node* scene = nullptr;  // the running scene when made
    };
    Ordered orderedTouch_, orderedKeyboard_;
};

}  // namespace engine
