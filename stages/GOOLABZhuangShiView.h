// The packing stage (scene 14), the last of the four making stages: the player picks the box
// shape from a catalogue, pours the slime into the box (the one mixed bowl, or the separate bowls
// one by one), settles each poured colour with a traced press (separate bowls) or stirs the mixed
// slime three times, buys a decoration piece (the lid drops onto the box), buys a ribbon and ties
// the bow with two traced loops. The progress bar goes to 33 % when the slime is in the box, 66 %
// with the decoration piece and 100 % with the bow; next then leads to the shop (scene 8).
//
// The made side of the order: the catalogue picks write `HeziCurrentType` (box shape),
// `ZhuangshiXiaoJian` (decoration piece) and `CaiDai` (ribbon); the two paid picks take their
// price (balance words 109 + id and 116 + id) through the button bar's `addMoney`. The stage saves
// nothing itself: the spent gold reaches storage with the game's next save (the shop's), so an app
// killed inside the stage starts again with the gold and without the order. The colours, glitter,
// decorations and mixing come from the earlier stages and are only read.
//
// The first orders are guided (slimes made 0, 1, 2): only the ordered box shape can be picked; on
// the very first slime only the free decoration piece 1 and ribbon 1, and the catalogue does not
// scroll. Guide steps 18 (box), 19 (decoration piece) and 20 (ribbon) open the shop-owner guide
// with a hint overlay over the item to take; after a step was shown, the first three orders still
// get the hint. After the you-may-like panel (added to UiLayer 1 s after building), which pauses
// the stage while it is open, the start 1.2 s after building opens the box catalogue.
//
// Layout "y_slime_csb/y_zhuangshi.csb" (besides the frame's "home", "pause", "reset" and the
// order card "dingdan"): "kuang" (the catalogue panel) with the scroll view "ui_scroll", whose
// group nodes "ui" tagged 1 (box shapes), 2 (decoration pieces) and 3 (ribbons) hold one slot per
// item tagged with its id 1 to 6; "wan_root", whose child tagged 7 holds the separate bowls tagged
// 1 to 7 ("yingzi", "wan" with "shangse", "liangfen", "zhuangshi"); "hunhe_wan" (the mixed bowl,
// "wan" with "ceng", "wancheng", "zhuangshi"); "hezi" (the box root) with the body "hezi"
// ("hezi_xia", "hezi_shang" the lid, "zhuangshiwu" the decoration piece, "node" the gesture
// anchor, the fill "danse_root" with "shangse" (the preview, with "zhuangshi" and "liangfen"),
// "num1" (the segments "1" to "7"), "liangfen" and "zhuangshi", and the box states "zhuangtai1"
// to "zhuangtai3" (segments tagged 1 to 7, "liangfen", "zhuangshi") and "zhuangtai4" with the
// mixing poses "hunhe1"/"hunhe" and "hunhe2"/"hunhe") and the bow group "hudiejie" ("node" with
// one anchor per box shape tagged with it, "caidai" with one group per shape tagged with it
// holding one ribbon per ribbon id tagged with it, whose children are the ribbon's halves, and
// the bow "hudiejie"). The pours play "dao_anim" of "y_slime_csb/y_hunhe_wan_node.csb" on the
// mixed bowl and of "y_slime_csb/y_tiaose_wancheng_wan_node.csb" on a separate bowl.
//
// An id 0 (no decoration, piece or ribbon) asks for no art: its node is hidden instead.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "stages/GOOLABStageView.h"

class GOOLABZhuangShiView : public GOOLABStageView {
public:
    static constexpr CURRENTSCENE kScene = kSceneZhuangShi;
    static constexpr int kGuideBox = 18;
    static constexpr int kGuidePiece = 19;
    static constexpr int kGuideRibbon = 20;

    // The catalogue groups (tags of the group nodes under the scroll view).
    enum Group { kGroupBox = 1, kGroupPiece = 2, kGroupRibbon = 3 };
    // `phase` values: the packing steps.
    enum Step {
        kStepCreated = 0,         // only the corner buttons
        kStepStarting = 1,        // the box catalogue is sliding in
        kStepChoose = 2,          // an item of the shown catalogue group can be picked
        kStepPour = 3,            // a bowl not yet poured can be dragged to the box
        kStepPouring = 4,         // a pour and its gesture guides run
        kStepPieceComing = 5,     // the decoration catalogue is sliding in
        kStepLid = 6,             // the lid drops
        kStepBow = 7,             // the bow is being tied
    };

    // Which pour (1 to N) fills each of the seven segments "1" to "7" of the box's separate-bowl
    // fill, for N bowls; all zero outside 1 to 7.
    static std::array<int, 7> pourSegments(int bowls);
    // The gold price of item `tag` of a paid group (decoration pieces, ribbons); 0 for the box
    // shapes and for a tag outside 1 to 6.
    static int price(int group, int tag);

