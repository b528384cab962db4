// The colouring stage: building it for an order of seven colours, and its busiest moments played
// through the touch dispatcher: four pours in quick succession (pour animations, colour fades,
// pots fading back, the bar filling to 50 %), and the third stir of a glittered bowl (the stir
// timeline, five cross-fades, the success burst, the hands leaving and coming to the next bowl).
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "engine/Director.h"
#include "engine/Particle.h"
#include "framework/HuaDong.h"
#include "framework/MainLayer.h"
#include "framework/ScreenManager.h"
#include "stages/GOOLABTiaoSeView.h"
#include "state/DataManager.h"
#include "support/EngineTest.h"

using namespace engine;
using testsupport::moveTouch;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::worldCentre;

namespace {

// Every guide step shown, a free slime of seven colours, all with glitter.
class Game : public benchsupport::StartedGame {
public:
    Game() {
        DataManager* d = DataManager::getInstance();
        d->setYindaoGOOLAB(std::vector<bool>(30, true));
        d->setHasZhiZuoGOOLAB(5);
        d->setLevelGOOLAB(6);
        d->setTargetYanSeGOOLAB({1, 2, 3, 4, 5, 6, 7});
        d->setTargetShanGOOLAB(std::vector<bool>(7, true));
        d->setTargetZhuangShiGOOLAB(std::vector<int>(7, 1));
        d->setHeziTypeGOOLAB(3);
    }
    static void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }
    static GOOLABTiaoSeView* stage() { return dynamic_cast<GOOLABTiaoSeView*>(MainLayer::getInstance()->getUINode()); }
    static Node* at(const std::string& path) { return stage()->ui(path); }
    // A fresh stage, started.
    static GOOLABTiaoSeView* enter() {
        ScreenManager::getInstance()->changeScene(kSceneTiaoSe, false);
        step(1);
        seconds(1.25);
        return stage();
    }
    static Vec2 wan(int t) { return worldCentre(GOOLABStageView::child(stage()->bowl(t), "wan")); }
    // Drags from `from` and drops where the settled ghost's pour point (finger + offset) is on
    // bowl t's "wan".
    static void drop(Vec2 from, int t, Vec2 offset) {
        press(from);
        seconds(0.55);
        moveTouch(wan(t) - offset);
        step(1);
        releaseTouch(wan(t) - offset);
        step(1);
    }
    static void base(int t) {
        drop(worldCentre(at("zhihao")), t, {-45, 33});
        seconds(0.35);
    }
    // The pot of colour c into bowl t; with `settle`, 0.35 s for its ghost to fly back.
    static void colour(int c, int t, bool settle = true) {
        drop(worldCentre(at("yanse/yanliao" + std::to_string(c))), t, {-96, -20});
        if (settle) seconds(0.35);
    }
    static void glitter(int t) {
        drop(worldCentre(at("liangfen/liangfen")), t, {0, 0});
        seconds(2.6);
    }
    static HuaDong* gesture() {
        for (int i = 0; i < 240; ++i) {
            for (Node* c : stage()->getChildren())
                if (auto* g = dynamic_cast<HuaDong*>(c); g && g->getTouchListener() && g->getTouchListener()->isEnabled()) {
                    seconds(0.5);
                    return g;
                }
            step(1);
        }
        return nullptr;
    }
    static void trace() {
        HuaDong* g = gesture();
        if (!g) return;
        auto dot = [g](int tag) {
            Node* d = g->getDotPanel()->getChildByTag(tag);
            return d->getParent()->convertToWorldSpace(d->getPosition());
        };
        int dots = 0;
        while (g->getDotPanel()->getChildByTag(dots + 1)) ++dots;
        press(dot(1));
        step(1);
        for (int d = 1; d <= dots; ++d) {
            moveTouch(dot(d));
            step(1);
        }
        releaseTouch(dot(dots));
    }

    // Every base in, three colours poured; the fourth pour's frame is next.
    static void pouring() {
        enter();
        for (int t = 1; t <= 7; ++t) base(t);
        for (int t = 1; t <= 3; ++t) colour(t, t);
        colour(4, 4, false);
    }
    // Every bowl coloured and glittered, the stirring started, two stirs of bowl 1 done: the
    // third is next.
    static void stirring() {
        enter();
        for (int t = 1; t <= 7; ++t) base(t);
        for (int t = 1; t <= 7; ++t) colour(t, t);
        seconds(3.5);
        for (int t = 1; t <= 7; ++t) glitter(t);
        testsupport::tap(worldCentre(at("hunhe_btn")));
        trace();
        trace();
        trace();
    }
};

void BM_ColouringBuild(benchmark::State& state) {
    Game game;
    ScreenManager::getInstance()->currentScene = kSceneTiaoSe;
    Game::buildScreens(state, &GOOLABTiaoSeView::create);
}
BENCHMARK(BM_ColouringBuild)->Unit(benchmark::kMicrosecond);

// One frame of logic over the 1.6 s after a moment starts, restarted with the timing paused; heap
// allocations counted after the moment's first frame. The moment is played through once before
// the runs (a warm-up), so that what it reads on first use is read there: the success burst's
// particle file, one of two picked at random, both read then.
template <void (*Moment)()>
void busyFrames(benchmark::State& state) {
    constexpr int kFrames = 96;
    Game game;
    Moment();
    Game::step(kFrames);
    for (const char* burst : {"wancheng/xiaoxiangmu2_texture.plist", "wancheng/xiaoxiangmu3_texture.plist"})
        ParticleSystem::create(burst);
    Moment();
    int frame = 0;
    int actions = 0;
    long allocations = 0, counted = 0;
    for (auto _ : state) {
        long before = benchsupport::mallocCount();
        Director::getInstance()->step(1 / 60.f);
        if (frame > 0) {  // the moment's first frame starts what it shows
            allocations += benchsupport::mallocCount() - before;
            ++counted;
        }
        if (frame == 10) actions = static_cast<int>(Director::getInstance()->getActionManager()->getNumberOfRunningActions());
        if (++frame == kFrames) {
            state.PauseTiming();
            Moment();
            frame = 0;
            state.ResumeTiming();
        }
    }
    state.counters["nodes"] = Game::countNodes(Director::getInstance()->getRunningScene());
    state.counters["actions"] = actions;
    state.counters["allocs_per_frame"] = Game::perFrame(allocations, counted);
}

void BM_ColouringPourFrameLogic(benchmark::State& state) { busyFrames<Game::pouring>(state); }
BENCHMARK(BM_ColouringPourFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_ColouringStirFrameLogic(benchmark::State& state) { busyFrames<Game::stirring>(state); }
BENCHMARK(BM_ColouringStirFrameLogic)->Unit(benchmark::kMicrosecond);

}  // namespace
