/*
 * Carries the packing stage's touches from the finger going down to the resulting step. A
 * touch-down selects either a catalogue item, which counts as a pick only when the finger lifts as
 * a tap, or a bowl, whose drag turns into a pour while the finger is still moving. Picks go
 * through the order and gold checks, are recorded in the DataManager and then start the box, lid
 * or bow step. `phase` decides which touches are accepted, and `hasPoured`, `pouredBowls` and
 * `dragBowlTag` carry the pouring progress from one drag to the next.
 */
#include "stages/GOOLABZhuangShiView.h"

#include <cmath>

#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/ButtonLayer.h"
#include "framework/EffectManager.h"
#include "framework/HeadManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABJinBiBuZuView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABTiShiView.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABBowlLayers.h"
#include "stages/GOOLABBowlRack.h"
#include "stages/ZhuangShiViewCommon.h"

using namespace engine;
using namespace zhuangshiview;
using shopview::setPicture;

namespace {

constexpr float kBoxDropSeconds = 0.75f;
constexpr float kBoxDropRise = 300;
constexpr float kLidSeconds = 0.5f;
constexpr float kLidRise = 200;
// Counted from the start of the lid drop. It outlasts both the lid's 0.5 s fall and the 1 s that
// `hideZhuangShi` needs to slide the old catalogue out, so the ribbon group comes in on an empty
// place.
constexpr float kRibbonCatalogueDelay = 1.5f;

constexpr float kPourDiameter = 250;  // the spout pours within 125 of the box
constexpr float kTapSlop = 50;        // horizontal travel that cancels a catalogue tap (reference units)
constexpr float kPourSpeed = 1.5f;    // the pour timelines and their steps
// Equals the sum of the decoration's three moves in `pour` (0.4833 + 0.5 + 0.5). Divided by
// `kPourSpeed` it gives about 0.99 s, the moment the emptied bowl is hidden.
constexpr float kPourHide = 1.4833333f;
constexpr float kPreviewLow = 175.19f;   // one bowl, or after the first pour
constexpr float kPreviewHigh = 247.14f;  // the first pour of several bowls
constexpr float kPulseSeconds = 0.75f;

constexpr const char* kBuySound = "Velloridge/shouyin.mp3";
constexpr const char* kDropSound = "Velloridge/suoliao.mp3";
constexpr const char* kSettleSound = "Velloridge/hemianxuanzhuanhunhe.mp3";
constexpr const char* kMixedPour = "y_slime_csb/y_hunhe_wan_node.csb";
constexpr const char* kBowlPour = "y_slime_csb/y_tiaose_wancheng_wan_node.csb";

// Where the pointing hands sit on their node.
constexpr HEADPOSITION kHandAbove = 4;

}  // namespace

// ---------------------------------------------------------------- touches

bool GOOLABZhuangShiView::onStageTouchBegan(Touch* touch, Event*) {
    // A touch that hits no catalogue item still falls through to the bowls, which answer with a
    // shake because the phase is not `kStepPour`.
    if (phase == kStepChoose && touchCatalogue(touch)) return true;
    return touchBowls(touch);
}

bool GOOLABZhuangShiView::touchCatalogue(Touch* touch) {
    const Vec2 p = touch->getLocation();
    Node* scroll = catalogue();
    if (!getIsClickNode(scroll, p)) return false;
    for (Node* group : shopview::children(scroll))
        for (Node* item : group->getChildren())
            if (getIsClickNode(item, p)) {
                SoundManager::getInstance()->playClickTool();
                // The pick waits for the touch to end, since the same touch may turn out to be a
                // scroll; `onTouchMoved` compares against the x stored here.
                tapValid = true;
                setClickNode(item);
                touchStartX = p.x;
                return true;
            }
    return false;
}

