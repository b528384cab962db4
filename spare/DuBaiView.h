// The monologue bubble: dims the screen and types a numbered series of text lines from the
// language table one after another in the middle of the window (keys: the prefix followed by the
// line number). A tap after a line has finished moves on; after the last line the parent view
// gets "game_dubai" and the bubble goes, with the typewriter's skip marker that it left on the
// parent.
//
// The line on screen is the label "dubai_text": opacity 254 while it is typed, 255 once complete.
#pragma once

#include <string>

#include "framework/BaseView.h"

class DuBaiView : public BaseView {
public:
    using BaseView::onRun;
    // Lines start to start + count - 1; the first shows after 0.5 s.
    virtual void onRun(const std::string& prefix, int start, int count);
    // Shows the line of that text key.
    void showByName(const std::string& key);
    // Takes every touch; a tap on a finished line moves on.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    int getCurrentIndex() const { return currentIndex; }
    int getEndIndex() const { return endIndex; }
    const char* kindName() const override { return "DuBaiView"; }

private:
    void showCurrent();
    void close();

    int endIndex = 0;
    int currentIndex = 0;
    std::string keyPrefix;
};
