/*
 * Runs the colouring stage as a chain of drags and timed steps: clear base into every bowl, one
 * colour pot per bowl, optional glitter, then three stirs for each bowl in turn. Touches start a
 * drag, onTouchEnded sends the drop to the handler for the dragged node, and the counters
 * baseDone, colourDone, stirBowl and stirCount decide which step is open. The first three slimes
 * follow a guided path in which guideStep, touchMode and canTouch narrow what the player may do.
 * The colour and glitter of each bowl are written to DataManager as they are poured, and delays
 * tie the steps together, so several constants depend on each other.
 */
#include "stages/GOOLABTiaoSeView.h"

#include <cstdlib>
#include <map>
#include <vector>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "framework/EffectManager.h"
#include "framework/GameHelper.h"
#include "framework/HeadManager.h"
#include "framework/HuaDong.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABDianZhuYinDaoView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABBowlLayers.h"
#include "stages/GOOLABOrderCard.h"
#include "state/DataManager.h"

using namespace engine;
using shopview::setPicture;

namespace {


constexpr const char* kBaseGhost = "y_tiaose/y_wuse.png";
constexpr const char* kNewBadge = "y_dianmian/add/xinpin.png";
constexpr const char* kPourAnimation = "y_slime_csb/y_tiaose_dao_anim.csb";
constexpr const char* kGlitterAnimation = "y_slime_csb/y_tiaose_daoshanfen_anim.csb";
const std::string kBowlTimelines = "y_slime_csb/y_tiaose_wan_node.csb";  // a string: played every stir

constexpr float kHintAfterOpening = 1.0f;  // talk 0.5 s after the dialogue, the overlay 0.5 s after that
constexpr int kStirButtonZ = 5;
// Distance of the stir button above next, in the units of the stir button's parent.
constexpr float kStirAboveNext = 100;
// The clear base drops in from 80 units above over 0.75 s.
constexpr float kBaseDrop = 80;
constexpr float kBaseDropSeconds = 0.75f;
// A used pot or bottle comes back 2 s after the pour, fading in over 0.5 s.
constexpr float kBackDelay = 2.0f;
constexpr float kBackFade = 0.5f;
constexpr float kPourSoundDelay = 0.3f;
constexpr float kColourFadeDelay = 0.25f;
// About 0.58 s. With the 0.25 s before it and the 0.75 s after it, the pouring animation is
// removed about 1.58 s after the drop.
constexpr float kColourFadeSeconds = 7.0f / 12.0f;
constexpr float kPourAnimationAfterFade = 0.75f;
constexpr float kGlitterDelay = 0.25f;
constexpr float kGlitterFadeSeconds = 1.5f;
// Counted from the moment the glitter layer appears, so the animation goes 0.25 + 2.25 = 2.5 s
// after the drop, just when the bottle is back and input returns.
constexpr float kGlitterAnimationAfter = 2.25f;
constexpr float kRevealDelay = 2.95f;
// Tied to kRevealDelay: the hint overlay follows the dialogue by kHintAfterOpening, at 2.0 + 1.0 =
// 3.0 s, just after the tray is shown at 2.95 s. A shorter delay would spotlight the glitter
// bottle while its tray is still hidden.
constexpr float kGuide12Delay = 2.0f;
constexpr float kHandsInSeconds = 1.0f;
constexpr int kStirsPerBowl = 3;
constexpr float kStirSpeed = 1.5f;
constexpr float kStirSeconds = 2.0f;  // "la_che" at speed 1
constexpr float kCrossFadeSeconds = 1.0f;
constexpr float kNextGestureDelay = 0.5f;
constexpr float kNextBowlDelay = 1.0f;
constexpr int kBowlTimelineTag = 1209;
constexpr int kClickAtCentre = 8;
constexpr int kGuideAbove = 4;

// The three stirring gestures, picked by rand() % 3.
struct Gesture {
    int tag;        // the gesture-guide layout
    float factor;   // times the bowl's x scale
    bool turned;    // both rotation skews + 90 degrees
};
// A bowl with x scale 0.75 gets a guide of scale 0.75 for the first gesture and 0.75 * 1.1 / 1.5 =
// 0.55 for the two turned ones.
constexpr std::array<Gesture, 3> kGestures = {{{1, 1.0f, false}, {4, 1.1f / 1.5f, true}, {6, 1.1f / 1.5f, true}}};

// The pots a guided slime accepts (slimes made 0, 1, 2): the order's colours k in test order;
// `free` also asks that colour k was not poured yet.
struct GuidedPick {
    std::array<int, 3> colours;
    int count;
    bool free;
};
// Indexed by slimes made; the colours are zero-based positions in the order, and entries from
// `count` on are padding. The first slime takes the order's first colour, the second its second or
// first, the third any of the three, as long as that position is still unpoured.
constexpr std::array<GuidedPick, 3> kGuidedPicks = {{{{0, 0, 0}, 1, false}, {{1, 0, 0}, 2, true}, {{1, 2, 0}, 3, true}}};

// What the hint overlay of a guide step lifts, in order, and whether a guide hand points at it.
enum class Lift { Line1, Line2, GlitterLine, OrderPot0, OrderPot1, GlitterBottle, Reset };
struct Lifted {
    Lift what;
    bool hand;
};
// Keyed by guide step. A step without a row gets no overlay, and the order inside a row is the
// order in which the spotlights are added.
const std::map<int, std::vector<Lifted>>& guideHints() {
    static const std::map<int, std::vector<Lifted>> kHints = {
        {10, {{Lift::Line1, false}, {Lift::OrderPot0, true}}},
        {11, {{Lift::Line1, false}, {Lift::Line2, false}, {Lift::OrderPot0, true}, {Lift::OrderPot1, true}}},
        {12, {{Lift::GlitterLine, false}, {Lift::GlitterBottle, true}}},
        {13, {{Lift::Reset, true}}},
    };
    return kHints;
}

// The layers of a bowl hidden when the stage is built.
constexpr std::array<const char*, 7> kHiddenBowlLayers = {"wan/slime",     "wan/shangse",       "wan/sesu",
                                                          "wan/liangfen2", "wan/liangfen",      "shou/xia/lianfen",
                                                          "shou/shang/liangen"};

DataManager* data() { return DataManager::getInstance(); }
// Slimes finished before the current one: 0 while the first is being made, 1 for the second, 2 for
// the third. The guided branches below compare against these values.
int slimesMade() { return data()->getHasZhiZuoGOOLAB(); }
std::string num(int n) { return std::to_string(n); }

// Opacity k thirds of the way from 0 to 255, truncated (0, 85, 170, 255).
uint8_t thirds(int k) { return static_cast<uint8_t>(k * 255 / kStirsPerBowl); }

Node* at(Node* parent, const std::string& path) { return GOOLABStageView::child(parent, path); }

// A finger point moved by fractions of the ghost's scaled size.
Vec2 ghostPoint(const Touch* touch, const Sprite* ghost, float fx, float fy) {
    const Size& s = ghost->getContentSize();
    // With fractions -0.3 and 0.3, a ghost of 200 by 100 at scale 1 moves the point 60 to the left
    // and 30 up. This lets a drop be tested where the picture is rather than under the finger.
    return touch->getLocation() + Vec2(fx * s.width * ghost->getScaleX(), fy * s.height * ghost->getScaleY());
}

}  // namespace

