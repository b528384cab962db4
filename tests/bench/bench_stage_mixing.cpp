// The mixing stage: building it for a mixed order of seven bowls (layouts, button bar, progress
// bar, drawer, bowls, big bowl, finished slime, order card) and releasing it; and its busiest
// frames, the first half second after the bar reaches 100 % at the end of the third pull (the
// completion celebration, the finishing sparkle, next's sparkle and pulse, the hands leaving), as
// logic frames and as an offscreen render.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "stages/GOOLABHunHeView.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

// A mixed order of seven bowls whose guide steps were all shown.
struct MixingBench : StageBench {
    MixingBench() : StageBench(GOOLABHunHeView::kScene) {
        DataManager* d = DataManager::getInstance();
        const std::vector<int> colours = {1, 2, 3, 4, 5, 6, 7};
        d->setTargetYanSeGOOLAB(colours);
        d->setCurrentYanSeGOOLAB(colours);
        d->setTargetZhuangShiGOOLAB(std::vector<int>(7, 3));
        d->setTargetShanGOOLAB(std::vector<bool>(7, true));
        d->setCurrentShanGOOLAB(std::vector<bool>(7, true));
        d->setTargetHunGOOLAB(true);
        d->setHeziTypeGOOLAB(4);
        d->setHasZhiZuoGOOLAB(5);
        d->setLevelGOOLAB(6);
        d->setYindaoGOOLAB(std::vector<bool>(30, true));
    }
};

void BM_BuildMixingStage(benchmark::State& state) {
    MixingBench bench;
    for (auto _ : state) {
        GOOLABHunHeView* stage = GOOLABHunHeView::create();
        benchmark::DoNotOptimize(stage);
        ReleasePool::instance().drain();
    }
}
BENCHMARK(BM_BuildMixingStage)->Unit(benchmark::kMicrosecond);

// The stage with every bowl poured, the decoration chosen and the hands brought in once; `again`
// plays the third pull of the big bowl anew and steps to the frame the bar reaches 100 %.
class Finish {
public:
    Finish() : stage_(GOOLABHunHeView::create()) {
        MainLayer::getInstance()->addUINode(stage_);
        step(90);  // past the start
        stage_->takenBowls = {1, 2, 3, 4, 5, 6, 7};
        stage_->takenCount = stage_->bowlCount;
        stage_->chosenDecoration = 3;
        stage_->resetZhuangShi();
        stage_->bowlPhase = GOOLABHunHeView::kPulling;
        stage_->show_hand();
    }
    // False when the bar never reached 100 %.
    bool again() {
        stage_->uiOptional("hunhe_wan")->stopAllActions();
        stage_->pullCount = GOOLABHunHeView::kPulls - 1;
        stage_->mixDone = false;
        return StageBench::untilNextShows(stage_, 50, "dawan");
    }
    static void step(int frames) { StageBench::step(frames); }

private:
    GOOLABHunHeView* stage_;
};

// Logic frames of the first half second after the bar reaches 100 %.
void BM_MixingFinishFrame(benchmark::State& state) {
    MixingBench bench;
    Finish finish;
    StageBench::momentFrames(state, finish, 30);
}
BENCHMARK(BM_MixingFinishFrame)->Unit(benchmark::kMicrosecond);

// The same moment drawn offscreen at the reference size, 0.25 s into the celebration.
void BM_MixingFinishRender(benchmark::State& state) {
    MixingBench bench;
    Finish finish;
    if (!finish.again()) state.SkipWithError("the bar never reached 100 %");
    Finish::step(15);
    StageBench::renderFrames(state);
}
BENCHMARK(BM_MixingFinishRender)->Unit(benchmark::kMillisecond);

}  // namespace
