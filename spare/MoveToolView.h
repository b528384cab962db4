// The tool box laid out as a horizontal bar of pages 1210 wide: the groups under "tool" are the
// pages "tool1", "tool2", ... with page p at x = (p - 1) x 1210. The player swipes from page to
// page, a row of page marks ("_pageNode" under the UI node) shows the current page, the "up"
// button (a child of the UI node) folds the bar down out of sight and back, and tools start a
// drag only when pulled upwards out of the bar. "bg", a child of the UI node, is the swiping area.
//
// The host sets the page count, the starting page, the paging flag and an optional blocked page
// that a swipe never turns to. Taps, drags, locks, box tools and tap effects are the tool box's.
#pragma once

#include "spare/ToolView.h"

class MoveToolView : public ToolView {
public:
    // As the tool box, then drop type 2.
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Places "tool" at the current page (`animate` false: from the last page, slowly; `move`
    // false: at once), redraws the page marks and runs decodePage when the page has changed.
    // Nothing while paging is off.
    virtual void initPage(bool animate, bool move);
    // Run whenever a page update sees a new current page.
    virtual void decodePage() {}
    virtual int getMaxPage() const { return maxPage; }
    virtual void setMaxPage(int n) { maxPage = n; }
    virtual int getCurrentPage() const { return currentPage; }
    virtual void setCurrentPage(int n) { currentPage = n; }
    virtual int getLastPage() const { return lastPage; }
    virtual void setLastPage(int n) { lastPage = n; }

    // Folds the bar out (y 0, "up" at 180 degrees) or in (y -300, "up" at 0) over 1 s; nothing
    // when it already is so, unless `force`.
    void setToolEnable(bool enable, bool force);
    bool getToolEnable() const { return toolEnable; }
    void setIsPaged(bool on) { isPaged = on; }
    bool getIsPaged() const { return isPaged; }
    void setBlockedPage(int page) { blockedPage = page; }
    engine::Node* getPageNode() const { return pageNode.get(); }
    const char* kindName() const override { return "MoveToolView"; }

protected:
    engine::Node* uiChild(const char* name) const;

    engine::RefPtr<engine::Node> pageNode;
    int blockedPage = 0;
    bool isPaged = false;
    bool toolEnable = false;
    bool upPressed = false;
    int maxPage = 0;
    int currentPage = 0;
    int lastPage = 0;
};
