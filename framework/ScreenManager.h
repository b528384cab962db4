// The navigator: the only way from one screen to the next, and the window-to-reference scale
// factors that layouts and code placements use.
#pragma once

#include <functional>

#include "engine/Node.h"

// Scene numbers of the navigator: 1 logo, 2 title, 3 level map, 4 trophies, 5 and 11 making stage,
// 6 to 10 the shop (by how it was entered), 12 colouring, 13 mixing, 14 packing, 15 play.
using CURRENTSCENE = int;

class ScreenManager {
public:
    static ScreenManager* getInstance();

    // The scene shown or being built; 0 until the first change. Written only by changeScene.
    int currentScene = 0;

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
