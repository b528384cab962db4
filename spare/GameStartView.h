// The start card of a mini-game: the start button "start" (with the clapper arm "daban") drops
// in; a tap claps it, flies it out and, 1.1 s after the tap, the parent view gets "game_start" and
// the card goes. The card never claims a touch. Layout "y_slime_csb/game_start.csb".
#pragma once

#include "framework/BaseView.h"

class GameStartView : public BaseView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool getCanTouch() const { return canTouch; }
    const char* kindName() const override { return "GameStartView"; }

private:
    bool canTouch = false;
};
