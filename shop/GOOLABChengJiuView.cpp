/*
 * Builds the achievement list and keeps its badges in step with the stored progress, reached and
 * claimed vectors. onRun refreshes the counters, sorts the 20 layout entries into three groups and
 * moves them onto the layout's own positions. A touch picks a node on press, loses it when it
 * turns into a drag and acts on release. Tapping a badge stores its id in select_id and opens the
 * detail as a child; when that closes after a claim, callback uses the same id to redraw the one
 * badge.
 */
#include "shop/GOOLABChengJiuView.h"

#include <cmath>

#include "framework/MainLayer.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/ParManager.h"
#include "framework/SoundManager.h"
#include "shop/GOOLABChengJiuXiangXiView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/ShopViewCommon.h"
#include "state/DataManager.h"
#include "state/GOOLABManager.h"

using namespace engine;

namespace {

constexpr const char* kTag = "chengjiu";
constexpr float kScrollStep = 67;
constexpr float kDragShare = 0.1f;

DataManager* dm() { return DataManager::getInstance(); }

using shopview::flagAt;

std::string badge(int id) { return "y_dianmian/y_ui/y_cj_" + std::to_string(id) + ".png"; }

UIScrollView* scrollOf(const Node* ui) {
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    return root ? dynamic_cast<UIScrollView*>(root->getChildByName("scroll_view")) : nullptr;
}

}  // namespace

// Goals lie in consecutive balance words from id 1 on: id 1 reads ChengJiuTarget itself, id 20 the
// word 19 further on. Rewards follow the same pattern.
int GOOLABChengJiuView::goal(int id) { return shopview::balance(GOOLABManager::ChengJiuTarget + id - 1); }

int GOOLABChengJiuView::reward(int id) { return shopview::balance(GOOLABManager::ChengJiuReward + id - 1); }

// Id 6 gives 4 * (6 - 6 + 1) = 4 and id 10 gives 20. These numbers count from 1, so the matching
// flag index is one lower; 0 means the claim unlocks nothing.
int GOOLABChengJiuView::unlockedDecoration(int id) {
    // The shop levels 2 to 6 unlock item 4 of categories 1 to 5.
    return id >= CHENGJIU_LEVEL_2 && id <= CHENGJIU_LEVEL_6 ? 4 * (id - CHENGJIU_LEVEL_2 + 1) : 0;
}

void GOOLABChengJiuView::snapshotCounters() {
    DataManager* d = dm();
    std::vector<int> v = d->getChengjiuDataGOOLAB();
    // Grown to at least 20 entries, since the loop below writes by id - 1 without a check. A
    // longer vector keeps its extra entries.
    if (v.size() < static_cast<std::size_t>(kCount)) v.resize(kCount, 0);
    int made = d->getHasZhiZuoGOOLAB();
    int level = d->getLevelGOOLAB();
    int gold = d->getTotalGoldGOOLAB();
    int owned = 0;
    for (bool b : d->getHadBuyPiFu()) owned += b;
    struct Snapshot {
        int first, last, value;
    };
    // Each row writes one value over a range of ids. Shop level 3 puts 3 into ids 6 to 10, where
    // each is measured against its own goal. Ids outside the rows (2 to 5, 14, 15, 18 and 19) are
    // counted as events elsewhere and must keep their stored value.
    const Snapshot rows[] = {
        {CHENGJIU_MADE_1, CHENGJIU_MADE_1, made},        {CHENGJIU_LEVEL_2, CHENGJIU_LEVEL_6, level},
        {CHENGJIU_MADE_10, CHENGJIU_MADE_40, made},      {CHENGJIU_GOLD_1000, CHENGJIU_GOLD_3000, gold},
        {CHENGJIU_DECORATIONS, CHENGJIU_DECORATIONS, owned},
    };
    for (const Snapshot& r : rows)
        for (int id = r.first; id <= r.last; ++id) v[id - 1] = r.value;
    d->setChengjiuDataGOOLAB(std::move(v));
}

Node* GOOLABChengJiuView::getEntry(int id) const {
    UIScrollView* scroll = scrollOf(getUINode());
    return scroll ? scroll->getChildByTag(id) : nullptr;
}

