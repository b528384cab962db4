// The logo screen (scene 1): the maker's logo animation; one second after it is built it asks the
// Java side for the splash, whose closing opens the title screen. It takes no touches.
#pragma once

#include "framework/BaseView.h"

class LogoView : public BaseView {
public:
    void onRun() override;
    const char* kindName() const override { return "LogoView"; }
};