bool GOOLABZhuangShiView::touchBowls(Touch* touch) {
    const Vec2 p = touch->getLocation();
    if (isMixed) {
        Node* wan = uiOptional("hunhe_wan/wan");
        if (!getIsClickNode(wan, p)) return false;
        if (phase != kStepPour) {
            EffectManager::getInstance()->shakeNode(wan);
            return false;
        }
        // Tag 0 stands for the mixed bowl, so `startDrag` skips the colour preview.
        startDrag(touch, wan, 0);
        return true;
    }
    Node* holder = GOOLABBowlRack::holder(ui("wan_root"));
    if (!holder) return false;
    for (Node* b : holder->getChildren()) {
        Node* wan = b->getChildByName("wan");
        if (!getIsClickNode(wan, p)) continue;
        // A poured separate bowl stays refused for the rest of the stage even though `phase` may
        // allow other bowls; it only shakes.
        const bool poured = std::find(pouredBowls.begin(), pouredBowls.end(), b->getTag()) != pouredBowls.end();
        if (phase != kStepPour || poured) {
            EffectManager::getInstance()->shakeNode(wan);
            return false;
        }
        startDrag(touch, wan, b->getTag());
        return true;
    }
    return false;
}

void GOOLABZhuangShiView::startDrag(Touch* touch, Node* wan, int tag) {
    pouredThisDrag = false;
    HeadManager::getInstance()->removeMoveHead();
    setDropNode(wan);
    onDropBegin(touch, "", false, -45, 1, false);
    dragBowlTag = tag;
    // With separate bowls the box shows a pulsing preview of the dragged colour, fading between
    // opacity 200 and 100 in a 1.5 s cycle. The pulse repeats forever, so `dropEnd` and `pour`
    // have to stop it.
    if (tag != 0)
        if (Node* preview = ui("hezi/hezi/danse_root/shangse")) {
            preview->stopAllActions();
            preview->setOpacity(0);
            preview->setVisible(true);
            setShown(ui("hezi/hezi/danse_root"), true);
            setShown(ui("hezi/hezi/danse_root/liangfen"), false);
            preview->runAction(RepeatForever::create(
                Sequence::create({FadeTo::create(kPulseSeconds, 200), FadeTo::create(kPulseSeconds, 100)})));
            // The height is chosen before `pour` sets `hasPoured`, and `pour` does not change it.
            // With three bowls the first drag therefore gets 247.14 and keeps it while pouring,
            // and the later ones get 175.19.
            preview->setPositionY(bowlCount == 1 || hasPoured ? kPreviewLow : kPreviewHigh);
            dressPreview(tag);
        }
    HeadManager::getInstance()->addGuideHead(ui("hezi"), kHandAbove);
}

void GOOLABZhuangShiView::dressPreview(int tag) {
    Node* preview = ui("hezi/hezi/danse_root/shangse");
    if (!preview) return;
    // Bowl tags start at 1 and the lists at 0, so bowl 3 reads index 2. `entry` returns 0 or false
    // outside a list, which hides the decoration and the "liangfen" child but would still ask for
    // a colour picture numbered 0; both callers therefore pass only separate-bowl tags.
    setPicture(preview, "y_tiaose/y_shangse_" + num(entry(dm()->getCurrentYanSeGOOLAB(), tag - 1)) + ".png");
    const int d = entry(dm()->getCurrentZhuangShiGOOLAB(), tag - 1);
    Node* deco = preview->getChildByName("zhuangshi");
    if (d != 0) setPicture(deco, GOOLABBowlLayers::decorationPicture(d));
    setShown(deco, d != 0);
    setShown(preview->getChildByName("liangfen"), entry(dm()->getCurrentShanGOOLAB(), tag - 1));
}

