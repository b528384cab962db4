// The exit dialog the back key opens.
// Not built yet: an empty view that lets the navigator run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class TuiChuView : public SUIView {
public:
    const char* kindName() const override { return "TuiChuView"; }
};
