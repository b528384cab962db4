// Actions: timed changes run on a node.
//
// Timing is exact. Each frame an action advances by the frame's dt; a finite action that ends in
// mid-frame hands the time left over to the next action of its sequence (or repeat), so a
// `Sequence(DelayTime(0.3), CallFunc)` calls on the first frame whose summed dt reaches 0.3 s,
// and nested sequences keep their sums. An action reaches its end when its elapsed time is within
// kTimeEpsilon of its duration, which absorbs the rounding of summed float frame times.
// Instant actions take no time: a chain of them runs within one frame. `DelayTime(0)` ends on
// the first frame the action runs, which is the frame after it was started.
//
// Every action ends on its exact end value (a fade to 0 leaves opacity 0, a move to p leaves the
// position p). An action run on a node that is not in the running scene waits; actions die with
// their node (removal with cleanup) and pause with it.
#pragma once

#include <functional>
#include <initializer_list>
#include <new>
#include <vector>

#include "engine/ActionArena.h"
#include "engine/ActionVector.h"
#include "engine/Closure.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;
class FiniteTimeAction;

constexpr double kTimeEpsilon = 1e-5;

// Aligned to a cache line: the fields a frame step reads (the target, the running inner action,
// the done flags, the duration and elapsed time, and a tween's own values) come first and fill
// one line for the common actions.
class alignas(64) Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // A fresh copy of the action, not started.
    virtual Action* clone() const = 0;
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped.
    virtual void stop();
    virtual bool isDone() const = 0;
    // One frame.
    virtual void step(float dt) = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // Actions live in the action arena: an action and the inner actions made with it lie together.
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ActionArena::allocate(size, static_cast<std::size_t>(align));
    }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ActionArena::deallocate(p, size, static_cast<std::size_t>(align));
    }

protected:
    Action() = default;
    // Stops an inner action unless it has stopped already.
    static void stopIfRunning(Action* a) {
        if (!a->stopped_) a->stop();
    }
    int tag_ = kInvalidTag;
    Node* target_ = nullptr;

public:
    // The action that runs inside this one now (a composite's current part), or null: the
    // manager reads ahead through it.
    FiniteTimeAction* runningInner_ = nullptr;
    // Bookkeeping of the action manager.
    bool stopped_ = false;

protected:
    bool done_ = false;  // a finite action's
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    bool isDone() const final { return done_; }
    void step(float dt) override { advance(dt); }
    void startWithTarget(Node* target) override;
    // Advances by dt seconds; returns the time left over once the action has finished
    // (0 while it runs on).
    virtual double advance(double dt) = 0;
    FiniteTimeAction* clone() const override = 0;

protected:
    explicit FiniteTimeAction(float d) : duration_(d < 0 ? 0 : d) {}
    float duration_;
};

// An action that runs over its duration and reports progress through `update(t)`.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    // t runs from 0 to 1 (eases may carry it outside [0, 1] before the end); t == 1 on the last call.
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    explicit ActionInterval(float d) : FiniteTimeAction(d) {}
    double elapsed_ = 0;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    double advance(double dt) override;
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() : FiniteTimeAction(0) {}
    virtual void execute() = 0;
};

// ---- instant actions ----
class CallFunc : public ActionInstant {
public:
    // Any callable; one with up to Closure::kInlineBytes of captures is kept in the action.
    static CallFunc* create(Closure fn);
    CallFunc* clone() const override;

protected:
    void execute() override;
    Closure fn_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override { return create(cleanup_); }

protected:
    void execute() override;
    bool cleanup_ = true;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& p);
    Place* clone() const override { return create(pos_); }

protected:
    void execute() override;
    Vec2 pos_;
};

// ---- interval actions ----
class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float d) : ActionInterval(d) {}
    static DelayTime* create(float d);
    DelayTime* clone() const override { return create(duration_); }
    void update(float) override {}
};

class MoveTo : public ActionInterval {
public:
    explicit MoveTo(float d) : ActionInterval(d) {}
    static MoveTo* create(float d, const Vec2& to);
    MoveTo* clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 from_, to_;
};

