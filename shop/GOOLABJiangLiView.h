// The reward popup of a newly reached achievement, a plain child of the shop screen.
//
// `chengjiu(id)` shows the achievement's badge growing in the middle of the window over a turning
// glow with confetti (the badge and glow live on EffectLayer), then flies it into the button
// bar's achievements button, lights that button's red dot about 4.25 s after the call and closes
// the popup. It pays nothing. While it is open it takes every touch.
//
// Layout "y_slime_csb/jiangli_view.csb"; badge "y_dianmian/y_ui/y_cj_<id>.png", glow
// "y_dianmian/add/guang.png".
#pragma once

#include "framework/BaseView.h"

class GOOLABJiangLiView : public BaseView {
public:
    // Builds a popup, adds it to the shop and starts `chengjiu(id)`; null when building fails.
    static GOOLABJiangLiView* addTo(engine::Node* shop, int id);

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Celebrates achievement id (1 to 20); the popup's parent must hold the bar "button_view".
    void chengjiu(int id);

    const char* kindName() const override { return "GOOLABJiangLiView"; }
};
