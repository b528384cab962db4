// Building the decoration book and the task list as the button bar opens them: the layout, the
// marks of all twenty items (or the eleven tasks in their order), the listener, then the release.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/LanguageManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABPiFuView.h"
#include "shop/GOOLABRenWuView.h"
#include "state/DataManager.h"
#include "state/LocalManager.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A running scene with the game's assets, a loaded state with a mix of item and task states.
struct ShopViewsBench {
    testsupport::TempDir dir;
    Scene* scene = nullptr;

    ShopViewsBench() {
        setLogToStderr(false);
        Director::reset();
        FileUtils* files = FileUtils::getInstance();
        files->resetToDefaults();
        files->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
        for (const char* p : {"common", "sound", "particle"}) files->addSearchPath(p);
        SettingsStore::setDefaultPath(dir.file("bench.sqlite"));
        LocalManager::getInstance()->loadLocal();
        LanguageManager::getInstance()->readLanguage();
        SoundManager::getInstance()->setSoundFlag(false);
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
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    ~ShopViewsBench() {
        SettingsStore::destroyInstance();
        FileUtils::getInstance()->resetToDefaults();
        Director::reset();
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
        bench.scene->addChild(view);
        view->removeFromParent();
        Director::getInstance()->step(1 / 60.f);
    }
}

void BM_BuildDecorationBook(benchmark::State& state) { buildAndRelease(state, &GOOLABPiFuView::create); }
BENCHMARK(BM_BuildDecorationBook)->Unit(benchmark::kMicrosecond);

void BM_BuildTaskList(benchmark::State& state) { buildAndRelease(state, &GOOLABRenWuView::create); }
BENCHMARK(BM_BuildTaskList)->Unit(benchmark::kMicrosecond);

}  // namespace
