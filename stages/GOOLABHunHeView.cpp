/*
 * Runs the stage in which the player handles the coloured bowls, chooses a decoration and pulls
 * the slime. In a mixed order every bowl is first poured into the big bowl, then one decoration
 * and one set of pulls follow. In an unmixed order each bowl goes to the work spot, may be
 * decorated and pulled there, and returns home before the next is taken. bowlPhase carries this
 * order (take, drawer, pulling, put back) and decides which touches count, while canTouch is
 * switched off during animations. Timers and action callbacks move the phases on, and the progress
 * bar reaches 100 at the end of either path.
 */
#include "stages/GOOLABHunHeView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectManager.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/HuaDong.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABBowlLayers.h"
#include "stages/GOOLABBowlRack.h"
#include "stages/GOOLABOrderCard.h"
#include "state/DataManager.h"

using namespace engine;
using shopview::setPicture;

namespace {


constexpr const char* kPourLayout = "y_slime_csb/y_dao_tiaose_wan_node.csb";
constexpr const char* kLockPicture = "lock_shop.png";
constexpr const char* kNewBadge = "y_dianmian/add/xinpin.png";
constexpr const char* kLandSound = "Velloridge/suoliao.mp3";
constexpr const char* kPullSound = "Velloridge/dapaopao.mp3";

// Drop radii: the big bowl 125, the work spot and the home marker 100.
constexpr float kBigBowlDiameter = 250;
constexpr float kSpotDiameter = 200;
// The ghost's lip relative to the finger, in ghost widths and heights.
constexpr float kLipX = 0.8f;
constexpr float kLipY = 0.3f;
constexpr float kMixedDragTurn = -45;
// A drawer touch that moved this far sideways (times the fit scale) is a swipe.
constexpr float kSwipeDistance = 50;

constexpr float kDrawerLift = 300;
constexpr float kDrawerSeconds = 0.35f;
constexpr float kDrawerEase = 4;
constexpr float kGlideSeconds = 1;
constexpr float kGlideEase = 4;
constexpr float kReturnDrop = 80;
// A pour: 0.5 s, fade in over 1 s, 0.5 s, a click, 0.5 s.
constexpr float kPourWait = 0.5f;
constexpr float kPourFade = 1;
// The guide dialogues: 16 two seconds after the start; the hint overlays 1 s after a dialogue.
constexpr float kMixGuideDelay = 2;
constexpr float kHintDelay = 1;
constexpr float kArrowDelay = 1;
constexpr float kPullSpeed = 1.5f;
// Derived from the speed, about 1.33 s at 1.5, so the steps that follow a pull stay in time with
// the timeline when the speed is changed.
constexpr float kPullSettle = 2 / kPullSpeed;
constexpr float kPullFade = 1;
constexpr float kPullReset = 2;
constexpr float kNextArrowDelay = 0.5f;
constexpr float kClosingDelay = 1;

// An index outside the list gives 0 or false, so callers may pass a bowl number less one without
// checking it against a short or empty list.
template <typename T>
T slot(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : T{};
}

bool contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

std::string handDecoration(int d) { return "y_hunhe/shou/y_zhuangshi_" + std::to_string(d) + ".png"; }

// `node`'s place in `space`'s coordinates.
Vec2 placeIn(Node* space, const Node* node) { return space->convertToNodeSpace(node->getWorldPosition()); }

// Opacity after pull k of `steps`: the whole part of (steps - k) / steps x 255, never below 0.
uint8_t fadeAfter(int steps, int k) { return static_cast<uint8_t>(std::clamp(steps - k, 0, steps) * 255 / steps); }

DataManager* dm() { return DataManager::getInstance(); }

// The node's opacity carries to its whole subtree, as the drawer, the bowls' layers and the hands
// fade as one.
void fadeAsOne(Node* root) {
    // Walks the subtree with its own stack instead of recursion. It reaches only nodes that exist
    // at the time of the call, so a subtree added later needs its own call, as in pour().
    std::vector<Node*> open;
    if (root) open.push_back(root);
    while (!open.empty()) {
        Node* n = open.back();
        open.pop_back();
        n->setCascadeOpacityEnabled(true);
        open.insert(open.end(), n->getChildren().begin(), n->getChildren().end());
    }
}

}  // namespace

// The row index is the bowl count less one. Spots are matched by tag, so their order within a row
// is free: three bowls form a column with 3 at the top, 1 in the middle and 2 at the bottom. A
// scale of 0 leaves the layout's own scale in place.
const GOOLABBowlRack::Rows GOOLABHunHeView::kBowlRows = {{
    {1.2f, 1, {{{1, 990, 286.42f}}}},
    {1.0f, 2, {{{1, 1132.8f, 286.42f}, {2, 960, 286.42f}}}},
    {0.8f, 3, {{{3, 990, 402.41f}, {1, 990, 286.42f}, {2, 990, 172.42f}}}},
    {0, 4, {{{1, 1132.8f, 286.42f}, {4, 990, 402.41f}, {3, 990, 286.42f}, {2, 990, 172.42f}}}},
    {0, 5, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 990, 286.42f}, {4, 990, 172.42f}, {5, 990, 64.42f}}}},
    {0, 6, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 1132.8f, 402.41f}, {4, 990, 402.41f},
             {5, 990, 286.42f}, {6, 990, 172.42f}}}},
    {0, 7, {{{1, 1132.8f, 286.42f}, {2, 1132.8f, 172.42f}, {3, 1132.8f, 402.41f}, {4, 990, 402.41f},
             {5, 990, 286.42f}, {6, 990, 172.42f}, {7, 990, 64.42f}}}},
}};

