// Particle effects put on nodes.
// Not built yet: only the operations the bridge and framework views call, as no-ops.
#pragma once

#include "engine/Node.h"

class ParManager {
public:
    static ParManager* getInstance();
    // The appearance sparkle on a node.
    void addChuXianParticle(engine::Node*) {}

private:
    ParManager() = default;
};
