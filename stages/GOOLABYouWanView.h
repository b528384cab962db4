// The play stage (scene 15): the player plays with a perfect slime before the customer pays.
//
// Four mode icons (YOUWAN_TYPE 1 inflate with the pump, 2 twist, 3 pull up, 4 pull sideways); the
// player picks three of them, one after another, each once. A mode asks for three gestures (pump
// strokes, or traced gesture guides), each moving the progress panel "jindut" to 33, 66 and 100 %;
// a finished mode lights one of the three mood steps. After the third mode "next" replaces the
// pause button and the customer laughs; next leads to the shop as scene 9 (price x 1.2). The pause
// dialog may give the order up (the shop as scene 10). Guide steps: 22 at the first play (hint on
// the four icons), 23 before the first mode starts, 24 at the finale, 25 on the second play (the
// icons wait for a pause and continue).
//
// The navigator builds the stage itself (no factory). It rides on the stage frame: both layouts
// anchored at the bottom centre, the button bar, no progress bar, no home and no reset; "pause"
// is placed in the lower right corner above the banner and "next" on it at scale 0.
//
// Nodes of "y_slime_csb/y_youxi.csb": "icon" (children tagged 1 to 4, each "queren"/"tu", the tick
// of a used mode), "jindut"/"loading" (a loading bar), "pause", "next", "top" and "bottom" (the
// pump's grip points), and "root" holding "haibao", "zhuozi", "zhanshi" (items tagged with the
// shop level from which each shows), "ren" (figures tagged 1 to 6, each with "biyan"), "xinqing"
// with "di" (mood steps tagged 1 to 3), the slime's poses "start_icon" (in its box), "qi_icon" (in
// the pump), "qi" (the bubble), "heng" (pulled sideways), "niu" (twisted), "shu" (pulled up; its
// strand "shou" with "xia" and "duan"), the pump "y_daqi" ("up", "down"), the gesture anchors
// "node" (tagged 2 twist, 3 pull up, 4 right, 5 left), and "shou_diceng", "shou_shangceng". The
// background "y_slime_csb/y_dianmian_bj.csb" holds "hb_node", where the poster goes. Each pose
// holds seven stacked segment pictures tagged 1 to 7 (a shadow "yingzi" and other tags are left
// alone); the poses' animations are the timelines of "y_slime_csb/heng.csb", "shu.csb",
// "niu.csb", "qi.csb" and "start_icon.csb", each loaded afresh and played once on its pose.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "stages/GOOLABStageView.h"

namespace engine {
class LoadingBar;
}

using YOUWAN_TYPE = int;

class GOOLABYouWanView : public GOOLABStageView {
public:
    enum Mode : YOUWAN_TYPE { kInflate = 1, kTwist = 2, kPullUp = 3, kPullSideways = 4 };
    // play_anim's argument for a pull to the left (a pull to the right passes kPullSideways).
    static constexpr int kPullLeft = 5;
    static constexpr int kModes = 4;
    static constexpr int kModesPlayed = 3;
    static constexpr int kGestures = 3;
    static constexpr int kSegments = 7;
    static constexpr int kGuideFirstPlay = 22;
    static constexpr int kGuideModeStart = 23;
    static constexpr int kGuideFinale = 24;
    static constexpr int kGuidePause = 25;

    // The pump of mode 1.
    enum PumpState { kPumpOff = 0, kPumpArmed = 1, kPumpPressed = 2 };

    GOOLABYouWanView();
    const char* kindName() const override { return "GOOLABYouWanView"; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The progress panel: shown at 0 %, faded in; driven 2 % every 0.05 s to a target; faded out
    // and reset to 0 %.
    void show_jdt();
    void hide_jdt();
    void percentTo(int target);
    // Starts mode `mode`: its task counted, the poses put away, the mode set up.
    void yowuan(YOUWAN_TYPE mode);
    // One counted gesture: the progress, then the slime's reaction (1 to 3 for modes 1 to 3,
    // kPullSideways / kPullLeft for the two pulls of mode 4).
    void play_anim(int kind);
    // Closes the current mode: a mood step lit, the icons back, or the finale after the third.
    // Nothing when no mode runs, so a mode ends once.
    void anim_end();
    // Paints the segments of every pose from the made slime's colours and the ordered box shape.
    void init_slime();

    // The segment colours S(1)..S(7) of a colour list: its first N entries (N = the non-zero
    // entries) spread by the segment table; all 0 without a colour.
    static std::array<int, kSegments> segmentColours(const std::vector<int>& colours);
    // The task index counted when a mode is played (mode 1 index 10 ... mode 4 index 7); -1
    // outside 1 to 4.
    static int taskOfMode(YOUWAN_TYPE mode);
    // The picture of segment `segment` (1 to 7) in colour `colour` of a pose (its name, "shu/shou/xia"
    // and "shu/shou/duan" for the strand) with the box shape word `word`; "" for another pose.
    static std::string segmentPicture(const std::string& pose, const std::string& word, int segment, int colour);
    // The icon of mode t (1 to 4), or null.
    engine::Node* modeIcon(int t) const;
    // The progress panel's bar, or null.
    engine::LoadingBar* progress() const;

    int pumpState = kPumpOff;
    bool pauseGuideWait = false;  // guide 25 waits for a pause and continue; icons ignored
    YOUWAN_TYPE currentMode = 0;  // the mode being played; 0 between modes
    std::array<bool, kModes> modeUsed{};
    int gestureCount = 0;  // gestures of the current mode, 0 to 3
    int modesDone = 0;     // modes finished, 0 to 3; the lit mood steps

protected:
    void buildStage() override;
    void startStage() override;
    void onGuideTalkEnd() override;
    void onStageMessage(const std::string& message) override;
    void layoutCornerButtons() override;

private:
    // Node `path` under the UI node's "root".
    engine::Node* pose(const std::string& path) const;
    void chooseMode(int t);
    void startMode();
    void setUpMode(YOUWAN_TYPE mode);
    void finale();
    void wayOut();
    // The pump of mode 1: a stroke from the top grip to the bottom one.
    void pumpMoved(engine::Touch* touch);
    void countGesture(int kind);
    // A tap on the pull-up anchor replays the last pull-up's reaction while a pull-up is pending.
    bool pullUpAnchorTapped(const engine::Vec2& p);
    // Ends both arrows of mode 4 once one was traced.
    void removeArrows();
    // Adds the gesture guide of `mode` (both arrows for mode 4) while that mode still waits for a
    // gesture and none is on screen.
    void addGestureGuide(YOUWAN_TYPE mode);
    bool guideOnScreen() const;
    // Fades "icon" and its descendants (three levels) to `opacity` over 0.35 s.
    void fadeIcons(uint8_t opacity);
    // Plays `animation` of the timeline in `file` once on `node`, in place of one it played before.
    static void playTimeline(engine::Node* node, const char* file, const char* animation);
    // Paints the segments of a pose (its children, or with `self` the node itself by its tag).
    static void paintPose(engine::Node* node, const std::string& pose, bool self, const std::string& word,
                          const std::array<int, kSegments>& colours);

    bool modeStarted_ = false;  // the current mode's set-up ran (its start comes once)
    bool finaleShown_ = false;
};
