// The task list: the eleven tasks with their progress bars and gold, claimed here once each.
// Opened by the button bar as its child "renwu_node"; opening it completes task 1. Entries take
// the layout's places in the order claimed, done, open (ascending ids within each group). A
// slider of its own scrolls the list. In the forced-claim mode (`setQiangzhi`) only task 1's
// claim and then the close react. Closing sends "close_renwu" to the host.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "shop/GOOLABPopupView.h"

class GOOLABRenWuView : public GOOLABPopupView {
public:
    static constexpr int kTasks = 11;

    // Built and filled; null when building fails.
    static GOOLABRenWuView* create();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "remove_it": close.
    void callback(const std::string& message) override;
    // The scroll bar: the slider follows the list, or the list the slider.
    void update(float dt) override;

    // Forced-claim guide mode; 0.5 s later a tapping hand on task 1's claim button.
    void setQiangzhi();
    // The tasks button's red dot on the button bar: some task done and not claimed.
    void refresh_renwu();

    bool getQiangzhi() const { return qiangzhi; }
    bool getListLeads() const { return listLeads; }

    const char* kindName() const override { return "GOOLABRenWuView"; }

private:
    // A tap on a claim button: pays a done task once.
    void claim(engine::Node* button);

    std::vector<engine::Vec2> entryPositions;
    bool qiangzhi = false;
    engine::Vec2 touchBeganPos;
    bool listLeads = false;
};
