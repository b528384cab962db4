// The HUD button layer: hidden at start-up and after every screen build.
// Not built yet: the layer with the operations the navigator and the drag views call.
#pragma once

#include "engine/Node.h"

class ButtonLayer : public engine::Layer {
public:
    static ButtonLayer* getInstance();
    static void resetForTests();
    // The reset at every screen build: leaves the whole HUD hidden.
    void changeScene();
    void setNextVisible(bool show, bool sparkle);
    // The colour of the next item (grey: the item ignores taps).
    void setNextColor(const engine::Color3B& c) { nextColor_ = c; }
    engine::Color3B getNextColor() const { return nextColor_; }
    void onDropStartAction() {}
    void onDropEndAction() {}

private:
    engine::Color3B nextColor_;
};
