// The more-apps view: the new list in the layout's slots above a grid of the hot list in rows of
// six, in a vertical scroll view. Added to the running scene; while open it is its child
// "app_view" (renamed "removed_app_view" as it leaves) and the banner is hidden. Its own
// listener sits at fixed priority -11 over another "app_view" or "tuichu_view", else -9.
#pragma once

#include "engine/EventDispatcher.h"
#include "engine/ScrollView.h"
#include "framework/BaseView.h"
#include "framework/SUIView.h"
#include "promo/AppManager.h"

class AppView : public SUIView {
public:
    static AppView* create();
    // A new view on the running scene; null when there is none.
    static AppView* open();
    // Stops taking touches, waits 0.3 s, slides out to the left in 0.5 s and removes itself.
    void closeView();

    void onRun() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Waits for the lists (every 0.1 s, action tag 1200), sets the scroll height, starts filling.
    void getHttp();
    // Fills the next new-list slot, or ends the new-list section and starts the hot grid.
    void addXin();
    // Fills one slot; without its icon the slot waits hidden under the spinner and is retried.
    void addIcon(engine::Node* slot, const APP_TYPE& app, bool firstTry);
    void addGengDuo();
    void addGengDuoCeng(int row);
    void addGengDuoIcon();

    bool isTouchEnabled() const { return touchEnabled; }
    bool canScrollContent() const { return canScroll; }
    int listenerPriority() const { return priority_; }
    engine::ScrollView* getScrollView() const { return scroll_; }
    const char* kindName() const override { return "AppView"; }

    static constexpr int kPollTag = 1200;
    static constexpr float kRowStep = 260;

protected:
    int modalPriority() const override { return priority_; }

private:
    void close(bool withButton, engine::Node* button);
    engine::Node* gundong() const;
    engine::Node* xinNode() const;
    engine::Node* gengDuoNode() const;

    bool needLayout = true;
    int xinCount = 0;
    int gengDuoCol = 0;
    int gengDuoRows = 0;
    int gengDuoRow = 0;
    bool xinDone = false;
    bool touchEnabled = true;
    int newBadgeTable[6][4] = {{1, 4, 6, 11}, {2, 5, 8, 12}, {3, 6, 8, 11},
                               {1, 3, 5, 10}, {2, 4, 10, 12}, {3, 5, 7, 10}};
    engine::Vec2 touchBegin;
    bool canScroll = false;
    engine::Node* closeLayer = nullptr;

    engine::ScrollView* scroll_ = nullptr;
    engine::Node* spinner_ = nullptr;
    int priority_ = 0;
};