void GOOLABZhuangShiView::onTouchMoved(Touch* touch, Event*) {
    // Keeps the view alive until the handler returns, even if something called from here releases
    // it.
    RefPtr<GOOLABZhuangShiView> hold(this);
    Sprite* ghost = getDropingView();
    if (getDropNode() && ghost && ghost->isVisible()) {
        const Size& s = ghost->getContentSize();
        // The pouring point lies left of and below the finger, in proportion to the scaled ghost:
        // a ghost of 200 by 100 at scale 1 pours from 160 left and 30 down. The pour starts as
        // soon as this point enters the circle, without waiting for the finger to lift.
        const Vec2 spout = touch->getLocation() - Vec2(0.8f * s.width * ghost->getScaleX(), 0.3f * s.height * ghost->getScaleY());
        if (getIsClickNodeCircle(ui("hezi"), spout, kPourDiameter)) {
            pour();
            return;
        }
        onDropMove(touch);
    }
    Node* item = getClickNode();
    if (!item) return;
    // From the second order on, the first movement on a catalogue item clears the hint, whatever
    // the distance. On the very first order it stays until a pick is accepted.
    if (guideStep >= kGuideBox && guideStep <= kGuideRibbon && item->getParent() &&
        item->getParent()->getName() == "ui" && made() >= 1) {
        if (GOOLABTiShiView* hint = hintOverlay()) {
            if (Node* grey = hint->getChildByName("grayLayer")) grey->runAction(FadeTo::create(0.15f, 0));
            hint->removeFromParent();
        }
        HeadManager::getInstance()->removeGuideHead();
    }
    // Only horizontal travel counts, and the limit grows with the screen: at a fit scale of 2 it
    // is 100. Once cancelled, the tap stays cancelled even if the finger comes back.
    if (std::fabs(touch->getLocation().x - touchStartX) >= kTapSlop * ScreenScale::fitScale())
        tapValid = false;
}

void GOOLABZhuangShiView::onTouchEnded(Touch* touch, Event*) {
    RefPtr<GOOLABZhuangShiView> hold(this);
    // The item under the finger counts for this touch only.
    Node* item = getClickNode();
    setClickNode(nullptr);
    if (item && tapValid && !pick(item)) return;
    // `pour` clears the drop node, so a drag that ended in a pour does not reach `dropEnd` when
    // the finger lifts.
    if (getDropNode()) dropEnd(touch);
}

// Checks the pick, records it, queues the step that follows, then dresses the box and sends the
// catalogue away. Each refusal returns before anything is recorded or hidden, so the catalogue
// stays up and another item can be tapped.
bool GOOLABZhuangShiView::pick(Node* item) {
    const int g = item->getParent() ? item->getParent()->getTag() : 0;
    const int t = item->getTag();
    const int n = made();
    // With 0 to 2 slimes made only the ordered box shape passes; from 3 on a wrong shape is
    // accepted too.
    if (g == kGroupBox && n <= kGuidedOrders && t != dm()->getHeziTypeGOOLAB()) return false;
    if (g != kGroupBox && n == 0 && t != 1) return false;
    chosenTag = t;
    SoundManager::getInstance()->playClickTool();
    EffectManager::getInstance()->playToFlatToInit(item, item->getScaleX(), item->getScaleY());
    if (g == kGroupRibbon) {
        // The gold check comes before the id is stored, so a pick that is too dear leaves the
        // recorded ribbon as it was.
        if (!buy(g, t)) return false;
        dm()->setCaiDaiGOOLAB(t);
        after(0, [this] {
            phase = kStepBow;
            armBowGuide();
        });
    }
    if (g == kGroupPiece) {
        if (!buy(g, t)) return false;
        percentTo(66);
        dm()->setZhuangshiXiaoJianGOOLAB(t);
        // The lid drops first, the ribbon catalogue starts in at 1.5 s and the guide is offered at
        // about 2.11 s, just after the 0.6 s slide has ended.
        runAction(Sequence::create({DelayTime::create(0), CallFunc::create([this] { dropLid(); }),
                                    DelayTime::create(kRibbonCatalogueDelay),
                                    CallFunc::create([this] { showZhuangShi(kGroupRibbon); }),
                                    DelayTime::create(kGuideDelay), CallFunc::create([this] { offerRibbonGuide(); })}));
    }
    if (g == kGroupBox) {
        removeHintOverlay();
        HeadManager::getInstance()->removeGuideHead();
        dm()->setHeziCurrentTypeGOOLAB(t);
        runAction(Sequence::create({DelayTime::create(0), CallFunc::create([this] { dropBox(); }),
                                    DelayTime::create(kBoxDropSeconds), CallFunc::create([this, n] {
                                        // Bowls become draggable only once the box has landed,
                                        // 0.75 s after the drop begins; until then a touched bowl
                                        // shakes.
                                        phase = kStepPour;
                                        if (n > kGuidedOrders) return;
                                        dm()->setHasTiShiZhuangShiTuoDongSlime(true);
                                        showMoveHand();
                                    })}));
    }
    // Must follow the setters above, because it dresses the box from the recorded pick.
    resetZhuangShi(g);
    hideZhuangShi();
    return true;
}

