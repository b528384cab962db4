// The navigator: the only way from one screen to the next, and the window-to-reference scale
// factors that layouts and code placements use.
#pragma once

#include <functional>

#include "engine/Node.h"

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

// The reference sizes that layouts are made for and that placements scale against.
constexpr engine::Size kRefScreen{1210, 680};    // the game's screens, most dialogs, the game's own placements
constexpr engine::Size kRefPanel{1024, 680};     // the consent, authority, promotion and language views, the title's side panels
constexpr engine::Size kRefPortrait{680, 1024};  // the portrait policy panel, the HUD's more-games button

class ScreenManager {
public:
    static ScreenManager* getInstance();

    // The scene shown or being built; kSceneNone until the first change. Written only by changeScene.
    CURRENTSCENE currentScene = kSceneNone;

    // The screen of a scene number, registered at start-up by the folders that build them: a
    // maker of the view handed to MainLayer. A scene without one builds nothing.
    using ScreenMaker = std::function<engine::Node*()>;
    static void setScreen(CURRENTSCENE scene, ScreenMaker maker);

    // Tidies the layers and builds the screen for `scene`, with or without the loading screen.
    void changeScene(CURRENTSCENE scene, bool loading);
    // Builds the screen for currentScene into MainLayer.
    void loadingCallBack();

    // W and H are the director's window size at each call.
    float getScreenBigScale(float w, float h) const;    // max(W / w, H / h): cover
    float getScreenSmallScale(float w, float h) const;  // min(W / w, H / h): fit
    float getScreenBigScale(const engine::Size& ref) const { return getScreenBigScale(ref.width, ref.height); }
    float getScreenSmallScale(const engine::Size& ref) const { return getScreenSmallScale(ref.width, ref.height); }
    // The fit scale against kRefScreen (getScreenSmallScale): the factor of everything the game
    // places itself.
    static float fitScale() { return getInstance()->getScreenSmallScale(kRefScreen); }
    float getScreenFullScaleX(float w) const;           // W / w
    float getScreenFullScaleY(float h) const;           // H / h
    // Product of the x (y) scales of the node and all its ancestors.
    float getScreenNodeScaleX(const engine::Node* node) const;
    float getScreenNodeScaleY(const engine::Node* node) const;
    // Whether every ancestor of the node is visible (the node's own visibility is not tested).
    bool getScreenNodeVisible(const engine::Node* node) const;

private:
    ScreenManager() = default;
};