class MoveBy : public ActionInterval {
public:
    explicit MoveBy(float d) : ActionInterval(d) {}
    static MoveBy* create(float d, const Vec2& delta);
    MoveBy* clone() const override { return create(duration_, delta_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 from_, delta_;
};

class ScaleTo : public ActionInterval {
public:
    explicit ScaleTo(float d) : ActionInterval(d) {}
    static ScaleTo* create(float d, float s);
    static ScaleTo* create(float d, float sx, float sy);
    ScaleTo* clone() const override { return create(duration_, toX_, toY_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

// Scales to (start x × sx, start y × sy).
class ScaleBy : public ScaleTo {
public:
    explicit ScaleBy(float d) : ScaleTo(d) {}
    static ScaleBy* create(float d, float s);
    static ScaleBy* create(float d, float sx, float sy);
    ScaleBy* clone() const override { return create(duration_, byX_, byY_); }
    void startWithTarget(Node* t) override;

protected:
    float byX_ = 1, byY_ = 1;
};

// Turns to an angle the short way (at most 180 degrees); ends exactly on the angle given.
class RotateTo : public ActionInterval {
public:
    explicit RotateTo(float d) : ActionInterval(d) {}
    static RotateTo* create(float d, float deg);
    static RotateTo* create(float d, float degX, float degY);
    RotateTo* clone() const override { return create(duration_, toX_, toY_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float fromX_ = 0, fromY_ = 0, diffX_ = 0, diffY_ = 0, toX_ = 0, toY_ = 0;
};

class RotateBy : public ActionInterval {
public:
    explicit RotateBy(float d) : ActionInterval(d) {}
    static RotateBy* create(float d, float deg);
    static RotateBy* create(float d, float degX, float degY);
    RotateBy* clone() const override { return create(duration_, byX_, byY_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    float fromX_ = 0, fromY_ = 0, byX_ = 0, byY_ = 0;
};

class FadeTo : public ActionInterval {
public:
    explicit FadeTo(float d) : ActionInterval(d) {}
    static FadeTo* create(float d, uint8_t opacity);
    FadeTo* clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(float d) : FadeTo(d) {}
    static FadeIn* create(float d);
    FadeIn* clone() const override { return create(duration_); }
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(float d) : FadeTo(d) {}
    static FadeOut* create(float d);
    FadeOut* clone() const override { return create(duration_); }
};

class TintTo : public ActionInterval {
public:
    explicit TintTo(float d) : ActionInterval(d) {}
    static TintTo* create(float d, const Color3B& c);
    TintTo* clone() const override { return create(duration_, to_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Color3B from_, to_;
};

// Jumps `jumps` times of `height` while moving by delta.
class JumpBy : public ActionInterval {
public:
    explicit JumpBy(float d) : ActionInterval(d) {}
    static JumpBy* create(float d, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 from_, delta_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
public:
    explicit JumpTo(float d) : JumpBy(d) {}
    static JumpTo* create(float d, const Vec2& to, float height, int jumps);
    JumpTo* clone() const override { return create(duration_, to_, height_, jumps_); }
    void startWithTarget(Node* t) override;

protected:
    Vec2 to_;
};

// Moves through the points along a cardinal spline (tension 0: Catmull-Rom); ends on the last point.
class CardinalSplineTo : public ActionInterval {
public:
    explicit CardinalSplineTo(float d) : ActionInterval(d) {}
    static CardinalSplineTo* create(float d, const std::vector<Vec2>& points, float tension);
    CardinalSplineTo* clone() const override { return create(duration_, points_, tension_); }
    void update(float t) override;
    // The spline position at t (0..1) for the given control points.
    static Vec2 pointAt(const std::vector<Vec2>& pts, float tension, float t);

protected:
    virtual Vec2 offset() const { return {0, 0}; }
    std::vector<Vec2> points_;
    float tension_ = 0;
};

// The same with points relative to the start position.
class CardinalSplineBy : public CardinalSplineTo {
public:
    explicit CardinalSplineBy(float d) : CardinalSplineTo(d) {}
    static CardinalSplineBy* create(float d, const std::vector<Vec2>& points, float tension);
    CardinalSplineBy* clone() const override { return create(duration_, points_, tension_); }
    void startWithTarget(Node* t) override;

protected:
    Vec2 offset() const override { return start_; }
    Vec2 start_;
};

// Fades a NodeGrid out in tiles over its duration. The renderer draws the tiles from the grid
// state the action stores on the node; on any other node it only takes its time.
class TilesFadeOut : public ActionInterval {
public:
    explicit TilesFadeOut(float d) : ActionInterval(d) {}
    static TilesFadeOut* create(float d, int cols, int rows);
    TilesFadeOut* clone() const override { return create(duration_, cols_, rows_); }
    void update(float t) override;

protected:
    int cols_ = 8, rows_ = 8;
};

// ---- composites ----
// An interval action over a list of actions that it retains (null ones left out): the base of
// Sequence and Spawn. Up to kInlineActions parts are kept in the action itself.
class ActionGroup : public ActionInterval {
public:
    static constexpr std::size_t kInlineActions = 6;
    using List = ActionVector<FiniteTimeAction*, kInlineActions>;
    ~ActionGroup() override;
    void update(float t) override;  // seeks forward only

protected:
    // Keeps and retains the non-null ones of the n actions.
    ActionGroup(float d, FiniteTimeAction* const* actions, std::size_t n);
    // A T (Sequence or Spawn) of fresh copies of the actions, with this one's tag.
    template <typename T>
    T* cloneAs() const;
    List actions_;
};

class Sequence : public ActionGroup {
public:
    Sequence(float d, FiniteTimeAction* const* actions, std::size_t n) : ActionGroup(d, actions, n) {
        if (!actions_.empty()) runningInner_ = actions_[0];
    }
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(FiniteTimeAction* const* actions, std::size_t n);
    Sequence* clone() const override;
    void startWithTarget(Node* t) override;
    double advance(double dt) override;
    void stop() override;

protected:
    std::size_t current_ = 0;
};

class Spawn : public ActionGroup {
public:
    Spawn(float d, FiniteTimeAction* const* actions, std::size_t n) : ActionGroup(d, actions, n) {}
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(FiniteTimeAction* const* actions, std::size_t n);
    Spawn* clone() const override;
    void startWithTarget(Node* t) override;
    double advance(double dt) override;
    void stop() override;
};

// Runs the inner action n times in a row.
class Repeat : public ActionInterval {
public:
    explicit Repeat(float d) : ActionInterval(d) {}
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    ~Repeat() override;
    Repeat* clone() const override;
    void startWithTarget(Node* t) override;
    double advance(double dt) override;
    void update(float t) override;  // seeks forward only
    void stop() override;

protected:
    FiniteTimeAction* inner_ = nullptr;
    unsigned times_ = 1, done_count_ = 0;
};

// Runs the inner action again and again; never done. An inner action that takes no time runs
// once per frame.
class RepeatForever : public Action {
public:
    RepeatForever() = default;
    static RepeatForever* create(FiniteTimeAction* inner);
    ~RepeatForever() override;
    RepeatForever* clone() const override;
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

protected:
    FiniteTimeAction* inner_ = nullptr;
};

// ---- eases: shape the progress of a tween ----
enum class EaseKind {
    In,          // t^rate
    Out,         // t^(1/rate)
    InOut,       // rate-power in, then out
    BackIn,
    BackOut,
    ExponentialOut,
    SineInOut,
    BounceOut,
    ElasticOut,  // rate is the period (0.3 by default)
};

// The eased progress; f(0) = 0 and f(1) = 1 exactly for every kind.
float easeValue(EaseKind kind, float rate, float t);

class Ease : public ActionInterval {
public:
    explicit Ease(float d) : ActionInterval(d) {}
    static Ease* create(EaseKind kind, ActionInterval* inner, float rate = 0);
    ~Ease() override;
    Ease* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

protected:
    EaseKind kind_ = EaseKind::In;
    float rate_ = 0;
    ActionInterval* inner_ = nullptr;
};

inline Ease* EaseIn(ActionInterval* a, float rate) { return Ease::create(EaseKind::In, a, rate); }
inline Ease* EaseOut(ActionInterval* a, float rate) { return Ease::create(EaseKind::Out, a, rate); }
inline Ease* EaseInOut(ActionInterval* a, float rate) { return Ease::create(EaseKind::InOut, a, rate); }
inline Ease* EaseBackIn(ActionInterval* a) { return Ease::create(EaseKind::BackIn, a); }
inline Ease* EaseBackOut(ActionInterval* a) { return Ease::create(EaseKind::BackOut, a); }
inline Ease* EaseExponentialOut(ActionInterval* a) { return Ease::create(EaseKind::ExponentialOut, a); }
inline Ease* EaseSineInOut(ActionInterval* a) { return Ease::create(EaseKind::SineInOut, a); }
inline Ease* EaseBounceOut(ActionInterval* a) { return Ease::create(EaseKind::BounceOut, a); }
inline Ease* EaseElasticOut(ActionInterval* a, float period = 0.3f) {
    return Ease::create(EaseKind::ElasticOut, a, period);
}

// Runs actions on their targets; owned by the director.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;
    // One frame: advances every action of every running, unpaused target.
    void update(float dt);

private:
    struct Slot {
        Action* action = nullptr;  // null where removed during an update
        uint64_t startFrame = 0;   // the frame it was added in, which it does not run in
    };
    // A target's actions in the order they were added; the first is kept in place, so that a
    // target with one action costs the loop no read of a list of its own.
    class SlotList {
    public:
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Slot& operator[](std::size_t i) { return i == 0 ? first_ : rest_[i - 1]; }
        const Slot& operator[](std::size_t i) const { return i == 0 ? first_ : rest_[i - 1]; }
        void push_back(const Slot& s);
        // Drops the removed actions' slots, keeping the order.
        void dropRemoved();

    private:
        Slot first_;
        std::size_t size_ = 0;
        // The slots after the first, in the action arena: a target that gets a second action
        // again and again takes a freed block, not new memory.
        ActionVector<Slot, 0> rest_;
    };
    struct Element {
        Node* target = nullptr;
        SlotList actions;
    };
    void stopAndRelease(Element& e, std::size_t i);
    void compact();
    // Asks for what the elements a little ahead of ei will touch.
    void prefetchAhead(std::size_t ei) const;

    std::vector<Element> elements_;
    bool updating_ = false;
    std::size_t removedElements_ = 0;  // targets removed since the last compaction
    Action* stepping_ = nullptr;        // the action being stepped by update()
    unsigned steppingReleases_ = 0;     // its releases put off until its step returns
    bool dirty_ = false;
};

}  // namespace engine
