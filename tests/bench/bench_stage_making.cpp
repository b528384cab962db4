// The making stage: building it, and its busiest moment, a pour held over the bowl (the gauge
// and the bowl's layer stepping, the pour animation looping) while success bursts and the
// completion celebration fly, as logic frames and as offscreen renders.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGame.h"
#include "framework/ParManager.h"
#include "stages/GOOLABZhiZuoView.h"
#include "state/DataManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// The game started (one frame stepped) with every guide step shown and three slimes made.
class Game : public benchsupport::StartedGame {
public:
    Game() : StartedGame(1) {
        DataManager::getInstance()->setYindaoGOOLAB(std::vector<bool>(30, true));
        DataManager::getInstance()->setHasZhiZuoGOOLAB(3);
    }
};

void step(int frames) { Game::step(frames); }

// The making stage started, the water cup snapped onto its pose and the pose held.
GOOLABZhiZuoView* pouring() {
    ScreenManager::getInstance()->changeScene(11, false);
    auto* stage = dynamic_cast<GOOLABZhiZuoView*>(MainLayer::getInstance()->getUINode());
    step(110);  // the start (1.2 s) and the cup's entrance (0.5 s)
    Node* cup = stage->uiOptional("shui/shuibei");
    Node* pose = stage->uiOptional("shui/shuibei_2");
    testsupport::press(testsupport::worldCentre(cup));
    step(33);
    Sprite* ghost = stage->getDropingView();
    const Size s = ghost->getContentSize();
    const Vec2 to = testsupport::worldCentre(pose) +
                    Vec2(0.3f * s.width * ghost->getScaleX(), -0.3f * s.height * ghost->getScaleY());
    testsupport::moveTouch(to);
    testsupport::releaseTouch(to);
    step(21);
    testsupport::press(testsupport::worldCentre(pose));
    return stage;
}

// Fresh bursts and celebration; the gauge back at the start of its climb.
void rearm(GOOLABZhiZuoView* stage) {
    EffectLayer::getInstance()->removeAllChildren();
    ParManager::getInstance()->addWanChengXiaoParticle(stage->uiOptional("wan/shui"), false);
    ParManager::getInstance()->addWanChengXiaoParticle(stage->uiOptional("wan/shaozi"), false);
    ParManager::getInstance()->addTongGuanPar(false);
    stage->level = 0;
    stage->pourClock = 0;
}

void BM_BuildMakingStage(benchmark::State& state) {
    Game game;
    ScreenManager::getInstance()->currentScene = 11;
    MainLayer* main = MainLayer::getInstance();
    for (auto _ : state) {
        GOOLABZhiZuoView* stage = GOOLABZhiZuoView::create();
        main->addUINode(stage);
        benchmark::DoNotOptimize(stage);
        state.PauseTiming();
        main->removeAllChildren();
        ReleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildMakingStage)->Unit(benchmark::kMicrosecond);

// One logic frame of the pour; every 1.5 s of game time the gauge and the particles start again,
// so the frames cover the climb to 60 with 80 to 140 live particles.
void BM_MakingPourFrame(benchmark::State& state) {
    Game game;
    struct Pour {
        GOOLABZhiZuoView* stage;
        bool again() {
            rearm(stage);
            return true;
        }
    } pour{pouring()};
    Game::momentFrames(state, pour, 90);
    state.counters["level"] = pour.stage->level;
}
BENCHMARK(BM_MakingPourFrame)->Unit(benchmark::kMicrosecond);

// The same moment drawn offscreen at the reference size, 0.5 s into the pour and the bursts.
void BM_MakingPourRender(benchmark::State& state) {
    Game game;
    GOOLABZhiZuoView* stage = pouring();
    rearm(stage);
    step(30);
    Game::renderFrames(state);
    state.counters["level"] = stage->level;
}
BENCHMARK(BM_MakingPourRender)->Unit(benchmark::kMillisecond);

}  // namespace
