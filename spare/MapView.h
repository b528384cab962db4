// The level-map screen (scene 3).
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class MapView : public BaseView {
public:
    static MapView* create();
    const char* kindName() const override { return "MapView"; }
};