GOOLABTiaoSeView* GOOLABTiaoSeView::create() { return engine::create<GOOLABTiaoSeView>(); }

// In these picture names `c` is the colour number, which is also the tag of its pot on the shelf.
// The order's colours use the same numbers.
std::string GOOLABTiaoSeView::potGhostPicture(int c) { return "y_tiaose/y_yanliaodao_" + num(c) + ".png"; }
std::string GOOLABTiaoSeView::streamPicture(int c) { return "y_tiaose/y_sezhu_" + num(c) + ".png"; }
std::string GOOLABTiaoSeView::pouredPicture(int c) { return "y_tiaose/y_wanli_" + num(c) + ".png"; }
std::string GOOLABTiaoSeView::stirredPicture(int c) { return "y_tiaose/y_shangse_" + num(c) + ".png"; }
std::string GOOLABTiaoSeView::lowerHandPicture(int c) { return "y_tiaose/y_xia_" + num(c) + ".png"; }
std::string GOOLABTiaoSeView::upperHandPicture(int c) { return "y_tiaose/y_shang_" + num(c) + ".png"; }

// ---------------------------------------------------------------- lookups

Node* GOOLABTiaoSeView::bowlGroup() const {
    // Each child of "wan_root" is a ready arrangement whose tag is the number of bowls it holds.
    // The result therefore depends on bowlCount, which init_game must set first.
    Node* root = ui("wan_root");
    return root ? root->getChildByTag(bowlCount) : nullptr;
}

Node* GOOLABTiaoSeView::bowl(int t) const {
    // Bowls are numbered from 1. A number outside 1 to bowlCount, such as the 0 of a bowl not
    // chosen yet, gives null, and callers rely on that.
    Node* group = bowlGroup();
    return group && t >= 1 && t <= bowlCount ? group->getChildByTag(t) : nullptr;
}

Node* GOOLABTiaoSeView::stirButton() const { return ui("hunhe_btn"); }

Node* GOOLABTiaoSeView::glitterBottle() const { return ui("liangfen/liangfen"); }

// `k` is a zero-based position in the order, not a colour number: if the order's colours start
// with 3, orderPot(0) looks for the child "yanliao3". Null when the shelf has no such pot.
Node* GOOLABTiaoSeView::orderPot(int k) const {
    Node* shelf = ui("yanse");
    const int colour = GOOLABOrderCard::currentOrder().colours[static_cast<std::size_t>(k)];
    return shelf ? shelf->getChildByName("yanliao" + num(colour)) : nullptr;
}

