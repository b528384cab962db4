// The photo overlay: a viewfinder frame ("kuang"), a zoom slider (knob "jiaoju" in "panel",
// dragged on "image"), a shutter ("zhaoxiang") and a cancel button that a host view puts over
// itself. The knob's height is the zoom, 0 (none) to -116 (most): it scales the host's UI
// background and UI node up and lowers the UI node. The shutter takes a screenshot through the
// HUD's save action with the overlay hidden, telling the host "game_onSave_start" before and
// "game_onSave_end" after; cancel puts the host's layouts back (fit and cover scales against
// 1210 x 680, the UI node where it stood at the first touch on the overlay), tells the host
// "game_zhaoxiang" and closes the overlay. Layouts "y_slime_csb/zhaoxiang_bj.csb" and
// "y_slime_csb/zhaoxiang.csb".
#pragma once

#include "engine/Geometry.h"
#include "framework/BaseView.h"

class ZhaoXiangView : public BaseView {
public:
    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The host's UI node position saved at the first touch (valid once `hasInitUIPos`).
    const engine::Vec2& getInitUIPos() const { return initUIPos; }
    bool getHasInitUIPos() const { return hasInitUIPos; }
    const char* kindName() const override { return "ZhaoXiangView"; }

private:
    BaseView* host() const;
    engine::Node* knob() const;

    engine::Vec2 lastTouchPos;
    engine::Vec2 initUIPos;
    bool hasInitUIPos = false;
};
