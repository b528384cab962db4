// The trophy room (scene 4), where opened trophies are arranged by dragging, and the new-trophy
// popup that leads to it. Layouts "6_bj.csb", "6.csb" and "6_open.csb": one "jiangbei" and one
// grey "jiangbeihui" per trophy, tagged with its id, and the popup's glow "guang".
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

class TrophyOpenView : public BaseView {
public:
    void onRun() override;
    // Shows the new trophy growing in with its sparkle, hides the others.
    void onJiangBei();
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    const char* kindName() const override { return "TrophyOpenView"; }
};
