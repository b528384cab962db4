// The consent screen shown at start-up until the player agrees: agree stores "yinsi_agree" and
// "isAuthority" and opens the logo screen, refuse asks the Java side to quit, two links open
// the privacy policies. Its permission panel "quanxian_root" stays hidden in this game.
#pragma once

#include "framework/BaseView.h"

class YinSiView : public BaseView {
public:
    void onRun() override;
    // Takes every touch; the first hit button acts.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "YinSiView"; }
};
