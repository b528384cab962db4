// The progress bar of a mini-game, bottom right (named "game_loading" while it counts): the host
// sets the total and adds counts; the bar group "jdt" shows the share on its "loading" widget and
// the marker "zhuangshi" rides up beside it. Counting up (loadingType 0) ends full with
// "loading_full"; counting down (1) ends at exactly 0 with "loading_null"; other types never end
// by themselves. At its end the bar reports once to the parent view and slides away (named
// "remove_loading" from then on); later counts change nothing. Layout
// "y_slime_csb/game_jdt_rb.csb"; `GameLoadingBarTCView` is the top-centre variant.
#pragma once

#include "framework/BaseView.h"
#include "framework/ReaderManager.h"

class GameLoadingBarView : public BaseView {
public:
    void onRun() override;
    void setTotalCount(int n) { totalCount = n; }
    // Adds n (may be negative) and shows or ends the bar. A total of 0 or less shows 0 percent.
    void addCount(int n);
    // The bar's exit: slides away while fading (0.3 s), then the view goes.
    void removeLoadingBar();
    // The marker's art by tag.
    void setZhuangShiTextureWithTag(int tag);

    int getLoadingType() const { return loadingType; }
    int getTotalCount() const { return totalCount; }
    int getCurrentCount() const { return currentCount; }
    bool getEnded() const { return ended; }
    const char* kindName() const override { return "GameLoadingBarView"; }

protected:
    // What tells the two bars apart.
    struct Variant {
        const char* layout;
        ALIGNTYPE align;
        float exitX, exitY;
        bool markerRides;  // the marker rides the bar; the tag table resets its height first
        struct Art {
            int tag;
            const char* image;  // null: hide the marker
            float barX;         // the bar group's x afterwards; < 0: unchanged
        };
        Art arts[3];
    };
    virtual const Variant& variant() const;

    int loadingType = 0;
    int totalCount = 0;
    int currentCount = 0;
    bool ended = false;

private:
    engine::Node* bar() const;
};
