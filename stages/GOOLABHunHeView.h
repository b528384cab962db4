// The mixing stage (scene 13).
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class GOOLABHunHeView : public BaseView {
public:
    static GOOLABHunHeView* create();
    const char* kindName() const override { return "GOOLABHunHeView"; }
};
