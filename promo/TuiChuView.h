// The exit dialog the back key opens: up to three apps of the exit list drawn at random, a close
// button, the quit button ("tuichu", asks the Java side to quit) and "more_apps" (opens the
// more-apps view above it). Modal: its own listener at fixed priority -10 claims every touch.
// While open it is the running scene's child "tuichu_view" and the banner is hidden.
#pragma once

#include <vector>

#include "engine/EventDispatcher.h"
#include "framework/BaseView.h"
#include "framework/SUIView.h"
#include "promo/AppManager.h"

class TuiChuView : public SUIView {
public:
    // The back key: closes the more-apps view when it is open, else opens the exit dialog on the
    // running scene unless it is open.
    static void onBackKey();

    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // False once the dialog is closing.
    bool isTouchEnabled() const { return touchEnabled; }

    // Waits for the exit list (every 0.1 s, action tag 1201).
    void getHttp();
    // Takes the next slot and draws an app for it.
    void addIcon();
    // Fills one slot; without its icon it asks for it and tries again after 0.1 s.
    void addIcon(engine::Node* slot, const APP_TYPE& app);
    // One index of the exit list not drawn yet; -1 when none is left.
    int getSuiJiShu();

    const char* kindName() const override { return "TuiChuView"; }

    static constexpr int kPollTag = 1201;

protected:
    int modalPriority() const override { return -10; }

private:
    void fillPool();

    bool touchEnabled = true;
    std::vector<int> appPool;
    int drawnIndex = -1;
    int iconCount = 0;
};
