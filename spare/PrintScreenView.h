// The screenshot dialog: built by the HUD's save button (added through
// UiLayer::addHideBannerUI), it flashes, plays the shutter, takes the capture while it is being
// built (so it is not in the picture itself) and shows it in the frame of
// "printscreen/printscreen.csb". "photo" saves the picture through PrintScreenManager ("email"
// is hidden); "close" throws the dialog out to the right and tells the current screen
// "game_system_jietu". While open it takes every touch (own listener at fixed priority -5) and
// the effect layer is hidden.
#pragma once

#include "engine/EventDispatcher.h"
#include "framework/BaseView.h"

class PrintScreenView : public BaseView {
public:
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "PrintScreenView"; }

    static constexpr int kListenerPriority = -5;

private:
    void close();
};
