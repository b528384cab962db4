// The colouring stage (scene 12), second of the four making stages: one bowl per order line. The
// player drags the clear base "zhihao" onto every bowl, then one colour pot from the shelf onto
// each bowl; when every bowl is coloured the progress bar goes to 50 % and, 2.95 s later, the
// stir button and the glitter tray appear. Glitter is optional; then the stir button starts the
// stirring: each bowl in tag order is stirred three times along a traced gesture, and after the
// last bowl the progress bar goes to 100 % and next (to scene 13) appears.
//
// The made side of the order: building clears `CurrentYanSe` (seven 0) and `CurrentShan` (seven
// false); a colour poured into bowl t writes entry t - 1 of `CurrentYanSe`, glitter entry t - 1 of
// `CurrentShan`, each written back at once.
//
// The first three slimes are guided (slimes made 0, 1, 2): only the order's colours are accepted,
// each once; the shop-owner guide speaks steps 10 to 13 with hint overlays over the pots, the
// order lines, the glitter bottle or reset; `touchMode` narrows the input (3: only the glitter
// bottle, 4: only the stir button). On the second slime glitter goes only into the bowl of the
// order's second colour. From the fourth slime on any shown pot goes into any bowl.
//
// Layout "y_slime_csb/y_tiaose.csb" (besides the frame's "home", "pause", "reset"): "wan_root"
// with seven bowl groups tagged 1 to 7, group n holding n bowls tagged 1 to n, each bowl with
// "wan" (children "slime", "sesu", "shangse", "liangfen", "liangfen2", "node") and "shou"
// ("xia" / "lianfen", "shang" / "liangen"); "yanse", the shelf: pot c named "yanliao<c>" tagged
// c with its shadow "yingzi" tagged c; "zhihao"; the tray "liangfen" with the bottle "liangfen"
// (child "haizi") and its shadow; "hunhe_btn"; the order card "dingdan". A bowl's children are
// laid out as in "y_slime_csb/y_tiaose_wan_node.csb", whose timeline ("add_shou", "la_che",
// "remove_shou") is run on the bowl.
#pragma once

#include <array>
#include <string>

#include "stages/GOOLABStageView.h"

class GOOLABTiaoSeView : public GOOLABStageView {
public:
    // `touchMode` values.
    static constexpr int kTouchFree = 0;
    static constexpr int kTouchGlitterOnly = 3;
    static constexpr int kTouchStirOnly = 4;

    GOOLABTiaoSeView() : GOOLABStageView(kSceneTiaoSe) {}
    static GOOLABTiaoSeView* create();
    const char* kindName() const override { return "GOOLABTiaoSeView"; }

    // Clears the made side, counts the bowls, shows their group with its layers hidden and draws
    // the order card.
    void init_game();
    // The order card at the safe area's left edge, filled from the order.
    void init_dingdan();
    // Brings the stirring hands to the next bowl; after the last bowl, the progress bar to 100 %.
    void show_hand();

    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // The shown bowl group and its bowl tagged t (null outside 1 to `bowlCount`).
    engine::Node* bowlGroup() const;
    engine::Node* bowl(int t) const;
    // Art by colour id.
    static std::string potGhostPicture(int colour);    // "y_tiaose/y_yanliaodao_<c>.png"
    static std::string streamPicture(int colour);      // "y_tiaose/y_sezhu_<c>.png"
    static std::string pouredPicture(int colour);      // "y_tiaose/y_wanli_<c>.png"
    static std::string stirredPicture(int colour);     // "y_tiaose/y_shangse_<c>.png"
    static std::string lowerHandPicture(int colour);   // "y_tiaose/y_xia_<c>.png"
    static std::string upperHandPicture(int colour);   // "y_tiaose/y_shang_<c>.png"

    // Entry k is 1 while the order's colour k (k = 0..2) was not poured yet (second and third
    // slime).
    std::array<int, 3> orderColourFree{{1, 1, 1}};
    // Which of the order's colours (0..2) the pot being dragged is.
    int draggedOrderColour = 0;
    bool stirStarted = false;
    // The bowl being stirred (0 before the first) and its stirs done, 0 to 3.
    int stirBowl = 0;
    int stirCount = 0;
    // The bowl that got the order's second colour while `guideStep` was 11: on the second slime
    // the only bowl that takes glitter.
    int glitterBowl = 0;
    int bowlCount = 0;
    int baseDone = 0;
    int colourDone = 0;
    int touchMode = kTouchFree;

protected:
    void buildStage() override;
    void scheduleStart() override;
    void startStage() override;
    void layoutCornerButtons() override;
    void beforeReset() override;
    void onGuideTalkEnd() override;
    bool onStageTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onStageMessage(const std::string& message) override;

private:
    void buildShelf();
    engine::Node* stirButton() const;
    engine::Node* glitterBottle() const;
    // The pot of the order's colour k, "yanliao<TargetYanSe[k]>".
    engine::Node* orderPot(int k) const;
    // Whether the pot may be taken now; sets `draggedOrderColour` for a guided slime.
    bool acceptsPot(engine::Node* pot);
    // The first bowl of the shown group whose "wan" is hit at `world` and whose layer `layer` is
    // still hidden; null when none.
    engine::Node* freeBowlAt(const engine::Vec2& world, const char* layer) const;
    // Whether bowl `b` takes a pour of `layer` at `world`: its "wan" hit there, that layer hidden.
    static bool bowlTakes(engine::Node* b, const engine::Vec2& world, const char* layer);

    bool startBaseDrag(engine::Touch* touch);
    bool startColourDrag(engine::Touch* touch);
    bool startGlitterDrag(engine::Touch* touch);
    void pressStir();
    void dropBase(engine::Touch* touch);
    void dropColour(engine::Touch* touch);
    void dropGlitter(engine::Touch* touch);
    void pourColour(engine::Node* bowl, engine::Node* pot);
    void pourGlitter(engine::Node* bowl, engine::Node* bottle);
    void allColoured();
    void reveal();
    void stirGesture();
    void stirred();
    // Plays a named animation of the bowl timelines once on the bowl, in place of the last one.
    void playBowlAnimation(engine::Node* bowl, const std::string& name, float speed);

    // A guide step 10 to 13: the dialogue now, talk 0.5 s later, the step's hint overlay 0.5 s
    // after that.
    void openGuideStep(int step);
    void addGuideHints(int step);
};
