// The play stage (scene 15), allocated and initialised by the navigator.
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class GOOLABYouWanView : public BaseView {
public:
    const char* kindName() const override { return "GOOLABYouWanView"; }
};
