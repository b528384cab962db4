// The consent screen shown until the player agrees.
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class YinSiView : public BaseView {
public:
    const char* kindName() const override { return "YinSiView"; }
};
