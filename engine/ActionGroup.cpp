// The composites: Sequence and Spawn over their list of parts.
#include <algorithm>

#include "engine/Action.h"

namespace engine {

// Nulls are skipped here as in the create() duration loops, so the duration matches the parts
// kept. Each retain is paired with a release in the destructor.
ActionGroup::ActionGroup(float d, FiniteTimeAction* const* actions, std::size_t n) : ActionInterval(d) {
    actions_.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        if (FiniteTimeAction* a = actions[i]) {
            a->retain();
            actions_.push_back(a);
        }
}

ActionGroup::~ActionGroup() {
    for (auto* a : actions_) a->release();
}

template <typename T>
T* ActionGroup::cloneAs() const {
    List copies;
    copies.reserve(actions_.size());
    for (auto* a : actions_) copies.push_back(a->clone());
    T* group = T::create(copies.data(), copies.size());
    group->setTag(tag_);
    return group;
}

// Turns progress into a time and advances by what is not yet covered: with duration 2 and elapsed
// 0.6, t = 0.5 wants 1.0 and advances by 0.4. A t that lies behind elapsed_ does nothing.
void ActionGroup::update(float t) {
    double want = static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * duration_;
    // The added epsilon keeps rounding in elapsed_ from leaving the last part just short of its
    // end.
    if (t >= 1.0f) want = duration_ + kTimeEpsilon;
    if (want > elapsed_) advance(want - elapsed_);
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(actions.begin(), actions.size());
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return create(actions.data(), actions.size()); }

Sequence* Sequence::create(FiniteTimeAction* const* actions, std::size_t n) {
    float d = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (actions[i]) d += actions[i]->getDuration();
    return engine::create<Sequence>(d, actions, n);
}

Sequence* Sequence::clone() const { return cloneAs<Sequence>(); }

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    current_ = 0;
    runningInner_ = actions_.empty() ? nullptr : actions_[0];
    if (runningInner_) runningInner_->startWithTarget(t);
}

// Each part gets the time the one before left over. With a 0.3 s delay first and steps of 0.2, the
// second step leaves 0.1, which the next part gets in the same call. An empty sequence is done at
// once and returns all of dt.
double Sequence::advance(double dt) {
    if (done_) return dt;
    double remaining = dt;
    // The part at current_ runs, null past the last: only a move to the next part reads the list.
    while (FiniteTimeAction* a = runningInner_) {
        double left = a->advance(remaining);
        // Running the part may have stopped this sequence, for example from a callback; the next
        // part must not start then.
        if (stopped_) return 0;
        if (!a->isDone()) {
            elapsed_ += remaining;
            return 0;
        }
        stopIfRunning(a);
        elapsed_ += remaining - left;
        remaining = left;
        runningInner_ = ++current_ < actions_.size() ? actions_[current_] : nullptr;
        if (runningInner_) runningInner_->startWithTarget(target_);
    }
    done_ = true;
    return remaining;
}

void Sequence::stop() {
    // Parts before current_ were stopped in advance() and later ones have not started, so one part
    // at most is left to stop.
    if (current_ < actions_.size()) stopIfRunning(actions_[current_]);
    ActionInterval::stop();
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) { return create(actions.begin(), actions.size()); }

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return create(actions.data(), actions.size()); }

Spawn* Spawn::create(FiniteTimeAction* const* actions, std::size_t n) {
    float d = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (actions[i]) d = std::max(d, actions[i]->getDuration());
    return engine::create<Spawn>(d, actions, n);
}

Spawn* Spawn::clone() const { return cloneAs<Spawn>(); }

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    for (auto* a : actions_) a->startWithTarget(t);
}

// Gives each unfinished part the same dt; the time left over is that of the part ending last. With
// parts of 0.2 and 0.5 and steps of 0.3, the group runs on after the first step, and the second
// ends it with 0.1 left and elapsed_ at 0.5.
double Spawn::advance(double dt) {
    if (done_) return dt;
    bool all = true;
    double minLeft = dt;
    for (auto* a : actions_) {
        // A part that ended in an earlier step is passed over, so its leftover doesn't count in
        // this one.
        if (a->isDone()) continue;
        double left = a->advance(dt);
        if (stopped_) return 0;
        if (a->isDone()) {
            stopIfRunning(a);
            minLeft = std::min(minLeft, left);
        } else {
            all = false;
        }
    }
    if (!all) {
        elapsed_ += dt;
        return 0;
    }
    elapsed_ += dt - minLeft;
    done_ = true;
    return minLeft;
}

void Spawn::stop() {
    for (auto* a : actions_)
        if (!a->isDone()) stopIfRunning(a);
    ActionInterval::stop();
}

}  // namespace engine
