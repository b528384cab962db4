// The button bar across the top of the shop and of the five stage screens.
//
// Every screen that shows it adds it with `addTo(screen)`: one bar per screen, its child
// "button_view" at the top z-order. In the shop (scenes 6 to 10) it shows the gold, the level
// badge, the tasks, achievements and decoration-book buttons with their red dots, and the sound
// toggle; in the stages (11 to 15) only the sound toggle, and in the packing stage (14) also the
// gold at x 150. Its "pause" button is hidden and never shown.
//
// Gold changes go through `addMoney`, which also redraws the gold label; a screen finds its bar
// with `find(screen)` (the packing stage spends with `addMoney(-price)` after checking the
// balance). The bar's fields are set by the shop's guide. The dialogs the bar opens
// (task list "renwu_node", achievement list, decoration book "pifu_view", level view) are its own
// children; it relays their closing messages ("close_renwu", "close_pifu", "close_dengji") to its
// screen, and tells the screen of its taps ("click_renwu", "click_chengjiu", "click_pifu",
// "click_dengji", "click_music_on", "click_music_off").
//
// Layout "y_slime_csb/y_dianmian_anniu_view.csb", nodes under "root": "renwu" and "chengjiu" (each
// with the red dot "wancheng"), "pifu", "music_on", "music_off", "dengji" ("level", "lv", "max"),
// "jinbi" ("qian"), "pause".
#pragma once

#include <climits>
#include <string>

#include "framework/DropView.h"

class GOOLABMainButtonView : public DropView {
public:
    static constexpr const char* kName = "button_view";
    static constexpr int kZOrder = INT_MAX;

    // A new bar, built; null when building fails.
    static GOOLABMainButtonView* create();
    // Creates a bar, names it "button_view" and adds it to `screen` at `z`; null when building fails.
    static GOOLABMainButtonView* addTo(engine::Node* screen, int z = kZOrder);
    // The screen's bar (its child "button_view"); null when it has none.
    static GOOLABMainButtonView* find(const engine::Node* screen);

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // "close_dengji", "close_pifu", "close_renwu" (relayed to the screen) and "show_renwu" (opens
    // the task list in its forced-claim mode); anything else does nothing.
    void callback(const std::string& message) override;

    // Writes the current gold and the level into the bar.
    void init_level_gold();
    // Show or hide the red dot of the tasks / achievements button.
    void show_renwu_new(bool on);
    void show_chengjiu_new(bool on);
    // Both red dots from the game state: a task done and not claimed, an achievement reached and
    // not claimed.
    void refresh_red_dots();
    // The sound toggle; with a sender the sound is also switched on / off (and a click plays).
    void onMusicOn(engine::Node* sender);
    void onMusicOff(engine::Node* sender);
    // Adds n (negative to spend) to the current gold and redraws the label; n >= 1 also plays the
    // till sound and adds to the total gold earned. Does not save.
    void addMoney(int n);
    // The level-rise animation (the game state already holds the new level); 1.5 s later the level
    // view opens and the screen gets "click_dengji".
    void level_up();

    // A node of the layout under "root"; null when missing.
    engine::Node* getButton(const std::string& name) const;

    // The dialog buttons (tasks, achievements, book, level) react only while this and the game
    // state's ButtonUse flag are set.
    bool button_on = true;
    // Tasks guide: of the dialog buttons only the tasks button reacts.
    bool renwu_yindao = false;
    // Decoration-book guide: of the dialog buttons only the book button reacts.
    bool pifu_yindao = false;
    // The level button reacts whatever else is set.
    bool dengji_yindao = false;

    const char* kindName() const override { return "GOOLABMainButtonView"; }

private:
    void sendToScreen(const std::string& message);
    // The dialogs the bar opens as its own children; `forced`: the task list's forced-claim mode.
    void openTaskList(bool forced);
    void openAchievements();
    void openBook();
    void openLevelView();
    // A released tap on each button; true when the screen is told of it.
    bool tapTasks();
    bool tapAchievements();
    bool tapBook();
    bool tapMusicOn();
    bool tapMusicOff();
    bool tapLevel();
};
