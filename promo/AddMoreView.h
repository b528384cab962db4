// The animated "more" node behind the title screen's more-games button: one app of the new list
// and two of the hot list, drawn at random; once all three icons are in, they wobble in turn.
// Built hidden; `play_anim` shows it and plays its entrance timeline once. A touch on a slot (or
// its install button) opens the app; other touches pass on.
#pragma once

#include <vector>

#include "framework/BaseView.h"
#include "promo/AppManager.h"

class AddMoreView : public BaseView {
public:
    ~AddMoreView() override = default;
    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // A circle test: shown up its parent chain and nearer to the node's position than d / 2.
    virtual bool getIsClickNodeCircle(engine::Node* node, const engine::Vec2& world, float d);

    void play_anim();
    // Waits for the new and hot lists (every 0.1 s, action tag 1203).
    void getHttp();
    void addIcon();
    // Fills one slot; without its icon it asks for it and tries again after 0.1 s.
    void addIcon(engine::Node* slot, const APP_TYPE& app);
    int getSuiJiShu();

    const char* kindName() const override { return "AddMoreView"; }

    static constexpr int kPollTag = 1203;

private:
    engine::Node* child(const char* name) const;
    void fillPool();
    void startWobble();

    bool touchEnabled = true;
    std::vector<int> appPool;
    int iconCount = 0;
    int drawnIndex = -1;
};
