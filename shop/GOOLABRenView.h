// The customer figure on the shop counter ("ren_view" under the shop's "root"/"ren").
//
// The figures are the children of the layout's "root", tagged 1 to 6, each with closed eyes
// "biyan" for blinking. The next figure is picked in turn from a counter kept for the whole run
// (seeded from DataManager's current customer on the first pick): the smaller of level + 1 and
// 6 figures rotate. The layout "y_slime_csb/y_ren.csb" carries the timelines "come_anim" and
// "out_anim" and the standing frames 120 to 121. The view takes no touches.
#pragma once

#include <functional>
#include <string>

#include "framework/DropView.h"

class GOOLABRenView : public DropView {
public:
    static GOOLABRenView* create();
    const char* kindName() const override { return "GOOLABRenView"; }

    // Loads the layout and hides every figure.
    void onRun() override;
    // Picks the next figure (the argument is ignored), stores it as the current customer, shows
    // it and starts its blinking.
    void setModelWithTag(int);
    // Shows the given figure standing, blinking.
    void AddstandAnimWithTag(int figure);
    // Plays the walk-in; calls `done` (may be empty) when it has ended.
    void addComeAnim(const std::function<void()>& done);
    // Plays the walk-out, calls `done` (may be empty), then removes the view from its parent.
    void addOutAnim(const std::function<void()>& done);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "remove_it": the parent view removes it with a pop.
    void callback(const std::string& message) override;

    // The figure node tagged `figure` under the layout's "root"; null when none.
    engine::Node* getFigure(int figure) const;
    // The run's figure counter (0 before the first pick); tests put it back.
    static int figureCounter();
    static void resetFigureCounter();

private:
    // Plays a named animation of the layout's timeline once; returns its length in seconds.
    float playAnim(const std::string& name);
    void showFigure(int figure);
};