// The visibility of a layer doubles as the mark that the bowl already has that ingredient. A
// handler that fills a bowl must show the layer, even if still transparent, or the bowl would
// accept the same ingredient again.
bool GOOLABTiaoSeView::bowlTakes(Node* b, const Vec2& world, const char* layer) {
    Node* wan = at(b, "wan");
    Node* l = at(wan, layer);
    return l && !l->isVisible() && getIsClickNode(wan, world);
}

Node* GOOLABTiaoSeView::freeBowlAt(const Vec2& world, const char* layer) const {
    Node* group = bowlGroup();
    if (!group) return nullptr;
    // Where bowls overlap under the point, the first one in child order that still lacks the layer
    // wins.
    for (Node* b : group->getChildren())
        if (bowlTakes(b, world, layer)) return b;
    return nullptr;
}

// ---------------------------------------------------------------- building

void GOOLABTiaoSeView::buildStage() {
    init_game();
    // Stays hidden until reveal(), after the last colour has been poured.
    if (Node* tray = ui("liangfen")) tray->setVisible(false);
    buildShelf();
    if (Node* stir = stirButton()) {
        stir->setVisible(false);
        stir->setLocalZOrder(kStirButtonZ);
    }
}

void GOOLABTiaoSeView::init_game() {
    // Both result lists start with one empty entry per order slot, so nothing of an earlier run
    // stays in them: 0 means no colour and false means no glitter.
    data()->setCurrentYanSeGOOLAB(std::vector<int>(kDingDanSlots, 0));
    data()->setCurrentShanGOOLAB(std::vector<bool>(kDingDanSlots, false));
    // Has to come before the group loop and every bowlGroup() or bowl() call, since they select by
    // this number.
    bowlCount = GOOLABBowlLayers::bowlCount(GOOLABOrderCard::currentOrder().colours);
    if (Node* root = ui("wan_root"))
        for (Node* group : root->getChildren()) group->setVisible(group->getTag() == bowlCount);
    if (Node* group = bowlGroup())
        for (Node* b : group->getChildren())
            for (const char* layer : kHiddenBowlLayers)
                if (Node* n = at(b, layer)) n->setVisible(false);
    init_dingdan();
}

void GOOLABTiaoSeView::init_dingdan() { GOOLABOrderCard::draw(getUINode(), GOOLABOrderCard::kColouringOffset); }

// Pots (and their shadows) up to level + 2; the pot the shop marked new gets its badge, once.
void GOOLABTiaoSeView::buildShelf() {
    Node* shelf = ui("yanse");
    if (!shelf) return;
    // At level 1 the tags up to 3 are visible. A shadow carries its pot's tag, so one test covers
    // both, while the badge loop has to skip shadows by name.
    const int top = data()->getLevelGOOLAB() + 2;
    for (Node* c : shelf->getChildren()) c->setVisible(c->getTag() <= top);
    const int fresh = data()->getNewTiShi();
    if (fresh == 0) return;
    for (Node* c : shelf->getChildren()) {
        if (!c->isVisible() || c->getTag() != fresh || c->getName() == "yingzi") continue;
        Sprite* badge = Sprite::create(kNewBadge);
        badge->setName("new");
        const Size& s = c->getContentSize();
        badge->setPosition(0.7f * s.width, 0.3f * s.height);
        c->addChild(badge);
        break;
    }
    // Cleared even if no visible pot matched, so a mark lasts for one building of the shelf.
    data()->setNewTiShi(0);
}

void GOOLABTiaoSeView::layoutCornerButtons() {
    // The base call places next, and the stir button is then derived from that position, so the
    // order matters.
    GOOLABStageView::layoutCornerButtons();
    Node* next = ui("pause");
    Node* stir = stirButton();
    if (!next || !stir || !next->getParent() || !stir->getParent()) return;
    // The two buttons may have different parents, so the position goes through world space. If
    // next lands at (600, 120) in the stir button's parent, the stir button goes to (600, 220).
    const Vec2 p = stir->getParent()->convertToNodeSpace(next->getParent()->convertToWorldSpace(next->getPosition()));
    stir->setPosition(p.x, p.y + kStirAboveNext);
}

// On the second slime, before guide step 13 was shown, the guide opens at once over bowls that
// show their stirred layer, and input stays off: only home, reset and the cancel-order button.
void GOOLABTiaoSeView::scheduleStart() {
    if (slimesMade() == 1 && !guideShown(13)) {
        guideStep = 13;
        if (Node* group = bowlGroup())
            for (Node* b : group->getChildren()) {
                for (const char* layer : {"wan/slime", "wan/sesu", "wan/liangfen2", "wan/liangfen"})
                    if (Node* n = at(b, layer)) n->setVisible(false);
                // Shows the bowls as if already stirred. Returning without the base call means
                // startStage() is not scheduled, which is what keeps canTouch off here.
                if (Node* n = at(b, "wan/shangse")) n->setVisible(true);
            }
        openGuideStep(13);
        return;
    }
    GOOLABStageView::scheduleStart();
}

