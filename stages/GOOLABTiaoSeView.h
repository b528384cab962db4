// The colouring stage (scene 12).
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class GOOLABTiaoSeView : public BaseView {
public:
    static GOOLABTiaoSeView* create();
    const char* kindName() const override { return "GOOLABTiaoSeView"; }
};
