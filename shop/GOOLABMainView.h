// The shop screen (scenes 6 to 10).
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class GOOLABMainView : public BaseView {
public:
    static GOOLABMainView* create();
    // The customer pays; `video`: the shop's video offer was watched to the end.
    virtual void chuqian(bool) {}
    const char* kindName() const override { return "GOOLABMainView"; }
};