// Replaces the frame's guided start: no dialogue opens here, and this stage's guide steps begin
// after the base is in. A moving hand shows the drag from the base to bowl 1, and is left out once
// the flag is set and more than two slimes are made.
void GOOLABTiaoSeView::startStage() {
    canTouch = true;
    if (data()->getHasTiShiTuoDongSlime() && slimesMade() > 2) return;
    HeadManager::getInstance()->addMoveHead(ui("zhihao"), at(bowl(baseDone + 1), "wan"));
}

void GOOLABTiaoSeView::beforeReset() {
    removeHintOverlay();
    HeadManager::getInstance()->removeGuideHead();
}

// ---------------------------------------------------------------- the guide

void GOOLABTiaoSeView::openGuideStep(int step) {
    guideStep = step;
    // Steps 10 and 11 ask for a pot, so input is off until the overlay is up 1 s later. Otherwise
    // a pot could be taken first, and the overlay would then appear over a step already under way.
    const bool holdsInput = step == 10 || step == 11;
    if (holdsInput) canTouch = false;
    if (GOOLABDianZhuYinDaoView* view = openGuide(step))
        if (step == 13) view->setLocalZOrder(kTopZ);
    // An action on the stage, so pausing the stage also holds back the return of input.
    after(kHintAfterOpening, [this, step, holdsInput] {
        addGuideHints(step);
        if (holdsInput) canTouch = true;
    });
}

void GOOLABTiaoSeView::addGuideHints(int step) {
    const auto rows = guideHints().find(step);
    if (rows == guideHints().end()) return;
    const GOOLABOrderCard::Order order = GOOLABOrderCard::currentOrder();
    Node* lines = ui("dingdan/dingdan/style");
    auto line = [lines](int n) { return lines ? lines->getChildByTag(n) : nullptr; };
    // The first order line with glitter; none when no line has glitter.
    auto glitterLine = [&]() -> Node* {
        for (int i = 0; i < kDingDanSlots; ++i)
            if (order.glitter[static_cast<std::size_t>(i)]) return line(i + 1);
        return nullptr;
    };
    for (const Lifted& l : rows->second) {
        Node* node = nullptr;
        switch (l.what) {
            case Lift::Line1: node = line(1); break;
            case Lift::Line2: node = line(2); break;
            case Lift::GlitterLine: node = glitterLine(); break;
            case Lift::OrderPot0: node = orderPot(0); break;
            case Lift::OrderPot1: node = orderPot(1); break;
            case Lift::GlitterBottle: node = glitterBottle(); break;
            case Lift::Reset: node = ui("reset"); break;
        }
        // The node may be null when a line or pot is missing; addHintOverlay then adds nothing.
        // Repeated calls put their spotlights on the same overlay.
        addHintOverlay(node, true, l.hand, 0);
    }
}

void GOOLABTiaoSeView::onGuideTalkEnd() {
    // Steps outside 10 to 13 have no overlay on this stage. The overlay can also be gone by now,
    // since taking a pot or the glitter bottle may remove it.
    if (guideStep < 10 || guideStep > 13) return;
    if (GOOLABTiShiView* hint = hintOverlay()) hint->addGrayLayer();
}

void GOOLABTiaoSeView::onStageMessage(const std::string& message) {
    // The end of one stirring gesture, counted as one stir of the current bowl.
    if (message == "game_huadong_over") stirred();
}

// ---------------------------------------------------------------- touches

bool GOOLABTiaoSeView::onStageTouchBegan(Touch* touch, Event*) {
    const Vec2 p = touch->getLocation();
    Node* stir = stirButton();
    // pressStir lowers the opacity to 254, which looks the same but fails this test, so a second
    // tap cannot start another chain of stirs.
    const bool stirHit = getIsClickNode(stir, p) && stir->getOpacity() == 255;
    // Glitter is accepted between the last colour and the press of the stir button, not before or
    // after.
    const bool bottleHit = colourDone == bowlCount && !stirStarted && getIsClickNode(glitterBottle(), p);
    // The two restricted modes come before the ordinary checks, so everything else on the stage is
    // ignored while one is set.
    if (touchMode == kTouchStirOnly) {
        if (stirHit) pressStir();
        return false;
    }
    if (touchMode == kTouchGlitterOnly) return bottleHit && startGlitterDrag(touch);
    if (stirHit) {
        pressStir();
        return false;
    }
    if (bottleHit) return startGlitterDrag(touch);
    if (baseDone < bowlCount && getIsClickNode(ui("zhihao"), p)) return startBaseDrag(touch);
    // Pots become active once every bowl has its base; until then a tap on the shelf does nothing.
    if (colourDone < bowlCount && baseDone == bowlCount) return startColourDrag(touch);
    return false;
}

void GOOLABTiaoSeView::onTouchMoved(Touch* touch, Event*) {
    Sprite* ghost = getDropingView();
    if (getDropNode() && ghost && ghost->isVisible()) onDropMove(touch);
}

