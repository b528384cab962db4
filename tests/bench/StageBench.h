// The stage benchmarks' world: a running scene with the root layers, the game's assets, the game
// state loaded from a fresh settings store, sound off and the navigator on the stage's scene; and
// the two ways they measure a moment: its logic frames, replayed, and its offscreen render.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

#include "app/GameRegistry.h"
#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "framework/UiLayer.h"
#include "state/LocalManager.h"
#include "support/TempDir.h"

struct StageBench {
    testsupport::TempDir dir;

    explicit StageBench(CURRENTSCENE scene) {
        engine::setLogToStderr(false);
        engine::Director::reset();
        registerGame();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->resetToDefaults();
        files->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
        for (const char* p : {"common", "sound", "particle"}) files->addSearchPath(p);
        engine::SettingsStore::setDefaultPath(dir.file("bench.sqlite"));
        LocalManager::getInstance()->loadLocal();
        SoundManager::getInstance()->setSoundFlag(false);
        engine::Scene* root = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(root);
        root->addChild(MainLayer::getInstance());
        root->addChild(EffectLayer::getInstance());
        root->addChild(UiLayer::getInstance());
        ScreenManager::getInstance()->currentScene = scene;
    }
    ~StageBench() {
        engine::SettingsStore::destroyInstance();
        engine::FileUtils::getInstance()->resetToDefaults();
        engine::Director::reset();
    }

    static void step(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(1 / 60.f);
    }
    // Logic frames of a moment: `moment.again()` brings it about anew (false when it could not)
    // and the next `frames` frames are measured, again and again.
    template <typename Moment>
    static void momentFrames(benchmark::State& state, Moment& moment, int frames) {
        if (!moment.again()) state.SkipWithError("the moment was not reached");
        int n = 0;
        for (auto _ : state) {
            step(1);
            if (++n == frames) {
                state.PauseTiming();
                moment.again();
                n = 0;
                state.ResumeTiming();
            }
        }
    }
    // The running scene as it stands, drawn offscreen at the reference size (1210 x 680).
    static void renderFrames(benchmark::State& state) { benchsupport::renderRunningScene(state); }
};
