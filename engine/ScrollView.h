// The code-built scroll view and the table view on top of it.
//
// A ScrollView shows `viewSize` of a container node that moves under it. The content offset is
// the container's position; it runs from the minimum offset (view size − container size as
// scaled, per axis, never above 0) up to the maximum (0, 0). A drag moves the container; without
// bounce the offset stays inside those limits, with bounce it may pass them during a drag and
// slides back (0.15 s) when the touch ends. The touch handlers are public so that an owner
// can feed touches itself; `setTouchEnabled(true)` (the default) registers the view's own
// listener (scene-graph priority, swallowing).
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"

namespace engine {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView*) {}
};

class ScrollView : public Node {
public:
    enum class Direction { None, Horizontal, Vertical, Both };
    static ScrollView* create(const Size& viewSize = Size(200, 200), Node* container = nullptr);
    ~ScrollView() override;
    bool init() override;
    const char* kindName() const override { return "scrollview"; }

    void setViewSize(const Size& s);
    const Size& getViewSize() const { return viewSize_; }
    // Replaces the container (anchor (0, 0), at offset (0, 0)).
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool on) { bounceable_ = on; }
    bool isBounceable() const { return bounceable_; }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool on);
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // Animated moves slide over 0.15 s; `setContentOffsetInDuration` over any time.
    void setContentOffset(const Vec2& offset, bool animated = false);
    void setContentOffsetInDuration(const Vec2& offset, float seconds);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    // Whether a world point lies inside the view rectangle.
    bool isTouchInside(const Vec2& world) const;

    bool onTouchBegan(Touch* t, Event* e);
    void onTouchMoved(Touch* t, Event* e);
    void onTouchEnded(Touch* t, Event* e);
    void onTouchCancelled(Touch* t, Event* e);

    void onEnter() override;
    void update(float dt) override;

protected:
    Vec2 clamped(const Vec2& p) const;
    void moveContainer(const Vec2& p);
    virtual void didScroll();

    Size viewSize_;
    Node* container_ = nullptr;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    bool dragging_ = false, touchMoved_ = false;
    int touchId_ = -1;
    ScrollViewDelegate* delegate_ = nullptr;
    EventListenerTouchOneByOne* touch_ = nullptr;
    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    float animTime_ = 0, animElapsed_ = 0;
};

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    const char* kindName() const override { return "tablecell"; }
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t i) { idx_ = i; }
    void reset() { idx_ = -1; }

private:
    ssize_t idx_ = -1;
};

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) = 0;
    // A cell for the index: usually `table->dequeueCell()` or a new one, filled in.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
};

// A list of cells along one axis, only the visible ones built. Cells scrolled out of view go
// to a queue for reuse. Vertical tables put cell 0 at the top (or at the bottom with
// FillOrder::BottomUp). A tap (a touch that did not move the list and was not cancelled with
// `cancelTap`) on a cell calls `tableCellTouched`.
class TableView : public ScrollView {
public:
    enum class FillOrder { TopDown, BottomUp };
    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    const char* kindName() const override { return "tableview"; }
    ~TableView() override;

    void setDataSource(TableViewDataSource* s) { source_ = s; }
    void setTableDelegate(TableViewDelegate* d) {
        tableDelegate_ = d;
        setDelegate(d);
    }
    void setVerticalFillOrder(FillOrder o);
    FillOrder getVerticalFillOrder() const { return fillOrder_; }
    // Rebuilds the list from the data source (keeps the offset when it still fits).
    void reloadData();
    // A cell from the reuse queue, or null.
    TableViewCell* dequeueCell();
    // The built cell of an index, or null when it is not in view.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    void updateCellAtIndex(ssize_t idx);
    ssize_t numberOfCells() const { return count_; }
    // The cell's origin in the container.
    Vec2 offsetFromIndex(ssize_t idx) const;
    const std::map<ssize_t, TableViewCell*>& getUsedCells() const { return used_; }
    size_t getQueuedCellCount() const { return freed_.size(); }
    // The built cell under a world point, or null.
    TableViewCell* cellAtPoint(const Vec2& world);
    // The touch in progress reports no tap when it ends.
    void cancelTap() { tapCancelled_ = true; }

    bool onTouchBegan(Touch* t, Event* e);
    void onTouchEnded(Touch* t, Event* e);

protected:
    void didScroll() override;
    void layoutCells();
    void placeCell(TableViewCell* cell, ssize_t idx);

    TableViewDataSource* source_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    FillOrder fillOrder_ = FillOrder::TopDown;
    ssize_t count_ = 0;
    std::vector<float> starts_;  // cell starts along the axis, from the container's origin
    std::map<ssize_t, TableViewCell*> used_;  // retained
    std::vector<TableViewCell*> freed_;       // retained
    bool inLayout_ = false;
    bool tapCancelled_ = false;
};

}  // namespace engine
