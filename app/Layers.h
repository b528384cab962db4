// The four layers of the root scene, in drawing order: MainLayer (the current screen), ButtonLayer
// (the HUD, hidden), EffectLayer (hands, particles, drag streaks, the loading screen) and UiLayer
// (dialogs). Each is a singleton that lives for the whole run as a child of the root scene.
#pragma once

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "framework/BaseView.h"

class MainLayer : public engine::Layer {
public:
    static MainLayer* getInstance();
    static void resetForTests();
    bool init() override;
    void onEnter() override;

    // Adds the screen (a null node is ignored) and records it as the current UI node; the
    // previous one is not removed here.
    void addUINode(engine::Node* node);
    virtual engine::Node* getUINode() const { return uiNode_; }
    virtual void setUINode(engine::Node* n) { uiNode_ = n; }
    // Key release handler: the Android back key.
    void onKeyReleased(engine::KeyCode key);

private:
    engine::Node* uiNode_ = nullptr;
};

// Swallows every new touch while a drag ghost "drop_view" exists (fixed priority -3).
class EffectLayer : public engine::Layer {
public:
    static EffectLayer* getInstance();
    static void resetForTests();
    void onEnter() override;
    void onExit() override;
    // Whether a drag ghost exists: under this layer, or directly under the current screen node.
    static bool hasDragGhost();

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> gate_;
};

// The dialog layer: a view that takes no touches itself.
class UiLayer : public BaseView {
public:
    static UiLayer* getInstance();
    static void resetForTests();
    bool init() override;
    // Adds a full-screen dialog and hides the banner / removes it and shows the banner again.
    void addHideBannerUI(engine::Node* node);
    void removeHideBannerUI(engine::Node* node);
};
