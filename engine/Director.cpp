/*
 * Owns the running scene and the subsystems, drives them once per `step`, and takes them down in
 * an order that lets dying nodes still unregister. The reset hooks live outside the director, so
 * they outlast each instance, while frame-end and purge hooks go with theirs.
 */
#include "engine/Director.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"

namespace engine {

namespace {
Director* g_director = nullptr;

// Built on first call, so hooks can be registered from static initialisers in any order.
HookList& resetHooks() {
    static HookList h;
    return h;
}
}  // namespace

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

Director* Director::peekInstance() { return g_director; }

void Director::reset() {
    resetHooks().run();
    delete g_director;
    g_director = nullptr;
    // Frees what was put in the pool after the destructor's own drain.
    ReleasePool::instance().drain();
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {}

Director::~Director() {
    // Free the scene graph while the subsystems still exist: nodes unregister themselves.
    if (runningScene_) {
        Scene* s = runningScene_;
        // Cleared first, so code run by `onExit` no longer finds a running scene.
        runningScene_ = nullptr;
        if (s->isRunning()) s->onExit();
        s->cleanup();
        s->release();
    }
    // Pooled nodes must die here, before the subsystems they unregister from are deleted.
    ReleasePool::instance().drain();
    // Objects freed from here on find no director and skip unregistering.
    if (g_director == this) g_director = nullptr;
    delete eventDispatcher_;
    eventDispatcher_ = nullptr;
    delete actionManager_;
    actionManager_ = nullptr;
    delete scheduler_;
    scheduler_ = nullptr;
}

void Director::setWinSize(const Size& s) { winSize_ = s; }

Rect Director::getSafeAreaRect() const {
    if (hasSafeArea_) return safeArea_;
    return {0, 0, winSize_.width, winSize_.height};
}

void Director::runWithScene(Scene* scene) { replaceScene(scene); }

void Director::replaceScene(Scene* scene) {
    if (!scene || scene == runningScene_) return;
    // Retained before the old scene is released, in case the old one held the last reference to
    // it.
    scene->retain();
    Scene* old = runningScene_;
    // Already switched when the old scene's `onExit` runs, so `getRunningScene()` gives the new
    // scene there.
    runningScene_ = scene;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old->release();
    }
    scene->onEnter();
}

void Director::step(float dt) {
    // Tasks posted while the animation is stopped wait in the queue. Stopping it during a frame
    // still lets that frame finish.
    if (!animating_) return;
    inStep_ = true;
    ++frameIndex_;
    totalTime_ += dt;
    scheduler_->update(dt);
    actionManager_->update(dt);
    {
        std::lock_guard<std::mutex> lock(taskMutex_);
        // Swapping under the lock and running outside it lets a task call `post` without deadlock;
        // what it posts runs in the next frame.
        runningTasks_.swap(tasks_);
    }
    for (auto& t : runningTasks_) t();
    runningTasks_.clear();
    frameEndHooks_.run();
    // Cleared before the drain, so destructors run by the pool see `isInStep()` as false.
    inStep_ = false;
    ReleasePool::instance().drain();
}

void Director::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(taskMutex_);
    tasks_.push_back(std::move(task));
}


int Director::addFrameEndHook(Hook h) { return frameEndHooks_.add(std::move(h)); }
void Director::removeFrameEndHook(int id) { frameEndHooks_.remove(id); }
int Director::addPurgeHook(Hook h) { return purgeHooks_.add(std::move(h)); }
void Director::removePurgeHook(int id) { purgeHooks_.remove(id); }

int Director::addResetHook(Hook h) { return resetHooks().add(std::move(h)); }
void Director::removeResetHook(int id) { resetHooks().remove(id); }

void Director::purgeCachedData() { purgeHooks_.run(); }

}  // namespace engine
