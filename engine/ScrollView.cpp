/*
 * Moves a container node under a fixed view rectangle by drag or timed slide, and on top of that
 * runs a table that builds cells as their indices come into view. Drags, slides and
 * setContentOffset all end in moveContainer, which sets the position and calls didScroll; the
 * table overrides that to lay out its cells before the delegate hears of the move. A drag belongs
 * to one touch id from press to release. Table cells pass between used_ and freed_, and each of
 * the two holds one reference to every cell in it.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Widgets.h"

namespace engine {

namespace {
constexpr float kBounceSeconds = 0.15f;
}

// ---- ScrollView ----

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* s = engine::create<ScrollView>();
    s->setViewSize(viewSize);
    s->setContainer(container ? container : Node::create());
    return s;
}

// The listener is created here but registered only in onEnter or setTouchEnabled. The extra
// reference keeps it usable while it is not registered; the destructor gives it back. The lambdas
// bind to ScrollView's own handlers, which are not virtual.
bool ScrollView::init() {
    touch_ = EventListenerTouchOneByOne::create();
    touch_->retain();
    touch_->setSwallowTouches(true);
    touch_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touch_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touch_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

ScrollView::~ScrollView() {
    if (touch_) touch_->release();
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (touchEnabled_ && !touch_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch_, this);
    scheduleUpdate();
}

// Before the view is running this only records the wish, and onEnter does the registering.
// Switching off also ends a drag in progress, since no release would arrive through the listener
// to clear dragging_.
void ScrollView::setTouchEnabled(bool on) {
    touchEnabled_ = on;
    auto* d = Director::getInstance()->getEventDispatcher();
    if (!on && touch_->isRegistered()) d->removeEventListener(touch_);
    if (on && isRunning() && !touch_->isRegistered()) d->addEventListenerWithSceneGraphPriority(touch_, this);
    if (!on) dragging_ = false;
}

void ScrollView::setSwallowTouches(bool on) { touch_->setSwallowTouches(on); }

void ScrollView::setViewSize(const Size& s) {
    viewSize_ = s;
    Node::setContentSize(s);
}

void ScrollView::setContainer(Node* container) {
    // Setting the current container again must stop here, or it would be removed from its parent
    // and cleaned up before being added back.
    if (!container || container == container_) return;
    if (container_) removeChild(container_, true);
    container_ = container;
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

// A container 500 wide at scale 1 in a view 200 wide gives -300. One only 100 wide gives 0, so
// content smaller than the view cannot be moved within the limits. As the result is never above 0,
// the lower bound in clamped never exceeds the upper one, which std::clamp requires.
Vec2 ScrollView::minContainerOffset() const {
    if (!container_) return {};
    const Size& c = container_->getContentSize();
    return {std::min(0.0f, viewSize_.width - c.width * container_->getScaleX()),
            std::min(0.0f, viewSize_.height - c.height * container_->getScaleY())};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

Vec2 ScrollView::clamped(const Vec2& p) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

void ScrollView::moveContainer(const Vec2& p) {
    if (!container_) return;
    container_->setPosition(p);
    didScroll();
}

void ScrollView::didScroll() {
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

// This and setContentOffsetInDuration call each other, but the loop ends: the animated path passes
// a positive time, and a time of 0 or less comes back here unanimated. A direct move also stops a
// running slide, which would otherwise overwrite the position on the next update.
void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) return setContentOffsetInDuration(offset, kBounceSeconds);
    animating_ = false;
    moveContainer(bounceable_ ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float seconds) {
    if (seconds <= 0) return setContentOffset(offset, false);
    animFrom_ = getContentOffset();
    animTo_ = bounceable_ ? offset : clamped(offset);
    animTime_ = seconds;
    animElapsed_ = 0;
    animating_ = true;
}

// Linear slide: 0.05 s into one of 0.15 s, the container has covered a third of the way. The last
// step uses t = 1 and so lands on the target whatever the frame length. animating_ is cleared
// before the move so that a delegate can start a new slide from its scroll callback.
void ScrollView::update(float dt) {
    if (!animating_) return;
    animElapsed_ += dt;
    float t = std::min(1.0f, animElapsed_ / animTime_);
    if (t >= 1.0f) animating_ = false;
    moveContainer(animFrom_ + (animTo_ - animFrom_) * t);
}

bool ScrollView::isTouchInside(const Vec2& world) const {
    Vec2 p = convertToNodeSpace(world);
    return Rect(0, 0, viewSize_.width, viewSize_.height).containsPoint(p);
}

// A second finger is refused while one is dragging. An accepted press stops a slide where it is,
// so the list can be caught in motion.
bool ScrollView::onTouchBegan(Touch* t, Event*) {
    if (!isVisibleInTree(this) || dragging_ || !isTouchInside(t->getLocation())) return false;
    animating_ = false;
    dragging_ = true;
    touchMoved_ = false;
    touchId_ = t->getId();
    return true;
}

void ScrollView::onTouchMoved(Touch* t, Event*) {
    if (!dragging_ || t->getId() != touchId_ || !container_) return;
    // Both points are converted to the view's own space, so the container keeps pace with the
    // finger when the view or a parent is scaled.
    Vec2 d = convertToNodeSpace(t->getLocation()) - convertToNodeSpace(t->getPreviousLocation());
    if (direction_ == Direction::Horizontal) d.y = 0;
    if (direction_ == Direction::Vertical) d.x = 0;
    if (direction_ == Direction::None) return;
    // The test comes after the locked axis is zeroed: a purely sideways move on a vertical list
    // leaves touchMoved_ unset, and the touch can still count as a tap.
    if (d == Vec2(0, 0)) return;
    touchMoved_ = true;
    Vec2 p = getContentOffset() + d;
    moveContainer(bounceable_ ? p : clamped(p));
}

// If the container was dragged past its limits, this starts the slide back to the nearest allowed
// offset; inside them nothing moves.
void ScrollView::onTouchEnded(Touch* t, Event*) {
    if (!dragging_ || t->getId() != touchId_) return;
    dragging_ = false;
    Vec2 c = clamped(getContentOffset());
    if (c != getContentOffset()) setContentOffsetInDuration(c, kBounceSeconds);
}

// The call goes to ScrollView's handler even for a table, as onTouchEnded is not virtual. A
// cancelled touch therefore ends the drag without reporting a tapped cell.
void ScrollView::onTouchCancelled(Touch* t, Event* e) { onTouchEnded(t, e); }

// ---- TableView ----

TableViewCell* TableViewCell::create() { return engine::create<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    auto* t = engine::create<TableView>();
    t->source_ = source;
    t->setViewSize(viewSize);
    t->setContainer(Node::create());
    t->setDirection(Direction::Vertical);
    // Route the listener's press and release through the table's own handlers (taps on cells).
    t->touch_->onTouchBegan = [t](Touch* touch, Event* e) { return t->onTouchBegan(touch, e); };
    t->touch_->onTouchEnded = [t](Touch* touch, Event* e) { t->onTouchEnded(touch, e); };
    t->reloadData();
    return t;
}

// Gives back the references the two lists hold. Cells in used_ are children of the container as
// well, which has its own hold on them.
TableView::~TableView() {
    for (auto& kv : used_) kv.second->release();
    for (auto* c : freed_) c->release();
}

void TableView::setVerticalFillOrder(FillOrder o) {
    if (o == fillOrder_) return;
    fillOrder_ = o;
    reloadData();
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* c = freed_.back();
    freed_.pop_back();
    c->autorelease();  // hand the queue's count to the caller's frame
    return c;
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const {
    auto it = used_.find(idx);
    return it == used_.end() ? nullptr : it->second;
}

// starts_ has one more element than there are cells, the last being the total length. Heights 40,
// 60 and 50 give 0, 40, 100, 150. Cell 1 then sits at y = 150 - 40 - 60 = 50 when filled from the
// top, and at y = 40 when filled from the bottom.
Vec2 TableView::offsetFromIndex(ssize_t idx) const {
    if (idx < 0 || idx >= count_) return {};
    float start = starts_[static_cast<size_t>(idx)];
    if (direction_ == Direction::Horizontal) return {start, 0};
    float total = starts_.back();
    float size = starts_[static_cast<size_t>(idx) + 1] - start;
    if (fillOrder_ == FillOrder::TopDown) return {0, total - start - size};
    return {0, start};
}

// Built cells go to the reuse queue first, so the source can hand them out again for the new data.
// Sizes are then asked for every index, not just the visible ones, because the offsets and the
// content length depend on all of them.
void TableView::reloadData() {
    if (!container_) return;
    for (auto& kv : used_) {
        kv.second->removeFromParentAndCleanup(true);
        kv.second->reset();
        freed_.push_back(kv.second);  // keeps the count
    }
    used_.clear();
    count_ = source_ ? std::max<ssize_t>(0, source_->numberOfCellsInTableView(this)) : 0;
    starts_.assign(1, 0.0f);
    float maxCross = 0;
    for (ssize_t i = 0; i < count_; ++i) {
        Size s = source_->tableCellSizeForIndex(this, i);
        bool horiz = direction_ == Direction::Horizontal;
        starts_.push_back(starts_.back() + (horiz ? s.width : s.height));
        maxCross = std::max(maxCross, horiz ? s.height : s.width);
    }
    Size content = direction_ == Direction::Horizontal ? Size(starts_.back(), std::max(maxCross, viewSize_.height))
                                                       : Size(std::max(maxCross, viewSize_.width), starts_.back());
    Size oldContent = container_->getContentSize();
    container_->setContentSize(content);
    // A vertical table starts showing its first cell; afterwards it keeps its offset when it fits.
    if (oldContent == Size() && direction_ != Direction::Horizontal && fillOrder_ == FillOrder::TopDown)
        container_->setPosition(clamped(minContainerOffset()));
    else
        container_->setPosition(clamped(container_->getPosition()));
    // The position was set directly, without moveContainer, so cells must be laid out here; the
    // scroll delegate is not told.
    layoutCells();
}

void TableView::placeCell(TableViewCell* cell, ssize_t idx) {
    cell->setAnchorPoint({0, 0});
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
    if (!cell->getParent()) container_->addChild(cell);
}

void TableView::updateCellAtIndex(ssize_t idx) {
    if (idx < 0 || idx >= count_ || !source_) return;
    // The old cell is queued before the source is asked, so dequeueCell can return that very cell
    // for refilling.
    if (TableViewCell* old = cellAtIndex(idx)) {
        used_.erase(idx);
        old->removeFromParentAndCleanup(true);
        old->reset();
        freed_.push_back(old);
    }
    TableViewCell* cell = source_->tableCellAtIndex(this, idx);
    // With no cell from the source the index stays unbuilt, and a later layout asks again while it
    // is in view.
    if (!cell) return;
    // This is the reference used_ owns. It also keeps a dequeued cell alive once its autorelease
    // takes effect.
    cell->retain();
    used_[idx] = cell;
    placeCell(cell, idx);
}

void TableView::layoutCells() {
    // The source and the cells being added may scroll the table or reload it; the flag keeps such
    // a call from changing used_ in the middle of the loops below.
    if (inLayout_ || !source_ || !container_) return;
    inLayout_ = true;
    // Visible span along the axis, in the container's space.
    Vec2 off = getContentOffset();
    float lo, hi;
    bool horiz = direction_ == Direction::Horizontal;
    if (horiz) {
        lo = -off.x;
        hi = lo + viewSize_.width;
    } else {
        float bottom = -off.y, top = bottom + viewSize_.height;
        if (fillOrder_ == FillOrder::TopDown) {
            float total = starts_.back();
            // Starts are measured from the top here while the container's y grows upward, so the
            // span is flipped. With content 500, view 200 and offset -300, bottom is 300 and top
            // 500, giving lo = 0 and hi = 200: the first cells.
            lo = total - top;
            hi = total - bottom;
        } else {
            lo = bottom;
            hi = top;
        }
    }
    auto visible = [&](ssize_t i) {
        return starts_[static_cast<size_t>(i) + 1] > lo && starts_[static_cast<size_t>(i)] < hi;
    };
    // Cells that left the view are queued before new ones are built, so one scroll step can reuse
    // them. The count_ test must come first, as visible would read past the end of starts_ for an
    // index that no longer exists.
    for (auto it = used_.begin(); it != used_.end();) {
        if (it->first >= count_ || !visible(it->first)) {
            TableViewCell* c = it->second;
            it = used_.erase(it);
            c->removeFromParentAndCleanup(true);
            c->reset();
            freed_.push_back(c);
        } else {
            ++it;
        }
    }
    for (ssize_t i = 0; i < count_; ++i)
        if (visible(i) && !used_.count(i)) updateCellAtIndex(i);
    inLayout_ = false;
}

void TableView::didScroll() {
    layoutCells();
    ScrollView::didScroll();
}

TableViewCell* TableView::cellAtPoint(const Vec2& world) {
    if (!container_ || !source_) return nullptr;
    Vec2 p = container_->convertToNodeSpace(world);
    for (const auto& kv : used_) {
        TableViewCell* c = kv.second;
        // The hit area uses the size given by the source, so a cell need not set a content size of
        // its own to be tapped.
        Size s = source_->tableCellSizeForIndex(this, kv.first);
        if (Rect(c->getPositionX(), c->getPositionY(), s.width, s.height).containsPoint(p)) return c;
    }
    return nullptr;
}

bool TableView::onTouchBegan(Touch* t, Event* e) {
    tapCancelled_ = false;
    return ScrollView::onTouchBegan(t, e);
}

void TableView::onTouchEnded(Touch* t, Event* e) {
    // Worked out before the base handler runs, because that clears dragging_.
    bool wasTap = dragging_ && !touchMoved_ && !tapCancelled_ && t->getId() == touchId_;
    // Holds the table through the delegate call, which may remove it from the scene.
    RefPtr<TableView> keep(this);
    ScrollView::onTouchEnded(t, e);
    if (!wasTap || !tableDelegate_) return;
    if (TableViewCell* c = cellAtPoint(t->getLocation())) tableDelegate_->tableCellTouched(this, c);
}

}  // namespace engine
