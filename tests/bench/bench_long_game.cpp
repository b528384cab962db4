// The long game (tests/drive): a fresh start played to shop level 6 and three orders beyond,
// headless, with its checks. The time is the whole run; the counters give the game time it
// covered, the time of the frame steps alone and the busiest frames (ms, with the scene).
#include <benchmark/benchmark.h>

#include "drive/LongGame.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

void BM_LongGameHeadless(benchmark::State& state) {
    engine::setLogToStderr(false);
    drive::LongGame::Result r;
    for (auto _ : state) {
        testsupport::TempDir dir;
        drive::LongGame game(dir.file("data"), 1, 3);
        r = game.play();
        if (!r.ok) state.SkipWithError(r.failure.c_str());
    }
    state.counters["game_s"] = r.gameSeconds;
    state.counters["frames"] = static_cast<double>(r.frames);
    state.counters["slimes"] = r.slimesMade;
    state.counters["frame_steps_s"] = r.frameSeconds;
    state.counters["busiest_frame_ms"] = r.busiestFrameMs;
    state.counters["busiest_frame_scene"] = r.busiestFrameScene;
    state.counters["busiest_play_frame_ms"] = r.busiestPlayFrameMs;
    state.counters["busiest_play_frame_scene"] = r.busiestPlayFrameScene;
}
BENCHMARK(BM_LongGameHeadless)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
