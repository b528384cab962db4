// The title screen's pulsing rate-us button; a tap asks the Java side for the rating page.
#pragma once

#include "framework/BaseView.h"

class RateUsView : public BaseView {
public:
    void onRun() override;
    // "common" pulses forever.
    void addAction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "RateUsView"; }
};
