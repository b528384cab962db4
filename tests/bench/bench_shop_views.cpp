// Building the decoration book and the task list as the button bar opens them: the layout, the
// marks of all twenty items (or the eleven tasks in their order), the listener, then the release.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "framework/LanguageManager.h"
#include "shop/GOOLABPiFuView.h"
#include "shop/GOOLABRenWuView.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

// The stage benchmarks' world before any scene, with the texts read and a mix of item and task
// states.
struct ShopViewsBench : StageBench {
    ShopViewsBench() : StageBench(kSceneNone) {
        LanguageManager::getInstance()->readLanguage();
        DataManager* d = DataManager::getInstance();
        auto owned = d->getHadBuyPiFu();
        owned[1] = owned[6] = owned[10] = true;
        d->setHadBuyPiFu(owned);
        auto unlocked = d->getJieSuoPiFu();
        unlocked[3] = true;
        d->setJieSuoPiFu(unlocked);
        auto over = d->getIsOverRenwuDataGOOLAB();
        auto claimed = d->getLingquRenWuDataGOOLAB();
        over[1] = over[3] = over[6] = true;
        claimed[6] = true;
        d->setIsOverRenwuDataGOOLAB(over);
        d->setLingquRenWuDataGOOLAB(claimed);
    }
};

template <typename View>
void buildAndRelease(benchmark::State& state, View* (*make)()) {
    ShopViewsBench bench;
    for (auto _ : state) {
        View* view = make();
        if (!view) {
            state.SkipWithError("the view was not built");
            break;
        }
        Director::getInstance()->getRunningScene()->addChild(view);
        view->removeFromParent();
        bench.step(1);
    }
}

void BM_BuildDecorationBook(benchmark::State& state) { buildAndRelease(state, &GOOLABPiFuView::create); }
BENCHMARK(BM_BuildDecorationBook)->Unit(benchmark::kMicrosecond);

void BM_BuildTaskList(benchmark::State& state) { buildAndRelease(state, &GOOLABRenWuView::create); }
BENCHMARK(BM_BuildTaskList)->Unit(benchmark::kMicrosecond);

}  // namespace
