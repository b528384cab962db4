// Game fixture for the shop screen: the real start-up with consent stored, then the shop built
// for an entry mode straight from the navigator (scene number and game state set by the test).
#pragma once

#include <string>
#include <vector>

#include "app/Layers.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/HeadManager.h"
#include "framework/ScreenManager.h"
#include "shop/GOOLABMainView.h"
#include "state/DataManager.h"
#include "support/GameTest.h"

class ShopTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
        launch();
        testsupport::stepFrames(1);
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
    static engine::Node* at(const std::string& path) { return shop() ? shop()->find(path) : nullptr; }
    static std::string image(const std::string& path) {
        auto* s = dynamic_cast<engine::Sprite*>(at(path));
        return s ? s->getFileName() : "";
    }
    // The made slime of a packing stage: bowls, glitter, decorations, mixing, box, piece, ribbon.
    static void makeSlime(std::vector<int> colours, std::vector<bool> shan, std::vector<int> decos, bool hun, int box,
                          int piece = 1, int ribbon = 1) {
        colours.resize(7, 0);
        shan.resize(7, false);
        decos.resize(7, 0);
        dm()->setCurrentYanSeGOOLAB(colours);
        dm()->setCurrentShanGOOLAB(shan);
        dm()->setCurrentZhuangShiGOOLAB(decos);
        dm()->setNeedHunGOOLAB(hun);
        dm()->setHeziCurrentTypeGOOLAB(box);
        dm()->setZhuangshiXiaoJianGOOLAB(piece);
        dm()->setCaiDaiGOOLAB(ribbon);
    }
    static void order(std::vector<int> colours, std::vector<bool> shan, std::vector<int> decos, bool hun, int box) {
        colours.resize(7, 0);
        shan.resize(7, false);
        decos.resize(7, 0);
        dm()->setTargetYanSeGOOLAB(colours);
        dm()->setTargetShanGOOLAB(shan);
        dm()->setTargetZhuangShiGOOLAB(decos);
        dm()->setTargetHunGOOLAB(hun);
        dm()->setHeziTypeGOOLAB(box);
    }
};
