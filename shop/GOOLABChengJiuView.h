// The achievement list the button bar opens: a horizontal row of the 20 badges, claimed ones
// first, then reached ones (with a "new" mark), then the rest (grey). Tapping a badge opens the
// achievement detail (`GOOLABChengJiuXiangXiView`) on the list. Both open and close by the shop's
// popup protocol; while open they take every touch.
//
// The 20 achievements (`CHENGJIU_TYPE`, ids 1 to 20) live in the game state's achievement vectors
// at index id - 1: progress, reached, claimed. Goal: balance word ChengJiuTarget - 1 + id; reward:
// word ChengJiuReward - 1 + id, gold when at least 1, otherwise the claim unlocks item 4 of a
// shop-decoration category (ids 6 to 10, the shop levels 2 to 6).
//
// Layout "y_slime_csb/y_chengjiu.csb", under "root": "close", "left", "right" and the horizontal
// scroll view "scroll_view" whose entries are sprites "hezi" tagged 1 to 20 (the id).
#pragma once

#include <string>
#include <vector>

#include "shop/GOOLABPopupView.h"

// Achievement ids, the index in the game state's vectors plus one.
enum CHENGJIU_TYPE {
    CHENGJIU_MADE_1 = 1,         // slimes made
    CHENGJIU_TWO_COLOURS = 2,    // made slimes whose order had a second colour
    CHENGJIU_MIXED = 3,          // made slimes of a mixed order
    CHENGJIU_TASK_LATER = 4,     // tasks completed while more than 2 slimes had been made
    CHENGJIU_TASKS = 5,          // tasks completed
    CHENGJIU_LEVEL_2 = 6,        // shop level (6 to 10)
    CHENGJIU_LEVEL_3 = 7,
    CHENGJIU_LEVEL_4 = 8,
    CHENGJIU_LEVEL_5 = 9,
    CHENGJIU_LEVEL_6 = 10,
    CHENGJIU_MADE_10 = 11,       // slimes made (11 to 13)
    CHENGJIU_MADE_20 = 12,
    CHENGJIU_MADE_40 = 13,
    CHENGJIU_PLAY_1 = 14,        // plays finished (14, 15)
    CHENGJIU_PLAY_10 = 15,
    CHENGJIU_GOLD_1000 = 16,     // total gold earned (16, 17)
    CHENGJIU_GOLD_3000 = 17,
    CHENGJIU_PIECE_10 = 18,      // made slimes packed with a decoration piece above 1 (18, 19)
    CHENGJIU_PIECE_30 = 19,
    CHENGJIU_DECORATIONS = 20,   // owned shop decorations
};

class GOOLABChengJiuView : public GOOLABPopupView {
public:
    static constexpr int kCount = 20;

    // The goal and the reward word of achievement id (1 to 20).
    static int goal(int id);
    static int reward(int id);
    // The shop decoration (4 x (category - 1) + item) that claiming id unlocks; 0 for none.
    static int unlockedDecoration(int id);
    // Overwrites the snapshot counters (slimes made, shop level, total gold, owned decorations)
    // with the current values and stores the progress vector (not saved).
    static void snapshotCounters();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // "remove_it": closes the list (the bar gets ""); "close_xiangxi_jiesuo": redraws the entry
    // last opened as claimed when it is reached.
    void callback(const std::string& message) override;

    // The entry of achievement id in the scroll view; null when missing.
    engine::Node* getEntry(int id) const;
    int getSelectId() const { return select_id; }
    const char* kindName() const override { return "GOOLABChengJiuView"; }

private:
    void openDetail(int id);

    std::vector<engine::Vec2> entry_positions;
    int select_id = 0;
    engine::Vec2 touch_start;
};