bool GOOLABZhuangShiView::buy(int group, int tag) {
    const int cost = price(group, tag);
    // Gold equal to the price is enough: 50 gold buys an item costing 50 and leaves 0. When the
    // gold is short, the hint and the pointing hand stay, as they are cleared only further down.
    if (dm()->getCurrentGoldGOOLAB() < cost) {
        if (auto* dialog = engine::create<GOOLABJinBiBuZuView>()) addSUINode(dialog, 1);
        return false;
    }
    removeHintOverlay();
    HeadManager::getInstance()->removeGuideHead();
    SoundManager::getInstance()->playEffect(kBuySound);
    if (GOOLABMainButtonView* bar = buttonBar()) bar->addMoney(-cost);
    return true;
}

void GOOLABZhuangShiView::dropBox() {
    setShown(ui("hezi"), true);
    Node* body = box();
    if (!body) return;
    body->setVisible(true);
    // Hides everything inside the box, then shows the lower part alone, so no fill, lid or
    // decoration falls with it.
    for (Node* c : body->getChildren()) c->setVisible(false);
    setShown(child(body, "hezi_xia"), true);
    SoundManager::getInstance()->playAddTool();
    body->setOpacity(0);
    // The box is lifted by 300 and moved down by the same amount, so it lands where the layout put
    // it. Both steps are relative: a second call during the fall would leave it too high.
    body->setPositionY(body->getPositionY() + kBoxDropRise);
    body->runAction(Spawn::create(
        {MoveBy::create(kBoxDropSeconds, Vec2(0, -kBoxDropRise)), FadeTo::create(kBoxDropSeconds, 255)}));
    SoundManager::getInstance()->playEffect(kDropSound);
}

void GOOLABZhuangShiView::dropLid() {
    // Leaving `kStepChoose` stops further catalogue picks while the lid falls; the lid uses the
    // same lift and relative move as the box, with 200 in 0.5 s.
    phase = kStepLid;
    canTouch = false;
    Node* lid = child(box(), "hezi_shang");
    if (!lid) return;
    lid->setVisible(true);
    lid->setOpacity(0);
    lid->setPositionY(lid->getPositionY() + kLidRise);
    lid->runAction(Spawn::create({MoveBy::create(kLidSeconds, Vec2(0, -kLidRise)), FadeTo::create(kLidSeconds, 255)}));
    SoundManager::getInstance()->playEffect(kDropSound);
}

void GOOLABZhuangShiView::showMoveHand() {
    // For separate bowls the hand always starts at bowl 1. That fits because both callers run
    // before anything has been poured.
    Node* from = isMixed ? ui("hunhe_wan") : bowl(1);
    Node* to = ui("hezi");
    if (from && to) HeadManager::getInstance()->addMoveHead(from, to);
}

void GOOLABZhuangShiView::dropEnd(Touch* touch) {
    if (Node* preview = ui("hezi/hezi/danse_root/shangse")) {
        preview->stopAllActions();
        preview->setVisible(false);
    }
    HeadManager::getInstance()->removeGuideHead();
    // Reached when a bowl is let go away from the box. On the guided orders the moving hand,
    // removed by `startDrag`, comes back until the first pour has succeeded.
    if (!hasPoured && made() <= kGuidedOrders) {
        dm()->setHasTiShiZhuangShiTuoDongSlime(true);
        showMoveHand();
    }
    onDropEnd(touch);
}

// ---------------------------------------------------------------- pouring

