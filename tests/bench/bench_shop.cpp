// The shop screen: building it, and its busiest moment (a customer walking in while the order card
// slides in, with pointing hands and particles) stepped and drawn offscreen.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGame.h"
#include "framework/HeadManager.h"
#include "framework/ParManager.h"
#include "shop/GOOLABMainView.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

// The real start-up with consent stored, every guide step shown.
class Game : public benchsupport::StartedGame {
public:
    Game() {
        DataManager::getInstance()->setYindaoGOOLAB(std::vector<bool>(30, true));
        DataManager::getInstance()->setHasZhiZuoGOOLAB(4);  // even: no rate-us prompt
        DataManager::getInstance()->setLevelGOOLAB(3);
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
    // The moment as a replayed one: brought about anew each time.
    struct Busy {
        bool again() {
            busy();
            return true;
        }
    };
};

void BM_ShopBuild(benchmark::State& state) {
    Game game;
    ScreenManager::getInstance()->currentScene = 0;
    Game::buildScreens(state, &GOOLABMainView::create);
}
BENCHMARK(BM_ShopBuild)->Unit(benchmark::kMillisecond);

// One frame of logic during the first 0.75 s of the moment (walk-in and card slide), restarted
// with the timing paused.
void BM_ShopBusiestFrameLogic(benchmark::State& state) {
    Game game;
    Game::Busy moment;
    Game::momentFrames(state, moment, 45);
    state.counters["nodes"] = Game::countNodes(Director::getInstance()->getRunningScene());
}
BENCHMARK(BM_ShopBusiestFrameLogic)->Unit(benchmark::kMicrosecond);

// The moment drawn offscreen at the reference size, half-way through the card's slide.
void BM_ShopBusiestFrameRender(benchmark::State& state) {
    Game game;
    Game::busy();
    Game::step(20);
    Game::renderFrames(state);
}
BENCHMARK(BM_ShopBusiestFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
