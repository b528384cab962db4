// The shop screen: building it, and its busiest moment (a customer walking in while the order card
// slides in, with pointing hands and particles) stepped and drawn offscreen.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppDelegate.h"
#include "bench/BenchGame.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/HeadManager.h"
#include "framework/ParManager.h"
#include "framework/ScreenManager.h"
#include "host/JavaSide.h"
#include "shop/GOOLABMainView.h"
#include "state/DataManager.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// The real start-up with consent stored, every guide step shown.
class Game {
public:
    Game() {
        setLogToStderr(false);
        SettingsStore::setDefaultPath(dir_.file("settings.sqlite"));
        SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
        FileUtils::getInstance()->setAssetRoot(std::string(SLIME_SOURCE_DIR) + "/assets");
        FileUtils::getInstance()->setWritablePath(dir_.file("writable"));
        java_ = host::JavaSide::install(host::JavaSide::Mode::Manual);
        appEntryHook()->applicationDidFinishLaunching();
        step(2);
        DataManager::getInstance()->setYindaoGOOLAB(std::vector<bool>(30, true));
        DataManager::getInstance()->setHasZhiZuoGOOLAB(4);  // even: no rate-us prompt
        DataManager::getInstance()->setLevelGOOLAB(3);
    }
    ~Game() {
        SettingsStore::destroyInstance();
        Director::reset();
        JavaBridge::getInstance()->resetForTests();
    }
    static void step(int frames) {
        for (int i = 0; i < frames; ++i) Director::getInstance()->step(1 / 60.f);
    }
    // A shop with its common part only, as the current screen.
    static GOOLABMainView* shop() {
        MainLayer::getInstance()->removeAllChildren();
        EffectLayer::getInstance()->removeAllChildren();
        UiLayer::getInstance()->removeAllChildren();
        ScreenManager::getInstance()->currentScene = 0;
        GOOLABMainView* s = GOOLABMainView::create();
        MainLayer::getInstance()->addUINode(s);
        step(1);
        return s;
    }
    // The busiest moment: a customer walking in while the order card slides in, a tapping hand on
    // the confirm button, a moving hand, guide hands and the sparkles of the card and the coins.
    static GOOLABMainView* busy() {
        GOOLABMainView* s = shop();
        s->addComeRen();
        s->addDingDan(false);
        HeadManager* heads = HeadManager::getInstance();
        heads->addClickHead(s->find("root/dingdan/queren"), 8);
        heads->addMoveHead(s->find("hezi"), s->find("hezi_node"));
        heads->addGuideHead(s->find("jinbi_node"), 4);
        heads->addGuideHead(s->find("root/jinbi"), 4);
        ParManager::getInstance()->addChuXianParticle(s->find("root/dingdan"));
        ParManager::getInstance()->addChuXianParticle(s->find("root/jinbi"));
        ParManager::getInstance()->addGuideTiShi(s->find("root/dingdan/queren"), 1);
        return s;
    }

private:
    testsupport::TempDir dir_;
    std::shared_ptr<host::JavaSide> java_;
};

int countNodes(Node* n) {
    int c = 1;
    for (Node* k : n->getChildren()) c += countNodes(k);
    return c;
}

void BM_ShopBuild(benchmark::State& state) {
    Game game;
    ScreenManager::getInstance()->currentScene = 0;
    int nodes = 0;
    for (auto _ : state) {
        GOOLABMainView* s = GOOLABMainView::create();
        MainLayer::getInstance()->addUINode(s);
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        nodes = countNodes(s);
        MainLayer::getInstance()->removeAllChildren();
        Game::step(1);
        state.ResumeTiming();
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_ShopBuild)->Unit(benchmark::kMillisecond);

// One frame of logic during the first 0.75 s of the moment (walk-in and card slide), restarted
// with the timing paused.
void BM_ShopBusiestFrameLogic(benchmark::State& state) {
    Game game;
    Game::busy();
    int frame = 0;
    for (auto _ : state) {
        Director::getInstance()->step(1 / 60.f);
        if (++frame == 45) {
            state.PauseTiming();
            Game::busy();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["nodes"] = countNodes(Director::getInstance()->getRunningScene());
}
BENCHMARK(BM_ShopBusiestFrameLogic)->Unit(benchmark::kMicrosecond);

// The moment drawn offscreen at 1210 x 680, half-way through the card's slide.
void BM_ShopBusiestFrameRender(benchmark::State& state) {
    Game game;
    Game::busy();
    Game::step(20);
    benchsupport::renderRunningScene(state);
}
BENCHMARK(BM_ShopBusiestFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
