// The mixing stage: building it for a mixed order of seven bowls (layouts, button bar, progress
// bar, drawer, bowls, big bowl, finished slime, order card) and releasing it; and its busiest
// frames, the first half second after the bar reaches 100 % at the end of the third pull (the
// completion celebration, the finishing sparkle, next's sparkle and pulse, the hands leaving).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Layers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/ScreenManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABHunHeView.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A running scene with the root layers, the game's assets and a mixed order of seven bowls whose
// guide steps were all shown.
struct MixingBench {
    testsupport::TempDir dir;

    MixingBench() {
        setLogToStderr(false);
        Director::reset();
        FileUtils* files = FileUtils::getInstance();
        files->resetToDefaults();
        files->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
        for (const char* p : {"common", "sound", "particle"}) files->addSearchPath(p);
        SettingsStore::setDefaultPath(dir.file("bench.sqlite"));
        LocalManager::getInstance()->loadLocal();
        SoundManager::getInstance()->setSoundFlag(false);
        Scene* root = Scene::create();
        Director::getInstance()->runWithScene(root);
        root->addChild(MainLayer::getInstance());
        root->addChild(EffectLayer::getInstance());
        root->addChild(UiLayer::getInstance());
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
        ScreenManager::getInstance()->currentScene = GOOLABHunHeView::kScene;
    }
    ~MixingBench() {
        SettingsStore::destroyInstance();
        FileUtils::getInstance()->resetToDefaults();
        Director::reset();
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

void BM_MixingFinishFrame(benchmark::State& state) {
    MixingBench bench;
    Director* d = Director::getInstance();
    GOOLABHunHeView* stage = GOOLABHunHeView::create();
    MainLayer::getInstance()->addUINode(stage);
    Node* big = stage->uiOptional("hunhe_wan");
    Node* next = stage->uiOptional("pause");
    // Past the start, every bowl poured, the decoration chosen and the hands brought in once.
    for (int i = 0; i < 90; ++i) d->step(1 / 60.f);
    stage->takenBowls = {1, 2, 3, 4, 5, 6, 7};
    stage->takenCount = stage->bowlCount;
    stage->chosenDecoration = 3;
    stage->resetZhuangShi();
    stage->bowlPhase = GOOLABHunHeView::kPulling;
    stage->show_hand();
    int frames = 0;
    // The third pull again, stepped up to the frame the bar reaches 100 %.
    auto finishAgain = [&] {
        stage->stopAllActions();
        big->stopAllActions();
        next->stopAllActions();
        next->setVisible(false);
        next->setScale(1);
        EffectLayer::getInstance()->removeAllChildren();
        if (Node* arrow = stage->getChildByName("jiantou_line")) arrow->removeFromParent();
        stage->progressBar()->getLoadingBar()->setPercent(50);
        stage->pullCount = GOOLABHunHeView::kPulls - 1;
        stage->mixDone = false;
        stage->callback("dawan");
        for (int i = 0; i < 600 && !next->isVisible(); ++i) d->step(1 / 60.f);
        frames = 0;
    };
    finishAgain();
    if (!next->isVisible()) state.SkipWithError("the bar never reached 100 %");
    for (auto _ : state) {
        d->step(1 / 60.f);
        if (++frames == 30) {  // the first half second of the celebration
            state.PauseTiming();
            finishAgain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MixingFinishFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
