// Per-frame updates and keyed timed callbacks.
//
// Updates run first, in the order they were scheduled, then keyed callbacks in the same way.
// A callback or update registered during a frame first runs in the next frame. A callback with
// interval i fires on the first frame at which the time summed since its start (or its last
// call) reaches i (within kTimeEpsilon; at most once per frame; the surplus carries over), and
// it gets that summed time as its dt. With a delay d > 0 the first call comes after d instead.
// Entries of a node that is paused or not running wait; a null target is never paused.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame; a second call for the same target does nothing.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // Replaces an entry with the same target and key. `repeat` counts the calls after the first.
    void schedule(Callback cb, Node* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    bool isUpdateScheduled(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::string key;     // empty for the per-frame update
        std::shared_ptr<Callback> cb;  // shared so a firing callback survives the list growing
        bool isUpdate = false;
        bool dead = false;
        float interval = 0;
        unsigned repeat = 0;  // calls left after the next one (kRepeatForever: forever)
        float delay = 0;
        bool useDelay = false;
        double elapsed = 0;
        uint64_t startFrame = 0;
    };
    Entry* find(const Node* target, const std::string& key, bool isUpdate);
    const Entry* find(const Node* target, const std::string& key, bool isUpdate) const;
    void compact();

    std::vector<Entry> entries_;
    bool updating_ = false;
    bool dirty_ = false;
};

}  // namespace engine
