// The spinning popup that takes every touch while a rewarded video starts.
#pragma once

#include "framework/SUIView.h"

class RewardVideoLoadingView : public SUIView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    const char* kindName() const override { return "RewardVideoLoadingView"; }
};
