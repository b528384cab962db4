// The game of a benchmark: the real start-up (the delegate's launch) with consent stored (or, when
// asked, not), the settings store on a temporary file, the project's assets, the Java-side
// stand-in in manual mode and the log kept off standard error; torn down when it goes. And the
// timing of the running scene's offscreen drawing.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "host/JavaSide.h"
#include "support/TempDir.h"

namespace benchsupport {

class StartedGame {
public:
    explicit StartedGame(bool consent = true) {
        engine::setLogToStderr(false);
        engine::SettingsStore::setDefaultPath(dir_.file("settings.sqlite"));
        if (consent) engine::SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
        engine::FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
        engine::FileUtils::getInstance()->setWritablePath(dir_.file("writable"));
        java_ = host::JavaSide::install(host::JavaSide::Mode::Manual);
        appEntryHook()->applicationDidFinishLaunching();
        step(2);
    }
    ~StartedGame() {
        engine::SettingsStore::destroyInstance();
        engine::Director::reset();
        engine::JavaBridge::getInstance()->resetForTests();
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    // Steps the director `frames` frames of 1/60 s.
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1 / 60.f);
    }

private:
    testsupport::TempDir dir_;
    std::shared_ptr<host::JavaSide> java_;
};

// Draws the running scene offscreen at 1210 x 680 once per iteration (after one drawing that
// uploads its pictures), with its nodes, compositing calls and pieces as counters; `change`, when
// given, runs before each drawing.
inline void renderRunningScene(benchmark::State& state, const std::function<void()>& change = {}) {
    auto renderer = engine::Renderer::createOffscreen(1210, 680);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    renderer->renderScene(scene);
    for (auto _ : state) {
        if (change) change();
        renderer->renderScene(scene);
        benchmark::ClobberMemory();
    }
    const engine::RenderStats& s = renderer->getLastStats();
    state.counters["nodes"] = s.nodes;
    state.counters["batches"] = s.batches;
    state.counters["triangles"] = s.triangles;
}

}  // namespace benchsupport
