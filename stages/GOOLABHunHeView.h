// The mixing stage (scene 13), the third stage of an order. It takes the bowls the colouring stage
// filled (`CurrentYanSe`, `CurrentShan`), records the decoration in `CurrentZhuangShi` and, when
// next is pressed, whether the slime was mixed in `NeedHun`; next leads to the packing stage.
//
// Mixed order: every bowl is dragged onto the big bowl "hunhe_wan" (the ghost's lip, 0.8 of its
// width left and 0.3 of its height down from the finger, within 125 of the bowl's centre) and
// pours into one of its seven layers (pour layer table of GOOLABBowlLayers); after the last pour
// the bar goes to 50 %, the decoration drawer "kuang" comes down, the chosen decoration goes on
// the whole slime (all seven `CurrentZhuangShi` entries) and three traced pulls blend it; the
// third one sets the mixed flag and, 1 s after its closing animation, the bar goes to 100 %.
// Unmixed order: one bowl at a time goes to the work spot "wan_pos" (within 100; bar to 50 %),
// gets its decoration from the drawer (its own `CurrentZhuangShi` entry), is pulled three times and
// goes back to where it stood ("wan_init_pos", within 100). The order is complete when the
// stage is built if no line read asks for a decoration, for one bowl when it is back, else at the
// closing step of the pulls of the D-th bowl taken (D = decorated order lines).
// Next stays hidden until the bar reaches 100 % (the layout may show it); on the first slime of
// the game it is also locked until a bowl has been put back, and reset never reacts then.
//
// Guided first orders (slimes made 0, 1, 2): on the first only bowl 1 can be dragged and only the
// order's decoration is accepted; on the second only the bowl with the order's first colour can be
// taken; guide steps 16 (start of a mixed order, a hint on the card's stir mark), 15 (drawer down,
// hints on the card line and on the ordered decoration) and 17 (after the last pour).
//
// Nodes of "y_slime_csb/y_hunhe.csb": "wan_root" whose child tagged 7 ("node") holds the bowls
// tagged 1 to 7 (bowl t is order line t): each with "yingzi" (its shadow, tagged like "wan"),
// "wan" ("shangse", "liangfen", "zhuangshi", the arrow anchor "node") and the hands "shou"
// ("xia"/"liangen", "shang" with "liangen" and "zhuangshi"); "hunhe_wan" with "wan" ("ceng" with
// the layers tagged 1 to 7 each holding "liangfen", "wancheng", "zhuangshi", "node") and "shou"
// ("xia", "duan1", each with "liangfen", and "zhuangshi"); "wan_pos", "wan_init_pos"; "kuang"
// with the scroll view "ui_scroll" (its "ui" holds one item per decoration, tagged with its id)
// and the buttons "left" and "right"; "zhuangshi" (kept hidden); the order card "dingdan";
// "home", "pause" (next) and "reset". The pulls play the timelines "add_shou", "la_che" and
// "remove_shou" of "y_slime_csb/y_hunhe_wan_node.csb" on the big bowl and of
// "y_slime_csb/y_tiaose_wancheng_wan_node.csb" on a bowl; the pour plays
// "y_slime_csb/y_dao_tiaose_wan_node.csb".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "stages/GOOLABBowlRack.h"
#include "stages/GOOLABStageView.h"

class GOOLABHunHeView : public GOOLABStageView {
public:
    static constexpr int kScene = 13;
    static constexpr int kGuideDrawer = 15;
    static constexpr int kGuideMix = 16;
    static constexpr int kGuidePull = 17;
    static constexpr int kPulls = 3;
    static constexpr int kLockedTag = -1;

    // bowlPhase values.
    enum Phase { kTakeBowl = 0, kDrawerDown = 2, kPulling = 3, kPutBack = 4 };
    // touchMode values.
    enum TouchMode { kAnyBowl = 0, kFirstBowlOnly = 1 };

    // Where the bowls stand in "wan_root"/"node" for 1 to 7 bowls, and their scale.
    static const GOOLABBowlRack::Rows kBowlRows;

    // The swipe arrows, drawn by rand() % 3: gesture tag, scale factor, turn added to both skews.
    struct ArrowPattern {
        int gesture;
        float scale;
        float turn;
    };
    static const std::array<ArrowPattern, 3> kArrows;

    // The two kinds of pull: the big bowl (mixed order) and a bowl (unmixed order).
    struct PullKind {
        const char* message;    // what the arrow sends when traced
        const char* timelines;  // layout holding "add_shou", "la_che", "remove_shou"
        int fadeSteps;          // the decoration fades to (fadeSteps - k) / fadeSteps after pull k
    };
    static const PullKind kBigBowlPull;
    static const PullKind kBowlPull;