void GOOLABTiaoSeView::onTouchEnded(Touch* touch, Event*) {
    Node* drop = getDropNode();
    if (!drop) return;
    // Keeps the stage alive until onDropEnd returns, whatever the drop handler sets off.
    RefPtr<GOOLABTiaoSeView> hold(this);
    // The parent's name tells the three drags apart: the bottle lies in the tray "liangfen", a pot
    // on the shelf "yanse", and the base is compared by node. The handlers read the ghost and the
    // drop node, so they run before onDropEnd.
    const std::string parent = drop->getParent() ? drop->getParent()->getName() : "";
    if (parent == "liangfen") dropGlitter(touch);
    if (parent == "yanse") dropColour(touch);
    if (drop == ui("zhihao")) dropBase(touch);
    onDropEnd(touch);
}

// ---------------------------------------------------------------- clear base

bool GOOLABTiaoSeView::startBaseDrag(Touch* touch) {
    setDropNode(ui("zhihao"));
    onDropBegin(touch, kBaseGhost, true, 0, 1, false);
    return true;
}

void GOOLABTiaoSeView::dropBase(Touch* touch) {
    Sprite* ghost = getDropingView();
    if (!ghost) return;
    // A miss returns before any counter changes, so the base can simply be dragged again.
    Node* b = freeBowlAt(ghostPoint(touch, ghost, -0.3f, 0.3f), "slime");
    if (!b) return;
    ++baseDone;
    HeadManager::getInstance()->removeMoveHead();
    SoundManager::getInstance()->playClickToolDouDou();
    ghost->setVisible(false);
    if (Node* slime = at(b, "wan/slime")) {
        slime->setVisible(true);
        EffectManager::getInstance()->playToFlatToInit(slime, 1, 1);
        // Lifted by kBaseDrop and moved down by the same amount, the layer ends exactly at its
        // layout position, where the effect plays a second time.
        slime->setPositionY(slime->getPositionY() + kBaseDrop);
        RefPtr<Node> s(slime);
        slime->runAction(Sequence::create({MoveBy::create(kBaseDropSeconds, Vec2(0, -kBaseDrop)), CallFunc::create([s] {
                                               EffectManager::getInstance()->playToFlatToInit(s.get(), 1, 1);
                                           })}));
    }
    if (baseDone != bowlCount) return;
    // guideStep is set to 11 for the second slime even if that guide was already shown, because
    // pourColour tests it to remember the bowl for the glitter.
    switch (slimesMade()) {
        case 0:
            guideStep = 10;
            if (guideShown(10))
                callback("dianzhu_yindao_talk_end");
            else
                openGuideStep(10);
            break;
        case 1:
            guideStep = 11;
            if (!guideShown(11)) openGuideStep(11);
            break;
        case 2: guideStep = 11; break;
        default: break;
    }
}

// ---------------------------------------------------------------- colours

bool GOOLABTiaoSeView::acceptsPot(Node* pot) {
    // From the fourth slime on every pot is accepted, whether or not the order asks for it.
    const int made = slimesMade();
    if (made < 0 || made >= static_cast<int>(kGuidedPicks.size())) return true;
    const GuidedPick& pick = kGuidedPicks[static_cast<std::size_t>(made)];
    const std::vector<int> colours = GOOLABOrderCard::currentOrder().colours;
    for (int i = 0; i < pick.count; ++i) {
        const int k = pick.colours[static_cast<std::size_t>(i)];
        // Positions are tracked, not colours. If an order has the same colour at two positions,
        // its pot is accepted twice, once for each position still marked 1.
        if (pick.free && orderColourFree[static_cast<std::size_t>(k)] != 1) continue;
        if (pot->getName() == "yanliao" + num(colours[static_cast<std::size_t>(k)])) {
            // Only remembered here; pourColour marks the position as used, so a pot dropped beside
            // the bowls can be taken again.
            draggedOrderColour = k;
            return true;
        }
    }
    return false;
}

bool GOOLABTiaoSeView::startColourDrag(Touch* touch) {
    Node* shelf = ui("yanse");
    if (!shelf) return false;
    Node* pot = nullptr;
    for (Node* c : shelf->getChildren())
        if (c->getName() != "yingzi" && getIsClickNode(c, touch->getLocation())) {
            pot = c;
            break;
        }
    if (!pot) return false;
    if (!acceptsPot(pot)) {
        // A refused pot shakes and no drag begins, leaving hands and overlay as they are.
        EffectManager::getInstance()->shakeNode(pot);
        return false;
    }
    setDropNode(pot);
    onDropBegin(touch, potGhostPicture(pot->getTag()), false, 0, 1, false);
    if (slimesMade() <= 2) {
        HeadManager::getInstance()->setGuideHeadVisible(false);
        if (GOOLABTiShiView* hint = hintOverlay()) {
            // removeHintOverlay fades, so its layout is hidden first to clear the view at once for
            // the drag.
            if (hint->getUINode()) hint->getUINode()->setVisible(false);
            removeHintOverlay();
        }
    }
    return true;
}

