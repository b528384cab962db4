// Fixture of the mixing-stage tests (on the stages' common fixture): an order and the bowls the
// colouring stage filled written into the game state, the stage built by the navigator, and the
// player's moves on it (bowl drags, drawer taps, traced pulls, closing a guide dialogue). Any
// warning or error logged fails the test: the layouts hold every node, the registry every picture.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/HuaDong.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABHunHeView.h"
#include "stages/test_frame.h"
#include "state/DataManager.h"

namespace mixtest {

using engine::Node;
using engine::Vec2;

// A point of the stage that no control covers.
const Vec2 kEmpty(350, 150);

class MixingTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Free play unless a test says otherwise: every guide step shown, past the guided orders.
        showAllSteps();
        dm()->setLevelGOOLAB(6);
        dm()->setHasZhiZuoGOOLAB(3);
        engine::clearLogLines();
    }
    void TearDown() override {
        testsupport::expectNothingLogged();
        StageTest::TearDown();
    }

    // The order (lines padded to seven) and the bowls as the colouring stage left them (the
    // ordered colours and glitter unless given).
    static void order(const std::vector<int>& colours, const std::vector<int>& decos, const std::vector<bool>& shan,
                      bool mixed, int box = 1) {
        writeOrder(colours, shan, decos, mixed, box);
        bowls(colours, shan);
    }
    static void bowls(const std::vector<int>& colours, const std::vector<bool>& shan) {
        dm()->setCurrentYanSeGOOLAB(seven(colours));
        dm()->setCurrentShanGOOLAB(seven(shan));
    }
    // Marks guide steps not shown yet (1-based).
    static void hideSteps(std::initializer_list<int> steps) {
        auto flags = dm()->getYindaoGOOLAB();
        for (int s : steps) flags.at(static_cast<std::size_t>(s - 1)) = false;
        dm()->setYindaoGOOLAB(flags);
    }

    // The navigator builds the stage (no loading screen); one frame stepped.
    GOOLABHunHeView* build() { return dynamic_cast<GOOLABHunHeView*>(enter(GOOLABHunHeView::kScene)); }
    // Built and started (1.2 s).
    GOOLABHunHeView* start() {
        build();
        testsupport::stepSeconds(1.25);
        return stage();
    }
    static GOOLABHunHeView* stage() {
        return dynamic_cast<GOOLABHunHeView*>(MainLayer::getInstance()->getUINode());
    }
    static Node* at(const std::string& path) { return stage()->uiOptional(path); }
    static Node* bowl(int t) { return stage()->bowl(t); }
    static Node* bowlWan(int t) { return bowl(t)->getChildByName("wan"); }
    static Node* item(int tag) {
        return engine::findChildByName(at("kuang/ui_scroll"), "ui")->getChildByTag(tag);
    }
    static Node* itemAt(std::size_t i) {
        return engine::findChildByName(at("kuang/ui_scroll"), "ui")->getChildren().at(i);
    }
    static int percent() {
        GOOLABTotalLoadingView* bar = stage()->progressBar();
        return bar && bar->getLoadingBar() ? static_cast<int>(bar->getLoadingBar()->getPercent()) : -1;
    }

    // Presses on bowl t and holds until its ghost has settled (0.5 s); the touch stays down.
    static engine::Sprite* grabBowl(int t) { return grab(stage(), bowlWan(t)); }
    // The finger point that puts the ghost's pouring lip at `lip`.
    static Vec2 fingerForLip(const engine::Sprite* ghost, Vec2 lip) { return fingerFor(ghost, lip); }
    // Drags bowl t onto the big bowl (lip on its centre), lifts and waits out the pour (2.5 s).
    static void pourBowl(int t) {
        engine::Sprite* ghost = grabBowl(t);
        ASSERT_NE(ghost, nullptr);
        const Vec2 finger = fingerForLip(ghost, world(at("hunhe_wan")));
        testsupport::moveTouch(finger);
        testsupport::releaseTouch(finger);
        testsupport::stepSeconds(2.55);
    }
    // Pours every bowl in tag order and waits for the drawer (0.35 s) and for the bar to stop
    // claiming touches at 50 % (0.65 s).
    static void pourAll() {
        for (int t = 1; t <= stage()->bowlCount; ++t) pourBowl(t);
        testsupport::stepSeconds(0.7);
    }
    // Drags the grabbed bowl onto `target` and lifts.
    static void dropAt(Vec2 target) {
        testsupport::moveTouch(target);
        testsupport::stepFrames(1);
        testsupport::releaseTouch(target);
        testsupport::stepFrames(1);
    }
    // Unmixed: bowl t to the work spot, then 1.05 s for its glide (the drawer is down by then).
    static void takeBowl(int t) {
        grabBowl(t);
        dropAt(world(at("wan_pos")));
        testsupport::stepSeconds(1.05);
    }
    // Back from the work spot to its place; 1.05 s for the glide.
    static void putBack(int t) {
        grabBowl(t);
        dropAt(world(at("wan_init_pos")));
        testsupport::stepSeconds(1.05);
    }
    static void tapItem(int tag) {
        testsupport::tapNode(item(tag));
        testsupport::stepFrames(1);
    }
    // The gesture guide on the stage, or null.
    static HuaDong* arrow() { return gestureGuide(stage()); }
    // Traces the arrow's dots and lifts.
    static void traceArrow() { traceGuide(stage()); }
    // Pick decoration d and pull three times: 0.35 s drawer, 1 s hands, then per pull the trace,
    // 2 / 1.5 s and 0.5 s to the next arrow; after the third, 2 / 1.5 s and 1 s to the closing
    // step.
    static void decorateAndPull(int d) {
        tapItem(d);
        testsupport::stepSeconds(0.4 + 1.05);
        for (int k = 1; k <= GOOLABHunHeView::kPulls; ++k) {
            traceArrow();
            testsupport::stepSeconds(k < GOOLABHunHeView::kPulls ? 1.9 : 2.4);
        }
    }

    // The open guide dialogue, or null.
    static GOOLABDianZhuYinDaoView* guide() { return guideDialogue(stage()); }
    // Closes it with a tap where no control is.
    static void closeGuide() { closeGuideDialogue(stage(), kEmpty); }
};

}  // namespace mixtest
