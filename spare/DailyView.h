// The daily check-in dialog: the seven day cards of "daily/daily.csb" with a mark on every
// unlocked day; the newest unlocked day shows its "today" face and its mark pops in after 0.5 s.
// It takes every touch while open; releasing a touch that began on "close" removes it.
#pragma once

#include "framework/BaseView.h"

class DailyView : public BaseView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Dresses the cards and marks from DailyManager's records.
    void initFlag();
    const char* kindName() const override { return "DailyView"; }
};