// Gesture number, scale and extra turn in degrees. showArrow() draws an index from 0 to 2, so a
// change in the number of patterns has to be made there too.
const std::array<GOOLABHunHeView::ArrowPattern, 3> GOOLABHunHeView::kArrows = {{
    {1, 1.5f, 0},   // line
    {4, 1.3f, 90},  // right
    {6, 1.1f, 90},  // s-curve
}};

// The message that triggers a pull, the timeline file and the number of fade steps. These two
// objects are handed on by reference into timers and pull() tells them apart by address, so they
// must stay single, static instances and not be copied.
const GOOLABHunHeView::PullKind GOOLABHunHeView::kBigBowlPull = {"dawan", "y_slime_csb/y_hunhe_wan_node.csb", 3};
const GOOLABHunHeView::PullKind GOOLABHunHeView::kBowlPull = {"xiaowan", "y_slime_csb/y_tiaose_wancheng_wan_node.csb",
                                                              6};

GOOLABHunHeView* GOOLABHunHeView::create() { return engine::create<GOOLABHunHeView>(); }

// ---------------------------------------------------------------- building

void GOOLABHunHeView::buildStage() {
    // Next waits for the bar's 100 %, whatever the layout shows.
    if (Node* next = ui("pause")) next->setVisible(false);
    // Before the first finished slime the next button is refused even if it is visible; backHome()
    // lifts this lock.
    nextLocked = dm()->getHasZhiZuoGOOLAB() < 1;
    prepareDrawer();
    isMixed = dm()->getTargetHunGOOLAB();
    if (!isMixed) {
        const std::vector<int> colours = dm()->getTargetYanSeGOOLAB();
        const std::vector<int> decorations = dm()->getTargetZhuangShiGOOLAB();
        bool decorated = false;
        // Only the slots before the first colour 0 belong to the order. If none of them wants a
        // decoration, the bar is full from the start and the player may go on without touching a
        // bowl.
        for (int i = 0; i < kDingDanSlots && slot(colours, i) != 0; ++i) decorated = decorated || slot(decorations, i) != 0;
        if (!decorated) percentTo(100);
    }
    // Needs isMixed, which decides whether the big bowl is prepared or hidden. The fade setup
    // comes after it and after prepareDrawer(), so that the "new" badge added to a drawer item
    // fades with the drawer.
    init_game();
    if (Node* unused = ui("zhuangshi")) unused->setVisible(false);
    for (const char* faded : {"kuang", "hunhe_wan", "wan_root"}) fadeAsOne(ui(faded));
}

Node* GOOLABHunHeView::drawerScroll() const { return ui("kuang/ui_scroll"); }

Node* GOOLABHunHeView::drawerList() const {
    Node* scroll = drawerScroll();
    Node* list = shopview::child(scroll, "ui");
    if (scroll && !list) EERROR("stage", "the drawer's scroll view has no list \"ui\"");
    return list;
}

// Readies the decoration items for the player's level: at level 3 the tags up to 4 stay open and
// those from 5 on are locked. At level 1 or below the list does not scroll.
void GOOLABHunHeView::prepareDrawer() {
    const int level = dm()->getLevelGOOLAB();
    if (auto* scroll = dynamic_cast<UIScrollView*>(drawerScroll()); scroll && level <= 1) scroll->setEnabled(false);
    Node* list = drawerList();
    if (!list) return;
    const int fresh = dm()->getNewZhuangShiTiShi();
    for (Node* item : list->getChildren()) {
        if (item->getTag() > level + 1) {
            setPicture(item, kLockPicture);
            item->setVisible(true);
            // The new tag replaces the decoration number, so tapItem() can refuse the item and a
            // lookup by the old number no longer finds it.
            item->setTag(kLockedTag);
        } else if (fresh != 0 && item->getTag() == fresh) {
            Sprite* badge = Sprite::create(kNewBadge);
            const Size& s = item->getContentSize();
            badge->setPosition(0.7f * s.width, 0.3f * s.height);
            item->addChild(badge);
            // The mark is used up once the badge is shown. If the new item is still locked the
            // branch above takes it, and the mark stays for a later visit.
            dm()->setNewZhuangShiTiShi(0);
        }
    }
}

