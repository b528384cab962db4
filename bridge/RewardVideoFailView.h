// A one-button failure dialog of the rewarded videos; its "ok" closes it.
#pragma once

#include "framework/SUIView.h"

class RewardVideoFailView : public SUIView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "RewardVideoFailView"; }
};
