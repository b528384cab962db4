// The shop screen (scenes 6 to 10): the counter where customers arrive with their orders, where the
// made slime comes back in its box, is scored, handed over and paid for, and from which the button
// bar opens the progression views.
//
// The scene number the navigator built it for is its entry mode: 6 a new visit from the title
// screen, 7 an order given up in a stage, 8 a slime back from packing, 9 back from play after
// playing, 10 back from play without playing.
//
// The customer loop: addComeRen (a customer walks in) -> addDingDan (the order is drawn and the
// card slides in) -> the stages -> entry mode 8 (the slime is rebuilt, counted and scored by
// zhizuo_wancheng) -> the box is dragged onto the customer (tuodong_wancheng) -> play offer or
// video offer (tanshipin) -> the coins drop (chuqian) -> the drawer opens (shouyin_state) -> the
// coins go into the drawer -> checkout (jiesuan) -> the next customer. Every wait is an action on
// the shop or one of its nodes, so leaving the screen cancels everything pending.
//
// Layouts: "y_slime_csb/y_dianmian_bj.csb" (background: "bj", "hb_node") and
// "y_slime_csb/y_dianmian.csb" (foreground: "home", "hezi", "hezi_node", "jinbi_node",
// "jinbi_anim_node", "dhk_root", "root" with "ren", "dingdan", "shouyinji", "chouti",
// "zhanshijia", "haibao", "zhuozi", "zhuangshi", "jinbi", "shipin", "tiaoguo", "y_youxxi"; the
// timelines "kai_chouti" and "guan_chouti").
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/DropView.h"

class GOOLABMainButtonView;
class GOOLABRenView;

class GOOLABMainView : public DropView {
public:
    // A built shop handed to the deferred release; null when its initialisation fails.
    static GOOLABMainView* create();
    const char* kindName() const override { return "GOOLABMainView"; }

    // ---- the order (DingDan) and its generation ----
    // One drawn order: seven slots of colour (0 = no line), decoration (0 = none) and glitter,
    // the mixing flag and the box shape 1 to 6.
    struct DingDan {
        std::vector<int> yanse = std::vector<int>(7, 0);
        std::vector<int> zhuangshi = std::vector<int>(7, 0);
        std::vector<bool> shan = std::vector<bool>(7, false);
        bool hun = false;
        int hezi = 1;
        // Number of order lines (non-zero colours).
        int lines() const;
    };
    // Draws an order for `made` slimes made at shop level `level`, taking numbers from `rnd`
    // (the C library's rand() in the game) in the game's fixed order. `lineTags` are the tags of
    // the card's order lines in child order (1 to 7 in the shop layout).
    static DingDan drawDingDan(int made, int level, const std::function<int()>& rnd,
                               const std::vector<int>& lineTags = {1, 2, 3, 4, 5, 6, 7});

    // ---- scoring ----
    struct Score {
        int lines = 0;                 // order lines n
        int price = 0;                 // gold for the slime
        std::vector<bool> matched;     // per order line 0..n-1
        bool boxMatched = false;
        int matchCount = 0;            // matched lines + 1 for the right box
        bool perfect() const { return matchCount == lines + 1; }
        bool nothingMatched() const { return matchCount == 0; }
    };
    // Scores the made slime of the game state against its order.
    static Score scoreDingDan();

    // ---- the made slime in its box ----
    // The bowl (1-based) each of the seven box segments shows for `count` coloured bowls; all
    // zero outside 1 to 7.
    static std::array<int, 7> segmentBowls(int count);
    // The box shape's word in art names ("fang", "san", "xing", "liu", "yuan", "xin"); empty
    // outside 1 to 6.
    static const char* heziWord(int shape);

    // ---- checkout amounts and progression rules ----
    // The price after playing: 1.2 times the kept price, in single precision, truncated.
    static int playPrice(int keptPrice);
    // Whether the slime just counted (slimes made `made`, after counting it) raises `level`.
    static bool levelRises(int made, int level);

    // ---- building (entry modes) ----
    void onRun() override;
    // Gives the six decorated parts of the shop the art of the stored decoration numbers.
    void init_scene();

    // ---- the customer loop and the messages ----
    // The next customer walks in; the order follows when the walk-in ends.
    void addComeRen();
    // Draws and shows a new order (the flag has no effect).
    void addDingDan(bool);
    // "click_pifu", "click_dengji", "close_dengji", "click_renwu", "close_pifu", "close_renwu",
    // "click_queren", "dianzhu_yindao_talk_end".
    void callback(const std::string& message) override;