void GOOLABHunHeView::init_game() {
    if (auto* scroll = dynamic_cast<UIScrollView*>(drawerScroll())) {
        scroll->setScrollBarEnabled(false);
        // The list must let touches through, because the stage itself has to see them to tell a
        // tap on an item from a swipe.
        scroll->setSwallowTouches(false);
    }
    if (Node* drawer = ui("kuang")) drawer->setVisible(false);
    // Starts the stage without decorations; resetZhuangShi() fills the slots as the player
    // chooses.
    dm()->setCurrentZhuangShiGOOLAB(std::vector<int>(kDingDanSlots, 0));

    const std::vector<int> colours = dm()->getCurrentYanSeGOOLAB();
    const std::vector<bool> glitter = dm()->getCurrentShanGOOLAB();
    bowlCount = GOOLABBowlLayers::bowlCount(colours);

    Node* root = ui("wan_root");
    Node* holder = bowlHolder();
    if (holder) {
        GOOLABBowlRack::layOut(holder, kBowlRows, bowlCount);
        // Read after the layout, which may have set a scale, so that backHome() can shrink or grow
        // a returning bowl to the size it has in the row.
        if (Node* first = holder->getChildByTag(1)) bowlHomeScale = first->getScaleX();
    }
    if (root)
        for (Node* c : root->getChildren()) c->setVisible(c == holder);
    if (holder)
        for (Node* b : holder->getChildren()) {
            const int t = b->getTag();
            b->setVisible(t <= bowlCount);
            if (t >= 1 && t <= bowlCount) dressBowl(b, slot(colours, t - 1), slot(glitter, t - 1));
        }

    if (Node* big = ui("hunhe_wan")) {
        if (isMixed) {
            mixGlitter = GameHelper::getInstance()->ishadValueFromVector(glitter, true);
            if (Node* layers = child(big, "wan/ceng"))
                for (Node* layer : layers->getChildren()) layer->setVisible(false);
            if (Node* done = child(big, "wan/wancheng")) {
                done->setVisible(false);
                // The first pull makes this node visible and fades it in, so it has to start from
                // opacity 0.
                done->setOpacity(0);
            }
            for (const char* path : {"wan/wancheng/ceng/liangfen", "wan/wancheng/ceng/shangcheng/liangfen",
                                     "shou/xia/liangfen", "shou/duan1/liangfen"})
                if (Node* g = child(big, path)) g->setVisible(mixGlitter);
            if (Node* deco = child(big, "wan/zhuangshi")) deco->setVisible(false);
        } else {
            big->setVisible(false);
        }
    }
    init_end_yanse();
    init_dingdan();
}

// Prepares a separate bowl and the slime in the hands above it in one colour. The decorations stay
// hidden until resetZhuangShi() gives them a picture.
void GOOLABHunHeView::dressBowl(Node* b, int colour, bool glitter) {
    for (const char* path : {"wan/zhuangshi", "shou/shang/zhuangshi"})
        if (Node* n = child(b, path)) n->setVisible(false);
    for (const char* path : {"wan/liangfen", "shou/xia/liangen", "shou/shang/liangen"})
        if (Node* n = child(b, path)) n->setVisible(glitter);
    const std::string c = std::to_string(colour);
    setPicture(child(b, "wan/shangse"), "y_tiaose/y_shangse_" + c + ".png");
    setPicture(child(b, "shou/xia"), "y_tiaose/y_xia_" + c + ".png");
    setPicture(child(b, "shou/shang"), "y_tiaose/y_shang_" + c + ".png");
}

void GOOLABHunHeView::init_end_yanse() {
    if (Node* layout = getUINode()) GOOLABBowlLayers::paintMixingStage(layout);
}

void GOOLABHunHeView::init_dingdan() {
    if (Node* layout = getUINode()) GOOLABOrderCard::draw(layout, GOOLABOrderCard::kMixingOffset);
}

Node* GOOLABHunHeView::bowlHolder() const { return GOOLABBowlRack::holder(ui("wan_root")); }

Node* GOOLABHunHeView::bowl(int t) const { return GOOLABBowlRack::bowl(ui("wan_root"), t); }

// Finds which of the first two bowls has the order's first colour, or 0 if neither has. With {4,
// 7} made and 7 wanted it is bowl 2; bowl 2 also wins when both have the colour.
int GOOLABHunHeView::requiredBowl() {
    const std::vector<int> made = dm()->getCurrentYanSeGOOLAB();
    const int wanted = slot(dm()->getTargetYanSeGOOLAB(), 0);
    if (slot(made, 1) == wanted) return 2;
    if (slot(made, 0) == wanted) return 1;
    return 0;
}

// ---------------------------------------------------------------- the start and the guides

void GOOLABHunHeView::startStage() {
    // Chooses the help for this visit. A mixed order opens its dialogue once, with touches off
    // until it appears. An unmixed order points a moving hint from a bowl to the work spot: bowl
    // 1, and no other allowed, for the first slime, the required bowl for the second, nothing
    // later.
    canTouch = true;
    HeadManager* heads = HeadManager::getInstance();
    if (isMixed) {
        guideStep = kGuideMix;
        if (guideShown(kGuideMix)) return;
        canTouch = false;
        after(kMixGuideDelay, [this] {
            canTouch = true;
            openGuide(kGuideMix);
            after(kHintDelay, [this] { addHintOverlay(ui("dingdan/dingdan/jiaoban"), true, true, 0); });
        });
        return;
    }
    const int made = dm()->getHasZhiZuoGOOLAB();
    if (made < 1) {
        dm()->setHasTiShiNaWanSlime(true);
        touchMode = kFirstBowlOnly;
        if (Node* first = bowl(1); first && ui("wan_pos")) heads->addMoveHead(first, ui("wan_pos"));
    } else if (made == 1) {
        const int wanted = requiredBowl();
        if (Node* b = wanted ? bowl(wanted) : nullptr; b && ui("wan_pos")) heads->addMoveHead(b, ui("wan_pos"));
    }
}

