// The order progress bar of the four making stages (scenes 11 to 14).
//
// A stage adds it with `addTo(stage)` (its child "total_loading_view" at the top z-order) and
// drives it with `percentTo(n)` at its milestones (33, 50, 66, 100). The bar fills by 4 % every
// 0.05 s and ends exactly on n; a fill that ends at 100 starts the completion celebration and
// sends "loading_max" to the stage. While a fill runs the bar claims every touch, so the stage
// gets none. Start a fill once the previous one has ended: two fills at once both step the bar,
// and the first to reach its target ends both. The stage finds its bar again with `find(stage)`.
//
// Its cancel-order button ("next") is hidden during the first three orders (slimes made 2 or
// fewer); tapping it pauses the stage and opens the cancel-order dialog on it, which sends
// "resume" to the stage when it closes.
//
// Layout "y_slime_csb/y_total_jindu.csb": "jdt" holds the bar "loading", the stage icons
// "zhizuo", "tiaose", "hunhe", "zhuangshi", the button "next" and marker groups tagged 1 to 4
// whose markers are tagged with the percentage at which they light up (their grey cover "hui"
// fades out).
#pragma once

#include <climits>
#include <string>

#include "engine/Widgets.h"
#include "framework/DropView.h"

class GOOLABTotalLoadingView : public DropView {
public:
    static constexpr const char* kName = "total_loading_view";
    static constexpr int kZOrder = INT_MAX;

    // Builds a bar, names it "total_loading_view" and adds it to the stage at `z`; null when
    // building fails.
    static GOOLABTotalLoadingView* addTo(BaseView* stage, int z = kZOrder);
    // The stage's bar (its child "total_loading_view"); null when it has none.
    static GOOLABTotalLoadingView* find(const engine::Node* stage);

    void onRun() override;
    // Fills the bar from its current percentage up to n (at most 100); nothing when n is not above
    // it (a running fill goes on untouched).
    void percentTo(int n);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // "remove_it": the bar slides up, fades out and removes itself.
    void callback(const std::string& message) override;

    // Whether a fill runs.
    bool isFilling() const { return filling_; }
    engine::LoadingBar* getLoadingBar() const;
    // A child of the layout's bar group "jdt"; null when missing.
    engine::Node* getJdtChild(const std::string& name) const;

    const char* kindName() const override { return "GOOLABTotalLoadingView"; }

private:
    engine::Node* getJdt() const;
    void fillStep(int target);
    void alignSoundButtons();

    bool filling_ = false;
};
