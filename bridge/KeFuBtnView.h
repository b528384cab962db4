// The title screen's authority-panel button.
// Not built yet: an empty view that lets its callers run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class KeFuBtnView : public BaseView {
public:
    const char* kindName() const override { return "KeFuBtnView"; }
};