// Called when the drawer has arrived. One second after the dialogue opens, the order's decoration
// for the current bowl and the matching drawer item are marked; scrolling is switched off so that
// the marked item stays under its mark.
void GOOLABHunHeView::offerDrawerGuide() {
    if (guideShown(kGuideDrawer)) return;
    canTouch = false;
    openGuide(kGuideDrawer);
    after(kHintDelay, [this] {
        canTouch = true;
        if (Node* style = ui("dingdan/dingdan/style")) addHintOverlay(style->getChildByTag(currentBowl), true, false, 0);
        const int wanted = slot(dm()->getTargetZhuangShiGOOLAB(), currentBowl - 1);
        if (Node* list = drawerList()) addHintOverlay(list->getChildByTag(wanted), true, true, 0);
        if (auto* scroll = dynamic_cast<UIScrollView*>(drawerScroll())) scroll->setEnabled(false);
    });
}

// guideStep tells which dialogue has just ended, so it has to be set before a dialogue opens. The
// grey layer is added only if the overlay exists by now, as it appears a second after the
// dialogue.
void GOOLABHunHeView::onGuideTalkEnd() {
    if (guideStep == kGuideDrawer) {
        if (GOOLABTiShiView* hint = hintOverlay()) hint->addGrayLayer();
    }
    if (guideStep == kGuideMix) {
        removeHintOverlay();
        HeadManager::getInstance()->removeGuideHead();
    }
}

bool GOOLABHunHeView::mayLeaveByNext() {
    if (nextLocked) return false;
    // Stores whether the big bowl's pulls were completed at the moment the player leaves.
    dm()->setNeedHunGOOLAB(mixDone);
    return true;
}

void GOOLABHunHeView::onStageMessage(const std::string& message) {
    if (message == kBigBowlPull.message) pull(kBigBowlPull);
    if (message == kBowlPull.message) pull(kBowlPull);
}

// ---------------------------------------------------------------- touches

bool GOOLABHunHeView::onStageTouchBegan(Touch* touch, Event*) {
    // The open drawer is asked first. An item keeps the touch, because the choice is made when the
    // finger lifts; an arrow button has done its work at once and gives the touch up. A miss goes
    // on to the bowls, which only shake in this phase.
    if (bowlPhase == kDrawerDown) {
        const DrawerTouch drawer = touchDrawer(touch);
        if (drawer != DrawerTouch::Missed) return drawer == DrawerTouch::Item;
    }
    if (touchMode == kFirstBowlOnly) return touchFirstBowl(touch);
    return touchBowls(touch);
}

GOOLABHunHeView::DrawerTouch GOOLABHunHeView::touchDrawer(Touch* touch) {
    const Vec2 p = touch->getLocation();
    SoundManager* sound = SoundManager::getInstance();
    Node* list = drawerList();
    // The point must also lie in the scroll view, since items scrolled out of its window still
    // have boxes that could be hit.
    if (list && getIsClickNode(drawerScroll(), p)) {
        for (Node* item : list->getChildren()) {
            if (!getIsClickNode(item, p)) continue;
            sound->playClickTool();
            tapValid = true;
            setClickNode(item);
            touchBeganPos = p;
            return DrawerTouch::Item;
        }
    }
    auto* scroll = dynamic_cast<UIScrollView*>(drawerScroll());
    const bool left = getIsClickNode(ui("kuang/left"), p);
    if (!left && !getIsClickNode(ui("kuang/right"), p)) return DrawerTouch::Missed;
    sound->playClickTool();
    if (scroll && left) scroll->jumpToLeft();
    if (scroll && !left) scroll->jumpToRight();
    tapValid = true;
    touchBeganPos = p;
    return DrawerTouch::Button;
}

bool GOOLABHunHeView::touchFirstBowl(Touch* touch) {
    Node* first = bowl(1);
    if (!first || !getIsClickNode(child(first, "wan"), touch->getLocation())) return false;
    startDrag(touch, first);
    return true;
}

bool GOOLABHunHeView::touchBowls(Touch* touch) {
    Node* holder = bowlHolder();
    if (!holder) return false;
    Node* hit = nullptr;
    for (Node* b : holder->getChildren())
        if (getIsClickNode(child(b, "wan"), touch->getLocation())) {
            hit = b;
            break;
        }
    if (!hit) return false;
    const int t = hit->getTag();
    EffectManager* effects = EffectManager::getInstance();
    // For the second slime only the bowl with the order's first colour may be picked up; another
    // one shakes and the touch is dropped.
    if (dm()->getHasZhiZuoGOOLAB() == 1 && t != requiredBowl()) {
        effects->shakeNode(hit);
        return false;
    }
    // A bowl is taken once and put back once. With bowls 2 and 1 taken and 2 returned, the
    // put-back phase accepts only bowl 1. During the drawer and pulling phases the flag stays
    // false.
    bool allowed = false;
    if (bowlPhase == kTakeBowl) allowed = !contains(takenBowls, t);
    if (bowlPhase == kPutBack) allowed = contains(takenBowls, t) && !contains(returnedBowls, t);
    if (!allowed) {
        effects->shakeNode(child(hit, "wan"));
        return false;
    }
    startDrag(touch, hit);
    return true;
}

