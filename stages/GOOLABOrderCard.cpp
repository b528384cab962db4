/*
 * Copies the customer's order out of the game state and paints it onto card nodes that the stage
 * layout already holds. `fill` works only from the `Order` it is given, so any order can be
 * painted the same way. `draw` does both steps for a stage: it sets the holder's x, then fills
 * from the current order.
 */
#include "stages/GOOLABOrderCard.h"

#include "engine/Director.h"
#include "shop/ShopViewCommon.h"
#include "stages/GOOLABStageView.h"
#include "state/DataManager.h"

using namespace engine;
using shopview::setPicture;

namespace {


// Entry i of a list the game state may hold shorter than its seven slots.
template <typename T>
T slot(const std::vector<T>& list, int i) {
    // Past the end this gives 0 or false: with three colours stored, index 5 reads as 0, an empty
    // slot.
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : T{};
}

Node* card(Node* ui) { return GOOLABStageView::child(ui, "dingdan/dingdan"); }

}  // namespace

GOOLABOrderCard::Order GOOLABOrderCard::currentOrder() {
    DataManager* d = DataManager::getInstance();
    Order o;
    o.box = d->getHeziTypeGOOLAB();
    o.mixed = d->getTargetHunGOOLAB();
    const auto colours = d->getTargetYanSeGOOLAB();
    const auto decorations = d->getTargetZhuangShiGOOLAB();
    const auto glitter = d->getTargetShanGOOLAB();
    for (int i = 0; i < kDingDanSlots; ++i) {
        // The vectors of `Order` start with seven entries and are indexed unchecked here, so
        // kDingDanSlots must not exceed seven.
        o.colours[static_cast<std::size_t>(i)] = slot(colours, i);
        o.decorations[static_cast<std::size_t>(i)] = slot(decorations, i);
        o.glitter[static_cast<std::size_t>(i)] = slot(glitter, i);
    }
    return o;
}

std::string GOOLABOrderCard::boxPicture(int box) { return "y_dianmian/y_yangshi_" + std::to_string(box) + ".png"; }

std::string GOOLABOrderCard::basePicture(bool mixed) { return mixed ? "y_dianmian/y_di.png" : "y_dianmian/y_di2.png"; }

std::string GOOLABOrderCard::linePicture(int colour) { return "y_dianmian/y_yanse_" + std::to_string(colour) + ".png"; }

std::string GOOLABOrderCard::decorationPicture(int deco) {
    return "y_dianmian/y_zhuangshi_" + std::to_string(deco) + ".png";
}

void GOOLABOrderCard::draw(Node* ui, float offset) {
    place(ui, offset);
    fill(ui, currentOrder());
}

void GOOLABOrderCard::place(Node* ui, float offset) {
    Node* holder = GOOLABStageView::child(ui, "dingdan");
    if (!holder || !holder->getParent()) return;
    Director* d = Director::getInstance();
    const Vec2 world(d->getSafeAreaRect().origin.x, d->getWinSize().height / 2);
    // The x is replaced, not added to, so placing twice gives the same result. With a safe left
    // edge of 44, an unscaled parent at world x 0 and an offset of 140, the holder lands at 184.
    holder->setPositionX(holder->getParent()->convertToNodeSpace(world).x + offset);
}

void GOOLABOrderCard::fill(Node* ui, const Order& order) {
    Node* c = card(ui);
    if (!c) return;
    setPicture(GOOLABStageView::child(c, "hezi_yangshi"), boxPicture(order.box));
    if (Node* stir = GOOLABStageView::child(c, "jiaoban")) stir->setVisible(order.mixed);
    setPicture(GOOLABStageView::child(c, "di1"), basePicture(order.mixed));
    Node* style = GOOLABStageView::child(c, "style");
    if (!style) return;
    for (Node* line : style->getChildren()) {
        const int t = line->getTag();
        if (t < 1 || t > kDingDanSlots) continue;
        // Tags count from 1 and entries from 0: the line tagged 3 shows entry 2.
        const int deco = slot(order.decorations, t - 1);
        if (Node* z = GOOLABStageView::child(line, "zhuangshi")) {
            // No picture is requested for decoration 0; the node is only hidden, and a later fill
            // with a decoration shows it again.
            if (deco != 0) setPicture(z, decorationPicture(deco));
            z->setVisible(deco != 0);
        }
        if (Node* g = GOOLABStageView::child(line, "liangfen")) g->setVisible(slot(order.glitter, t - 1));
        setPicture(line, linePicture(slot(order.colours, t - 1)));
    }
}
