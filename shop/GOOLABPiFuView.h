// The shop-decoration book, the button bar's child "pifu_view" while it is open.
// Not built yet: the unlock that a completed rewarded video asks for.
#pragma once

#include "framework/BaseView.h"

class GOOLABPiFuView : public BaseView {
public:
    // Marks the selected decoration bought after a completed video.
    virtual void jiesuo() {}
    const char* kindName() const override { return "GOOLABPiFuView"; }
};
