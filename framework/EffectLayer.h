// The root scene's effect layer (hands, particles, drag streaks, the loading screen): it swallows
// every new touch while a drag ghost "drop_view" exists (fixed priority -3).
#pragma once

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

class EffectLayer : public engine::Layer {
public:
    static EffectLayer* getInstance();
    void onEnter() override;
    void onExit() override;
    // Whether a drag ghost exists: under this layer, or directly under the current screen node.
    static bool hasDragGhost();

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> gate_;
};