void GOOLABTiaoSeView::dropColour(Touch* touch) {
    // Brings back the hands hidden by startColourDrag, so a miss shows the hint again. After a
    // hit, pourColour removes them.
    HeadManager::getInstance()->setGuideHeadVisible(true);
    Sprite* ghost = getDropingView();
    if (!ghost) return;
    // The spout of the tipped pot: its ghost's bottom-left corner.
    if (Node* b = freeBowlAt(ghostPoint(touch, ghost, -0.8f, -0.2f), "sesu")) pourColour(b, getDropNode());
}

void GOOLABTiaoSeView::pourColour(Node* b, Node* pot) {
    const int c = pot->getTag();
    const int t = b->getTag();
    if (draggedOrderColour >= 0 && draggedOrderColour < static_cast<int>(orderColourFree.size()))
        orderColourFree[static_cast<std::size_t>(draggedOrderColour)] = 0;
    HeadManager::getInstance()->removeGuideHead();
    b->setLocalZOrder(1);
    // If the order's second colour is 5 and pot 5 is poured into bowl 2, glitterBowl becomes 2. On
    // the second slime dropGlitter accepts that bowl alone.
    if (guideStep == 11 && c == GOOLABOrderCard::currentOrder().colours[1]) glitterBowl = t;

    ++colourDone;
    Node* wan = at(b, "wan");
    Node* sesu = at(wan, "sesu");
    if (sesu) {
        // Visible at once but transparent: the bowl counts as coloured from this moment, although
        // the fade starts 0.25 s later. Without it a second pot could be poured into the same bowl
        // meanwhile.
        sesu->setVisible(true);
        sesu->setOpacity(0);
    }
    if (Sprite* ghost = getDropingView()) ghost->setVisible(false);
    for (Node* n : {pot, getYingZi(pot)}) {
        if (!n) continue;
        n->setOpacity(0);
        n->runAction(Sequence::create({DelayTime::create(kBackDelay), FadeTo::create(kBackFade, 255)}));
    }

    Node* anim = ReaderManager::getActionNodeFromStudio(kPourAnimation, kAlignNone, kScaleNone, false,
                                                        kRefScreen.width, kRefScreen.height);
    if (wan) {
        wan->addChild(anim);
        anim->setPosition(wan->getContentSize().width / 2, wan->getContentSize().height / 2);
    }
    setPicture(at(anim, "ping"), potGhostPicture(c));
    setPicture(at(anim, "ping/sezhu"), streamPicture(c));
    after(kPourSoundDelay, [] { SoundManager::getInstance()->playEffect("Velloridge/daoshui.mp3"); });

    setPicture(sesu, pouredPicture(c));
    // The stirred layer and both hand pictures get their colour now, while the pot is known; they
    // are needed when stirring starts.
    setPicture(at(wan, "shangse"), stirredPicture(c));
    setPicture(at(b, "shou/xia"), lowerHandPicture(c));
    setPicture(at(b, "shou/shang"), upperHandPicture(c));
    if (sesu) {
        // Holds the animation node until the callback has taken it off the bowl.
        RefPtr<Node> keep(anim);
        sesu->runAction(Sequence::create({DelayTime::create(kColourFadeDelay), FadeTo::create(kColourFadeSeconds, 255),
                                          DelayTime::create(kPourAnimationAfterFade),
                                          CallFunc::create([keep] { keep->removeFromParent(); })}));
    }

    auto made = data()->getCurrentYanSeGOOLAB();
    made.resize(kDingDanSlots, 0);
    // Stored by bowl, not by order line: bowl 2 fills entry 1. The resize above makes every index
    // in range valid.
    if (t >= 1 && t <= kDingDanSlots) made[static_cast<std::size_t>(t - 1)] = c;
    data()->setCurrentYanSeGOOLAB(made);

    if (colourDone == bowlCount) allColoured();
}

void GOOLABTiaoSeView::allColoured() {
    percentTo(50);
    after(kRevealDelay, [this] { reveal(); });
    // The second slime is led to the glitter. The mode is set now, before the dialogue opens, so
    // the stir button cannot be pressed first when it appears.
    if (slimesMade() != 1) return;
    guideStep = 12;
    if (guideShown(12)) return;
    touchMode = kTouchGlitterOnly;
    after(kGuide12Delay, [this] { openGuideStep(12); });
}

// The stir button and the glitter tray appear; the first slime waits for the stir button, the
// third for the glitter bottle.
void GOOLABTiaoSeView::reveal() {
    EffectManager* effects = EffectManager::getInstance();
    if (Node* stir = stirButton()) {
        stir->setVisible(true);
        effects->playBySmallToBig(stir, 1, 1);
    }
    SoundManager::getInstance()->playClickToolDouDou();
    const int made = slimesMade();
    if (Node* tray = ui("liangfen")) {
        tray->setVisible(true);
        // On the second slime the tray appears without the growing effect, as the overlay of step
        // 12 may lift its bottle 0.05 s later.
        if (made != 1) effects->playBySmallToBig(tray, 1, 1);
    }
    if (made == 0) {
        // The first slime goes without glitter: the bottle is ignored in this mode, and pressing
        // the stir button closes the glitter step.
        touchMode = kTouchStirOnly;
        HeadManager::getInstance()->addClickHead(stirButton(), kClickAtCentre);
    }
    if (made == 2) {
        touchMode = kTouchGlitterOnly;
        HeadManager::getInstance()->addClickHead(glitterBottle(), kClickAtCentre);
    }
}

