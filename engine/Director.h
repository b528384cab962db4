// The director: window size, the running scene and the frame step.
//
// One frame, `step(dt)`, runs in this order:
//   1. scheduled callbacks and per-frame updates (Scheduler),
//   2. running actions (ActionManager),
//   3. tasks queued for the main thread (`post`, safe from any thread),
//   4. frame-end hooks (the settings store commits here),
//   5. the release pool is drained.
// While the animation is stopped `step` does nothing at all.
// An action or scheduled callback started during a frame first advances in the next frame,
// so a delay of d fires on the first frame whose accumulated time since the start reaches d.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Hooks.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;

class Director {
public:
    static Director* getInstance();
    // The director if one exists (never creates one).
    static Director* peekInstance();
    // Tears everything down and starts again with a fresh state (tests and the program's exit).
    // Runs the reset hooks first (singletons that cache engine objects forget them there).
    static void reset();

    // Window ("frame") size in points; 1210 x 680 by default.
    Size getWinSize() const { return winSize_; }
    void setWinSize(const Size& s);
    // The safe area inside the window (notches); the whole window by default.
    Rect getSafeAreaRect() const;
    void setSafeAreaRect(const Rect& r) { safeArea_ = r; hasSafeArea_ = true; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getVisibleSize() const { return winSize_; }

    // The running scene is retained by the director.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Advances the game by dt seconds (one frame). Does nothing while the animation is stopped.
    void step(float dt);
    // Number of frames stepped since the last reset; an action started in frame n first moves in n + 1.
    uint64_t getFrameIndex() const { return frameIndex_; }
    // Game time in seconds summed over all steps since the last reset.
    double getTotalTime() const { return totalTime_; }
    bool isInStep() const { return inStep_; }

    // Queues a task to run on the main thread inside the next frame (thread-safe).
    void post(std::function<void()> task);

    // Hooks, run in registration order. Returned ids remove them again.
    using Hook = std::function<void()>;
    int addFrameEndHook(Hook h);
    void removeFrameEndHook(int id);
    int addPurgeHook(Hook h);
    void removePurgeHook(int id);
    // Run at the start of `reset()`, before anything is torn down; reset hooks survive resets.
    static int addResetHook(Hook h);
    static void removeResetHook(int id);
    // Registers a reset hook that puts `*object` back to `fresh()`, and returns the object: a
    // singleton made on first use, `static T* t = Director::resetting(new T(), [] { return T(); });`.
    template <typename T, typename Fresh>
    static T* resetting(T* object, Fresh fresh) {
        addResetHook([object, fresh] { *object = fresh(); });
        return object;
    }

    // Drops cached data (texture cache and the like) through the purge hooks.
    void purgeCachedData();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    ~Director();

private:
    Director();

    Size winSize_{1210, 680};
    Rect safeArea_;
    bool hasSafeArea_ = false;
    Scene* runningScene_ = nullptr;
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool displayStats_ = false;
    bool inStep_ = false;
    uint64_t frameIndex_ = 0;
    double totalTime_ = 0;

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;

    std::mutex taskMutex_;
    std::vector<std::function<void()>> tasks_;
    std::vector<std::function<void()>> runningTasks_;

    HookList frameEndHooks_;
    HookList purgeHooks_;
};

}  // namespace engine
