// The title screen's language bubble.
// Not built yet: an empty view that lets its callers run; its own work replaces it.
#pragma once

#include "framework/BaseView.h"

class LanguagePaoPaoView : public BaseView {
public:
    const char* kindName() const override { return "LanguagePaoPaoView"; }
};
