// Game fixture for the shop screen: the real start-up with consent stored, then the shop built
// for an entry mode straight from the navigator (scene number and game state set by the test).
#pragma once

#include <string>
#include <vector>

#include "framework/EffectLayer.h"
#include "framework/MainLayer.h"
#include "framework/UiLayer.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/HeadManager.h"
#include "framework/ScreenManager.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABRenView.h"
#include "state/DataManager.h"
#include "support/GameTest.h"
#include "support/Probes.h"

class ShopTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launchConsented();
        testsupport::stepFrames(1);
        // As after the title screen: changes with the loading screen show it.
        DataManager::getInstance()->setIsFirstGame(false);
    }
    static DataManager* dm() { return DataManager::getInstance(); }
    // Marks guide steps shown (1-based).
    static void showSteps(std::initializer_list<int> steps) {
        auto flags = dm()->getYindaoGOOLAB();
        for (int s : steps) flags.at(static_cast<std::size_t>(s - 1)) = true;
        dm()->setYindaoGOOLAB(flags);
    }
    static void showAllSteps() {
        dm()->setYindaoGOOLAB(std::vector<bool>(30, true));
    }
    // Builds the shop for `scene` without the loading screen (one frame stepped).
    GOOLABMainView* enter(int scene) {
        ScreenManager::getInstance()->changeScene(scene, false);
        testsupport::stepFrames(1);
        return shop();
    }
    // The shop with its common part only (no entry mode), as the current screen.
    GOOLABMainView* bare() {
        MainLayer::getInstance()->removeAllChildren();
        ScreenManager::getInstance()->currentScene = 0;
        GOOLABMainView* s = GOOLABMainView::create();
        MainLayer::getInstance()->addUINode(s);
        testsupport::stepFrames(1);
        return s;
    }
    static GOOLABMainView* shop() { return dynamic_cast<GOOLABMainView*>(MainLayer::getInstance()->getUINode()); }
    static GOOLABRenView* customerView() {
        engine::Node* holder = at("root/ren");
        return holder ? dynamic_cast<GOOLABRenView*>(holder->getChildByName("ren_view")) : nullptr;
    }
    static engine::Node* at(const std::string& path) { return shop() ? shop()->find(path) : nullptr; }
    static std::string text(const std::string& path) {
        auto* l = dynamic_cast<engine::Label*>(at(path));
        return l ? l->getString() : "";
    }
    static std::string image(const std::string& path) {
        auto* s = dynamic_cast<engine::Sprite*>(at(path));
        return s ? s->getFileName() : "";
    }
    // No task or achievement is reached by the next counting (no popups in the timings).
    static void nothingToReach() {
        dm()->setIsOverChengjiuDataGOOLAB(std::vector<bool>(30, true));
        dm()->setIsOverRenwuDataGOOLAB(std::vector<bool>(30, true));
    }
    // Back from packing with the slime ready to be dragged to the customer (every guide step
    // shown, nothing reached by the counting): one order line, perfect unless `wrongBox`.
    GOOLABMainView* slimeOnTheCounter(int made, bool wrongBox = false) {
        showAllSteps();
        nothingToReach();
        dm()->setHasZhiZuoGOOLAB(made);
        dm()->setLevelGOOLAB(6);
        writeOrder({2}, {}, {1}, false, 1);
        makeSlime({2}, {}, {1}, false, wrongBox ? 2 : 1);
        GOOLABMainView* s = enter(8);
        // 1 s to the count, (1 + 2) x 0.5 + 0.5 s to the card's exit, 0.75 s to guide step 3.
        testsupport::stepSeconds(3.8);
        return s;
    }
    static engine::Vec2 centre(const std::string& path) { return testsupport::worldCentre(at(path)); }
    // Where the probe (the centre of a ghost of `size` at `scale`, anchored at (0.8, 0.2)) is for
    // the finger at `finger`, and back.
    static engine::Vec2 probeOf(engine::Vec2 finger, engine::Size size, float scale) {
        return finger + engine::Vec2(-0.3f * size.width * scale, 0.3f * size.height * scale);
    }
    static engine::Vec2 fingerFor(engine::Vec2 probe, engine::Size size, float scale) {
        return probe - engine::Vec2(-0.3f * size.width * scale, 0.3f * size.height * scale);
    }
};
