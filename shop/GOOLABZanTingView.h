// The pause dialog: "close" resumes (follow-up "resume" to the host, which resumes what it
// paused); "fangqi" gives the order up: the shop as scene 10 from the play stage, else scene 7.
#pragma once

#include "shop/GOOLABPopupView.h"

class GOOLABZanTingView : public GOOLABPopupView {
public:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it_and_resume": close, then "resume"; "remove_it": close with no follow-up.
    void callback(const std::string& message) override;

    const char* kindName() const override { return "GOOLABZanTingView"; }
};
