/*
 * Runs a strip of icons on a table view and decides for each touch whether it belongs to a button,
 * the scrolling table or a drag. The panel is the table's data source and delegate, so sizes,
 * cells and taps all go through indexes into `icons`. `onTouchBegan` makes the first choice;
 * `scrollButton`, `selectedIcon` and the drop node then tell the move and end handlers where to
 * send the rest. `addIconView` has to come first, because showing, hiding and the slides do
 * nothing without a table.
 */
#include "spare/GameListView.h"

#include <algorithm>
#include <cmath>

#include "bridge/RewardVideoManager.h"
#include "engine/Action.h"
#include "framework/EffectManager.h"
#include "framework/SoundManager.h"

using namespace engine;

namespace {
constexpr float kSlide = 0.5f;
constexpr float kMinCell = 100;

Node* child(const Node* n, const char* name) { return n ? n->getChildByName(name) : nullptr; }

// Whether the icon counts as shown: not when its "icon" picture is fully transparent.
bool iconShown(const ListIconView* icon) {
    // An icon without an "icon" child counts as shown; only a picture at opacity 0 hides it.
    const Node* picture = child(icon, "icon");
    return !picture || picture->getOpacity() != 0;
}
}  // namespace

// Covers a panel destroyed without leaving a scene; after `onExit` the list is already empty.
GameListView::~GameListView() { releaseIcons(); }

void GameListView::releaseIcons() {
    for (ListIconView* i : icons) i->release();
    icons.clear();
    // This pointer holds no reference of its own, so it must not outlast the list.
    selectedIcon = nullptr;
}

void GameListView::onEnter() {
    addFixedListener(kListenerPriority);
    Node::onEnter();
}

void GameListView::onExit() {
    // The drag ends while the list still holds its icon; releasing first could free the icon under
    // the drag.
    cancelDrop();
    removeFixedListener();
    releaseIcons();
    Node::onExit();
}

void GameListView::addIconView(const std::vector<ListIconView*>& given, LIST_DIRECTION dir) {
    Node* ui = getUINode();
    Node* area = child(ui, "quyu");
    // Without the panel or its area the old strip stays as it is and the given icons are not taken
    // over.
    if (!ui || !area) return;
    cancelDrop();  // the dragged icon may be one of those given up below
    if (table) table->removeFromParent();
    table = nullptr;
    // A caller may pass `getIcons()` straight back to rebuild the strip. Releasing then would
    // empty the very vector being read, so the list and its references are kept.
    if (&given != &icons) {
        releaseIcons();
        icons = given;
    }
    direction = dir;
    table = TableView::create(this, area->getContentSize());
    table->setDirection(isVertical() ? ScrollView::Direction::Vertical : ScrollView::Direction::Horizontal);
    table->setPosition(0, 0);
    table->setTableDelegate(this);
    table->setVerticalFillOrder(TableView::FillOrder::TopDown);
    table->setTouchEnabled(false);  // the panel hands the touches on itself
    area->addChild(table);
    // With the panel at 0.5 the area is scaled by 2 and the table by 0.5. The area's scale cancels
    // the panel's, and the table brings it back for the icons.
    area->setScale(1 / ui->getScale());
    table->setScale(ui->getScale());
}

Size GameListView::getIconSize(ssize_t idx) const {
    // An index outside the list gives an empty size, and before a table exists the icon's own size
    // is returned. In a vertical strip 180 wide, an icon of 150 x 80 gets a cell of 180 x 100.
    if (idx < 0 || idx >= static_cast<ssize_t>(icons.size())) return {};
    const Size& s = icons[static_cast<size_t>(idx)]->getContentSize();
    Node* area = child(getUINode(), "quyu");
    if (!table || !area) return s;
    const Size& a = area->getContentSize();
    if (isVertical()) return {a.width, std::max(s.height, kMinCell)};
    return {std::max(s.width, kMinCell), a.height};
}

Size GameListView::tableCellSizeForIndex(TableView*, ssize_t idx) { return getIconSize(idx); }

ssize_t GameListView::numberOfCellsInTableView(TableView*) { return static_cast<ssize_t>(icons.size()); }

TableViewCell* GameListView::tableCellAtIndex(TableView* t, ssize_t idx) {
    // A cell already in place for this index is kept, since building another would pull the icon
    // out of it.
    if (TableViewCell* used = t->cellAtIndex(idx)) return used;
    TableViewCell* cell = TableViewCell::create();
    Size s = getIconSize(idx);
    cell->setContentSize(s);
    if (idx >= 0 && idx < static_cast<ssize_t>(icons.size())) {
        ListIconView* icon = icons[static_cast<size_t>(idx)];
        // A node can have only one parent, so the icon leaves its earlier cell first. The list's
        // reference keeps it alive meanwhile, and passing false leaves its actions uncleaned.
        if (icon->getParent()) icon->removeFromParentAndCleanup(false);
        icon->setPosition(s.width * 0.5f, s.height * 0.5f);
        cell->addChild(icon);
    }
    return cell;
}

