// The pause dialog: "close" resumes (follow-up "resume" to the host, which resumes what it
// paused); "fangqi" gives the order up: the shop as scene 10 from the play stage, else scene 7.
#pragma once

#include "shop/GOOLABGiveUpView.h"

class GOOLABZanTingView : public GOOLABGiveUpView {
public:
    GOOLABZanTingView() : GOOLABGiveUpView("y_slime_csb/y_zanting.csb", "fangqi", "pic/y_zanting_1.png") {}
    const char* kindName() const override { return "GOOLABZanTingView"; }
};
