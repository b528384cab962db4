// The navigator: the only way from one screen to the next. It offers the screen scale factors too
// (ScreenScale).
#pragma once

#include <functional>

#include "engine/Node.h"
#include "framework/ScreenScale.h"

// Scene numbers of the navigator: 1 logo, 2 title, 3 level map, 4 trophies, 5 and 11 making stage,
// 6 to 10 the shop (by how it was entered), 12 colouring, 13 mixing, 14 packing, 15 play.
using CURRENTSCENE = int;
constexpr CURRENTSCENE kSceneNone = 0;  // before the first change
constexpr CURRENTSCENE kSceneLogo = 1;
constexpr CURRENTSCENE kSceneHome = 2;  // the title screen
constexpr CURRENTSCENE kSceneMap = 3;
constexpr CURRENTSCENE kSceneTrophy = 4;
constexpr CURRENTSCENE kSceneZhiZuo = 5;              // the making stage, entered from the level map
constexpr CURRENTSCENE kSceneShop = 6;                // the shop, entered from the title screen
constexpr CURRENTSCENE kSceneShopQuXiao = 7;          // after a cancelled order
constexpr CURRENTSCENE kSceneShopZhuangShi = 8;       // after packing
constexpr CURRENTSCENE kSceneShopYouWan = 9;          // after play
constexpr CURRENTSCENE kSceneShopYouWanQuXiao = 10;   // after play was abandoned
constexpr CURRENTSCENE kSceneZhiZuoDingDan = 11;      // the making stage of an order
constexpr CURRENTSCENE kSceneTiaoSe = 12;
constexpr CURRENTSCENE kSceneHunHe = 13;
constexpr CURRENTSCENE kSceneZhuangShi = 14;
constexpr CURRENTSCENE kSceneYouWan = 15;

class ScreenManager : public ScreenScale {
public:
    static ScreenManager* getInstance();

    // The scene shown or being built; kSceneNone until the first change. Written only by changeScene.
    CURRENTSCENE currentScene = kSceneNone;

    // The screen of a scene number, registered at start-up by the folders that build them: a
    // maker of the view handed to MainLayer. A scene without one builds nothing.
    using ScreenMaker = std::function<engine::Node*()>;
    static void setScreen(CURRENTSCENE scene, ScreenMaker maker);
    // The pieces above the navigator that a scene change involves, registered at start-up: the
    // trophy check (true: a newly opened trophy's popup takes the place of the change), and the
    // HUD button layer's part of a scene change (its next button hidden) and of a screen build
    // (the layer reset).
    struct Hooks {
        std::function<bool()> trophyWaiting;
        std::function<void()> hudOnChange;
        std::function<void()> hudOnBuild;
    };
    static void setHooks(Hooks hooks);

    // Tidies the layers and builds the screen for `scene`, with or without the loading screen.
    void changeScene(CURRENTSCENE scene, bool loading);
    // Builds the screen for currentScene into MainLayer.
    void loadingCallBack();

private:
    ScreenManager() = default;
};
