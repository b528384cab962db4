// The cancel-order dialog of the making stages (added by the progress bar to the paused stage):
// "close" resumes (follow-up "resume"); "quxiao" gives the order up (the shop as scene 7; 10 from
// the play stage).
#pragma once

#include "shop/GOOLABGiveUpView.h"

class GOOLABQuXiaoDingDanView : public GOOLABGiveUpView {
public:
    GOOLABQuXiaoDingDanView()
        : GOOLABGiveUpView("y_slime_csb/y_quexiaozhizuo.csb", "quxiao", "pic/y_zhizuo/y_quxiao.png") {}
    const char* kindName() const override { return "GOOLABQuXiaoDingDanView"; }
};
