/*
 * Times saving the whole game state, once with the frame step that commits it and once without.
 * Both benchmarks set the store's path in a temporary folder before LocalManager first reads, and
 * destroy the store before that folder goes out of scope.
 */
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "support/TempDir.h"

// A whole-state save (265 keys) followed by the frame step that commits it.
static void BM_SaveLocalWithCommit(benchmark::State& state) {
    engine::setLogToStderr(false);
    testsupport::TempDir dir;
    engine::Director::reset();
    engine::SettingsStore::setDefaultPath(dir.file("bench.sqlite"));
    LocalManager::getInstance()->readLocal();
    // Commits whatever the reading left pending, so it does not fall into the first timed round.
    engine::Director::getInstance()->step(1 / 60.f);
    auto* d = DataManager::getInstance();
    int round = 0;
    for (auto _ : state) {
        ++round;
        d->setCurrentGoldGOOLAB(round);
        auto yindao = d->getYindaoGOOLAB();
        // Flips one flag in turn, so that along with the gold each save differs from the one
        // before. Round 31 comes back to index 1 and flips it again.
        yindao[round % 30] = !yindao[round % 30];
        d->setYindaoGOOLAB(yindao);
        LocalManager::getInstance()->saveLocal();
        engine::Director::getInstance()->step(1 / 60.f);
        // Writes still pending after the step mean that the commit did not go through.
        if (engine::SettingsStore::getInstance()->hasPendingWrites()) state.SkipWithError("commit failed");
    }
    engine::SettingsStore::destroyInstance();
    engine::Director::reset();
}
BENCHMARK(BM_SaveLocalWithCommit)->Unit(benchmark::kMillisecond);

// The save alone, without its commit.
static void BM_SaveLocalWritesOnly(benchmark::State& state) {
    engine::setLogToStderr(false);
    testsupport::TempDir dir;
    engine::Director::reset();
    engine::SettingsStore::setDefaultPath(dir.file("bench.sqlite"));
    LocalManager::getInstance()->readLocal();
    // No frame is stepped in the loop, which keeps the commit out of the time.
    for (auto _ : state) LocalManager::getInstance()->saveLocal();
    engine::SettingsStore::destroyInstance();
    engine::Director::reset();
}
BENCHMARK(BM_SaveLocalWritesOnly)->Unit(benchmark::kMicrosecond);
