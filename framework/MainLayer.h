// The first of the root scene's four layers, in drawing order: MainLayer (the current screen),
// ButtonLayer (the HUD, hidden), EffectLayer (hands, particles, drag streaks, the loading screen)
// and UiLayer (dialogs). Each is a singleton that lives for the whole run as a child of the root
// scene.
#pragma once

#include <functional>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

class MainLayer : public engine::Layer {
public:
    static MainLayer* getInstance();
    // What the back key does once consent is given; the promotion registers it at start-up
    // (close the app-list view, or open the exit dialog).
    static void setBackKeyHandler(std::function<void()> handler);
    bool init() override;
    void onEnter() override;

    // Adds the screen (a null node is ignored) and records it as the current UI node; the
    // previous one is not removed here.
    void addUINode(engine::Node* node);
    virtual engine::Node* getUINode() const { return uiNode_.get(); }
    virtual void setUINode(engine::Node* n) { uiNode_ = n; }
    // Key release handler: the Android back key, which does nothing before consent.
    void onKeyReleased(engine::KeyCode key);

private:
    // Kept until the next screen replaces it: it outlives its removal when the layer is emptied.
    engine::RefPtr<engine::Node> uiNode_;
};