void GOOLABHunHeView::startDrag(Touch* touch, Node* b) {
    setDropNode(child(b, "wan"));
    onDropBegin(touch, "", false, isMixed ? kMixedDragTurn : 0, 1, false);
    // The pour, the work spot, the drawer and the pulls all find their bowl through this tag long
    // after the drag has ended, so it changes only when a new drag starts.
    currentBowl = b->getTag();
}

// A bowl is placed while the finger is still moving, as soon as it comes within reach, and not
// when it lifts. A mixed order tests the lip of the dragged copy, an unmixed one the finger
// itself.
void GOOLABHunHeView::onTouchMoved(Touch* touch, Event*) {
    RefPtr<GOOLABHunHeView> hold(this);
    bool placed = false;  // the bowl poured, reached the work spot or went back home
    Sprite* ghost = getDropingView();
    if (ghost && ghost->isVisible()) {
        const Vec2 p = touch->getLocation();
        if (isMixed && bowlPhase == kTakeBowl && overBigBowl(touch)) {
            pour();
            placed = true;
        } else if (!isMixed && bowlPhase == kTakeBowl && getIsClickNodeCircle(ui("wan_pos"), p, kSpotDiameter)) {
            toWorkSpot(touch);
            placed = true;
        } else if (!isMixed && bowlPhase == kPutBack && getIsClickNodeCircle(ui("wan_init_pos"), p, kSpotDiameter)) {
            backHome();
            placed = true;
        } else {
            onDropMove(touch);
        }
    }
    // Past the swipe distance the touch stops counting as a tap and stays that way even if the
    // finger comes back, so scrolling the drawer chooses nothing.
    if (placed || !getClickNode()) return;
    const float reach = kSwipeDistance * ScreenManager::getInstance()->getScreenSmallScale(kRefScreen.width, kRefScreen.height);
    if (std::fabs(touch->getLocation().x - touchBeganPos.x) >= reach) tapValid = false;
}

void GOOLABHunHeView::onTouchEnded(Touch* touch, Event*) {
    RefPtr<GOOLABHunHeView> hold(this);
    RefPtr<Node> item(getClickNode());
    setClickNode(nullptr);  // a lifted finger holds nothing
    if (item && tapValid) tapItem(item.get());
    // After pour() the hidden copy is still there and is finished here; after toWorkSpot() or
    // backHome() dropNow() has already cleared it.
    if (getDropingView()) onDropEnd(touch);
}

// The lip lies left of and below the finger. A copy of 200 x 100 at scale 1 with the finger at
// (600, 400) has its lip at (440, 370), which must be within 125 of the big bowl.
bool GOOLABHunHeView::overBigBowl(Touch* touch) {
    Sprite* ghost = getDropingView();
    const Size& s = ghost->getContentSize();
    const Vec2 lip = touch->getLocation() -
                     Vec2(kLipX * s.width * ghost->getScaleX(), kLipY * s.height * ghost->getScaleY());
    return getIsClickNodeCircle(ui("hunhe_wan"), lip, kBigBowlDiameter);
}

// Ends a drag while the finger is still down. Both pointers are cleared so that later moves and
// the lift find nothing to drop.
void GOOLABHunHeView::dropNow() {
    if (Sprite* ghost = getDropingView()) {
        ButtonLayer::getInstance()->onDropEndAction();
        ghost->removeFromParent();
    }
    setDropNode(nullptr);
    setDropingView(nullptr);
}

void GOOLABHunHeView::showBowl(Node* b) {
    Node* wan = child(b, "wan");
    if (!wan) return;
    wan->setVisible(true);
    if (Node* shadow = getYingZi(wan)) shadow->setVisible(true);
}

// Moves and scales the bowl together over one second and plays the landing sound at the end. The
// target is in the coordinates of the bowl's parent.
void GOOLABHunHeView::glideBowl(Node* b, const Vec2& target, float sx, float sy) {
    b->runAction(Sequence::create({Spawn::create({EaseInOut(MoveTo::create(kGlideSeconds, target), kGlideEase),
                                                  EaseInOut(ScaleTo::create(kGlideSeconds, sx, sy), kGlideEase)}),
                                   CallFunc::create([] { SoundManager::getInstance()->playEffect(kLandSound); })}));
}

// ---------------------------------------------------------------- mixed order: pouring

