// The title screen (scene 2): the title bar fills from 0 to 100 % with a sparkle running along
// it, the customer figure slides in and the start button appears; tapping it opens the shop
// (scene 6) through the loading screen. The side panels (more games, rate us, authority,
// privacy policy, language) and the play-time notice badge "fcm" sit around it.
//
// Nodes of "y_slime_csb/y_kaichang.csb" it drives: "biaoti" (the bar), "kaishi" (the start
// button: opacity 254 while it cannot be taken, 255 once the bar is full), "ren2" (the customer)
// and "qian" (a front piece rescaled to cover the window). A missing node is logged and skipped.
#pragma once

#include <functional>

#include "engine/Widgets.h"
#include "framework/BaseView.h"

class HomeView : public BaseView {
public:
    // The side panels that folders above build, registered at start-up: the more-games panel (the
    // promotion), the authority button and the policy button (the bridge). A panel without a
    // maker, or whose build fails, is left out.
    struct SidePanels {
        std::function<BaseView*()> moreGames;
        std::function<BaseView*()> kefu;
        std::function<BaseView*()> policy;
    };
    static void setSidePanels(SidePanels panels);

    void onRun() override;
    // Starts the title-bar animation (0.2 s after creation).
    void addAnimate();
    // The start button was tapped: input off, 1.5 s later the shop opens.
    void onStart();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Fills the bar by one percent a frame until it is full.
    void update(float dt) override;
    const char* kindName() const override { return "HomeView"; }

    engine::LoadingBar* getBar() const;
    engine::Node* getStartButton() const;

private:
    engine::Node* find(const char* name) const;
    void onBarFull(engine::LoadingBar* bar);
};
