// The title screen's side panels: the more-games button, whose icon cycles through seven
// pictures and which opens the app-list view, its HUD form, and the pulsing rate-us button.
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

class MoreGamesBtnView : public MoreGamesView {
public:
    void onRun() override;
    void changeLanguage() {}
    const char* kindName() const override { return "MoreGamesBtnView"; }

protected:
    bool isHudButton() const override { return true; }
};

class RateUsView : public BaseView {
public:
    void onRun() override;
    // "common" pulses forever.
    void addAction();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "RateUsView"; }
};
