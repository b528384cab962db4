// The title screen's more-games panel: a button whose icon cycles through seven pictures, with a
// sparkle circling it and the animated cross-promotion node behind it; a tap opens the app-list
// view.
#pragma once

#include "framework/BaseView.h"

class MoreGamesView : public BaseView {
public:
    void onRun() override;
    // The button face, the cycling icon, the circling sparkle and (title-screen form only) the
    // cross-promotion node that slides in after 1 s.
    void addAction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "MoreGamesView"; }

    // The icon counter shared by every more-games button (1 to 7; 1 again after a director reset).
    static int iconCounter();

protected:
    virtual bool isHudButton() const { return false; }
};
