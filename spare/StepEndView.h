// The step-end dialogue popup: shows the dialogue boxes of its layout one at a time. The host asks
// for a box by the tag of one of its text lines; the box pops in and the line, the language
// table's text for "<dialogue>_<line>" (the tags of "dhk_root" and of the line), is typed out
// with the typewriter, which puts its skip button "skip_sprite" under "dhk_root". A tap closes a
// box once its text is complete, or at once through the live skip button (opacity 255), which
// skips only the line being typed. "remove_it" closes the popup; the parent view then gets "".
// The popup passes touch moves and ends on to the drop-view drag, which it never starts itself.
//
// Layout "y_slime_csb/.csb", loaded twice (background and UI): "dhk_root" with the boxes as its
// children and the tagged text lines (labels; those named "text" hide when another line shows)
// as theirs.
#pragma once

#include <string>

#include "framework/DropView.h"

class StepEndView : public DropView {
public:
    void onRun() override;
    // Shows the box holding the line with that tag.
    void showDialog(int tag);
    // "remove_it" closes the popup; other messages are ignored.
    void callback(const std::string& message) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    const char* kindName() const override { return "StepEndView"; }

private:
    engine::Node* dialogueRoot() const;
    // Closes the box whose line is `line`; `skipped`: through the live skip button.
    void closeBox(engine::Node* box, engine::Node* line, bool skipped);
};
