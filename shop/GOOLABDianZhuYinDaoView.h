// The shop-owner guide dialogue ("dianzhu_yindao_view"): one line of advice at a fixed moment of
// the first orders. Every guide step (YINDAO_STEP 1 to 30) is shown at most once per
// installation: talk(n) marks step n done and saves at once.
//
// Layout "y_slime_csb/y_dianzhu_yindao.csb": "dhk_root" holds the dialogue boxes; each box holds
// texts named "text" tagged with step numbers; "dhk" (moved for step 1) and "dianzhu" (the owner
// figure, step 1 only). The text of step n is the language entry "<tag of dhk_root>_<n>".
//
// A text at opacity 255 stands complete and a tap closes its box; 254 means closed (or still being
// typed). Closing sends "remove_it" to the view 0.5 s later (not for steps 2 and 26, whose host
// removes the view), which tells the host "dianzhu_yindao_talk_end" and pops the view out.
#pragma once

#include <string>

#include "framework/BaseView.h"

using YINDAO_STEP = int;

class GOOLABDianZhuYinDaoView : public BaseView {
public:
    static constexpr int kGuideSteps = 30;

    static GOOLABDianZhuYinDaoView* create();
    const char* kindName() const override { return "GOOLABDianZhuYinDaoView"; }

    void onRun() override;
    // Marks step n done, saves, shows the step's box. Steps outside 1 to 30 are ignored.
    void talk(YINDAO_STEP n);
    // Shows the box that holds the text tagged n, with its text.
    void showDialog(YINDAO_STEP n);
    // Closes the open box; never claims the touch.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "remove_it": tells the host "dianzhu_yindao_talk_end" and pops out.
    void callback(const std::string& message) override;

    // Whether guide step n (1 to 30) was shown already.
    static bool isStepShown(YINDAO_STEP n);
    // The language key of step n's text.
    std::string textKey(YINDAO_STEP n) const;

private:
    bool closing_ = false;  // "remove_it" was handled: input off, the host told once
};
