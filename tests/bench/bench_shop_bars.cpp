// Building the shop's button bar, and one frame of a stage whose order progress bar is filling.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/BaseView.h"
#include "framework/ScreenManager.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "state/LocalManager.h"

using namespace engine;

namespace {

// A running scene with the root layers, the loaded game state and an empty screen for `scene`.
BaseView* openScreen(int scene) {
    setLogToStderr(false);
    Director::reset();
    FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
    Scene* root = Scene::create();
    Director::getInstance()->runWithScene(root);
    root->addChild(MainLayer::getInstance());
    root->addChild(EffectLayer::getInstance());
    root->addChild(UiLayer::getInstance());
    LocalManager::getInstance()->loadLocal();
    ScreenManager::getInstance()->currentScene = scene;
    auto* screen = engine::create<BaseView>();
    MainLayer::getInstance()->addUINode(screen);
    return screen;
}

void BM_BuildButtonBar(benchmark::State& state) {
    BaseView* screen = openScreen(6);
    for (auto _ : state) {
        GOOLABMainButtonView* bar = GOOLABMainButtonView::addTo(screen);
        benchmark::DoNotOptimize(bar);
        bar->removeFromParent();
        ReleasePool::instance().drain();
    }
    Director::reset();
}
BENCHMARK(BM_BuildButtonBar);

void BM_ProgressBarFillFrame(benchmark::State& state) {
    BaseView* stage = openScreen(12);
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
    Director::reset();
}
BENCHMARK(BM_ProgressBarFillFrame);

}  // namespace
