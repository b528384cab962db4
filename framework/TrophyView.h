// The trophy room (scene 4), where opened trophies are arranged by dragging. Layouts "6_bj.csb"
// and "6.csb": one "jiangbei" and one grey "jiangbeihui" per trophy, tagged with its id.
#pragma once

#include "engine/Geometry.h"
#include "framework/BaseView.h"

class TrophyView : public BaseView {
public:
    void onRun() override;
    // Open trophies shown, closed ones grey; the new one sparkles.
    void showOpenTrophy();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "TrophyView"; }

private:
    engine::Vec2 last_;
};
