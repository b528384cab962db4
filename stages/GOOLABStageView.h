// The frame the five stage screens share: making (scenes 5 and 11), colouring (12), mixing (13),
// packing (14) and play (15).
//
// A stage derives from GOOLABStageView and passes its scene number to the constructor; the row of
// kStageValues for that scene gives its layouts, its progress bar, where next leads, its reset
// rule and the guide step of its delayed start. `onRun` builds the frame in this order:
//   1. the background layout into the UI background slot (centre or bottom centre, cover scale),
//   2. the UI layout into the UI slot (the same alignment, fit scale),
//   3. the shop's button bar "button_view" at z 2147483647,
//   4. the order progress bar "total_loading_view" at the row's z (none for the play stage),
//   5. next ("pause") hidden when the row says so, reset hidden by its rule, then `buildStage()`,
//   6. `layoutCornerButtons()` 0.2 s later (the safe area and the banner are known by then),
//   7. `scheduleStart()`: by default `startStage()` 1.2 s later.
// Every delay is an action on the stage, so pausing the stage (`BaseView::game_pause`) holds it.
//
// Input: `onTouchBegan` first serves the corner buttons (`touchCornerButtons`: home to the title
// screen whatever `canTouch` says; next ("pause") to the row's next scene; reset restarting the
// stage by its rule), never claiming the touch; then, only while `canTouch` is set, it hands the
// touch to `onStageTouchBegan`. Stages override `onTouchMoved` / `onTouchEnded` themselves; the
// cancelled handler keeps the BaseView default (it ends the touch).
//
// Messages: `callback` handles "loading_max" (next shown with a sparkle and an endless pulse,
// `onLoadingMax`; not on the play stage), "resume" (the stage and its subtree run again) and
// "dianzhu_yindao_talk_end" (`onGuideTalkEnd`, which dispatches on `guideStep`), then passes every
// message, these included, to `onStageMessage`.
//
// Layout contract of the UI layout: "home", "pause" (next, or the play stage's pause button),
// "reset"; the making stage's start also shows or hides its hint layer "tishi_node". Lookups go
// through `ui(path)`, which logs a missing node as an error and answers null; every caller copes.
#pragma once

#include <array>
#include <climits>
#include <functional>
#include <string>

#include "engine/Closure.h"
#include "engine/Geometry.h"
#include "framework/DropView.h"
#include "framework/ReaderManager.h"
#include "framework/ScreenManager.h"

class GOOLABDianZhuYinDaoView;
class GOOLABMainButtonView;
class GOOLABTiShiView;
class GOOLABTotalLoadingView;

class GOOLABStageView : public DropView {
public:
    // What the reset button does on a stage.
    enum class ResetRule {
        Never,           // hidden when built, never reacts (making stage)
        HiddenFirstMake, // hidden while no slime has been made; restarts the stage once one was (colouring)
        FromSecondMake,  // restarts the stage once a slime has been made, else does nothing (mixing, packing)
        None,            // the stage has no reset (play)
    };

    // One stage's values of the frame.
    struct StageValues {
        CURRENTSCENE scene;          // the stage's own scene (a reset restarts it)
        const char* background;      // background layout
        const char* layout;          // UI layout
        ALIGNTYPE align;             // 2 centre, 10 bottom centre
        int progressBarZ;            // z of "total_loading_view"; 0: no progress bar
        CURRENTSCENE nextScene;      // where next leads
        bool hidesNext;              // next ("pause") hidden when built
        ResetRule reset;
        bool hasHome;                // a home button on the stage
        int firstGuideStep;          // the guide step of the delayed start (0: the stage's own start)
    };
    static constexpr int kTopZ = INT_MAX;
    // The five stages in scene order 11 to 15.
    static const std::array<StageValues, 5> kStageValues;
    // The row of a stage scene (5 is the making stage); null for any other scene.
    static const StageValues* valuesFor(CURRENTSCENE scene);

