// Render time of the game's title screen, drawn offscreen, once its bar is full.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"

namespace {

void BM_RenderTitleScreenOffscreen(benchmark::State& state) {
    benchsupport::StartedGame game(0);
    ScreenManager::getInstance()->changeScene(kSceneHome, true);  // the first change of a run builds at once
    game.step(240);
    game.renderFrames(state);
}
BENCHMARK(BM_RenderTitleScreenOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
