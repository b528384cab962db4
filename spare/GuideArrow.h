// A pointer that a guide step puts at a target node: the picture "head_guide.png" rising from
// the target point and bobbing along the arrow's own direction, on the effect layer above the
// current screen, named "GuideArrow". It is placed once, when it is made, and fades in and out.
#pragma once

#include "engine/Node.h"

class GuideArrow : public engine::Node {
public:
    // A new arrow on EffectLayer at the target's world position (the target must be in the
    // scene), turned by `rotation` degrees, fading in over 0.3 s. Null (logged) without a target.
    static GuideArrow* initWithRotation(float rotation, engine::Node* target);
    // Fades out over 0.3 s, then removes itself.
    void FadeToRemove();
    const char* kindName() const override { return "GuideArrow"; }
};
