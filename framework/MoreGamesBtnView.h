// The HUD's more-games button.
// Not built yet: an empty view that lets its callers run; its own work replaces it.
#pragma once

#include "framework/MoreGamesView.h"

class MoreGamesBtnView : public MoreGamesView {
public:
    const char* kindName() const override { return "MoreGamesBtnView"; }
};
