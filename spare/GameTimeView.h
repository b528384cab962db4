// The clock of a mini-game (named "game_time"): `setTotalTime` pops the face "biao" in (0.5 s)
// and turns the hand "zhen" once over the given time; then the parent view gets
// "game_time_timeout" and the clock shrinks away. The face can be dragged meanwhile.
// Layout "y_slime_csb/game_time.csb".
#pragma once

#include "framework/BaseView.h"

class GameTimeView : public BaseView {
public:
    void onRun() override;
    // Starts the clock: the message comes 0.5 s + `seconds` later.
    void setTotalTime(float seconds);
    // Stops the clock (no message) and removes the view after a 0.5 s shrink; once only.
    void stop_time();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    float getTotalTime() const { return totalTime; }
    bool getIsStop() const { return isStop; }
    const char* kindName() const override { return "GameTimeView"; }

private:
    engine::Node* face() const;
    // The face follows the touch point.
    void follow(engine::Touch* touch);

    float totalTime = 0;
    bool isStop = false;
    bool canMove = false;
};
