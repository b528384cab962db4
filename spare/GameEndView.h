// The end cards of a mini-game over a grey layer, win (`GameWinView`) and lose
// (`GameDefaultView`): the panel "root" drops in, its close button "close" appears after 0.5 s,
// and a tap within 50 units of it tilts the panel away, reports to the parent view and has the
// parent remove the card 0.85 s later. Every touch is claimed. Layout
// "y_slime_csb/mao2_yinyueju_end.csb", with the win art "success" and the lose art "default".
#pragma once

#include <string>

#include "framework/BaseView.h"

class GameEndView : public BaseView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool getCanTouch() const { return canTouch; }

protected:
    // What tells the two cards apart.
    struct Ending {
        const char* sound;      // played when the card is built
        const char* hiddenArt;  // the other card's art
        float tilt;             // degrees the panel turns when leaving
        const char* message;    // to the parent
        bool messageAtTap;      // at the tap, else just before the card goes
    };
    virtual const Ending& ending() const = 0;

private:
    bool canTouch = false;
};
