// The making stage (scenes 5 and 11), the first stage of every order.
//
// Three liquids go into the bowl in turn, each by dragging its container onto its pouring pose
// over the bowl (the container snaps when the ghost's centre reaches the pose) and holding the
// pose while the gauge climbs 2 every 0.05 s: water, then glue (progress 33 %), a stirring of 127
// spoon moves (66 %), borax water, a second stirring (100 %, next shown). Letting go inside the
// fill window (34 to 65) succeeds; below it the pour goes on at the next press; above it the bowl
// goes out and comes back and only that liquid is poured again. On the first order guide 9
// explains the stage and guide 27 holds the first water pour inside the window, which succeeds
// when the dialogue closes. The stage neither reads nor writes the order.
//
// Nodes of "y_slime_csb/y_zhizuo.csb": "wan" (the bowl, its space in layout units: "qian",
// "shaozi", the layers "shui", "jiaoshui", "peng", the swirl frames "y_jiaoban_1".."y_jiaoban_4",
// the puddle "shui_ycichu_tu"), "shaozi_wai", the tools "shui" ("shuibei", "shuibei_2"),
// "jiaoshui" ("jiaoshui", "jiaoshui_2") and "beng" ("pengsha", "pengsha_2"), "anim_node"
// ("daoshui_node", "jiaoshui_node", "pengshashui_node"), "jindu" (the gauges "shuiguan",
// "jiaoshui", "pengshui" each with "loading"/"tou", the stirring bar "jindut_hunhe"/"loading" and
// the stirring hint "xuanzhuan"), "tishi_node"/"shou", "shui_yichu_root" (drops tagged 1 to n),
// "dingdan" (kept hidden) and, optionally, "dhk_root".
#pragma once

#include <array>

#include "engine/Geometry.h"
#include "stages/GOOLABStageView.h"

class GOOLABZhiZuoView : public GOOLABStageView {
public:
    // The tools addDaoJu brings.
    enum DaoJu { kWaterCup = 1, kGlueBottle = 2, kBoraxBottle = 3, kBowl = 4, kSpoonIn = 5, kSpoonOut = 6 };
    // The liquids, in pouring order.
    enum Liquid { kWater = 1, kGlue = 2, kBorax = 3 };
    struct Window {
        int min;
        int max;
    };
    // The stirring progress that completes a stirring (127 moves of 2).
    static constexpr int kStirDone = 254;
    static constexpr int kGuideStart = 9;
    static constexpr int kGuideRelease = 27;

    GOOLABZhiZuoView() : GOOLABStageView(11) {}
    static GOOLABZhiZuoView* create();
    const char* kindName() const override { return "GOOLABZhiZuoView"; }

    // Brings a tool on screen (DaoJu).
    void addDaoJu(int type);
    // Starts (true) or ends (false) the water spill.
    void play_yichu(bool start);
    // While a pour is held: the gauge, the bowl's layer, the step-27 hold and the spill.
    void update(float dt) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The fill window of the liquid being poured (or last poured).
    const Window& window() const;

    bool spillArmed = true;                    // the water spill may start
    bool releaseGuideSeen = false;             // the release guide was shown (it stays shown)
    std::array<Window, 3> fillWindow{{{34, 65}, {34, 65}, {34, 65}}};  // by liquid 1 to 3
    bool stirBusy = false;                     // a swirl cycle runs
    bool guidePending = false;                 // guide 27 holds the first water pour
    engine::Vec2 spoonRestPos;                 // "shaozi_wai" as laid out
    int liquid = 0;                            // being poured or last poured (Liquid)
    int level = 0;                             // the pour gauge, 0 to 100
    int stirProgress = 0;                      // kStirDone completes a stirring
    float pourClock = 0;                       // seconds toward the next gauge step

protected:
    void buildStage() override;
    void onGuideTalkEnd() override;
    bool onStageTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    struct LiquidNodes;
    // The nodes of a liquid (1 to 3); null for any other number.
    static const LiquidNodes* nodesOf(int liquid);
    // The liquid whose pouring pose is `node`, or 0.
    int liquidOfPose(const engine::Node* node) const;
    // The window width in layout units.
    static float layoutWidth();

    bool beginStir();
    bool beginPour(int which);
    bool beginDrag(engine::Touch* touch, int which);
    void snap(int which);
    void stir(engine::Touch* touch);
    void stirDone();
    // The lift of a held pour or of the spoon; needs no touch (guide 27 calls it).
    void releaseHold();
    void releasePour(int which);
    void overflow(int which);
    void retry(int which);
    void pourSucceeded(int which);
    void releaseSpoon();
    void finish();
    // Only swirl frame k (1 to 4) shown.
    void showSwirlFrame(int k);
    void playDragHint();
    void playPressHint(engine::Node* pose);
};