void GOOLABChengJiuView::onRun() {
    openPopup("y_slime_csb/y_chengjiu.csb", true);
    if (UIScrollView* scroll = scrollOf(getUINode())) {
        scroll->setScrollBarEnabled(false);
        // Lets touches on the scroll view travel on, so that the same finger can scroll the row
        // and tap a badge through this view's own handlers.
        scroll->setSwallowTouches(false);
    }
    snapshotCounters();

    // The layout positions are collected by id before any entry moves; later they serve as the
    // places of the sorted order.
    for (int id = 1; id <= kCount; ++id)
        if (Node* e = getEntry(id)) entry_positions.push_back(e->getPosition());
    if (entry_positions.size() != static_cast<std::size_t>(kCount)) {
        EERROR(kTag, "the achievement list has %zu of its %d entries", entry_positions.size(), kCount);
        // With an entry missing, place k would no longer match order[k] and could lie past the
        // end, so the badges stay where the layout put them.
        entry_positions.clear();
    }

    const std::vector<bool> reached = dm()->getIsOverChengjiuDataGOOLAB();
    const std::vector<bool> claimed = dm()->getLingquChengjiuDataGOOLAB();
    // Claimed first, then reached and waiting, then the rest; each group by id.
    std::vector<int> order;
    // Three passes keep the ids ascending inside each group. With 7 claimed and 2 reached, the
    // order is 7, 2, 1, 3, 4 and so on, and badge 7 takes the first place.
    for (int pass = 0; pass < 3; ++pass)
        for (int id = 1; id <= kCount; ++id) {
            bool c = flagAt(claimed, id - 1), r = flagAt(reached, id - 1);
            int group = c ? 0 : r ? 1 : 2;
            if (group == pass) order.push_back(id);
        }

    bool anyNew = false;
    for (std::size_t k = 0; k < order.size(); ++k) {
        int id = order[k];
        auto* entry = dynamic_cast<Sprite*>(getEntry(id));
        if (!entry) continue;
        if (!entry_positions.empty()) entry->setPosition(entry_positions[k]);
        const Size& size = entry->getContentSize();
        Sprite* icon = Sprite::create(badge(id));
        icon->setName("icon");
        icon->setPosition(size.width / 2, size.height / 2);
        entry->addChild(icon);
        bool r = flagAt(reached, id - 1);
        if (r && !flagAt(claimed, id - 1)) {
            Sprite* mark = Sprite::create("y_dianmian/add/xinpin.png");
            mark->setName("new");
            mark->setPosition(size.width * 0.72f, size.height * 0.23f);
            entry->addChild(mark);
            anyNew = true;
        }
        // An unreached entry gets the grey plate and a hidden icon. The icon is still created,
        // because callback looks it up by name to show it later.
        if (!r) {
            entry->setTexture("y_dianmian/y_ui/y_chengjiu_hui.png");
            icon->setVisible(false);
        }
    }
    // The bar's "new" sign follows this count, so it is also switched off when no reached
    // achievement is waiting.
    if (GOOLABMainButtonView* bar = GOOLABMainButtonView::find(MainLayer::getInstance()->getUINode()))
        bar->show_chengjiu_new(anyNew);
    armAfterOpening();
}

bool GOOLABChengJiuView::onTouchBegan(Touch* touch, Event*) {
    if (!canTouch) return true;
    setClickNode(nullptr);
    Vec2 at = touch->getLocation();
    touch_start = at;
    Node* ui = getUINode();
    Node* root = ui ? ui->getChildByName("root") : nullptr;
    if (!root) return true;
    for (const char* name : {"close", "left", "right"})
        if (Node* b = root->getChildByName(name); getIsClickNode(b, at)) {
            setClickNode(b);
            return true;
        }
    UIScrollView* scroll = scrollOf(ui);
    // The scroll area is tested before its entries, so a badge scrolled out of view cannot be hit.
    if (scroll && getIsClickNode(scroll, at))
        for (Node* entry : scroll->getChildren())
            if (getIsClickNode(entry, at)) {
                setClickNode(entry);
                break;
            }
    return true;
}

void GOOLABChengJiuView::onTouchMoved(Touch* touch, Event*) {
    Size win = Director::getInstance()->getWinSize();
    Vec2 d = touch->getLocation() - touch_start;
    // Beyond a tenth of the window on either axis the press counts as a drag: in a 1280 by 720
    // window that is 128 across or 72 down. Moving back does not restore the tap.
    if (std::fabs(d.x) > win.width * kDragShare || std::fabs(d.y) > win.height * kDragShare) setClickNode(nullptr);
}

void GOOLABChengJiuView::onTouchEnded(Touch*, Event*) {
    Node* tapped = getClickNode();
    setClickNode(nullptr);
    if (!tapped) return;
    const std::string& name = tapped->getName();
    if (name == "close") {
        callback("remove_it");
    } else if (name == "left" || name == "right") {
        if (UIScrollView* scroll = scrollOf(getUINode())) {
            // The step is in percent of the scroll range, relative to the current place: from 20
            // percent, "right" aims at 87.
            float step = name == "left" ? -kScrollStep : kScrollStep;
            scroll->scrollToPercentHorizontal(scroll->getScrolledPercentHorizontal() + step, 0.35f, true);
        }
        SoundManager::getInstance()->playClickTool();
    } else if (name == "hezi") {
        select_id = tapped->getTag();
        openDetail(select_id);
    }
}

void GOOLABChengJiuView::openDetail(int id) {
    auto* detail = engine::create<GOOLABChengJiuXiangXiView>();
    if (!detail) return;
    // Added before show(), which fills the UI node that the detail's onRun loads. The detail also
    // finds its list, and through it the button bar, by this parent link.
    addSUINode(detail, 1);
    detail->show(id);
}

void GOOLABChengJiuView::callback(const std::string& message) {
    if (message == "close_xiangxi_jiesuo") {
        // Answers for select_id, the badge last tapped, not for an id in the message. The badge
        // changes its look but keeps its place until the list is opened again.
        if (!flagAt(dm()->getIsOverChengjiuDataGOOLAB(), select_id - 1)) return;
        auto* entry = dynamic_cast<Sprite*>(getEntry(select_id));
        if (!entry) return;
        ParManager::getInstance()->addWanChengXiaoParticle(entry, true);
        if (Node* icon = entry->getChildByName("icon")) icon->setVisible(true);
        entry->setTexture("y_dianmian/y_ui/y_chengjiu_1.png");
        entry->removeChildByName("new");
    }
    if (message == "remove_it") closePopup("");
}