void GOOLABHunHeView::pour() {
    HeadManager::getInstance()->removeMoveHead();
    touchMode = kAnyBowl;
    // Hiding the copy also stops further moves of this finger from pouring again, as
    // onTouchMoved() works only with a visible copy.
    getDropingView()->setVisible(false);
    Node* b = bowl(currentBowl);
    if (Node* wan = b ? child(b, "wan") : nullptr) {
        if (Node* shadow = getYingZi(wan)) shadow->setScale(0);
        wan->setScale(0);
    }
    ++takenCount;
    canTouch = false;
    takenBowls.push_back(currentBowl);

    const int colour = slot(dm()->getCurrentYanSeGOOLAB(), currentBowl - 1);
    const bool glitter = slot(dm()->getCurrentShanGOOLAB(), currentBowl - 1);
    Node* big = ui("hunhe_wan");
    RefPtr<Node> pourNode(
        ReaderManager::getActionNodeFromStudio(kPourLayout, kAlignNone, kScaleNone, false, kRefScreen.width, kRefScreen.height));
    // The pour animation is loaded after buildStage() set up the fading, so it needs its own pass.
    fadeAsOne(pourNode.get());
    if (big) {
        big->addChild(pourNode.get());
        const Size& s = big->getContentSize();
        pourNode->setPosition(0.5f * s.width, 0.75f * s.height);
    }
    setPicture(child(pourNode.get(), "wan/shangse"), "y_tiaose/y_shangse_" + std::to_string(colour) + ".png");

    // The current bowl is already in takenBowls, so the list's size is the 1-based number of this
    // pour: the second of 3 bowls fills layer 4, whichever bowl it is.
    const int layerTag = GOOLABBowlLayers::pourLayer(bowlCount, static_cast<int>(takenBowls.size()));
    Node* layers = big ? child(big, "wan/ceng") : nullptr;
    Node* layer = layers ? layers->getChildByTag(layerTag) : nullptr;
    if (layer) {
        layer->setVisible(true);
        setPicture(layer, GOOLABBowlLayers::layerPicture(layerTag, colour));
        if (Node* g = child(layer, "liangfen")) g->setVisible(glitter);
        layer->setOpacity(0);
    }
    SoundManager* sound = SoundManager::getInstance();
    sound->playClickToolDouDou();
    // Without its layer the pour still ends on time.
    Node* timer = layer ? layer : this;
    FiniteTimeAction* fadeIn = layer ? static_cast<FiniteTimeAction*>(FadeTo::create(kPourFade, 255))
                                     : DelayTime::create(kPourFade);
    // Takes 2.5 s in all, with touches off so that no second bowl is poured meanwhile. The
    // callback holds a reference to the pour node until it has removed it.
    timer->runAction(Sequence::create(
        {DelayTime::create(kPourWait), fadeIn,
         DelayTime::create(kPourWait), CallFunc::create([sound] { sound->playClickToolDouDou(); }),
         DelayTime::create(kPourWait), CallFunc::create([this, pourNode] {
             pourNode->removeFromParent();
             // Must come before lastPour(), which switches touches off again while the drawer
             // arrives.
             canTouch = true;
             if (takenCount == bowlCount) lastPour();
         })}));
}

// Leads from the pours to the drawer. guideStep names the pull dialogue until the drawer lands,
// when showZhuangShi() sets it to the drawer's step.
void GOOLABHunHeView::lastPour() {
    percentTo(50);
    init_end_yanse();
    guideStep = kGuidePull;
    showZhuangShi();
    bowlPhase = kDrawerDown;
    if (!guideShown(kGuidePull)) {
        canTouch = true;  // the dialogue opens over the arriving drawer
        openGuide(kGuidePull);
    }
}

// ---------------------------------------------------------------- unmixed order: the work spot

void GOOLABHunHeView::toWorkSpot(Touch* touch) {
    percentTo(50);
    HeadManager::getInstance()->removeMoveHead();
    touchMode = kAnyBowl;
    dropNow();
    Node* b = bowl(currentBowl);
    Node* spot = ui("wan_pos");
    Node* home = ui("wan_init_pos");
    if (b && b->getParent() && spot) {
        // The home marker is moved to the bowl's place before the bowl itself moves, because
        // backHome() returns it to the marker. The place goes through world coordinates, as marker
        // and bowl may have different parents.
        if (home && home->getParent()) home->setPosition(placeIn(home->getParent(), b));
        showBowl(b);
        // The bowl itself stayed in its row during the drag, so it first jumps to the finger and
        // glides on from there.
        b->setPosition(b->getParent()->convertToNodeSpace(touch->getLocation()));
        glideBowl(b, placeIn(b->getParent(), spot), spot->getScaleX(), spot->getScaleY());
    }
    SoundManager::getInstance()->playAddTool();
    ++takenCount;
    takenBowls.push_back(currentBowl);
    showZhuangShi();
    touchMode = kAnyBowl;
    bowlPhase = kDrawerDown;
}

void GOOLABHunHeView::backHome() {
    HeadManager::getInstance()->removeMoveHead();
    touchMode = kAnyBowl;
    dropNow();
    Node* b = bowl(currentBowl);
    Node* home = ui("wan_init_pos");
    if (b && b->getParent() && home) {
        showBowl(b);
        const Vec2 target = placeIn(b->getParent(), home);
        // The way back starts 80 units above the home place, not at the finger, so the bowl
        // settles from above.
        b->setPosition(target + Vec2(0, kReturnDrop));
        glideBowl(b, target, bowlHomeScale, bowlHomeScale);
    }
    returnedBowls.push_back(currentBowl);
    bowlPhase = kTakeBowl;
    nextLocked = false;
    // With a single bowl the slime is finished only when it is home; with several, bowlPullsDone()
    // fills the bar.
    if (bowlCount == 1 && returnedBowls.size() == 1) percentTo(100);
}