void GameListView::tableCellTouched(TableView*, TableViewCell* cell) {
    ssize_t idx = cell->getIdx();
    if (idx < 0 || idx >= static_cast<ssize_t>(icons.size())) return;
    // The click handlers below may remove the panel or replace its icons, so both the panel and
    // the tapped icon are held until the method returns.
    RefPtr<GameListView> keep(this);
    RefPtr<ListIconView> icon(icons[static_cast<size_t>(idx)]);
    if (!iconShown(icon.get())) return;
    auto* locks = RewardVideoManager::getInstance();
    if (locks->getIconIsLock(icon.get())) {
        locks->onClickIconLock(icon.get());
        return;
    }
    icon->setClickPos(touchStart);
    icon->onIconClick();
    SoundManager::getInstance()->playClickToolDouDou();
    EffectManager::getInstance()->playToFlatToInit(icon.get(), 1, 1);
    // Iterates over a copy, because a handler that changes `icons` would invalidate the loop's
    // iterators.
    const std::vector<ListIconView*> all = icons;
    for (ListIconView* i : all) i->onClickEffect(i == icon.get());
}

bool GameListView::onTouchBegan(Touch* touch, Event* event) {
    scrollButton = false;
    Node* ui = getUINode();
    Vec2 p = touch->getLocation();
    Node* ok = child(ui, "btn_ok");
    // Opacity doubles as the button's ready mark: only 255 accepts a tap, and the 254 set below
    // blocks a second one while the button shrinks. It ends hidden at scale 0 and opacity 0, so
    // all three must be restored before it can be used again.
    if (ok && getIsClickNode(ok, p) && ok->getOpacity() == 255) {
        SoundManager::getInstance()->playEffect("duigou.mp3");
        ok->stopAllActions();
        ok->setOpacity(254);
        ok->runAction(Sequence::create({EaseBackOut(ScaleTo::create(kSlide, 0)), CallFunc::create([ok] {
                                            ok->setVisible(false);
                                            ok->setOpacity(0);
                                        })}));
        setListVisible(false);
        if (auto* owner = dynamic_cast<BaseView*>(getParent())) owner->callback("game_listview_btn_ok");
        return true;
    }
    if (table) {
        Node* top = child(ui, "top");
        Node* bottom = child(ui, "bottom");
        if (top && getIsClickNode(top, p)) {
            table->setContentOffsetInDuration(table->minContainerOffset(), kSlide);
            // Marks the whole touch as spent on the button, so its moves and its end do not reach
            // the table, which never saw it begin.
            scrollButton = true;
            return true;
        }
        if (bottom && getIsClickNode(bottom, p)) {
            table->setContentOffsetInDuration(table->maxContainerOffset(), kSlide);
            scrollButton = true;
            return true;
        }
    }
    // The table comes after the buttons, and a touch it refuses is not claimed by the panel
    // either.
    if (!table || !table->onTouchBegan(touch, event)) return false;
    touchStart = p;
    // Stays null when the touch misses every cell, and then nothing can be pulled out.
    selectedIcon = nullptr;
    if (TableViewCell* cell = table->cellAtPoint(p)) {
        ssize_t idx = cell->getIdx();
        if (idx >= 0 && idx < static_cast<ssize_t>(icons.size())) selectedIcon = icons[static_cast<size_t>(idx)];
    }
    return true;
}

void GameListView::onTouchMoved(Touch* touch, Event* event) {
    if (scrollButton) return;
    if (getDropNode()) {
        onListDropMoved(touch);
        return;
    }
    // Pull-out needs the switch on, a visible icon and a tag of 0 or more; otherwise the move just
    // scrolls.
    if (getIsDroped() && selectedIcon && iconShown(selectedIcon) && selectedIcon->getIconTag() >= 0) {
        Vec2 p = touch->getLocation();
        // The distance is in layout units: at a panel scale of 0.5 the limit is 30, so a sideways
        // move of 31 pulls an icon out of a vertical strip and 30 does not.
        float limit = kPullOutDistance * getUINode()->getScale();
        bool out = (direction == 1 && std::fabs(p.x - touchStart.x) > limit) ||
                   (direction == 2 && std::fabs(p.y - touchStart.y) > limit);
        if (out && !RewardVideoManager::getInstance()->getIconIsLock(selectedIcon)) {
            // The tap is cancelled before the table's touch is ended, so pulling an icon out does
            // not also count as tapping it. Only then does the drag take over.
            table->cancelTap();
            table->onTouchEnded(touch, event);
            onListDropBegan(touch);
            return;
        }
    }
    if (table) table->onTouchMoved(touch, event);
}

