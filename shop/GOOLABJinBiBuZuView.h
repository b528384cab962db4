// The not-enough-gold dialog of the packing stage: "close" closes it, with no follow-up.
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABJinBiBuZuView : public GOOLABPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it": close.
    void callback(const std::string& message) override;

    const char* kindName() const override { return "GOOLABJinBiBuZuView"; }
};
