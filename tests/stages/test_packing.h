// Fixture of the packing-stage tests: the stages' common fixture, an order and the slime the
// earlier stages made written into the game state, the stage built by the navigator, and the
// player's moves on it (closing the you-may-like panel, catalogue taps, bowl drags to the box,
// traced presses, stirs and bow loops, closing a guide dialogue).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "promo/CaiNiXiHuanView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABZhuangShiView.h"
#include "stages/test_frame.h"
#include "state/DataManager.h"

namespace packtest {

using engine::Node;
using engine::Vec2;

// A point of the stage that no control covers (inside the guide dialogue's box).
const Vec2 kEmpty(605, 520);

class PackingTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // Free play unless a test says otherwise: every guide step shown, past the guided orders.
        showAllSteps();
        dm()->setHasZhiZuoGOOLAB(3);
        dm()->setCurrentGoldGOOLAB(5000);
        engine::clearLogLines();
    }
    void TearDown() override {
        testsupport::expectNothingLogged();
        StageTest::TearDown();
    }

    // The made slime (padded to seven bowls), mixed or not, and the ordered box; nothing picked.
    static void slime(const std::vector<int>& colours, const std::vector<int>& decos, const std::vector<bool>& shan,
                      bool mixed, int box = 1) {
        writeOrder(colours, shan, decos, mixed, box);
        makeSlime(colours, shan, decos, mixed, 0, 0, 0);
    }
    // Marks guide steps not shown yet.
    static void hideSteps(std::initializer_list<int> steps) {
        auto flags = dm()->getYindaoGOOLAB();
        for (int s : steps) flags.at(static_cast<std::size_t>(s - 1)) = false;
        dm()->setYindaoGOOLAB(flags);
    }

    // The navigator builds the stage (no loading screen); one frame stepped.
    static GOOLABZhuangShiView* build() { return dynamic_cast<GOOLABZhuangShiView*>(enter(GOOLABZhuangShiView::kScene)); }
    static GOOLABZhuangShiView* stage() {
        return dynamic_cast<GOOLABZhuangShiView*>(MainLayer::getInstance()->getUINode());
    }
    static CaiNiXiHuanView* panel() {
        return dynamic_cast<CaiNiXiHuanView*>(UiLayer::getInstance()->getChildByName("cai_view"));
    }
    // Closes the you-may-like panel (it slides out in 0.5 s and resumes the stage).
    static void closePanel() {
        CaiNiXiHuanView* p = panel();
        ASSERT_NE(p, nullptr);
        testsupport::tapNode(p->getUINode()->getChildByName("bg")->getChildByName("btn_close"));
        testsupport::stepSeconds(0.55);
    }
    // Built, the panel closed at 1 s, and the box catalogue arrived (start 0.2 s after the panel
    // left, then its 0.6 s slide).
    static GOOLABZhuangShiView* open() {
        build();
        testsupport::stepSeconds(1.0);
        closePanel();
        testsupport::stepSeconds(0.25 + 0.65);
        return stage();
    }
    static Node* at(const std::string& path) { return stage()->uiOptional(path); }
    static Node* item(int group, int tag) { return stage()->catalogueItem(group, tag); }
    static Node* bowlWan(int t) { return stage()->bowl(t)->getChildByName("wan"); }
    static Node* mixedWan() { return at("hunhe_wan/wan"); }
    static Node* segment(int k) { return at("hezi/hezi/danse_root/num1")->getChildByName(std::to_string(k)); }
    static int percent() {
        GOOLABTotalLoadingView* bar = stage()->progressBar();
        return bar && bar->getLoadingBar() ? static_cast<int>(bar->getLoadingBar()->getPercent()) : -1;
    }

    static void tapItem(int group, int tag) {
        testsupport::tapNode(item(group, tag));
        testsupport::stepFrames(1);
    }
    // Picks a box shape and waits for the box to land (0.75 s) and the catalogue to go (1 s).
    static void pickBox(int shape) {
        tapItem(GOOLABZhuangShiView::kGroupBox, shape);
        testsupport::stepSeconds(1.05);
    }

    // Presses on a bowl's "wan" and holds until its ghost has settled; the touch stays down.
    static engine::Sprite* grab(Node* wan) { return StageTest::grab(stage(), wan); }
    // Drags the bowl onto the box (the spout on the box's place), lifts and waits out the pour
    // (about 1.5 s) until the gesture guide is armed.
    static void pour(Node* wan) {
        engine::Sprite* ghost = grab(wan);
        ASSERT_NE(ghost, nullptr);
        const Vec2 finger = fingerFor(ghost, world(at("hezi")));
        testsupport::moveTouch(finger);
        testsupport::stepFrames(1);
        testsupport::releaseTouch(finger);
        testsupport::stepSeconds(1.6);
    }
    static HuaDong* guideArrow() { return gestureGuide(stage()); }
    static void trace() { traceGuide(stage()); }
    static GOOLABDianZhuYinDaoView* guide() { return guideDialogue(stage()); }
    static void closeGuide() { closeGuideDialogue(stage(), kEmpty); }

    // One separate bowl poured and pressed.
    static void pourAndPress(int t) {
        pour(bowlWan(t));
        trace();
    }
    // A one-bowl slime: the ordered box picked, the bowl poured and pressed, and the decoration
    // catalogue arrived (1.5 s after the press, then its 0.6 s slide).
    static GOOLABZhuangShiView* toPieceCatalogue() {
        GOOLABZhuangShiView* s = open();
        pickBox(dm()->getHeziTypeGOOLAB());
        pourAndPress(1);
        testsupport::stepSeconds(1.5 + 0.65);
        return s;
    }
    // Then piece `piece` bought and the ribbon catalogue arrived (1.5 s after the lid, 0.6 s slide).
    static GOOLABZhuangShiView* toRibbonCatalogue(int piece) {
        GOOLABZhuangShiView* s = toPieceCatalogue();
        tapItem(GOOLABZhuangShiView::kGroupPiece, piece);
        testsupport::stepSeconds(1.5 + 0.65);
        return s;
    }
    // The not-enough-gold dialog on the stage, or null.
    static BaseView* goldDialog() {
        for (Node* c : stage()->getChildren())
            if (std::string(c->kindName()) == "GOOLABJinBiBuZuView") return dynamic_cast<BaseView*>(c);
        return nullptr;
    }
};

}  // namespace packtest