void GOOLABHunHeView::bowlPullsDone() {
    if (dm()->getHasZhiZuoGOOLAB() <= 2) {
        dm()->setHasTiShiShouWanSlime(true);
        Node* b = bowl(currentBowl);
        Node* wan = b ? child(b, "wan") : nullptr;
        if (Node* home = ui("wan_init_pos"); wan && home) HeadManager::getInstance()->addMoveHead(wan, home);
    }
    bowlPhase = kPutBack;
    const std::vector<int> decorations = dm()->getTargetZhuangShiGOOLAB();
    const auto decorated = std::count_if(decorations.begin(), decorations.end(), [](int d) { return d != 0; });
    // Compares the bowls taken so far with the decorations ordered: for {2, 0, 5} the bar is full
    // after the pulls of the second bowl, before it is put back.
    if (decorated == takenCount && bowlCount != 1) percentTo(100);
}

// ---------------------------------------------------------------- the drawer

void GOOLABHunHeView::tapItem(Node* item) {
    const int tag = item->getTag();
    if (tag == kLockedTag) return;
    // While the first slime is made, only the decoration ordered for this bowl is accepted; other
    // items do nothing.
    if (dm()->getHasZhiZuoGOOLAB() < 1 && tag != slot(dm()->getTargetZhuangShiGOOLAB(), currentBowl - 1)) return;
    removeHintOverlay();
    HeadManager::getInstance()->removeGuideHead();
    // Set before the two calls below: one paints this decoration, and the other reads it when the
    // drawer has gone to decide whether the pulls follow.
    chosenDecoration = tag;
    resetZhuangShi();
    hideZhuangShi();
    SoundManager::getInstance()->playClickTool();
}

// Puts the chosen decoration on the slime, in its lying and its held picture, and records it. A
// mixed slime gets it in every slot, a separate bowl only in its own: decoration 4 on bowl 2 sets
// made[1] to 4.
void GOOLABHunHeView::resetZhuangShi() {
    const int d = chosenDecoration;
    const std::string lying = GOOLABBowlLayers::decorationPicture(d);
    ParManager* particles = ParManager::getInstance();
    std::vector<int> made = dm()->getCurrentZhuangShiGOOLAB();
    made.resize(kDingDanSlots, 0);
    if (isMixed) {
        Node* big = ui("hunhe_wan");
        for (const char* path : {"wan/zhuangshi", "wan/wancheng/ceng/zhuangshi", "wan/wancheng/ceng/shangcheng/zhuangshi"})
            setPicture(child(big, path), lying);
        setPicture(child(big, "shou/zhuangshi"), handDecoration(d));
        for (const char* path : {"wan/zhuangshi", "shou/zhuangshi"})
            if (Node* n = child(big, path)) n->setVisible(true);
        if (Node* deco = child(big, "wan/zhuangshi")) particles->addWanChengXiaoParticle(deco, true);
        std::fill(made.begin(), made.end(), d);
    } else {
        Node* b = bowl(currentBowl);
        Node* deco = child(b, "wan/zhuangshi");
        Node* held = child(b, "shou/shang/zhuangshi");
        setPicture(deco, lying);
        setPicture(held, handDecoration(d));
        for (Node* n : {deco, held})
            if (n) n->setVisible(true);
        if (deco) particles->addWanChengXiaoParticle(deco, true);
        if (currentBowl >= 1 && currentBowl <= kDingDanSlots) made[static_cast<std::size_t>(currentBowl - 1)] = d;
    }
    dm()->setCurrentZhuangShiGOOLAB(made);
}

void GOOLABHunHeView::showZhuangShi() {
    canTouch = false;
    Node* drawer = ui("kuang");
    if (!drawer) return;
    drawer->setVisible(true);
    drawer->setOpacity(0);
    // Starts 300 above the resting place and comes down by the same distance, so the drawer ends
    // where it was. This relies on hideZhuangShi() putting it back after each exit.
    drawer->setPosition(drawer->getPosition() + Vec2(0, kDrawerLift));
    SoundManager::getInstance()->playAddTool();
    drawer->runAction(Sequence::create(
        {Spawn::create({EaseIn(MoveBy::create(kDrawerSeconds, Vec2(0, -kDrawerLift)), kDrawerEase),
                        FadeTo::create(kDrawerSeconds, 255)}),
         CallFunc::create([this] {
             canTouch = true;
             guideStep = kGuideDrawer;
             offerDrawerGuide();
         })}));
}

