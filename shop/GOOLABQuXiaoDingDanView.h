// The cancel-order dialog of the making stages (added by the progress bar to the paused stage):
// "close" resumes (follow-up "resume"); "quxiao" gives the order up (the shop as scene 7; 10 from
// the play stage).
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABQuXiaoDingDanView : public GOOLABPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it_and_resume": close, then "resume"; "remove_it": close with no follow-up.
    void callback(const std::string& message) override;

    const char* kindName() const override { return "GOOLABQuXiaoDingDanView"; }
};
