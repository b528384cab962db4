// The title screen's authority button; it opens the authority panel (KeFuView).
#pragma once

#include "framework/BaseView.h"

class KeFuBtnView : public BaseView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "KeFuBtnView"; }
};
