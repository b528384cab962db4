// The title screen (scene 2).
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class HomeView : public BaseView {
public:
    const char* kindName() const override { return "HomeView"; }
};
