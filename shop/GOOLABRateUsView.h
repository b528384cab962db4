// The shop's rate-us prompt: a panel with "yes" and "no" over a grey layer, on UiLayer.
//
// "yes" records that the player rated ("hasRateUs", in the game state and at once in the settings
// store), which ends the prompts for good, and hands over to the Java side's rating flow; "no"
// only closes the panel. Taps are taken from 0.5 s after the panel is built until a button is
// tapped; in that time every touch is claimed, before it none.
//
// Layout "y_slime_csb/slime_rateus_view.csb", under "root": "wenzi", "yes", "no", "bt".
#pragma once

#include "framework/DropView.h"

class GOOLABRateUsView : public DropView {
public:
    // Builds a prompt and pops it in on UiLayer (type 3); null when building fails.
    static GOOLABRateUsView* open();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool isInputOn() const { return inputOn_; }
    const char* kindName() const override { return "GOOLABRateUsView"; }

private:
    void close();

    bool inputOn_ = false;
};