void GOOLABHunHeView::hideZhuangShi() {
    canTouch = false;
    Node* drawer = ui("kuang");
    if (!drawer) return;
    drawer->setVisible(true);
    // Taken before the move, which ends 300 higher; without the reset in the callback each bowl's
    // drawer would arrive further up.
    const Vec2 rest = drawer->getPosition();
    SoundManager::getInstance()->playAddTool();
    drawer->runAction(Sequence::create(
        {Spawn::create({EaseIn(MoveBy::create(kDrawerSeconds, Vec2(0, kDrawerLift)), kDrawerEase),
                        FadeTo::create(kDrawerSeconds, 0)}),
         CallFunc::create([this, drawer, rest] {
             drawer->setPosition(rest);
             canTouch = true;
             // A mixed slime is pulled even without a decoration, while an undecorated separate
             // bowl goes straight to being put back.
             if (chosenDecoration != 0 || isMixed) {
                 show_hand();
                 bowlPhase = kPulling;
             } else {
                 bowlPhase = kPutBack;
             }
         })}));
}

// ---------------------------------------------------------------- hands and pulls

Node* GOOLABHunHeView::pulledNode() const { return isMixed ? ui("hunhe_wan") : bowl(currentBowl); }

void GOOLABHunHeView::show_hand() {
    // In a mixed order the second call comes after the last pull and means that the stage is done,
    // so it fills the bar instead of bringing the hands back.
    if (isMixed && handCount == 1) {
        percentTo(100);
        return;
    }
    const PullKind& kind = isMixed ? kBigBowlPull : kBowlPull;
    ++handCount;
    // Counted anew for each bowl, because the fade steps and the end of the pulls depend on it.
    pullCount = 0;
    ReaderManager::playAnimation(pulledNode(), kind.timelines, "add_shou");
    SoundManager::getInstance()->playAddTool();
    after(kArrowDelay, [this, &kind] { showArrow(kind); });
}

void GOOLABHunHeView::showArrow(const PullKind& kind) {
    const ArrowPattern& a = kArrows[static_cast<std::size_t>(std::rand() % 3)];
    Node* anchor = child(pulledNode(), "wan/node");
    HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(a.gesture, this, anchor, a.scale, kind.message, false);
    if (!guide || a.turn == 0) return;
    // The same angle on both skews turns the arrow without distorting it.
    guide->setRotationSkewX(guide->getRotationSkewX() + a.turn);
    guide->setRotationSkewY(guide->getRotationSkewY() + a.turn);
}

void GOOLABHunHeView::pull(const PullKind& kind) {
    SoundManager* sound = SoundManager::getInstance();
    sound->playEffect(kPullSound);
    // The pull's own number, kept because pullCount may have moved on by the time the delayed
    // steps run.
    const int k = ++pullCount;
    RefPtr<Node> animated(pulledNode());
    if (!animated) return;
    ReaderManager::playAnimation(animated.get(), kind.timelines, "la_che", kPullSpeed);
    const bool big = &kind == &kBigBowlPull;
    if (big) {
        // The poured layers and the loose decoration fade out as the finished slime fades in, the
        // two opacities adding up to 255. With 3 steps the layers go 170, 85, 0 and the finished
        // slime 85, 170, 255.
        for (const char* path : {"wan/zhuangshi", "wan/ceng"})
            if (Node* n = child(animated.get(), path)) n->runAction(FadeTo::create(kPullFade, fadeAfter(kind.fadeSteps, k)));
        if (Node* done = child(animated.get(), "wan/wancheng")) {
            done->setVisible(true);
            done->runAction(FadeTo::create(kPullFade, static_cast<uint8_t>(255 - fadeAfter(kind.fadeSteps, k))));
        }
    } else if (Node* deco = child(animated.get(), "wan/zhuangshi")) {
        // Drops the previous pull's fade and its pending reset. The reset below runs 2 s after the
        // pull starts and uses pullCount, so it sets the opacity of the latest pull. With 6 steps
        // the first pull leaves 5 x 255 / 6 = 212.
        deco->stopAllActions();
        deco->runAction(Sequence::create({FadeTo::create(kPullFade, fadeAfter(kind.fadeSteps, k)),
                                          DelayTime::create(kPullReset - kPullFade), CallFunc::create([this, deco, &kind] {
                                              deco->setOpacity(fadeAfter(kind.fadeSteps, pullCount));
                                          })}));
    }
    if (k < kPulls) {
        // The bowl springs back into shape once the pull has played, and only then is the next
        // arrow offered, so one pull leads to the next. The captured reference keeps the node
        // alive while the timer waits.
        after(kPullSettle, [this, animated, &kind] {
            if (Node* wan = child(animated.get(), "wan"))
                EffectManager::getInstance()->playToFlatToInit(wan, wan->getScaleX(), wan->getScaleY());
            SoundManager::getInstance()->playClickToolDouDou();
            after(kNextArrowDelay, [this, &kind] { showArrow(kind); });
        });
        return;
    }
    // Set as soon as the last pull begins, so leaving during the closing animation already counts
    // as mixed.
    if (big) mixDone = true;
    after(kPullSettle, [this, animated, &kind, big] {
        ParManager::getInstance()->addWanChengXiaoParticle(animated.get(), true);
        ReaderManager::playAnimation(animated.get(), kind.timelines, "remove_shou");
        SoundManager::getInstance()->playAddTool();
        // The hands get a second to leave. Then the big bowl's second show_hand() call completes
        // the stage, while a separate bowl becomes ready to be put back.
        after(kClosingDelay, [this, big] {
            if (big)
                show_hand();
            else
                bowlPullsDone();
        });
    });
}