    GOOLABHunHeView() : GOOLABStageView(kScene) {}
    static GOOLABHunHeView* create();
    const char* kindName() const override { return "GOOLABHunHeView"; }

    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Bowls and big bowl laid out for the bowls of `CurrentYanSe`; `CurrentZhuangShi` zeroed.
    void init_game();
    // The chosen decoration on the slime (or bowl) and in `CurrentZhuangShi`.
    void resetZhuangShi();
    // The drawer comes down (0.35 s), then guide step 15 is offered.
    void showZhuangShi();
    // The drawer goes up (0.35 s), then the pulling starts.
    void hideZhuangShi();
    // The hands come in and the first arrow of three pulls follows 1 s later; on a mixed order
    // whose hands came once already, the bar goes to 100 % instead.
    void show_hand();
    // The finished mixed slime painted from the bowls (GOOLABBowlLayers).
    void init_end_yanse();
    // The order card, 130 right of the safe area's left edge.
    void init_dingdan();

    // The bowl node tagged t (1 to 7) in "wan_root"/"node"; null when missing.
    engine::Node* bowl(int t) const;
    // The bowl that the second slime of the game must take: 2 when bowl 2 holds the order's first
    // colour, else 1 when bowl 1 does, else 0 (none).
    static int requiredBowl();

    float bowlHomeScale = 1.0f;  // bowl 1's x-scale after the layout table
    bool nextLocked = false;     // first slime of the game: next refused until a bowl is back
    bool mixDone = false;        // the third pull of the big bowl has ended
    engine::Vec2 touchBeganPos;  // where the drawer touch began
    bool tapValid = true;        // the drawer touch still counts as a tap
    bool isMixed = false;        // the order's mixing flag
    bool mixGlitter = false;     // some bowl carries glitter (mixed order)
    int chosenDecoration = 0;    // decoration id last chosen in the drawer
    int bowlPhase = kTakeBowl;
    std::vector<int> takenBowls;     // bowls poured or taken to the work spot, in order
    std::vector<int> returnedBowls;  // unmixed bowls put back, in order
    int bowlCount = 0;               // N, the filled bowls
    int takenCount = 0;
    int handCount = 0;  // how often the hands came in
    int pullCount = 0;  // pulls of the current slime or bowl, 0 to 3
    int touchMode = kAnyBowl;
    int currentBowl = 0;  // the bowl being handled, 1 to 7

protected:
    void buildStage() override;
    void startStage() override;
    void onGuideTalkEnd() override;
    bool onStageTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onStageMessage(const std::string& message) override;
    bool mayLeaveByNext() override;

private:
    // "wan_root"'s child tagged 7 that holds the bowls.
    engine::Node* bowlHolder() const;
    // The drawer's scroll view and its item list "ui" (inside the scroll view's container).
    engine::Node* drawerScroll() const;
    engine::Node* drawerList() const;
    // Level lock and the "new" badge of the drawer's items.
    void prepareDrawer();
    void dressBowl(engine::Node* bowl, int colour, bool glitter);

    // Touch began: the drawer in phase 2 (an item is held, a list button jumped, or nothing of
    // the drawer hit), then the bowls.
    enum class DrawerTouch { Item, Button, Missed };
    DrawerTouch touchDrawer(engine::Touch* touch);
    bool touchBowls(engine::Touch* touch);
    bool touchFirstBowl(engine::Touch* touch);
    void startDrag(engine::Touch* touch, engine::Node* bowl);
    // Ends the drag at once: the ghost removed, no fly-back.
    void dropNow();
    // The bowl's "wan" and its shadow shown again.
    void showBowl(engine::Node* bowl);
    // Moves the bowl node to `target` (its parent's space) over 1 s, scaling to (sx, sy), then
    // the landing sound.
    void glideBowl(engine::Node* bowl, const engine::Vec2& target, float sx, float sy);

    // Touch moved: the ghost's lip over the big bowl.
    bool overBigBowl(engine::Touch* touch);
    void pour();
    void lastPour();
    void toWorkSpot(engine::Touch* touch);
    void backHome();
    void tapItem(engine::Node* item);

    void offerDrawerGuide();
    void showArrow(const PullKind& kind);
    void pull(const PullKind& kind);
    // The closing step of an unmixed bowl's three pulls.
    void bowlPullsDone();
    // The node the hands and the pulls animate: the big bowl, or bowl `currentBowl`.
    engine::Node* pulledNode() const;
};
