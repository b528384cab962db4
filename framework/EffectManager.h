// Node effects (squash, pulse, shake).
// Not built yet: only the operations the bridge and framework views call, as no-ops.
#pragma once

#include "engine/Node.h"

class EffectManager {
public:
    static EffectManager* getInstance();
    // The tap squash of a button, ending at scale (sx, sy).
    void playToFlatToInit(engine::Node*, float, float) {}

private:
    EffectManager() = default;
};
