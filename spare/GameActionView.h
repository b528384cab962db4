// The three-two-one countdown over a mini-game: the shade "yinying" fades in, the board "action"
// pulses while its digits "3", "2", "1" come and go 0.5 s apart, then the shade fades out, the
// parent view gets "game_action_over" (3.8 s after the card was built) and the card goes. Every
// touch is swallowed meanwhile. Layout "y_slime_csb/mao2_yinyueju_start.csb".
#pragma once

#include "framework/BaseView.h"

class GameActionView : public BaseView {
public:
    void onRun() override;
    // Claims every touch; without a touch (the countdown's end) it ends the card.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "GameActionView"; }
};
