// The worlds of the game's benchmarks and the ways they measure, in one place.
//
// Every world keeps the log off standard error, puts the settings store on a file in a temporary
// folder and reads the project's assets; it is torn down when it goes (the store closed, the
// director reset). Two kinds:
// - StartedGame: the real start-up (the delegate's launch) with consent stored (unless asked not
//   to), the Java-side stand-in in manual mode, then `frames` frames stepped.
// - StageBench: a running scene with the root layers, the game registered, the game's asset
//   search paths, the game state loaded from the fresh store, sound off and the navigator on the
//   given scene; it also brings a stage's closing moment about anew.
// Both offer stepping, node counting, building a screen, a replayed moment's logic frames and the
// running scene's offscreen render, the last two with their heap allocations per frame.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "bench/MallocCount.h"
#include "app/GameRegistry.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "engine/Widgets.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "framework/ScreenScale.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "host/JavaSide.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABStageView.h"
#include "state/LocalManager.h"
#include "support/TempDir.h"

namespace benchsupport {

// What the worlds share: their folder and settings file, their teardown and the measures.
class BenchWorld {
public:
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    // Steps the director `frames` frames of 1/60 s.
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1 / 60.f);
    }
    // The node and all its descendants.
    static int countNodes(const engine::Node* n) {
        int c = 1;
        for (const engine::Node* k : n->getChildren()) c += countNodes(k);
        return c;
    }
    // Building a screen as the current one: `make()` builds it and MainLayer takes it, measured;
    // then, with the timing paused, its nodes are counted and it goes (one frame stepped).
    template <typename Make>
    static void buildScreens(benchmark::State& state, Make make) {
        int nodes = 0;
        for (auto _ : state) {
            engine::Node* s = make();
            MainLayer::getInstance()->addUINode(s);
            benchmark::DoNotOptimize(s);
            state.PauseTiming();
            nodes = countNodes(s);
            MainLayer::getInstance()->removeAllChildren();
            step(1);
            state.ResumeTiming();
        }
        state.counters["nodes"] = nodes;
    }
    // Logic frames of a moment: `moment.again()` brings it about anew (false when it could not)
    // and the next `frames` frames are measured, again and again; the heap allocations are counted
    // after each moment's first frame.
    template <typename Moment>
    static void momentFrames(benchmark::State& state, Moment& moment, int frames) {
        if (!moment.again()) state.SkipWithError("the moment was not reached");
        int n = 0;
        long allocations = 0, counted = 0;
        for (auto _ : state) {
            long before = mallocCount();
            step(1);
            if (n > 0) {  // the moment's first frame starts what it shows
                allocations += mallocCount() - before;
                ++counted;
            }
            if (++n == frames) {
                state.PauseTiming();
                moment.again();
                n = 0;
                state.ResumeTiming();
            }
        }
        state.counters["allocs_per_frame"] = perFrame(allocations, counted);
    }
    // The running scene as it stands, drawn offscreen at the reference size (after two drawings:
    // the first uploads its pictures, the second keeps those turned), with its nodes, batches,
    // triangles and heap allocations per frame as counters; `change`, when given, runs before each
    // drawing.
    static void renderFrames(benchmark::State& state, const std::function<void()>& change = {}) {
        auto renderer = engine::Renderer::createOffscreen(static_cast<int>(kRefScreen.width),
                                                          static_cast<int>(kRefScreen.height));
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        renderer->renderScene(scene);
        renderer->renderScene(scene);
        long before = mallocCount(), frames = 0;
        for (auto _ : state) {
            if (change) change();
            renderer->renderScene(scene);
            benchmark::ClobberMemory();
            ++frames;
        }
        state.counters["allocs_per_frame"] = perFrame(mallocCount() - before, frames);
        const engine::RenderStats& s = renderer->getLastStats();
        state.counters["nodes"] = s.nodes;
        state.counters["batches"] = s.batches;
        state.counters["triangles"] = s.triangles;
    }

    // Heap allocations per frame.
    static double perFrame(long allocations, long frames) {
        return static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    }

    testsupport::TempDir dir;

protected:
    BenchWorld() {
        engine::setLogToStderr(false);
        engine::SettingsStore::setDefaultPath(dir.file("settings.sqlite"));
    }
    ~BenchWorld() {
        engine::SettingsStore::destroyInstance();
        engine::Director::reset();
        if (java_) engine::JavaBridge::getInstance()->resetForTests();
    }
    static void useGameAssets() {
        engine::FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    }

    // The Java-side stand-in of a world that runs the real start-up; it goes after the reset.
    std::shared_ptr<host::JavaSide> java_;
};

class StartedGame : public BenchWorld {
public:
    explicit StartedGame(int frames = 2, bool consent = true) {
        if (consent) engine::SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
        useGameAssets();
        engine::FileUtils::getInstance()->setWritablePath(dir.file("writable"));
        java_ = host::JavaSide::install(host::JavaSide::Mode::Manual);
        appEntryHook()->applicationDidFinishLaunching();
        step(frames);
    }
};

struct StageBench : BenchWorld {
    explicit StageBench(CURRENTSCENE scene) {
        engine::Director::reset();
        registerGame();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetToDefaults();
        useGameAssets();
        for (const char* p : {"common", "sound", "particle"}) files->addSearchPath(p);
        LocalManager::getInstance()->loadLocal();
        SoundManager::getInstance()->setSoundFlag(false);
        engine::Scene* root = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(root);
        root->addChild(MainLayer::getInstance());
        root->addChild(EffectLayer::getInstance());
        root->addChild(UiLayer::getInstance());
        ScreenManager::getInstance()->currentScene = scene;
    }
    ~StageBench() { engine::FileUtils::getInstance()->resetToDefaults(); }

    // A stage's closing moment anew: the stage's actions stopped, next ("pause") still, hidden and
    // unscaled, the effect layer and the gesture guides cleared and the bar at `percent`; then
    // `message` to the stage and frames stepped until next shows (600 at the most). False when it
    // never did.
    static bool untilNextShows(GOOLABStageView* stage, float percent, const std::string& message) {
        engine::Node* next = stage->uiOptional("pause");
        stage->stopAllActions();
        next->stopAllActions();
        next->setVisible(false);
        next->setScale(1);
        EffectLayer::getInstance()->removeAllChildren();
        while (engine::Node* guide = stage->getChildByName("jiantou_line")) guide->removeFromParent();
        stage->progressBar()->getLoadingBar()->setPercent(percent);
        stage->callback(message);
        for (int i = 0; i < 600 && !next->isVisible(); ++i) step(1);
        return next->isVisible();
    }
};

}  // namespace benchsupport

using benchsupport::StageBench;
