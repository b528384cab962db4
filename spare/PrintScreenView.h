// The screenshot dialog.
// Not built yet: an empty view that lets its callers run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class PrintScreenView : public BaseView {
public:
    const char* kindName() const override { return "PrintScreenView"; }
};