    // Whether guide step n (1 to 30) was shown already.
    static bool guideShown(int step);
    // The banner lift of the corner buttons: the banner height when the banner is wanted and has
    // loaded, else 0.
    static float bannerLift();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void callback(const std::string& message) override;

    const StageValues& stageValues() const { return values_; }
    // A node of the UI layout by path ("wan/shaozi"); logs an error and answers null when a step
    // is missing.
    engine::Node* ui(const std::string& path) const;
    // The same under any node.
    static engine::Node* child(engine::Node* parent, const std::string& path);
    // The same without the error, for nodes a layout may leave out.
    engine::Node* uiOptional(const std::string& path) const;

    GOOLABMainButtonView* buttonBar() const;
    GOOLABTotalLoadingView* progressBar() const;
    // Drives the progress bar to n percent (nothing without a bar).
    void percentTo(int n);
    // Opens the shop-owner guide dialogue "dianzhu_yindao_view" on the stage now and has it talk
    // `step` 0.5 s later; null when it cannot be built.
    GOOLABDianZhuYinDaoView* openGuide(int step);
    // The hint overlay "tishi_node" (a GOOLABTiShiView, the stage's child at the top z-order)
    // spotlighting `node`; a second call adds a second spotlight to the same overlay. Null for a
    // null node or when the overlay cannot be built.
    GOOLABTiShiView* addHintOverlay(engine::Node* node, bool withChildren, bool hand, int ring);
    // The stage's hint overlay, or null.
    GOOLABTiShiView* hintOverlay() const;
    // Fades the hint overlay out and removes it; nothing without one.
    void removeHintOverlay();
    // Runs `fn` on the stage `seconds` from now (an action, paused with the stage).
    void after(float seconds, engine::Closure fn);

    // Places home, next and reset from the safe area, the window and the banner lift.
    virtual void layoutCornerButtons();

    // Gameplay input accepted; set by the delayed start, cleared by leaving through next or reset.
    bool canTouch = false;
    // The guide step the stage opened or tested last.
    int guideStep = 0;

    const char* kindName() const override { return "GOOLABStageView"; }

protected:
    explicit GOOLABStageView(CURRENTSCENE scene);
    // A stage with values of its own (a row not in kStageValues).
    explicit GOOLABStageView(const StageValues& values) : values_(values) {}

    // The stage's own nodes (frame step 5).
    virtual void buildStage() {}
    // Schedules the delayed start; by default `startStage()` 1.2 s after building.
    virtual void scheduleStart();
    // The delayed start: input on, `guideStep` = the row's first guide step; the guide opened
    // with "tishi_node" shown when that step was not shown yet, else "tishi_node" hidden and
    // "dianzhu_yindao_talk_end" sent to the stage at once.
    virtual void startStage();
    // "dianzhu_yindao_talk_end": the stage goes on after `guideStep`.
    virtual void onGuideTalkEnd() {}
    // A touch that began while `canTouch` is set and hit no corner button; true claims it.
    virtual bool onStageTouchBegan(engine::Touch*, engine::Event*) { return false; }
    // Every message, after the frame's own handling.
    virtual void onStageMessage(const std::string&) {}
    // "loading_max": next shown, its sparkle, and its endless pulse.
    virtual void onLoadingMax();
    // The corner buttons: home, next, reset, in that order; true when one took the tap.
    virtual bool touchCornerButtons(engine::Touch* touch);
    // Whether next may leave now (the mixing stage blocks it and records its result here).
    virtual bool mayLeaveByNext() { return true; }
    // Just before a reset leaves (the colouring stage removes its hint and guide hands).
    virtual void beforeReset() {}
    // Whether the reset button reacts now, by the row's rule.
    bool resetReacts() const;
    // Input off, the stage and its subtree paused, then `scene` through the loading screen.
    void leaveTo(CURRENTSCENE scene);

private:
    StageValues values_;
};