// ---------------------------------------------------------------- glitter

bool GOOLABTiaoSeView::startGlitterDrag(Touch* touch) {
    HeadManager* hands = HeadManager::getInstance();
    hands->removeClickHead();
    if (touchMode == kTouchGlitterOnly) {
        removeHintOverlay();
        hands->setGuideHeadVisible(false);
    }
    setDropNode(glitterBottle());
    onDropBegin(touch, "", false, -90, 1, false);
    Sprite* ghost = getDropingView();
    if (!ghost) return false;
    if (touchMode == kTouchFree)
        if (Node* label = ghost->getChildByName("haizi")) label->setVisible(false);
    ghost->setAnchorPoint({0, 1});
    return true;
}

void GOOLABTiaoSeView::dropGlitter(Touch* touch) {
    HeadManager::getInstance()->setGuideHeadVisible(true);
    if (!getDropingView()) return;
    // The touch point is used as it is here, without the ghostPoint shift used for the base and
    // the pots.
    const Vec2 p = touch->getLocation();
    Node* target = nullptr;
    // The second slime's glitter goes only into the bowl of the order's second colour.
    if (slimesMade() == 1) {
        // Null when no bowl was remembered, in which case the drop is a miss.
        Node* only = bowl(glitterBowl);
        if (only && bowlTakes(only, p, "liangfen")) target = only;
    } else {
        target = freeBowlAt(p, "liangfen");
    }
    if (target) pourGlitter(target, getDropNode());
}

void GOOLABTiaoSeView::pourGlitter(Node* b, Node* bottle) {
    HeadManager::getInstance()->removeGuideHead();
    auto shan = data()->getCurrentShanGOOLAB();
    shan.resize(kDingDanSlots, false);
    const int t = b->getTag();
    if (t >= 1 && t <= kDingDanSlots) shan[static_cast<std::size_t>(t - 1)] = true;
    data()->setCurrentShanGOOLAB(shan);
    b->setLocalZOrder(1);
    // The guided restriction ends with the first glitter poured. More bowls can be given glitter,
    // or stirring can start, once input is back.
    touchMode = kTouchFree;

    if (Sprite* ghost = getDropingView()) ghost->setVisible(false);
    RefPtr<Node> keepBottle(bottle);
    RefPtr<Node> keepShadow(getYingZi(bottle));
    for (Node* n : {keepBottle.get(), keepShadow.get()})
        if (n) n->setOpacity(0);
    // Off for 2.0 + 0.5 = 2.5 s. The glitter layer becomes visible only after 0.25 s, so with
    // input on a quick second drop could choose the same bowl again. The corner buttons still
    // work.
    canTouch = false;
    runAction(Sequence::create({DelayTime::create(kBackDelay), CallFunc::create([keepBottle, keepShadow] {
                                    for (Node* n : {keepBottle.get(), keepShadow.get()})
                                        if (n) n->runAction(FadeTo::create(kBackFade, 255));
                                }),
                                DelayTime::create(kBackFade), CallFunc::create([this] { canTouch = true; })}));

    Node* wan = at(b, "wan");
    RefPtr<Node> anim(ReaderManager::getActionNodeFromStudio(kGlitterAnimation, kAlignNone, kScaleNone, false,
                                                             kRefScreen.width, kRefScreen.height));
    if (wan) {
        wan->addChild(anim.get());
        anim->setPosition(wan->getContentSize().width / 2, wan->getContentSize().height / 2);
    }
    // The hands get their glitter in advance, before "add_shou" plays on the bowl.
    for (const char* onHands : {"shou/xia/lianfen", "shou/shang/liangen"})
        if (Node* n = at(b, onHands)) n->setVisible(true);
    RefPtr<Node> layer(at(wan, "liangfen"));
    const bool guided = slimesMade() == 1;
    runAction(Sequence::create({DelayTime::create(kGlitterDelay), CallFunc::create([layer] {
                                    SoundManager::getInstance()->playEffect("Velloridge/daomianfen.mp3");
                                    if (!layer) return;
                                    layer->setVisible(true);
                                    layer->setOpacity(0);
                                    layer->runAction(FadeTo::create(kGlitterFadeSeconds, 255));
                                }),
                                DelayTime::create(kGlitterAnimationAfter), CallFunc::create([this, anim, guided] {
                                    anim->removeFromParent();
                                    if (guided) HeadManager::getInstance()->addGuideHead(stirButton(), kGuideAbove);
                                })}));
}

