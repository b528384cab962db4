// The you-may-like panel the packing stage puts on UiLayer: apps of the hot list drawn at random
// without repetition, one per slot. It pauses the current screen while open and resumes it when
// it has slid out; "btn_more" opens the more-apps view. While open it is "cai_view" and the
// banner is hidden.
#pragma once

#include <vector>

#include "framework/BaseView.h"
#include "promo/AppManager.h"

class CaiNiXiHuanView : public BaseView {
public:
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Waits for the hot list (every 0.1 s, action tag 1202).
    void getHttp();
    void addIcon();
    // Fills one slot; without its icon it asks for it and tries again after 0.01 s.
    void addIcon(engine::Node* slot, const APP_TYPE& app);
    int getSuiJiShu();

    bool isTouchEnabled() const { return touchEnabled; }
    const char* kindName() const override { return "CaiNiXiHuanView"; }

    static constexpr int kPollTag = 1202;

private:
    engine::Node* slotRoot() const;
    void fillPool();

    bool touchEnabled = true;
    std::vector<int> appPool;
    int drawnIndex = -1;
    int iconCount = 0;
    engine::Node* spinner_ = nullptr;
};
