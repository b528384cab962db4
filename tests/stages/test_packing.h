// Fixture of the packing-stage tests: the real start-up with consent stored, an order and the
// slime the earlier stages made written into the game state, the stage built by the navigator,
// and the player's moves on it (closing the you-may-like panel, catalogue taps, bowl drags to the
// box, traced presses, stirs and bow loops, closing a guide dialogue).
#pragma once

#include <string>
#include <vector>

#include "app/Layers.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/HuaDong.h"
#include "framework/ScreenManager.h"
#include "promo/CaiNiXiHuanView.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABTotalLoadingView.h"
#include "stages/GOOLABZhuangShiView.h"
#include "state/DataManager.h"
#include "support/GameTest.h"

namespace packtest {

using engine::Node;
using engine::Vec2;

// A point of the stage that no control covers (inside the guide dialogue's box).
const Vec2 kEmpty(605, 520);

class PackingTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
        launch();
        testsupport::stepFrames(1);
        // Scene changes with the loading screen keep the old screen for 0.3 s, as in a real run.
        dm()->setIsFirstGame(false);
        // Free play unless a test says otherwise: every guide step shown, past the guided orders.
        dm()->setYindaoGOOLAB(std::vector<bool>(30, true));
        dm()->setHasZhiZuoGOOLAB(3);
        dm()->setCurrentGoldGOOLAB(5000);
    }
    static DataManager* dm() { return DataManager::getInstance(); }

    // The made slime (padded to seven bowls), mixed or not, and the ordered box.
    static void slime(std::vector<int> colours, std::vector<int> decos, std::vector<bool> shan, bool mixed,
                      int box = 1) {
        colours.resize(7, 0);
        decos.resize(7, 0);
        shan.resize(7, false);
        dm()->setTargetYanSeGOOLAB(colours);
        dm()->setTargetZhuangShiGOOLAB(decos);
        dm()->setTargetShanGOOLAB(shan);
        dm()->setTargetHunGOOLAB(mixed);
        dm()->setHeziTypeGOOLAB(box);
        dm()->setCurrentYanSeGOOLAB(colours);
        dm()->setCurrentZhuangShiGOOLAB(decos);
        dm()->setCurrentShanGOOLAB(shan);
        dm()->setNeedHunGOOLAB(mixed);
        // Nothing picked yet.
        dm()->setHeziCurrentTypeGOOLAB(0);
        dm()->setZhuangshiXiaoJianGOOLAB(0);
        dm()->setCaiDaiGOOLAB(0);
    }
    static bool stepShown(int step) { return GOOLABDianZhuYinDaoView::isStepShown(step); }
    static void showSteps(bool shown, std::initializer_list<int> steps) {
        auto flags = dm()->getYindaoGOOLAB();
        flags.resize(30, false);
        for (int s : steps) flags.at(static_cast<std::size_t>(s - 1)) = shown;
        dm()->setYindaoGOOLAB(flags);
    }

    // The navigator builds the stage (no loading screen); one frame stepped.
    static GOOLABZhuangShiView* build() {
        ScreenManager::getInstance()->changeScene(GOOLABZhuangShiView::kScene, false);
        testsupport::stepFrames(1);
        return stage();
    }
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
        Node* bg = p->getUINode()->getChildByName("bg");
        testsupport::tapNode(bg->getChildByName("btn_close"));
        testsupport::stepSeconds(0.55);
    }
    // Built, the panel closed at 1 s, and the box catalogue arrived (start at 1.2 s plus 0.6 s).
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
    static std::string picture(Node* node) {
        auto* s = dynamic_cast<engine::Sprite*>(node);
        return s ? s->getFileName() : "";
    }
    static Vec2 world(const Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
    static int percent() {
        GOOLABTotalLoadingView* bar = stage()->progressBar();
        return bar && bar->getLoadingBar() ? static_cast<int>(bar->getLoadingBar()->getPercent()) : -1;
    }
    static int played(const std::string& file) {
        int n = 0;
        for (const auto& c : engine::Audio::getInstance()->calls()) n += c.op == "playEffect" && c.file == file;
        return n;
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

    // Presses on a bowl's "wan" and holds until its ghost has settled (0.5 s); the touch stays down.
    static engine::Sprite* grab(Node* wan) {
        testsupport::press(testsupport::worldCentre(wan));
        testsupport::stepSeconds(0.55);
        return stage()->getDropingView();
    }
    // The finger point that puts the ghost's spout at `spout`.
    static Vec2 fingerForSpout(const engine::Sprite* ghost, Vec2 spout) {
        const auto& s = ghost->getContentSize();
        return spout + Vec2(0.8f * s.width * ghost->getScaleX(), 0.3f * s.height * ghost->getScaleY());
    }
    // Drags the bowl onto the box (the spout on the box's place), lifts and waits out the pour
    // (about 1.5 s) until the gesture guide is armed.
    static void pour(Node* wan) {
        engine::Sprite* ghost = grab(wan);
        ASSERT_NE(ghost, nullptr);
        const Vec2 finger = fingerForSpout(ghost, world(at("hezi")));
        testsupport::moveTouch(finger);
        testsupport::stepFrames(1);
        testsupport::releaseTouch(finger);
        testsupport::stepSeconds(1.6);
    }
    // The gesture guide on the stage, or null.
    static HuaDong* guideArrow() { return dynamic_cast<HuaDong*>(stage()->getChildByName("jiantou_line")); }
    // Traces the arrow's dots (it takes touches 0.25 s after it appears) and lifts.
    static void trace() {
        HuaDong* g = guideArrow();
        ASSERT_NE(g, nullptr);
        testsupport::stepSeconds(0.3);
        Node* bg = g->getDotPanel();
        std::vector<Vec2> dots;
        for (int tag = 1; Node* d = bg->getChildByTag(tag); ++tag) dots.push_back(bg->convertToWorldSpace(d->getPosition()));
        ASSERT_FALSE(dots.empty());
        testsupport::press(dots.front());
        for (const Vec2& p : dots) testsupport::moveTouch(p);
        testsupport::releaseTouch(dots.back());
        testsupport::stepFrames(1);
    }

    // The open guide dialogue, or null.
    static GOOLABDianZhuYinDaoView* guide() {
        return dynamic_cast<GOOLABDianZhuYinDaoView*>(stage()->getChildByName("dianzhu_yindao_view"));
    }
    // Waits for the guide's text to stand complete, taps it closed and waits for the dialogue to
    // report its end (0.5 s) and pop out (0.5 s).
    static void closeGuide() {
        GOOLABDianZhuYinDaoView* g = guide();
        ASSERT_NE(g, nullptr);
        Node* boxes = g->getUINode()->getChildByName("dhk_root");
        auto typed = [&] {
            for (Node* box : boxes->getChildren())
                if (box->isVisible())
                    for (Node* t : box->getChildren())
                        if (t->isVisible() && t->getOpacity() == 255) return true;
            return false;
        };
        for (int i = 0; i < 60 * 20 && !typed(); ++i) testsupport::stepFrames(1);
        ASSERT_TRUE(typed());
        testsupport::tap(kEmpty);
        testsupport::stepSeconds(1.1);
    }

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