void GameListView::onTouchEnded(Touch* touch, Event* event) {
    if (scrollButton) return;
    if (getDropNode()) {
        onListDropEnded(touch);
        return;
    }
    selectedIcon = nullptr;
    // Updated before the table sees the end, because the tap may be reported from inside that call
    // and `tableCellTouched` passes this point on as the click position.
    touchStart = touch->getLocation();
    if (table) table->onTouchEnded(touch, event);
}

void GameListView::onTouchLost(Touch* touch, Event* event) {
    DropView::onTouchLost(touch, event);
    if (table) table->onTouchCancelled(touch, event);
}

void GameListView::onListDropBegan(Touch* touch) {
    // The drop node is what makes `onTouchMoved` and `onTouchEnded` send the rest of the touch to
    // the drag.
    setDropNode(selectedIcon);
    std::string ghost = child(selectedIcon, "icon_bg") ? selectedIcon->getIconFile() : "";
    onDropBegin(touch, ghost, false, 0, 1.2f, false);
}

void GameListView::onListDropMoved(Touch* touch) { onDropMove(touch); }

void GameListView::onListDropEnded(Touch* touch) {
    if (Sprite* ghost = getDropingView()) ghost->setVisible(false);
    onDropEnd(touch);
}

Vec2 GameListView::hiddenPosition() const {
    Node* ui = getUINode();
    Node* bg = child(ui, "bg");
    if (!bg) return {};
    // A vertical panel hides to the right and a horizontal one below. A background 200 wide at
    // scale 0.5 gives x = 100. Without "bg" both positions are 0, so there is no slide.
    if (isVertical()) return {bg->getContentSize().width * ui->getScaleX(), 0};
    return {0, -(bg->getContentSize().height * ui->getScaleY())};
}

void GameListView::setListVisible(bool show) {
    if (!table) return;
    Node* ui = getUINode();
    if (show) {
        setVisible(true);
        ui->stopAllActions();
        // Only the first show starts from the hidden place. Later ones start from where the panel
        // is, so showing it during a slide out turns it round without a jump.
        if (!placed) {
            setPosition(hiddenPosition());
            placed = true;
        }
        // Drops a pending slide out, whose last step would hide the panel again.
        stopAllActions();
        runAction(Sequence::create({MoveTo::create(kSlide, {0, 0}), CallFunc::create([this] {
                                        if (auto* l = getFixedListener()) l->setEnabled(true);
                                    })}));
    } else {
        // Input goes off at once, while showing turns it on only after the slide, so a moving
        // panel takes no new touches.
        if (auto* l = getFixedListener()) l->setEnabled(false);
        ui->stopAllActions();
        // Also cancels an unfinished slide in, whose last step would switch the listener back on.
        stopAllActions();
        runAction(Sequence::create({DelayTime::create(0.1f), MoveTo::create(kSlide, hiddenPosition()),
                                    CallFunc::create([this] { setVisible(false); })}));
    }
}

void GameListView::playEndSlideStart() {
    if (!table) return;
    // `addIconView` does not load the cells, and the offsets below depend on the loaded content
    // size.
    table->reloadData();
    if (isVertical()) {
        // Content 900 high in a view of 300 has offsets from -600, the first icons, to 0, the
        // last. In a horizontal strip the smallest offset shows the last icons instead, hence the
        // two branches.
        table->setContentOffset(table->maxContainerOffset());
        table->setContentOffsetInDuration(table->minContainerOffset(), kSlide);
    } else {
        table->setContentOffset(table->minContainerOffset());
        table->setContentOffsetInDuration(table->maxContainerOffset(), kSlide);
    }
}

void GameListView::playStartSlideEnd() {
    if (!table) return;
    table->reloadData();
    // The offsets are the same for both directions, so a vertical strip glides from first to last
    // and a horizontal one from last to first.
    table->setContentOffset(table->minContainerOffset());
    table->setContentOffsetInDuration(table->maxContainerOffset(), kSlide);
}

Vec2 GameListView::getListMinContentOffset() const { return table ? table->minContainerOffset() : Vec2(); }

void GameListView::decodeJinDu() {
    Node* ui = getUINode();
    Node* thumb = child(ui, "jindu");
    Node* track = child(ui, "jindu_tiao");
    if (!thumb || !track || !table) return;
    float th = thumb->getContentSize().height, tr = track->getContentSize().height;
    float range = tr - th;
    float top = track->getPositionY() + tr * 0.5f - th * 0.5f;
    float m = table->minContainerOffset().y, c = table->getContentOffset().y;
    // With a track of 300, a thumb of 60 and a smallest offset of -600, the range is 240: offset
    // -600 gives 0, -300 gives -120 and 0 gives -240. The clamp keeps the thumb on the track when
    // the strip is pulled past its ends, and the test for 0 avoids a division by zero.
    float t = m == 0 ? 0 : std::min(0.0f, std::max(range * (m - c) / -m, -range));
    thumb->setPositionY(top + t);
}
