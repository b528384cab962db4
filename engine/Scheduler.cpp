/*
 * Keeps per-frame updates and keyed timed callbacks in one list and runs the due ones on each call
 * of update. Cancelling marks an entry dead instead of erasing it, because update walks the list
 * by index while the calls it makes may cancel or add entries. The dead ones are erased by
 * compact, which waits until a running update has finished.
 */
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Node.h"

namespace engine {

Scheduler::~Scheduler() = default;

// Dead entries are passed over, so a key cancelled during an update can be scheduled again at
// once. The pointer returned holds only until entries_ next grows or is compacted.
Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) {
    for (auto& e : entries_)
        if (!e.dead && e.target == target && e.isUpdate == isUpdate && (isUpdate || e.key == key)) return &e;
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) const {
    return const_cast<Scheduler*>(this)->find(target, key, isUpdate);
}

namespace {
uint64_t currentFrame() {
    Director* d = Director::peekInstance();
    return d ? d->getFrameIndex() : 0;
}
}  // namespace

void Scheduler::scheduleUpdate(Node* target) {
    if (!target || find(target, "", true)) return;
    Entry e;
    e.target = target;
    e.isUpdate = true;
    e.startFrame = currentFrame();
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (Entry* e = find(target, "", true)) {
        e->dead = true;
        dirty_ = true;
    }
    if (!updating_ && dirty_) compact();
}

void Scheduler::schedule(Callback cb, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (Entry* old = find(target, key, false)) {
        old->dead = true;
        dirty_ = true;
    }
    Entry e;
    e.target = target;
    e.key = key;
    e.cb = std::make_shared<Callback>(std::move(cb));
    e.interval = interval < 0 ? 0 : interval;
    e.repeat = repeat;
    e.delay = delay;
    // The delay stands in for the interval before the first call only: with delay 1 and interval
    // 0.5, calls fall due at 1, 1.5 and 2 seconds.
    e.useDelay = delay > 0;
    e.startFrame = currentFrame();
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    if (Entry* e = find(target, key, false)) {
        e->dead = true;
        dirty_ = true;
    }
    if (!updating_ && dirty_) compact();
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& e : entries_)
        if (e.target == target && !e.dead) {
            e.dead = true;
            dirty_ = true;
        }
    if (!updating_ && dirty_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return find(target, key, false) != nullptr;
}

bool Scheduler::isUpdateScheduled(const Node* target) const { return find(target, "", true) != nullptr; }

void Scheduler::update(float dt) {
    uint64_t frame = currentFrame();
    updating_ = true;
    // Updates first, then keyed callbacks; entries may be added while we run (index afresh).
    for (int pass = 0; pass < 2; ++pass) {
        bool wantUpdate = pass == 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].dead || entries_[i].isUpdate != wantUpdate || entries_[i].startFrame >= frame) continue;
            Node* target = entries_[i].target;
            if (target && (!target->isRunning() || target->isPaused())) continue;
            // Entries hold bare pointers, so this reference keeps the node alive if its own update
            // or callback drops the last other one.
            RefPtr<Node> hold(target);
            if (wantUpdate) {
                target->update(dt);
                continue;
            }
            Entry& e = entries_[i];
            e.elapsed += dt;
            double due = e.useDelay ? e.delay : e.interval;
            if (e.elapsed + kTimeEpsilon < due) continue;
            float passed = static_cast<float>(e.elapsed);
            // With interval 0.5 and steps of 0.2, the call comes at 0.6 and 0.1 is left towards
            // the next one.
            e.elapsed -= due;
            // A call made slightly early, within kTimeEpsilon, would otherwise leave a small
            // negative remainder.
            if (e.elapsed < 0) e.elapsed = 0;
            e.useDelay = false;
            // With repeat 2 the calls see 2, 1 and 0, three in all. This bookkeeping comes before
            // the call because the callback may grow entries_ and leave e dangling.
            bool last = e.repeat == 0;
            if (!last && e.repeat != kRepeatForever) --e.repeat;
            if (last) {
                e.dead = true;
                dirty_ = true;
            }
            std::shared_ptr<Callback> cb = e.cb;  // the callback may unschedule or replace itself
            if (*cb) (*cb)(passed);
        }
    }
    updating_ = false;
    if (dirty_) compact();
}

void Scheduler::compact() {
    // remove_if keeps the survivors in order, and that order is the order they run in.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
    dirty_ = false;
}

}  // namespace engine
