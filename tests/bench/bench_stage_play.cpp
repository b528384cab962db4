// The play stage: building it, and its busiest moment, the finale on the way out (ribbons, hearts
// at the customer and the completion celebration flying while the mood meter fades), as logic
// frames and as offscreen renders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/Particle.h"
#include "engine/Renderer.h"
#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/ParManager.h"
#include "framework/ScreenManager.h"
#include "stages/GOOLABYouWanView.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

using benchsupport::StartedGame;

// Every guide step shown and a made slime of seven colours, ordered in a heart box.
class Game : public StartedGame {
public:
    Game() {
        DataManager* d = DataManager::getInstance();
        d->setYindaoGOOLAB(std::vector<bool>(30, true));
        d->setHasZhiZuoGOOLAB(3);
        d->setLevelGOOLAB(6);
        d->setCurrentRenGOOLAB(2);
        d->setCurrentYanSeGOOLAB({1, 2, 3, 4, 5, 6, 7});
        d->setHeziTypeGOOLAB(6);
    }
};

// The play stage after three modes, the finale shown (next is not tapped: the stage stays).
GOOLABYouWanView* finale() {
    ScreenManager::getInstance()->changeScene(kSceneYouWan, false);
    auto* stage = dynamic_cast<GOOLABYouWanView*>(MainLayer::getInstance()->getUINode());
    StartedGame::step(75);  // the start (1.2 s)
    for (int mode : {4, 2, 1}) {
        stage->currentMode = mode;
        stage->anim_end();
    }
    StartedGame::step(2);
    return stage;
}

// The finale's particles afresh: ribbons, hearts and the celebration that next starts.
void rearm(GOOLABYouWanView* stage) {
    EffectLayer::getInstance()->removeAllChildren();
    ParManager* p = ParManager::getInstance();
    p->addParticle("Velloridge/caidai.plist", Vec2(Director::getInstance()->getWinSize().width / 2, 0));
    if (ParticleSystem* hearts = p->addParticle("Velloridge/particle_xinpiao.plist", stage->uiOptional("root/ren"))) {
        hearts->setDuration(1.5f);
        hearts->setAutoRemoveOnFinish(true);
    }
    p->addTongGuanPar(false);
}

// Live particles on the effect layer.
int liveParticles() {
    int n = 0;
    for (Node* c : EffectLayer::getInstance()->getChildren())
        if (auto* p = dynamic_cast<ParticleSystem*>(c)) n += p->getParticleCount();
    return n;
}

void BM_BuildPlayStage(benchmark::State& state) {
    Game game;
    ScreenManager::getInstance()->currentScene = kSceneYouWan;
    MainLayer* main = MainLayer::getInstance();
    for (auto _ : state) {
        auto* stage = engine::create<GOOLABYouWanView>();
        main->addUINode(stage);
        benchmark::DoNotOptimize(stage);
        state.PauseTiming();
        main->removeAllChildren();
        ReleasePool::instance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPlayStage)->Unit(benchmark::kMicrosecond);

// One logic frame of the finale; every 1.5 s of game time the particles start again, so the
// frames cover the ribbons' and hearts' whole flight.
void BM_PlayFinaleFrame(benchmark::State& state) {
    Game game;
    GOOLABYouWanView* stage = finale();
    rearm(stage);
    int frame = 0, least = 1 << 30, most = 0;
    for (auto _ : state) {
        StartedGame::step(1);
        if (++frame % 90 == 0) {
            state.PauseTiming();
            rearm(stage);
            state.ResumeTiming();
        } else if (frame % 90 > 15) {
            state.PauseTiming();
            least = std::min(least, liveParticles());
            most = std::max(most, liveParticles());
            state.ResumeTiming();
        }
    }
    state.counters["modes"] = stage->modesDone;
    state.counters["particles_min"] = least;
    state.counters["particles_max"] = most;
}
BENCHMARK(BM_PlayFinaleFrame)->Unit(benchmark::kMicrosecond);

// The same moment drawn offscreen at the reference size, 0.5 s into the flight.
void BM_PlayFinaleRender(benchmark::State& state) {
    Game game;
    GOOLABYouWanView* stage = finale();
    rearm(stage);
    StartedGame::step(30);
    auto renderer = Renderer::createOffscreen(1210, 680);
    Scene* scene = Director::getInstance()->getRunningScene();
    renderer->renderScene(scene);
    for (auto _ : state) {
        renderer->renderScene(scene);
        benchmark::ClobberMemory();
    }
    state.counters["nodes"] = renderer->getLastStats().nodes;
}
BENCHMARK(BM_PlayFinaleRender)->Unit(benchmark::kMillisecond);

}  // namespace