void GOOLABZhuangShiView::pour() {
    HeadManager* hands = HeadManager::getInstance();
    hands->removeGuideHead();
    hasPoured = true;
    pouredThisDrag = true;
    hands->removeMoveHead();
    phase = kStepPouring;
    // Holds the bowl picture across the clearing of the drop node, since the rest of the pour
    // works on it.
    RefPtr<Node> wan(getDropNode());
    setDropNode(nullptr);
    if (Sprite* ghost = getDropingView()) {
        ButtonLayer::getInstance()->onDropEndAction();
        ghost->removeFromParent();
    }
    setDropingView(nullptr);
    // Input stays off during the pour and returns in `done`, together with the gesture guide.
    canTouch = false;
    ++pourCount;
    pouredBowls.push_back(dragBowlTag);
    if (!wan) return;

    wan->setVisible(true);
    Node* bowlNode = wan->getParent();
    Node* target = ui("hezi");
    if (!bowlNode || !bowlNode->getParent() || !target) return;
    // A node's position is relative to its parent, so the box's world position is converted into
    // the space of the bowl's parent to bring the bowl over the box.
    bowlNode->setPosition(bowlNode->getParent()->convertToNodeSpace(target->getWorldPosition()));
    ReaderManager::playAnimation(bowlNode, isMixed ? kMixedPour : kBowlPour, "dao_anim", kPourSpeed);
    bowlNode->runAction(Sequence::create({DelayTime::create(kPourHide / kPourSpeed), Hide::create()}));

    SoundManager* sound = SoundManager::getInstance();
    const float v = kPourSpeed;
    Node* deco = wan->getChildByName("zhuangshi");
    auto done = [this] {
        canTouch = true;
        show_hand();
    };
    if (isMixed) {
        Node* state = child(box(), "zhuangtai1");
        if (state) {
            state->setVisible(true);
            state->setOpacity(0);
        }
        sound->playClickToolDouDou();
        if (deco) {
            deco->setPosition(116, 120);
            deco->runAction(Spawn::create(
                {Sequence::create({MoveTo::create(0.48333332f / v, Vec2(130, 256)), MoveTo::create(0.5f / v, Vec2(130, 325)),
                                   MoveTo::create(0.5f / v, Vec2(80, 256))}),
                 Sequence::create({DelayTime::create(0.5f / v), FadeTo::create(0.5f / v, 0)})}));
        }
        // The slime waits 0.33 s, fades in over 0.67 s and rests 0.5 s, so `done` runs after about
        // 1.5 s. The last wait is not divided by the pour speed.
        if (state)
            state->runAction(Sequence::create({DelayTime::create(0.5f / v), FadeTo::create(1 / v, 255),
                                               CallFunc::create([sound] { sound->playClickToolDouDou(); }),
                                               DelayTime::create(0.5f), CallFunc::create(done)}));
        return;
    }
    if (deco) {
        deco->setPosition(75.5f, 64.5f);
        deco->runAction(Spawn::create(
            {Sequence::create({MoveTo::create(0.48333332f / v, Vec2(76.54f, 154.5f)),
                               MoveTo::create(0.5f / v, Vec2(82.58f, 220.5f)), MoveTo::create(0.5f / v, Vec2(80, 256))}),
             Sequence::create({DelayTime::create(1 / v), FadeTo::create(0.5f / v, 0)})}));
    }
    setShown(ui("hezi/hezi/danse_root"), true);
    setShown(ui("hezi/hezi/danse_root/num1"), true);
    Node* preview = ui("hezi/hezi/danse_root/shangse");
    if (!preview) return;
    // Ends the drag's endless pulse; left running, it would fight the fade-in below over the
    // opacity.
    preview->stopAllActions();
    dressPreview(dragBowlTag);
    preview->setVisible(true);
    preview->setScale(1);
    preview->setOpacity(0);
    sound->playClickToolDouDou();
    preview->runAction(Sequence::create({DelayTime::create(0.5f / v), FadeTo::create(1 / v, 255), CallFunc::create([sound] {
                                             sound->playEffect(kSettleSound);
                                             sound->playClickToolDouDou();
                                         }),
                                         DelayTime::create(0.5f), CallFunc::create(done)}));
}
