// The packing stage (scene 14).
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class GOOLABZhuangShiView : public BaseView {
public:
    static GOOLABZhuangShiView* create();
    const char* kindName() const override { return "GOOLABZhuangShiView"; }
};
