// Building the shop's button bar, and one frame of a stage whose order progress bar is filling.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "framework/BaseView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABTotalLoadingView.h"

using namespace engine;

namespace {

// The stage benchmarks' world with an empty screen for `scene`, the current one in MainLayer.
struct BarsBench : StageBench {
    explicit BarsBench(CURRENTSCENE scene) : StageBench(scene), screen(engine::create<BaseView>()) {
        MainLayer::getInstance()->addUINode(screen);
    }
    BaseView* screen;
};

void BM_BuildButtonBar(benchmark::State& state) {
    BarsBench bench(kSceneShop);
    BaseView* screen = bench.screen;
    for (auto _ : state) {
        GOOLABMainButtonView* bar = GOOLABMainButtonView::addTo(screen);
        benchmark::DoNotOptimize(bar);
        bar->removeFromParent();
        ReleasePool::instance().drain();
    }
}
BENCHMARK(BM_BuildButtonBar);

void BM_ProgressBarFillFrame(benchmark::State& state) {
    BarsBench bench(kSceneTiaoSe);
    BaseView* stage = bench.screen;
    GOOLABMainButtonView::addTo(stage);
    Director* d = Director::getInstance();
    GOOLABTotalLoadingView* bar = nullptr;
    auto refill = [&] {
        if (bar) bar->removeFromParent();
        EffectLayer::getInstance()->removeAllChildren();  // the celebrations of earlier fills
        bar = GOOLABTotalLoadingView::addTo(stage);
        d->step(1 / 60.f);
        bar->percentTo(100);
    };
    refill();
    for (auto _ : state) {
        d->step(1 / 60.f);
        if (!bar->isFilling()) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ProgressBarFillFrame);

}  // namespace