// ---------------------------------------------------------------- stirring

void GOOLABTiaoSeView::pressStir() {
    HeadManager* hands = HeadManager::getInstance();
    if (touchMode == kTouchStirOnly) removeHintOverlay();
    hands->removeGuideHead();
    hands->removeClickHead();
    SoundManager::getInstance()->playClickTool();
    // From here on the glitter bottle is refused, so the glitter of each bowl is final before its
    // layers start to fade.
    stirStarted = true;
    touchMode = kTouchFree;
    Node* stir = stirButton();
    stir->setOpacity(254);  // never pressed again
    EffectManager::getInstance()->playByBigToSmall(stir, stir->getScaleX(), stir->getScaleY());
    show_hand();
}

void GOOLABTiaoSeView::show_hand() {
    // Called once by the stir button and again after each finished bowl. With two bowls the calls
    // start bowl 1, start bowl 2, and then drive the progress bar to 100.
    if (stirBowl >= bowlCount) {
        percentTo(100);
        return;
    }
    ++stirBowl;
    stirCount = 0;
    Node* b = bowl(stirBowl);
    if (!b) return;
    b->setLocalZOrder(2);
    playBowlAnimation(b, "add_shou", 1);
    SoundManager::getInstance()->playAddTool();
    // The gesture waits for the hands to come in.
    after(kHandsInSeconds, [this] { stirGesture(); });
}

void GOOLABTiaoSeView::stirGesture() {
    Node* b = bowl(stirBowl);
    if (!b) return;
    const Gesture& g = kGestures[static_cast<std::size_t>(std::rand() % 3)];
    HuaDong* guide = GameHelper::getInstance()->createJianTouWithTag(g.tag, this, at(b, "wan/node"),
                                                                     b->getScaleX() * g.factor, "", false);
    if (guide && g.turned) {
        // The same angle on both axes turns the guide without shearing it.
        guide->setRotationSkewX(guide->getRotationSkewX() + 90);
        guide->setRotationSkewY(guide->getRotationSkewY() + 90);
    }
}

// One stir of the current bowl: the poured layers give way to the stirred colour in thirds.
void GOOLABTiaoSeView::stirred() {
    Node* b = bowl(stirBowl);
    // Drops a message that arrives before any bowl is being stirred, or after the third stir while
    // the next bowl has not started; show_hand resets the count.
    if (!b || stirCount >= kStirsPerBowl) return;
    SoundManager::getInstance()->playEffect("Velloridge/dapaopao.mp3");
    const int k = ++stirCount;
    playBowlAnimation(b, "la_che", kStirSpeed);
    b->setLocalZOrder(2);
    Node* wan = at(b, "wan");
    Node* glitter = at(wan, "liangfen");
    Node* stirredGlitter = at(wan, "liangfen2");
    Node* stirredColour = at(wan, "shangse");
    // Fading changes the opacity and not the visibility, so this test still tells on the second
    // and third stir whether the bowl got glitter.
    if (stirredGlitter) stirredGlitter->setVisible(glitter && glitter->isVisible());
    if (stirredColour) stirredColour->setVisible(true);
    for (Node* n : {at(wan, "slime"), glitter, at(wan, "sesu")})
        if (n) n->runAction(FadeTo::create(kCrossFadeSeconds, thirds(kStirsPerBowl - k)));
    for (Node* n : {stirredGlitter, stirredColour})
        if (n) n->runAction(FadeTo::create(kCrossFadeSeconds, thirds(k)));

    RefPtr<Node> keep(b);
    // Waits 2.0 / 1.5 = 1.33 s, the length of "la_che" at its raised speed, by which time the 1 s
    // fades are done. `k` is captured because stirCount can change before this runs.
    after(kStirSeconds / kStirSpeed, [this, keep, k] {
        if (k == kStirsPerBowl) {
            ParManager::getInstance()->addWanChengXiaoParticle(keep.get(), true);
            playBowlAnimation(keep.get(), "remove_shou", 1);
            SoundManager::getInstance()->playAddTool();
            // Moves on to the next bowl, or to the end of the stage, 1 s after the hands start to
            // leave.
            after(kNextBowlDelay, [this] { show_hand(); });
            return;
        }
        if (Node* w = at(keep.get(), "wan")) EffectManager::getInstance()->playToFlatToInit(w, w->getScaleX(), w->getScaleY());
        SoundManager::getInstance()->playClickToolDouDou();
        // The next gesture comes about 1.83 s after the message that ended the last one, so stirs
        // do not overlap.
        after(kNextGestureDelay, [this] { stirGesture(); });
    });
}

// "add_shou", "la_che" and "remove_shou" share one timeline file and one tag. No end of animation
// is reported back, so callers time the next step with their own delays, which must match the
// lengths and speeds used.
void GOOLABTiaoSeView::playBowlAnimation(Node* b, const std::string& name, float speed) {
    ReaderManager::playAnimation(b, kBowlTimelines, name, speed, kBowlTimelineTag);
}