    GOOLABZhuangShiView() : GOOLABStageView(kScene) {}
    static GOOLABZhuangShiView* create();
    const char* kindName() const override { return "GOOLABZhuangShiView"; }

    // Bowls, box and catalogue as first shown; the mixed bowl painted; the order card drawn.
    void init_game();
    // A price tag "price_node" on every paid catalogue slot.
    void init_price();
    // Slides the catalogue in from 300 above showing only `group`; input off until it has
    // arrived (0.6 s), then input on and phase kStepChoose.
    void showZhuangShi(int group);
    // Slides the catalogue up and out (0.5 s wait, 0.5 s slide), then puts it back in place at
    // opacity 0 and turns input on.
    void hideZhuangShi();
    // Puts the recorded pick of `group` onto the box.
    void resetZhuangShi(int group);
    // Arms the gesture guide on the box: a stir line (mixed) or a press swipe (turned 90 degrees
    // on odd calls, -90 on even ones).
    void show_hand();
    // Paints the box states from the made slime in the chosen shape's art; every state, the lid,
    // the decoration piece and every ribbon end up hidden.
    void init_hezi_yanse();
    // The finished mixed slime with its glitter and decoration (mixed slimes).
    void init_end_yanse();
    // The order card, 140 right of the safe area's left edge.
    void init_dingdan();

    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Nodes.
    engine::Node* catalogue() const;            // "kuang"/"ui_scroll"
    engine::Node* catalogueGroup(int group) const;
    engine::Node* catalogueItem(int group, int tag) const;
    engine::Node* bowl(int tag) const;          // "wan_root" child 7, child `tag`
    engine::Node* box() const;                  // "hezi"/"hezi"
    engine::Node* ribbon(int shape, int id) const;  // "hezi"/"hudiejie"/"caidai" shape, ribbon

    bool hasPoured = false;        // a bowl was poured into the box in this stage
    bool pouredThisDrag = false;   // the drag in progress ended in a pour
    int bowCount = 0;              // bow loops traced, 0 to 2
    float touchStartX = 0;         // x of the touch-down on a catalogue item
    bool tapValid = true;          // that touch is still a tap
    bool isMixed = false;          // the slime was mixed (`NeedHun`)
    bool hasGlitter = false;       // mixed slimes: some bowl had glitter
    int chosenTag = 0;             // the catalogue item picked last
    int phase = kStepCreated;
    std::vector<int> pouredBowls;  // bowl tags in pour order (0 for the mixed bowl)
    int bowlCount = 0;             // N, the non-zero entries of `CurrentYanSe`
    int pourCount = 0;
    int showHandCount = 0;         // calls of show_hand
    int gestureCount = 0;          // presses or stirs since the last show_hand
    int dragBowlTag = 0;           // the bowl dragged or poured last (0: the mixed bowl)

protected:
    void buildStage() override;
    void scheduleStart() override;
    void startStage() override;
    void onGuideTalkEnd() override;
    void onLoadingMax() override;
    bool onStageTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onStageMessage(const std::string& message) override;

private:
    // The chosen box shape's word in the art ("fang" ... "xin"; empty outside 1 to 6).
    std::string shapeWord() const;
    // Guide step `step`, when not shown yet: `guideDelay` from now (at once for 0) input off and
    // the dialogue, and `hintDelay` after it input on and `hint(true)`. When it was shown, on
    // the first three orders: `hintAloneDelay` from now input on and `hint(false)`. False when
    // neither is due.
    bool offerGuide(int step, float guideDelay, float hintDelay, float hintAloneDelay,
                    std::function<void(bool guided)> hint);
    // The decoration catalogue with guide step 19 (the slime is in the box).
    void offerPieceCatalogue();
    // Guide step 20 (the ribbon catalogue has arrived).
    void offerRibbonGuide();

    bool touchCatalogue(engine::Touch* touch);
    bool touchBowls(engine::Touch* touch);
    void startDrag(engine::Touch* touch, engine::Node* wan, int tag);
    // A tap on a catalogue item; false when the pick is refused (first orders, gold).
    bool pick(engine::Node* item);
    // Charges a paid pick through the button bar; false (the not-enough-gold dialog) when the
    // gold is short.
    bool buy(int group, int tag);
    void dropBox();
    void dropLid();
    void showMoveHand();
    void dropEnd(engine::Touch* touch);
    void pour();
    // Gives the preview "shangse" the pictures of bowl `tag`.
    void dressPreview(int tag);

    void press();
    void stir();
    void nextStir();
    void tieBow();
    // The bow guide over the chosen shape's anchor.
    void armBowGuide();
};
