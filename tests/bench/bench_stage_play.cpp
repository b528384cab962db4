// The play stage: building it for a slime of seven colours in a heart box (layouts, button bar,
// the segments of its six poses painted) and releasing it; and its busiest frames, the finale on
// the way out (ribbons, hearts at the customer and the completion celebration flying), as logic
// frames and as an offscreen render.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/Particle.h"
#include "framework/ParManager.h"
#include "stages/GOOLABYouWanView.h"
#include "state/DataManager.h"

using namespace engine;

namespace {

// Every guide step shown and a made slime of seven colours, ordered in a heart box.
struct PlayBench : StageBench {
    PlayBench() : StageBench(kSceneYouWan) {
        DataManager* d = DataManager::getInstance();
        d->setYindaoGOOLAB(std::vector<bool>(30, true));
        d->setHasZhiZuoGOOLAB(3);
        d->setLevelGOOLAB(6);
        d->setCurrentRenGOOLAB(2);
        d->setCurrentYanSeGOOLAB({1, 2, 3, 4, 5, 6, 7});
        d->setHeziTypeGOOLAB(6);
    }
};

void BM_BuildPlayStage(benchmark::State& state) {
    PlayBench bench;
    for (auto _ : state) {
        auto* stage = engine::create<GOOLABYouWanView>();
        benchmark::DoNotOptimize(stage);
        ReleasePool::instance().drain();
    }
}
BENCHMARK(BM_BuildPlayStage)->Unit(benchmark::kMicrosecond);

// The stage after its three modes, the finale shown (next is not tapped: the stage stays); `again`
// sends the ribbons, the hearts and the celebration that next starts off anew.
class Finale {
public:
    Finale() : stage_(engine::create<GOOLABYouWanView>()) {
        MainLayer::getInstance()->addUINode(stage_);
        StageBench::step(75);  // past the start
        for (int mode : {GOOLABYouWanView::kPullSideways, GOOLABYouWanView::kTwist, GOOLABYouWanView::kInflate}) {
            stage_->currentMode = mode;
            stage_->anim_end();
        }
        StageBench::step(2);
    }
    // False when the stage did not reach its finale.
    bool again() {
        EffectLayer::getInstance()->removeAllChildren();
        ParManager* p = ParManager::getInstance();
        p->addParticle("Velloridge/caidai.plist", Vec2(Director::getInstance()->getWinSize().width / 2, 0));
        if (ParticleSystem* hearts = p->addParticle("Velloridge/particle_xinpiao.plist", stage_->uiOptional("root/ren"))) {
            hearts->setDuration(1.5f);
            hearts->setAutoRemoveOnFinish(true);
        }
        p->addTongGuanPar(false);
        return stage_->modesDone == GOOLABYouWanView::kModesPlayed;
    }
    // Live particles on the effect layer.
    static int particles() {
        int n = 0;
        for (Node* c : EffectLayer::getInstance()->getChildren())
            if (auto* s = dynamic_cast<ParticleSystem*>(c)) n += s->getParticleCount();
        return n;
    }

private:
    GOOLABYouWanView* stage_;
};

// Logic frames of the finale's first 1.5 s (the ribbons' and hearts' whole flight).
void BM_PlayFinaleFrame(benchmark::State& state) {
    PlayBench bench;
    Finale finale;
    // The live particles over one flight, past its first quarter second (not timed).
    finale.again();
    int least = 1 << 30, most = 0;
    for (int frame = 0; frame < 90; ++frame) {
        StageBench::step(1);
        if (frame < 15) continue;
        least = std::min(least, Finale::particles());
        most = std::max(most, Finale::particles());
    }
    StageBench::momentFrames(state, finale, 90);
    state.counters["particles_min"] = least;
    state.counters["particles_max"] = most;
}
BENCHMARK(BM_PlayFinaleFrame)->Unit(benchmark::kMicrosecond);

// The same moment drawn offscreen at the reference size, 0.5 s into the flight.
void BM_PlayFinaleRender(benchmark::State& state) {
    PlayBench bench;
    Finale finale;
    if (!finale.again()) state.SkipWithError("the stage did not reach its finale");
    StageBench::step(30);
    StageBench::renderFrames(state);
}
BENCHMARK(BM_PlayFinaleRender)->Unit(benchmark::kMillisecond);

}  // namespace
