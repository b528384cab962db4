// The shop's level dialog: the level badge ("max" at the top level), the slimes made within the
// level against its goal with a bar, three texts and the panel of what the next level unlocks.
// Closing sends "close_dengji" to the host.
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABLevelView : public GOOLABPopupView {
public:
    static constexpr int kTopLevel = 6;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it": close.
    void callback(const std::string& message) override;

    const char* kindName() const override { return "GOOLABLevelView"; }
};
