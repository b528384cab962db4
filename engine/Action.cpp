/*
 * Changes nodes over time, frame by frame. ActionManager keeps one element per target, whose index
 * the node itself stores, and update() steps the element's actions in the order they were added. A
 * timed action sums up its time, hands the progress from 0 to 1 to its own update(), which writes
 * to the node, and returns the time left over, so that a repeat can spend it on the next round.
 * Starting must come before stepping, since tweens read their start values then. Removal during a
 * pass only empties slots; compact() closes the gaps before or after it.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

namespace {
constexpr std::size_t kCacheLine = 64;
// The action manager's read-ahead: how far ahead an element's target is prefetched, and its
// first action; the action's running inner actions follow, one level every
// kPrefetchLevelStep elements nearer.
constexpr std::size_t kPrefetchTargetsAhead = 20;
constexpr std::size_t kPrefetchActionsAhead = 16;
// Inner levels are fetched 12, 8 and 4 elements ahead. Three steps must not exceed
// kPrefetchActionsAhead, or the unsigned index in prefetchAhead() would wrap for the first
// elements.
constexpr std::size_t kPrefetchLevelStep = 4;

// prefetchAction() asks for a single line, so a field that pushes one of these classes past it
// stops the build here.
static_assert(sizeof(MoveBy) == kCacheLine && sizeof(Ease) == kCacheLine && sizeof(RepeatForever) == kCacheLine,
              "a tween's, an ease's and a repeat's fields fill one cache line");
static_assert(sizeof(CallFunc) == 2 * kCacheLine && sizeof(Sequence) == 2 * kCacheLine,
              "a call's closure and a sequence's parts are kept in two cache lines");

// The cache line of an action's fields that a step reads. Volatile: without it the compiler
// drops the prefetch.
inline void prefetchAction(const void* action) {
    const void* volatile line = action;
    __builtin_prefetch(line);
}
}  // namespace

// ---- base classes ----

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() { stopped_ = true; }

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

// Each level resets only its own fields, so an override calls its base first. Repeats rely on this
// to run the same inner object again.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

// Returns the time beyond the duration: at 0.98 s of 1 s, a dt of 0.05 calls update(1) and returns
// 0.03. The epsilon keeps rounding in the sum from costing one more frame. With a zero duration
// the first call finishes, so the division below is not reached.
double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        double left = elapsed_ - duration_;
        return left > 0 ? left : 0;
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

// Uses no time, so all of dt goes back to the caller. done_ is set before execute(), so a nested
// call cannot run it twice.
double ActionInstant::advance(double dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Eases can pass a t outside 0..1, and converting an out-of-range float to a byte is undefined,
// hence the clamp: from 200 to 255 at t = 1.2 gives 266, stored as 255.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    float v = std::round(a + (static_cast<float>(b) - a) * t);
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

// ---- instant ----

CallFunc* CallFunc::create(Closure fn) {
    auto* a = engine::create<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}
CallFunc* CallFunc::clone() const { return create(fn_); }
void CallFunc::execute() {
    // Whoever steps an action holds it for the step, so the closure may stop it safely; the
    // target is held here, so that the closure may remove it and still use it.
    if (!fn_) return;
    RefPtr<Node> holdTarget(target_);
    fn_();
}

Show* Show::create() { return engine::create<Show>(); }
void Show::execute() { target_->setVisible(true); }

Hide* Hide::create() { return engine::create<Hide>(); }
void Hide::execute() { target_->setVisible(false); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = engine::create<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}
// The target may be gone after this call, so nothing may touch target_ behind it. If the removal
// also drops this action, the manager delays its release until the step returns.
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

Place* Place::create(const Vec2& p) {
    auto* a = engine::create<Place>();
    a->pos_ = p;
    return a;
}
void Place::execute() { target_->setPosition(pos_); }

// ---- tweens ----

DelayTime* DelayTime::create(float d) { return engine::create<DelayTime>(d); }

MoveTo* MoveTo::create(float d, const Vec2& to) {
    auto* a = engine::create<MoveTo>(d);
    a->to_ = to;
    return a;
}
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
// At the end the exact goal is set, since from + (to - from) can miss it by a rounding error.
void MoveTo::update(float t) {
    target_->setPosition(t == 1.0f ? to_ : Vec2(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t)));
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = engine::create<MoveBy>(d);
    a->delta_ = delta;
    return a;
}
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
// Computed from the start position each time, not added to the current one: whatever else moves
// the node meanwhile is overwritten.
void MoveBy::update(float t) { target_->setPosition(from_ + delta_ * t); }

ScaleTo* ScaleTo::create(float d, float s) { return create(d, s, s); }
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = engine::create<ScaleTo>(d);
    a->toX_ = sx;
    a->toY_ = sy;
    return a;
}
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    if (t == 1.0f) {
        target_->setScale(toX_, toY_);
    } else {
        target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }
}

ScaleBy* ScaleBy::create(float d, float s) { return create(d, s, s); }
ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = engine::create<ScaleBy>(d);
    a->byX_ = sx;
    a->byY_ = sy;
    return a;
}
// The goal is worked out at every start, so repeats compound: scale 2 with a factor of 1.5 goes to
// 3, then to 4.5. The base must run first, as it reads fromX_ and fromY_.
void ScaleBy::startWithTarget(Node* t) {
    ScaleTo::startWithTarget(t);
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

namespace {
// The shorter way round, in -180..180. fmod leaves less than a full turn with the sign of the
// difference, so one correction is enough: 350 to 10 gives -340, then +20.
float shortDiff(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
}  // namespace

RotateTo* RotateTo::create(float d, float deg) { return create(d, deg, deg); }
RotateTo* RotateTo::create(float d, float degX, float degY) {
    auto* a = engine::create<RotateTo>(d);
    a->toX_ = degX;
    a->toY_ = degY;
    return a;
}
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getRotationSkewX();
    fromY_ = t->getRotationSkewY();
    diffX_ = shortDiff(fromX_, toX_);
    diffY_ = shortDiff(fromY_, toY_);
}
// The last step sets the goal itself rather than start plus difference: going from 350 to 10 the
// node passes 360 but ends at 10, not 370.
void RotateTo::update(float t) {
    if (t == 1.0f) {
        target_->setRotationSkewX(toX_);
        target_->setRotationSkewY(toY_);
    } else {
        target_->setRotationSkewX(fromX_ + diffX_ * t);
        target_->setRotationSkewY(fromY_ + diffY_ * t);
    }
}

RotateBy* RotateBy::create(float d, float deg) { return create(d, deg, deg); }
RotateBy* RotateBy::create(float d, float degX, float degY) {
    auto* a = engine::create<RotateBy>(d);
    a->byX_ = degX;
    a->byY_ = degY;
    return a;
}
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    fromX_ = t->getRotationSkewX();
    fromY_ = t->getRotationSkewY();
}
// The angle is not shortened here, so 720 really turns twice.
void RotateBy::update(float t) {
    target_->setRotationSkewX(fromX_ + byX_ * t);
    target_->setRotationSkewY(fromY_ + byY_ * t);
}

FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = engine::create<FadeTo>(d);
    a->to_ = opacity;
    return a;
}
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) { target_->setOpacity(t == 1.0f ? to_ : lerpByte(from_, to_, t)); }

FadeIn* FadeIn::create(float d) {
    auto* a = engine::create<FadeIn>(d);
    a->to_ = 255;
    return a;
}

FadeOut* FadeOut::create(float d) {
    auto* a = engine::create<FadeOut>(d);
    a->to_ = 0;
    return a;
}

TintTo* TintTo::create(float d, const Color3B& c) {
    auto* a = engine::create<TintTo>(d);
    a->to_ = c;
    return a;
}
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    if (t == 1.0f) {
        target_->setColor(to_);
    } else {
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
}

JumpBy* JumpBy::create(float d, const Vec2& delta, float height, int jumps) {
    auto* a = engine::create<JumpBy>(d);
    a->delta_ = delta;
    a->height_ = height;
    // At least one jump: with 0 the fraction in update() would stay 0 and the arc would vanish.
    a->jumps_ = jumps < 1 ? 1 : jumps;
    return a;
}
void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
// Adds one parabola per jump to the straight way. With 2 jumps and height 100, t = 0.25 gives frac
// 0.5, so y is 100 * 4 * 0.5 * 0.5 = 100, the peak, plus a quarter of delta_.y.
void JumpBy::update(float t) {
    if (t == 1.0f) {
        target_->setPosition(from_ + delta_);
        return;
    }
    float frac = std::fmod(t * jumps_, 1.0f);
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    target_->setPosition(from_ + Vec2(delta_.x * t, y));
}

JumpTo* JumpTo::create(float d, const Vec2& to, float height, int jumps) {
    auto* a = engine::create<JumpTo>(d);
    a->to_ = to;
    a->height_ = height;
    a->jumps_ = jumps < 1 ? 1 : jumps;
    return a;
}
// The way is measured anew at each start, after the base has read from_. A repeated JumpTo
// therefore jumps on the spot from its second round on.
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    delta_ = to_ - from_;
}

CardinalSplineTo* CardinalSplineTo::create(float d, const std::vector<Vec2>& points, float tension) {
    auto* a = engine::create<CardinalSplineTo>(d);
    a->points_ = points;
    a->tension_ = tension;
    return a;
}

// Point on a cardinal spline through all the points; each segment gets the same share of t,
// whatever its length. With 5 points, t = 0.625 gives 2.5: segment 2, halfway. No points give the
// origin, a single point gives itself, and t outside 0..1 gives an end point.
Vec2 CardinalSplineTo::pointAt(const std::vector<Vec2>& pts, float tension, float t) {
    if (pts.empty()) return {};
    std::size_t n = pts.size();
    if (n == 1 || t <= 0) return pts.front();
    if (t >= 1) return pts.back();
    float segs = static_cast<float>(n - 1);
    std::size_t seg = static_cast<std::size_t>(t * segs);
    // Just below t = 1 the float product can round up to n - 1, which is no segment.
    if (seg >= n - 1) seg = n - 2;
    float u = t * segs - static_cast<float>(seg);
    // Beyond either end the end point stands in for the missing neighbour. The index is signed
    // because the first segment asks for -1.
    auto at = [&](long i) { return pts[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))]; };
    long s0 = static_cast<long>(seg);
    Vec2 p0 = at(s0 - 1), p1 = at(s0), p2 = at(s0 + 1), p3 = at(s0 + 2);
    float u2 = u * u, u3 = u2 * u;
    // The four weights add up to 1. At u = 0 only p1 counts and at u = 1 only p2, so the curve
    // meets every point. Tension 1 makes s zero, which leaves straight lines between the points.
    float s = (1 - tension) / 2;
    float b1 = s * (-u3 + 2 * u2 - u);
    float b2 = s * (-u3 + u2) + (2 * u3 - 3 * u2 + 1);
    float b3 = s * (u3 - 2 * u2 + u) + (-2 * u3 + 3 * u2);
    float b4 = s * (u3 - u2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

void CardinalSplineTo::update(float t) {
    if (points_.empty()) return;
    target_->setPosition(pointAt(points_, tension_, t) + offset());
}

CardinalSplineBy* CardinalSplineBy::create(float d, const std::vector<Vec2>& points, float tension) {
    auto* a = engine::create<CardinalSplineBy>(d);
    a->points_ = points;
    a->tension_ = tension;
    return a;
}
void CardinalSplineBy::startWithTarget(Node* t) {
    CardinalSplineTo::startWithTarget(t);
    start_ = t->getPosition();
}

TilesFadeOut* TilesFadeOut::create(float d, int cols, int rows) {
    auto* a = engine::create<TilesFadeOut>(d);
    a->cols_ = cols;
    a->rows_ = rows;
    return a;
}
void TilesFadeOut::update(float t) {
    // On a target that is not a NodeGrid this does nothing, though the action still takes its full
    // time. The clamp catches eases that overshoot.
    if (auto* g = dynamic_cast<NodeGrid*>(target_)) g->setGridEffect(cols_, rows_, std::clamp(t, 0.0f, 1.0f));
}

// ---- repeats (the composites are in ActionGroup.cpp) ----

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) {
    // The total is the inner duration times the count: 0.5 s three times is 1.5 s. The inner
    // action is retained here and released in the destructor; runningInner_ is a second pointer to
    // it, without a reference of its own.
    auto* r = engine::create<Repeat>(inner ? inner->getDuration() * static_cast<float>(times) : 0);
    r->inner_ = inner;
    r->runningInner_ = inner;
    r->times_ = times;
    if (inner) inner->retain();
    return r;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

// The inner action is cloned too, because it holds running state such as its elapsed time, which
// two repeats cannot share.
Repeat* Repeat::clone() const {
    auto* r = create(inner_ ? inner_->clone() : nullptr, times_);
    r->setTag(tag_);
    return r;
}

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    done_count_ = 0;
    if (inner_) inner_->startWithTarget(t);
}

// Carries the unused time into the next round: with a 0.1 s inner action and dt 0.25, two rounds
// finish and the third starts with 0.05 s. Without an inner action or with zero times it finishes
// at once and returns all of dt.
double Repeat::advance(double dt) {
    if (done_) return dt;
    if (!inner_ || times_ == 0) {
        done_ = true;
        return dt;
    }
    double remaining = dt;
    for (;;) {
        double left = inner_->advance(remaining);
        // The inner action may have stopped this repeat, for instance from a closure; it must not
        // be started again then.
        if (stopped_) return 0;
        if (!inner_->isDone()) {
            elapsed_ += remaining;
            return 0;
        }
        stopIfRunning(inner_);
        // Only the time the round used is counted, since the rest is counted in the next round or
        // returned.
        elapsed_ += remaining - left;
        if (++done_count_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target_);
        remaining = left;
    }
}

// Used when something else, such as an ease, drives the progress: it is turned into time and the
// difference is run through advance(). A t smaller than before does nothing, as finished rounds
// cannot be undone.
void Repeat::update(float t) {
    double want = static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * duration_;
    // The small extra makes sure the last round finishes even if the summed times fall slightly
    // short.
    if (t >= 1.0f) want = duration_ + kTimeEpsilon;
    if (want > elapsed_) advance(want - elapsed_);
}

void Repeat::stop() {
    if (inner_ && !inner_->isDone()) stopIfRunning(inner_);
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) {
    auto* r = engine::create<RepeatForever>();
    r->inner_ = inner;
    r->runningInner_ = inner;
    if (inner) inner->retain();
    return r;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    auto* r = create(inner_ ? inner_->clone() : nullptr);
    r->setTag(tag_);
    return r;
}

void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

// Like Repeat::advance() without a count: a long frame runs several rounds, so the rhythm does not
// drift with the frame rate. With a 0.1 s inner action, dt 0.25 ends 0.05 s into the third round.
void RepeatForever::step(float dt) {
    if (!inner_) return;
    double remaining = dt;
    for (;;) {
        double left = inner_->advance(remaining);
        if (stopped_ || !inner_->isDone()) return;
        stopIfRunning(inner_);
        inner_->startWithTarget(target_);
        // An inner action that takes no time runs once per frame.
        if (left <= 0 || inner_->getDuration() <= 0) return;
        remaining = left;
    }
}

void RepeatForever::stop() {
    // No isDone() test as in Repeat: step() restarts a finished inner action straight away.
    if (inner_) stopIfRunning(inner_);
    Action::stop();
}

// ---- eases ----

namespace {
// Four parabolas, each reaching 1 where the next begins. The later ones dip to 0.75, 0.9375 and
// 0.984375, so the bounces get smaller.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// Maps linear progress to eased progress. The rate is the exponent for In, Out and InOut, the
// period for ElasticOut, and unused by the others. With rate 2, In turns 0.5 into 0.25, and InOut
// turns 0.25 into 0.125 and 0.75 into 0.875.
float easeValue(EaseKind kind, float rate, float t) {
    if (t <= 0) return 0.0f;
    // Exactly 1, because tweens compare with 1.0f to set their exact goal. Without it
    // ExponentialOut would end at about 0.999.
    if (t >= 1) return 1.0f;
    constexpr float kOvershoot = 1.70158f;
    switch (kind) {
        case EaseKind::In: return std::pow(t, rate);
        case EaseKind::Out: return std::pow(t, 1.0f / rate);
        case EaseKind::InOut: {
            float u = t * 2;
            if (u < 1) return 0.5f * std::pow(u, rate);
            return 1.0f - 0.5f * std::pow(2 - u, rate);
        }
        // Falls below 0 first, to about -0.1 at t = 0.4; BackOut mirrors it and reaches about 1.1
        // at t = 0.6. Inner actions must cope with such values.
        case EaseKind::BackIn: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case EaseKind::BackOut: {
            float u = t - 1;
            return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
        }
        case EaseKind::ExponentialOut: return 1.0f - std::pow(2.0f, -10.0f * t);
        case EaseKind::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        case EaseKind::BounceOut: return bounceOut(t);
        case EaseKind::ElasticOut: {
            float period = rate > 0 ? rate : 0.3f;
            // A quarter period of shift makes the sine start at -1, so the curve begins at 0. With
            // period 0.3 it first meets 1 at t = 0.075 and peaks near 1.35 around 0.15.
            float s = period / 4;
            return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2 * kPi / period) + 1;
        }
    }
    return t;
}

Ease* Ease::create(EaseKind kind, ActionInterval* inner, float rate) {
    auto* e = engine::create<Ease>(inner ? inner->getDuration() : 0);
    e->kind_ = kind;
    e->rate_ = rate;
    e->inner_ = inner;
    e->runningInner_ = inner;
    if (inner) inner->retain();
    return e;
}

Ease::~Ease() {
    if (inner_) inner_->release();
}

Ease* Ease::clone() const {
    auto* e = create(kind_, inner_ ? inner_->clone() : nullptr, rate_);
    e->setTag(tag_);
    return e;
}

void Ease::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

// Drives the inner action by progress alone: its own advance() is not called, so its elapsed time
// and done flag stay as they were at the start.
void Ease::update(float t) {
    if (inner_) inner_->update(easeValue(kind_, rate_, t));
}

void Ease::stop() {
    if (inner_) stopIfRunning(inner_);
    ActionInterval::stop();
}

// ---- manager ----

void ActionManager::SlotList::push_back(const Slot& s) {
    if (size_++ == 0) {
        first_ = s;
    } else {
        rest_.push_back(s);
    }
}

// Moves the remaining slots to the front in their old order, which is also the order they are
// stepped in.
void ActionManager::SlotList::dropRemoved() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < size_; ++r)
        if ((*this)[r].action) (*this)[w++] = (*this)[r];
    size_ = w;
    rest_.resize(w ? w - 1 : 0);
}

ActionManager::~ActionManager() {
    // Releasing an action may free a node: forget every target first.
    for (auto& e : elements_)
        if (e.target) e.target->actionSlot_ = -1;
    // Moved out first, so that code run by a release finds an empty list instead of one being
    // walked.
    auto elements = std::move(elements_);
    for (auto& e : elements)
        for (std::size_t i = 0; i < e.actions.size(); ++i)
            if (e.actions[i].action) e.actions[i].action->release();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    action->retain();
    if (target->actionSlot_ < 0) {
        target->actionSlot_ = static_cast<int>(elements_.size());
        elements_.push_back(Element{target, {}});
    }
    Director* d = Director::peekInstance();
    // update() skips a slot whose start frame is not past, so an action added during a frame takes
    // its first step in the next one.
    uint64_t frame = d ? d->getFrameIndex() : 0;
    action->startWithTarget(target);
    // The element is looked up again, as starting the action may have made elements_ grow and
    // move.
    elements_[static_cast<std::size_t>(target->actionSlot_)].actions.push_back(Slot{action, frame});
}

// Empties the slot but leaves it in place, so indices stay valid for loops further up. The slot is
// cleared before stop(), so a nested removal cannot find the action and release it twice.
void ActionManager::stopAndRelease(Element& e, std::size_t i) {
    Action* a = e.actions[i].action;
    e.actions[i].action = nullptr;
    dirty_ = true;
    if (!a->stopped_) a->stop();
    // The action being stepped stays alive until its step returns.
    if (a == stepping_) {
        // A count, not a flag: within one step an action can be removed, added again and removed
        // again, and each removal owes one release.
        ++steppingReleases_;
    } else {
        a->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    int slot = action->getTarget()->actionSlot_;
    if (slot < 0) return;
    auto& acts = elements_[static_cast<std::size_t>(slot)].actions;
    for (std::size_t i = 0; i < acts.size(); ++i)
        if (acts[i].action == action) {
            stopAndRelease(elements_[static_cast<std::size_t>(slot)], i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actionSlot_ < 0) return;
    std::size_t slot = static_cast<std::size_t>(target->actionSlot_);
    for (std::size_t i = 0; i < elements_[slot].actions.size(); ++i)
        if (elements_[slot].actions[i].action) stopAndRelease(elements_[slot], i);
    // Cuts the tie both ways: update() sees that the element has lost its target, and a later
    // addAction() for this node makes a new element.
    elements_[slot].target = nullptr;
    target->actionSlot_ = -1;
    dirty_ = true;
    // Compacting on every removal would make removing many targets quadratic: the update
    // compacts, or this does once half the elements are gone.
    if (!updating_ && ++removedElements_ * 2 > elements_.size()) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (!target || target->actionSlot_ < 0) return;
    std::size_t slot = static_cast<std::size_t>(target->actionSlot_);
    for (std::size_t i = 0; i < elements_[slot].actions.size(); ++i) {
        Action* a = elements_[slot].actions[i].action;
        if (a && a->getTag() == tag) {
            stopAndRelease(elements_[slot], i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (!target || target->actionSlot_ < 0) return;
    std::size_t slot = static_cast<std::size_t>(target->actionSlot_);
    for (std::size_t i = 0; i < elements_[slot].actions.size(); ++i) {
        Action* a = elements_[slot].actions[i].action;
        if (a && a->getTag() == tag) stopAndRelease(elements_[slot], i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (!target || target->actionSlot_ < 0) return nullptr;
    const SlotList& acts = elements_[static_cast<std::size_t>(target->actionSlot_)].actions;
    for (std::size_t i = 0; i < acts.size(); ++i)
        if (acts[i].action && acts[i].action->getTag() == tag) return acts[i].action;
    return nullptr;
}

// Counts the actions added to the target itself; a repeat counts as one, whatever it contains.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    if (!target || target->actionSlot_ < 0) return 0;
    std::size_t n = 0;
    const SlotList& acts = elements_[static_cast<std::size_t>(target->actionSlot_)].actions;
    for (std::size_t i = 0; i < acts.size(); ++i)
        if (acts[i].action) ++n;
    return n;
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t n = 0;
    for (auto& e : elements_)
        for (std::size_t i = 0; i < e.actions.size(); ++i)
            if (e.actions[i].action) ++n;
    return n;
}

// Inline: out of line, the compiler finds a function of prefetches alone pure and drops its calls.
inline __attribute__((always_inline)) void ActionManager::prefetchAhead(std::size_t ei) const {
    // The loop waits on memory: ask for what the elements a little ahead will touch, chasing
    // each first action's running inner actions, a level nearer every kPrefetchLevelStep
    // elements. Prefetching never faults, and every pointer read here is of a live object (the
    // lists and composites retain their actions).
    std::size_t n = elements_.size();
    if (ei + kPrefetchTargetsAhead < n) {
        const Element& e = elements_[ei + kPrefetchTargetsAhead];
        if (e.target) {
            // Its vtable pointer, position and state, which may cross into a second line.
            __builtin_prefetch(e.target);
            __builtin_prefetch(&e.target->paused_);
        }
    }
    auto first = [&](std::size_t j) -> const Action* {
        return j < n && !elements_[j].actions.empty() ? elements_[j].actions[0].action : nullptr;
    };
    const Action* a = first(ei + kPrefetchActionsAhead);
    if (a) prefetchAction(a);
    if ((a = first(ei + kPrefetchActionsAhead - kPrefetchLevelStep)) && (a = a->runningInner_)) prefetchAction(a);
    if ((a = first(ei + kPrefetchActionsAhead - 2 * kPrefetchLevelStep)) && (a = a->runningInner_) &&
        (a = a->runningInner_))
        prefetchAction(a);
    if ((a = first(ei + kPrefetchActionsAhead - 3 * kPrefetchLevelStep)) && (a = a->runningInner_) &&
        (a = a->runningInner_) && (a = a->runningInner_))
        prefetchAction(a);
}

void ActionManager::update(float dt) {
    Director* d = Director::peekInstance();
    uint64_t frame = d ? d->getFrameIndex() : 0;
    if (dirty_) compact();
    updating_ = true;
    // Elements and action lists may grow while actions run: index afresh every time. A target is
    // not held: one freed by an action clears its element's target (its destructor removes its
    // actions), which is checked before the target is read again.
    for (std::size_t ei = 0; ei < elements_.size(); ++ei) {
        prefetchAhead(ei);
        Node* target = elements_[ei].target;
        // Paused targets and those not running keep their actions, which go on later from where
        // they were.
        if (!target || !target->isRunning() || target->isPaused()) continue;
        for (std::size_t ai = 0; ai < elements_[ei].actions.size(); ++ai) {
            // Tested before every action, because the one before may have removed, paused or freed
            // the target. The pointers are compared first, so a freed target is not read.
            if (elements_[ei].target != target || !target->isRunning() || target->isPaused()) break;
            // A copy, since the step may add actions and so move the list.
            const Slot slot = elements_[ei].actions[ai];
            Action* a = slot.action;
            if (!a || slot.startFrame >= frame) continue;
            stepping_ = a;
            a->step(dt);
            stepping_ = nullptr;
            if (steppingReleases_) {
                // Removed during its step (and maybe run again): nothing more to do with it here.
                for (; steppingReleases_; --steppingReleases_) a->release();
                continue;
            }
            // Nothing was removed during the step, so the slot's reference still keeps the action
            // alive here. A finished action leaves in the same pass.
            if (!a->stopped_ && a->isDone() && elements_[ei].actions[ai].action == a) stopAndRelease(elements_[ei], ai);
        }
    }
    updating_ = false;
    if (dirty_) compact();
}

// Closes the gaps and tells each moved node its new index: if the first of three elements is gone,
// the others go from 1 and 2 to 0 and 1. It must not run during a pass, whose loop indices would
// then point at other elements.
void ActionManager::compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < elements_.size(); ++r) {
        Element& e = elements_[r];
        e.actions.dropRemoved();
        if (!e.target) continue;
        if (e.actions.empty()) {
            // The node outlives its element, so its index must be reset, or its next action would
            // land in another node's list.
            e.target->actionSlot_ = -1;
            continue;
        }
        if (w != r) elements_[w] = std::move(e);
        elements_[w].target->actionSlot_ = static_cast<int>(w);
        ++w;
    }
    elements_.resize(w);
    dirty_ = false;
    removedElements_ = 0;
}

}  // namespace engine
