// The hint overlay ("tishi_node"): a spotlight layout over the whole screen with copies of one or
// two of the screen's nodes at their on-screen place and size, optionally a guide hand and a ring.
// Touches pass through to the real nodes beneath, except in the shop (scenes 6, 8, 9, 10) when the
// spotlighted node is "queren" or "renwu": then the overlay claims every touch and handles the tap
// on the copy itself. Screens add it at the top z-order and remove it through `removeIt`.
#pragma once

#include "framework/BaseView.h"

class GOOLABTiShiView : public BaseView {
public:
    static constexpr int kZOrder = 2147483647;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;

    // Spotlights `node`: its copy (with its descendants when `withChildren`) under "root"; a guide
    // hand turned by 135 degrees when `hand`; the ring when `ring` is 1.
    void addTishiNode(engine::Node* node, bool withChildren, bool hand, int ring);
    // Fades the overlay out in 0.15 s, then removes it from its parent.
    void removeIt();

    bool getHandlesTaps() const { return handlesTaps; }

    const char* kindName() const override { return "GOOLABTiShiView"; }

private:
    bool handlesTaps = false;
    bool leaving = false;  // the spotlighted button was tapped
};
