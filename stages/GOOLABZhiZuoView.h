// The making stage (scenes 5 and 11).
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class GOOLABZhiZuoView : public BaseView {
public:
    static GOOLABZhiZuoView* create();
    const char* kindName() const override { return "GOOLABZhiZuoView"; }
};
