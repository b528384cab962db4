// The authority panel that the title screen's authority button (KeFuBtnView) opens, where the
// player switches the stored flag "isAuthority" on or off; only "close" closes the panel.
#pragma once

#include "framework/SUIView.h"

class KeFuView : public SUIView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "KeFuView"; }

private:
    void showState(bool authority);
    bool closing_ = false;
};
