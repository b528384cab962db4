// The title screen's authority button (KeFuBtnView) and the panel it opens (KeFuView), where the
// player switches the stored flag "isAuthority" on or off; only "close" closes the panel.
#pragma once

#include "framework/BaseView.h"

class KeFuBtnView : public BaseView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "KeFuBtnView"; }
};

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
