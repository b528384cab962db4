/*
 * Times a batch of integer and bool writes to a settings store of its own, together with the flush
 * that commits them.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/TempDir.h"

// A whole-state save: 300 keys written, then committed in one transaction.
static void BM_SettingsStoreCommit300Keys(benchmark::State& state) {
    engine::setLogToStderr(false);
    testsupport::TempDir dir;
    // Declared after dir, so the store is destroyed before the folder that holds its file.
    engine::SettingsStore store(dir.file("bench.sqlite"));
    std::vector<std::string> keys;
    for (int i = 0; i < 300; ++i) keys.push_back("renwu_over" + std::to_string(i));
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < 300; ++i) {
            // Integers change in every round, bools in two rounds of three.
            if (i % 2)
                store.setIntegerForKey(keys[i], round + i);
            else
                store.setBoolForKey(keys[i], (round + i) % 3 == 0);
        }
        if (!store.flush()) state.SkipWithError("commit failed");
    }
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_SettingsStoreCommit300Keys)->Unit(benchmark::kMillisecond);