    // ---- order card and scoring ----
    // Draws the card's content from the order side of the game state.
    void init_dingdan();
    // Scores the made slime, schedules the marks 0.5 s apart; returns lines + 2.
    float DingDanPanDuan();
    // A tick (true) or cross on order line 1..7, or on the box for a number above 7.
    void addDingDanFuHao(int line, bool tick);

    // ---- checkout ----
    // The box was handed over (or the play offer skipped): the customer reacts, then the play
    // offer or the payment.
    void tuodong_wancheng();
    // Shows the play offer.
    void add_youwan();
    // The rewarded-video offer (half of the time, when a video is loaded) or the coins at once.
    void tanshipin();
    // The customer pays; `video`: the shop's video offer was watched to the end.
    virtual void chuqian(bool video);
    // Opens (true) or closes the till drawer.
    void shouyin_state(bool open);
    // Adds the gold (twice the price with `pay double`), then guide steps 28 / 29 or the next
    // customer.
    void jiesuan(bool payDouble);
    // Adds gold through the button bar and runs the task check (which saves).
    void addMoney(int amount);

    // ---- progress counting ----
    // Settles the counted slime: scoring, task and achievement counting, the card leaves.
    void zhizuo_wancheng();
    // The task check; saves the state.
    void refresh_chengjiu();
    // The achievement check; saves the state and queues the reward popups 4 s apart.
    void jiesuan_chengjiu();

    // Dresses the box group "hezi" from the made side of the order.
    void init_slime();

    // ---- touches ----
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // ---- state (all zero / false when built) ----
    int newAchievementCount = 0;      // achievement popups announced and not yet finished
    bool levelUpPending = false;      // settlement waits for the level view to close
    bool inputOn = false;             // the shop's own touch gate
    bool taskViewFromGuide = false;   // the task list was opened by guide step 26
    bool coinGuideHand = false;       // handed over while fewer than three slimes were made
    bool nothingMatched = false;      // the made slime matched no order line
    bool videoBonus = false;          // the coins are paid after a completed video
    bool taskGuideArmed = false;      // guide step 26 waits for the tasks button
    bool decorationGuidePending = false;  // the step-28 hint was placed at the checkout
    bool boxDragEnabled = false;      // the boxed slime may be dragged to the customer
    bool taskGuidePending = false;    // the step-29 hint was placed at the checkout
    int coinState = 0;                // 1: the drawer is open and the coins may be dragged in
    bool drawerMayOpen = false;       // the coins lie on the counter; a tap opens the drawer
    int price = 0;                    // the price of the current slime in gold
    bool perfect = false;             // the made slime matches its order perfectly
    int guideStep = 0;                // the guide step the shop opened last

    // A node of the UI node by path ("root/dingdan/queren"); null when missing.
    engine::Node* find(std::string_view path) const;

private:
    // Runs `fn` on this screen `seconds` from now.
    void after(float seconds, std::function<void()> fn);
    // The customer standing at the counter ("root"/"ren"/"ren_view"), or null.
    GOOLABRenView* customer() const;
    // The button bar ("button_view"), or null.
    GOOLABMainButtonView* bar() const;
    // A new customer view at the counter showing the waiting customer.
    void rebuildCustomer();
    // The customer walks out (and its view goes).
    void customerOut();
    // Opens the guide dialogue for `step` (talk 0.5 s later) and runs `then` 0.5 s after talk.
    void openGuide(int step, std::function<void()> then = {});
    // The shop's own guide moment: guideStep = step; the dialogue the first time (with `then`),
    // else its end at once.
    void guideMoment(int step, std::function<void()> then = {});
    // A hint overlay over `node` ("tishi_node").
    void addHint(engine::Node* node);
    void applyEntryMode(int scene);
    void slimeMade();
    void cardExit();
    void nothingMatchedExit();
    void openVideo();
    void shrinkVideoOffer();
    void placeHome();
    // A guide step over one of the bar's buttons: its end applied first (the guide is armed
    // before the dialogue shows), the dialogue, then 0.5 s after the talk the hint over the button
    // and `then`.
    void barGuide(int step, const char* button, std::function<void(GOOLABMainButtonView*)> then = {});
    void step26Sequence();
    // Guide step 28 (the decoration book) unless shown; `checkout`: opened by the checkout, which
    // then waits for the book. Whether it opened.
    bool step28Sequence(bool checkout);
    void afterTasks();
    void showDecorationOfLevel(int level);
    // Whether the coin guide hands show: fewer than three slimes made.
    static bool coinGuide();

    bool paid_ = false;  // this screen's customer has been paid (one payment per order)
};
