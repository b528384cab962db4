// Fixture of the colouring stage tests: the stage built straight from the navigator for an order
// and a number of slimes made, and the player's moves (drags of the base, the pots and the
// glitter, traced stirring gestures) through the engine's touch dispatcher.
#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/HuaDong.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABTiaoSeView.h"
#include "tests/stages/test_frame.h"

namespace colouring {

class ColouringTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        engine::clearLogLines();
    }
    // Every node the stage looks up is in its layouts, every picture in the registry.
    void TearDown() override {
        testsupport::expectNothingLogged();
        StageTest::TearDown();
    }

    // Every guide step shown but these (1-based).
    static void showAllStepsBut(std::initializer_list<int> steps) {
        std::vector<bool> flags(30, true);
        for (int s : steps) flags.at(static_cast<std::size_t>(s - 1)) = false;
        dm()->setYindaoGOOLAB(flags);
    }
    // An unmixed order in box 1 without decorations.
    static void order(const std::vector<int>& colours, const std::vector<bool>& glitter = {}) {
        writeOrder(colours, glitter, {}, false, 1);
    }

    // The stage for `made` slimes made so far at `level`, built without the loading screen (one
    // frame stepped).
    static GOOLABTiaoSeView* build(int made, int level = 6) {
        dm()->setHasZhiZuoGOOLAB(made);
        dm()->setLevelGOOLAB(level);
        enter(kSceneTiaoSe);
        return stage();
    }
    // Built and started: 1.2 s on, input on.
    static GOOLABTiaoSeView* started(int made, int level = 6) {
        GOOLABTiaoSeView* s = build(made, level);
        testsupport::stepSeconds(1.25);
        return s;
    }
    static GOOLABTiaoSeView* stage() {
        return dynamic_cast<GOOLABTiaoSeView*>(MainLayer::getInstance()->getUINode());
    }
    static engine::Node* at(const std::string& path) {
        return stage() ? GOOLABStageView::child(stage()->getUINode(), path) : nullptr;
    }
    static engine::Node* bowl(int t) { return stage()->bowl(t); }
    static engine::Node* layer(int t, const std::string& path) { return GOOLABStageView::child(bowl(t), path); }
    static engine::Node* pot(int c) { return at("yanse/yanliao" + std::to_string(c)); }
    static engine::Node* bottle() { return at("liangfen/liangfen"); }
    static engine::Vec2 centre(engine::Node* n) { return testsupport::worldCentre(n); }
    static engine::Node* hand(const char* name) { return EffectLayer::getInstance()->getChildByName(name); }
    static int hands(const char* name) {
        int n = 0;
        for (engine::Node* c : EffectLayer::getInstance()->getChildren()) n += c->getName() == name;
        return n;
    }
    static int percent() {
        GOOLABTotalLoadingView* bar = stage()->progressBar();
        return bar && bar->getLoadingBar() ? static_cast<int>(bar->getLoadingBar()->getPercent()) : -1;
    }

    // The finger points that put each ghost's pour point at `p` (settled ghosts at scale 1 in a
    // 1210 x 680 window): the base container's ghost (150 x 110) pours from its centre, a pot's
    // (120 x 100) from its bottom-left corner, the glitter bottle at the finger.
    static engine::Vec2 baseFinger(engine::Vec2 p) { return p + engine::Vec2(45, -33); }
    static engine::Vec2 potFinger(engine::Vec2 p) { return p + engine::Vec2(96, 20); }
    static engine::Vec2 wanCentre(int t) { return centre(layer(t, "wan")); }

    // One clear base into bowl t, then 0.35 s for the ghost to fly back.
    static void pourBase(int t) {
        testsupport::dragSettled(centre(at("zhihao")), baseFinger(wanCentre(t)));
        testsupport::stepSeconds(0.35);
    }
    static void pourAllBases(int n) {
        for (int t = 1; t <= n; ++t) pourBase(t);
    }
    // Pot c into bowl t; 0.35 s for the ghost.
    static void pourColour(int c, int t) {
        testsupport::dragSettled(centre(pot(c)), potFinger(wanCentre(t)));
        testsupport::stepSeconds(0.35);
    }
    // The bottle into bowl t; 0.35 s for the ghost.
    static void pourGlitter(int t) {
        testsupport::dragSettled(centre(bottle()), wanCentre(t));
        testsupport::stepSeconds(0.35);
    }
    // Whether a press on the node starts a drag (a ghost appears); the touch is released at once.
    static bool startsDrag(engine::Node* n) {
        testsupport::press(centre(n));
        testsupport::stepFrames(1);
        const bool dragging = stage()->getDropingView() != nullptr;
        testsupport::releaseTouch(centre(n));
        testsupport::stepSeconds(0.35);
        return dragging;
    }

    // The stage's gesture guide that still takes a trace (a traced one switches its touch off
    // while it fades away), or null.
    static HuaDong* gesture() {
        for (engine::Node* c : stage()->getChildren()) {
            auto* g = dynamic_cast<HuaDong*>(c);
            if (g && g->getName() == "jiantou_line" && g->getTouchListener() && g->getTouchListener()->isEnabled())
                return g;
        }
        return nullptr;
    }
    // Steps until a gesture guide is up and its dots can be touched; false after `seconds`.
    static HuaDong* waitForGesture(double seconds = 4) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (HuaDong* g = gesture()) {
                testsupport::stepSeconds(0.5);  // the dots fade in
                return g;
            }
            testsupport::stepFrames(1);
        }
        return nullptr;
    }
    static engine::Vec2 dotAt(HuaDong* g, int tag) {
        engine::Node* dot = g->getDotPanel()->getChildByTag(tag);
        return dot->getParent()->convertToWorldSpace(dot->getPosition());
    }
    // Draws the guide's gesture through all its dots (one move per frame) and lifts the finger.
    static void trace(HuaDong* g) {
        int dots = 0;
        while (g->getDotPanel()->getChildByTag(dots + 1)) ++dots;
        testsupport::press(dotAt(g, 1));
        testsupport::stepFrames(1);
        for (int d = 1; d <= dots; ++d) {
            testsupport::moveTouch(dotAt(g, d));
            testsupport::stepFrames(1);
        }
        testsupport::releaseTouch(dotAt(g, dots));
        testsupport::stepFrames(1);
    }
    // Waits for the next gesture and traces it; false when none came.
    static bool stirOnce() {
        HuaDong* g = waitForGesture();
        if (!g) return false;
        trace(g);
        return true;
    }
    // The dialogue's text, once typed out, tapped away; then 1.05 s for it to close (0.5 s to its
    // "dianzhu_yindao_talk_end", 0.5 s to pop out).
    static bool closeDialogue() {
        engine::RefPtr<engine::Node> view(stage()->getChildByName("dianzhu_yindao_view"));
        if (!view) return false;
        for (int i = 0; i < 600 && view->getParent(); ++i) {
            if (typedOut(view.get())) {
                testsupport::tap({605, 400});
                testsupport::stepSeconds(1.05);
                return true;
            }
            testsupport::stepFrames(1);
        }
        return false;
    }

private:
    static bool typedOut(engine::Node* view) {
        engine::Node* ui = static_cast<BaseView*>(view)->getUINode();
        engine::Node* dhk = ui ? ui->getChildByName("dhk_root") : nullptr;
        if (!dhk) return false;
        for (engine::Node* box : dhk->getChildren())
            if (box->isVisible())
                for (engine::Node* t : box->getChildren())
                    if (t->isVisible() && t->getName() == "text" && t->getOpacity() == 255) return true;
        return false;
    }
};

}  // namespace colouring
