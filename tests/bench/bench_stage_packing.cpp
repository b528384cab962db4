// The packing stage: building it for an unmixed slime of seven bowls (layouts, button bar,
// progress bar, catalogue with its price tags, bowls, box with its states, card) and releasing
// it; and its busiest frames: the press that settles a one-bowl slime into all seven segments of
// the box (seven segment pictures and fourteen overlays cut to their segment's shape from the
// picture files), and the first half second after the second bow loop (the bow dropping, the
// bar filling to 100 %, the completion celebration, next's sparkle, pulse and tapping hand), as
// logic frames and as an offscreen render.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "stages/GOOLABZhuangShiView.h"
#include "state/DataManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

void step(int frames) { StageBench::step(frames); }

// The slime the earlier stages made: `colours` bowls, glitter and decoration 2 on each; every
// guide step shown.
struct PackingBench : StageBench {
    explicit PackingBench(int colours) : StageBench(GOOLABZhuangShiView::kScene) {
        DataManager* d = DataManager::getInstance();
        std::vector<int> made(7, 0);
        for (int i = 0; i < colours; ++i) made[static_cast<std::size_t>(i)] = i + 1;
        d->setTargetYanSeGOOLAB(made);
        d->setCurrentYanSeGOOLAB(made);
        d->setTargetZhuangShiGOOLAB(std::vector<int>(7, 2));
        d->setCurrentZhuangShiGOOLAB(std::vector<int>(7, 2));
        d->setTargetShanGOOLAB(std::vector<bool>(7, true));
        d->setCurrentShanGOOLAB(std::vector<bool>(7, true));
        d->setTargetHunGOOLAB(false);
        d->setNeedHunGOOLAB(false);
        d->setHeziTypeGOOLAB(3);
        d->setHasZhiZuoGOOLAB(5);
        d->setCurrentGoldGOOLAB(100000);
        d->setYindaoGOOLAB(std::vector<bool>(30, true));
    }
};

void BM_BuildPackingStage(benchmark::State& state) {
    PackingBench bench(7);
    for (auto _ : state) {
        GOOLABZhuangShiView* stage = GOOLABZhuangShiView::create();
        benchmark::DoNotOptimize(stage);
        ReleasePool::instance().drain();
    }
}
BENCHMARK(BM_BuildPackingStage)->Unit(benchmark::kMicrosecond);

// The stage past its start (the you-may-like panel taken away) with the box of shape 3 picked
// and bowl 1 poured, its press guide taken away.
GOOLABZhuangShiView* pouredStage() {
    GOOLABZhuangShiView* stage = GOOLABZhuangShiView::create();
    MainLayer::getInstance()->addUINode(stage);
    step(61);
    UiLayer::getInstance()->removeAllChildren();
    BaseView::game_resume(stage);
    step(50);
    testsupport::tapNode(stage->catalogueItem(GOOLABZhuangShiView::kGroupBox, 3));
    step(70);
    testsupport::press(testsupport::worldCentre(stage->bowl(1)->getChildByName("wan")));
    step(33);
    Sprite* ghost = stage->getDropingView();
    Node* box = stage->uiOptional("hezi");
    if (!ghost || !box) return stage;
    const Size& s = ghost->getContentSize();
    const Vec2 finger = box->getParent()->convertToWorldSpace(box->getPosition()) +
                        Vec2(0.8f * s.width * ghost->getScaleX(), 0.3f * s.height * ghost->getScaleY());
    testsupport::moveTouch(finger);
    step(1);
    testsupport::releaseTouch(finger);
    step(100);
    if (Node* guide = stage->getChildByName("jiantou_line")) guide->removeFromParent();
    return stage;
}

// The frame of the press of a one-bowl slime: all seven segments and their fourteen overlays.
void BM_PackingPressFrame(benchmark::State& state) {
    PackingBench bench(1);
    GOOLABZhuangShiView* stage = pouredStage();
    Node* segments = stage->uiOptional("hezi/hezi/danse_root/num1");
    if (!segments || stage->pourCount != 1) state.SkipWithError("the bowl was not poured");
    for (auto _ : state) {
        state.PauseTiming();
        stage->stopAllActions();
        for (Node* seg : segments->getChildren()) {
            seg->stopAllActions();
            seg->removeAllChildren();
            seg->setVisible(false);
        }
        stage->gestureCount = 0;
        ReleasePool::instance().drain();
        state.ResumeTiming();
        stage->callback("daoti_model");
        step(1);
    }
    state.counters["overlays"] = static_cast<double>(2 * segments->getChildrenCount());
}
BENCHMARK(BM_PackingPressFrame)->Unit(benchmark::kMicrosecond);

// The ribbon on the box, the first bow loop traced; `again` traces the second loop anew and steps
// to the frame the bar reaches 100 %.
class Bow {
public:
    Bow() : stage_(pouredStage()) {
        DataManager* d = DataManager::getInstance();
        d->setZhuangshiXiaoJianGOOLAB(4);
        d->setCaiDaiGOOLAB(5);
        stage_->resetZhuangShi(GOOLABZhuangShiView::kGroupPiece);
        stage_->resetZhuangShi(GOOLABZhuangShiView::kGroupRibbon);
        stage_->phase = GOOLABZhuangShiView::kStepBow;
        step(60);
    }
    // False when the bar never reached 100 %.
    bool again() {
        Node* bow = stage_->uiOptional("hezi/hudiejie/hudiejie");
        bow->stopAllActions();
        bow->setVisible(false);
        stage_->bowCount = 1;
        return StageBench::untilNextShows(stage_, 66, "hudiejie_model");
    }

private:
    GOOLABZhuangShiView* stage_;
};

// Logic frames of the first half second after the bar reaches 100 %.
void BM_PackingBowFrame(benchmark::State& state) {
    PackingBench bench(3);
    Bow bow;
    StageBench::momentFrames(state, bow, 30);
}
BENCHMARK(BM_PackingBowFrame)->Unit(benchmark::kMicrosecond);

// The same moment drawn offscreen, 0.25 s into the celebration.
void BM_PackingBowRender(benchmark::State& state) {
    PackingBench bench(3);
    Bow bow;
    if (!bow.again()) state.SkipWithError("the bar never reached 100 %");
    StageBench::step(15);
    StageBench::renderFrames(state);
}
BENCHMARK(BM_PackingBowRender)->Unit(benchmark::kMillisecond);

}  // namespace
