// The shop-decoration book: five categories of four items on three double-page spreads, opened by
// the button bar as its child "pifu_view".
//
// Items: 1 owned from the start, 2 bought for gold, 3 granted by a completed rewarded video, 4
// locked until the achievement of category + 5 is claimed, then bought for gold. Item i of
// category c has the global number g = 4 (c - 1) + i; `HadBuyPiFu` and `JieSuoPiFu` hold entry
// g - 1, `UsePiFu` entry c - 1 the item in use. Tapping an owned item puts it in use and reskins
// the shop at once; the other items open the purchase, video or unlock-hint dialog over the book.
// Every change is saved at once. Closing sends "close_pifu" to the host.
#pragma once

#include "engine/Geometry.h"
#include "shop/GOOLABPopupView.h"

class GOOLABPiFuView : public GOOLABPopupView {
public:
    static constexpr int kCategories = 5;
    static constexpr int kItems = 4;
    static constexpr int kPages = 3;

    // Page 1, nothing selected, input off until 0.5 s after it is built; null when building fails.
    static GOOLABPiFuView* create();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onRun() override;
    // "buy": jiesuo(); "remove_it": close. Anything else is ignored.
    void callback(const std::string& message) override;

    // Marks the selected item owned (sparkle, owned mark, saved); nothing when none is selected.
    // Called after a gold purchase and by the rewarded-video close after a completed video.
    virtual void jiesuo();
    // Shows `currentPage`, which the caller has already changed: the page-turn animation and the
    // rearranged category pages.
    void pageTo(bool forward);
    // Puts item `item` of category `category` in use in the shop screen (the host's host) and saves.
    void huanPiFu(int category, int item);

    int getCurrentPage() const { return currentPage; }
    int getSelectedItem() const { return selectedItem; }

    const char* kindName() const override { return "GOOLABPiFuView"; }

private:
    // A tap on item node `item` (tag: item number; its parent's tag: the category).
    void tapItem(engine::Node* item);

    int currentPage = 1;
    int selectedItem = 0;
    engine::Vec2 touchBeganPos;
};
