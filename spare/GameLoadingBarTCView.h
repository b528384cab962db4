// The top-centre progress bar: as `GameLoadingBarView`, with the layout
// "y_slime_csb/game_jdt_tc.csb", a marker that stays in place, an exit upwards and the marker art
// tags 1 to 3.
#pragma once

#include "spare/GameLoadingBarView.h"

class GameLoadingBarTCView : public GameLoadingBarView {
public:
    const char* kindName() const override { return "GameLoadingBarTCView"; }

protected:
    const Variant& variant() const override;
};
