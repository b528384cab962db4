// The icon list: a panel (its UI node, given by the owner) that slides in and out and holds a
// scrolling strip of ListIconView icons in its child "quyu". A tap selects an icon (sound,
// squash, its mark only); a drag across the strip pulls a ghost of the icon out (when pull-out
// is on), for the owner to drop; "top" and "bottom" scroll to either end; "btn_ok" hides the
// panel and sends "game_listview_btn_ok" to the parent view; "jindu" on "jindu_tiao" mirrors
// the scroll position (`decodeJinDu`). A locked icon asks for a rewarded video instead.
//
// The panel owns one reference on each icon (the caller retains them before `addIconView`) and
// gives them up when the icons are replaced and when it leaves the scene; a pull-out under way
// is cancelled first. Its touches come through its own swallowing listener at fixed priority -1.
#pragma once

#include <vector>

#include "engine/EventDispatcher.h"
#include "engine/ScrollView.h"
#include "framework/DropView.h"
#include "spare/ListIconView.h"

// 1 vertical strip (first icon at the top), 2 horizontal (first icon at the left); any other
// value lays the strip out horizontally and lets no icon out.
using LIST_DIRECTION = int;

class GameListView : public DropView, public engine::TableViewDelegate, public engine::TableViewDataSource {
public:
    ~GameListView() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // A touch lost while the panel's input was off: a drag is cancelled, a scroll ends.
    void onTouchLost(engine::Touch* touch, engine::Event* event) override;

    // The drag of a pulled-out icon; an owner class overrides them to test the drop place.
    virtual void onListDropBegan(engine::Touch* touch);
    virtual void onListDropMoved(engine::Touch* touch);
    virtual void onListDropEnded(engine::Touch* touch);

    // TableViewDataSource / TableViewDelegate
    void scrollViewDidScroll(engine::ScrollView*) override {}
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    virtual bool getIsDroped() const { return isDroped; }
    virtual void setIsDroped(bool on) { isDroped = on; }

    // (Re)builds the strip in "quyu" with these icons; the table is not reloaded (see the slides).
    void addIconView(const std::vector<ListIconView*>& icons, LIST_DIRECTION dir);
    // Slides the panel in (0.5 s, then touches on) or out (touches off, 0.1 s, 0.5 s, hidden).
    void setListVisible(bool show);
    // Reload, then glide from the last icons to the first / from the smallest offset to the
    // largest, in 0.5 s.
    void playEndSlideStart();
    void playStartSlideEnd();
    engine::Vec2 getListMinContentOffset() const;
    // The cell size of an icon: at least 100 along the strip, the strip's width across it.
    engine::Size getIconSize(ssize_t idx) const;
    // Places the scroll thumb for the current offset.
    void decodeJinDu();

    engine::TableView* getTable() const { return table; }
    const std::vector<ListIconView*>& getIcons() const { return icons; }
    ListIconView* getSelectedIcon() const { return selectedIcon; }
    engine::EventListenerTouchOneByOne* getListListener() const { return getFixedListener(); }
    const char* kindName() const override { return "GameListView"; }

    static constexpr int kListenerPriority = -1;
    static constexpr float kPullOutDistance = 60;

private:
    void releaseIcons();
    engine::Vec2 hiddenPosition() const;
    bool isVertical() const { return direction == 1; }

    bool scrollButton = false;
    std::vector<ListIconView*> icons;  // one reference each
    engine::Vec2 touchStart;
    ListIconView* selectedIcon = nullptr;
    bool placed = false;
    engine::TableView* table = nullptr;
    LIST_DIRECTION direction = 0;
    bool isDroped = false;
};
