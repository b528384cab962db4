// The new-trophy popup that leads to the trophy room: layout "6_open.csb", one "jiangbei" per
// trophy tagged with its id, and the glow "guang".
#pragma once

#include "framework/BaseView.h"

class TrophyOpenView : public BaseView {
public:
    void onRun() override;
    // Shows the new trophy growing in with its sparkle, hides the others.
    void onJiangBei();
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    const char* kindName() const override { return "TrophyOpenView"; }
};
