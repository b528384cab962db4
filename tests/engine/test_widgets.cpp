// Loading bar, slider, button, layout scroll view, code-built scroll and table views, menus.
#include <gtest/gtest.h>

#include <cmath>

#include "AssetFixture.h"
#include "engine/Menu.h"
#include "engine/ScrollView.h"
#include "engine/Widgets.h"

using namespace engine;
using testsupport::drag;
using testsupport::press;
using testsupport::releaseTouch;
using testsupport::stepFrames;
using testsupport::tap;

TEST_F(FixtureTest, LoadingBarClampsItsPercent) {
    LoadingBar* bar = LoadingBar::create("bar.png", 50);
    struct Case {
        // NaN fails each comparison with a number, so a clamp made of plain less-than and
        // greater-than tests would let it through; the bar has to turn it into 0. The infinities
        // go to the nearer limit, and 33.3 passes unrounded.
        float in, out;
    } cases[] = {{50, 50}, {-5, 0}, {100.5f, 100}, {NAN, 0}, {INFINITY, 100}, {-INFINITY, 0}, {33.3f, 33.3f}};
    for (auto& c : cases) {
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.out) << c.in;
    }
    bar->setPercent(25);
    // The picture is 400 wide, so 25 percent shows 400 * 0.25 = 100 of it. By default the strip
    // starts at x 0; filling from the right moves it to 400 - 100 = 300.
    EXPECT_EQ(bar->getFilledRect(), Rect(0, 0, 100, 40));
    bar->setDirection(LoadingBar::Direction::Right);
    EXPECT_EQ(bar->getFilledRect(), Rect(300, 0, 100, 40));
}

TEST_F(FixtureTest, SliderFollowsDragsAndReportsChanges) {
    Slider* s = Slider::create("bar.png", "ball.png");
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);  // 400 x 40 from (100, 100)
    scene()->addChild(s);
    std::vector<int> seen;
    s->addEventListener([&](Slider* sl, Slider::Event e) {
        if (e == Slider::Event::PercentChanged) seen.push_back(sl->getPercent());
    });
    // Percent is the touch's distance along the bar: (200 - 100) / 400 gives 25 and (400 - 100) /
    // 400 gives 75. The first value seen is 25, so the press itself already sets the slider and
    // reports it.
    drag({200, 120}, {400, 120}, 0.05);
    EXPECT_EQ(s->getPercent(), 75);
    EXPECT_EQ(seen.front(), 25);
    EXPECT_EQ(seen.back(), 75);
    drag({400, 120}, {900, 120}, 0.05);  // clamped at the end
    EXPECT_EQ(s->getPercent(), 100);
    s->setVisible(false);
    tap({150, 120});
    EXPECT_EQ(s->getPercent(), 100);
    s->setVisible(true);
    s->setEnabled(false);
    tap({150, 120});
    EXPECT_EQ(s->getPercent(), 100);
    s->setPercent(250);
    EXPECT_EQ(s->getPercent(), 100);
}

TEST_F(FixtureTest, ButtonClicksOnReleaseInsideOnly) {
    Button* b = Button::create("btn.png", "btn_down.png");
    b->setPosition(300, 300);  // 160 x 80 centred
    scene()->addChild(b);
    int clicks = 0;
    b->addClickEventListener([&](Button*) { ++clicks; });
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
    // The button covers x 220 to 380 and y 260 to 340. The press inside highlights it, but the
    // release at x 600 is outside, so the count stays at 1: a click needs both ends of the touch
    // on the button.
    press({300, 300});
    EXPECT_TRUE(b->isHighlighted());
    releaseTouch({600, 300});
    EXPECT_EQ(clicks, 1);
    b->setEnabled(false);
    tap({300, 300});
    EXPECT_EQ(clicks, 1);
}

namespace {
// A vertical layout scroll view of 300 x 200 at (0, 0) over 300 x 800, with a 50 x 50 entry at
// the inner container's (0, 750) (the top) and another at (0, 0) (the bottom).
struct ScrollFixture {
    UIScrollView* sv;
    Node* top;
    Node* bottom;
    explicit ScrollFixture(Scene* scene) {
        sv = UIScrollView::create();
        sv->setContentSize({300, 200});
        sv->setInnerContainerSize({300, 800});
        top = Node::create();
        top->setContentSize({50, 50});
        top->setPosition(0, 750);
        bottom = Node::create();
        bottom->setContentSize({50, 50});
        sv->addChild(top);
        sv->addChild(bottom);
        scene->addChild(sv);
    }
};
}  // namespace

TEST_F(FixtureTest, ScrollViewJumpsAndReportsPercents) {
    ScrollFixture f(scene());
    UIScrollView* sv = f.sv;
    EXPECT_EQ(sv->getChildrenCount(), 2u);
    // The inner container's y runs from 200 - 800 = -600, with the top in view, to 0, with the
    // bottom in view. Percent counts down from the top as (y + 600) / 600 * 100, so -600 is 0 and
    // -300 is 50.
    EXPECT_EQ(sv->getInnerContainer()->getPosition(), Vec2(0, -600));  // shows the top
    EXPECT_FLOAT_EQ(sv->getScrolledPercentVertical(), 0);
    // The top entry sits at inner y 750, so at offset -600 it covers window y 150 to 200, and (25,
    // 175) is its centre. After the jump to the bottom it is at 750 to 800 and the same point
    // misses.
    EXPECT_TRUE(hitTestNode(f.top, {25, 175}));
    sv->jumpToBottom();
    EXPECT_FLOAT_EQ(sv->getScrolledPercentVertical(), 100);
    EXPECT_TRUE(hitTestNode(f.bottom, {25, 25}));  // hit tests follow the inner container
    EXPECT_FALSE(hitTestNode(f.top, {25, 175}));
    sv->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), -300);
    EXPECT_FLOAT_EQ(sv->getScrolledPercentVertical(), 50);
    sv->jumpToPercentVertical(NAN);
    EXPECT_FLOAT_EQ(sv->getScrolledPercentVertical(), 0);
    // Half a second is 30 frames of 1/60 s. Half the time gives half the way, and after the full
    // 30 frames the automatic scrolling has to have ended by itself.
    sv->scrollToPercentVertical(100, 0.5f);
    stepFrames(15);
    EXPECT_NEAR(sv->getScrolledPercentVertical(), 50, 0.01);
    EXPECT_TRUE(sv->isAutoScrolling());
    stepFrames(15);
    EXPECT_NEAR(sv->getScrolledPercentVertical(), 100, 0.01);
    EXPECT_FALSE(sv->isAutoScrolling());

    // Horizontal.
    UIScrollView* h = UIScrollView::create();
    h->setDirection(UIScrollView::Direction::Horizontal);
    h->setContentSize({200, 100});
    h->setInnerContainerSize({1000, 100});
    EXPECT_FLOAT_EQ(h->getScrolledPercentHorizontal(), 0);
    h->jumpToRight();
    // Sideways the limits are 200 - 1000 = -800 and 0, and percent counts from the left: 25
    // percent is x -800 * 0.25 = -200. This view is in no scene; jumps work without one.
    EXPECT_FLOAT_EQ(h->getInnerContainer()->getPositionX(), -800);
    EXPECT_FLOAT_EQ(h->getScrolledPercentHorizontal(), 100);
    h->jumpToPercentHorizontal(25);
    EXPECT_FLOAT_EQ(h->getInnerContainer()->getPositionX(), -200);
    h->jumpToLeft();
    EXPECT_FLOAT_EQ(h->getScrolledPercentHorizontal(), 0);
}

TEST_F(FixtureTest, ScrollViewDragsWithinItsLimitsUnlessDisabled) {
    ScrollFixture f(scene());
    UIScrollView* sv = f.sv;
    drag({100, 50}, {100, 150}, 0.1);  // drag up: content moves up, towards the bottom
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), -500);
    // From -500 the next three drags add 140, 180 and 180 and reach exactly 0; the last would give
    // 180 and is the one that shows the limit holding.
    drag({100, 50}, {100, 190}, 0.1);
    drag({100, 10}, {100, 190}, 0.1);
    drag({100, 10}, {100, 190}, 0.1);
    drag({100, 10}, {100, 190}, 0.1);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), 0);  // stops at the bottom
    sv->setEnabled(false);
    drag({100, 190}, {100, 10}, 0.1);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), 0);
    sv->setEnabled(true);
    drag({100, 180}, {150, 80}, 0.1);  // vertical only: x is ignored
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), -100);
    // Outside the view, or a hidden ancestor: no drag.
    drag({100, 250}, {100, 50}, 0.1);
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), -100);
}

TEST_F(FixtureTest, ScrollViewSwallowingDecidesWhetherListenersBelowSeeTheTouch) {
    int below = 0;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return false;
    };
    // Priority 1 puts this listener after those tied to nodes in the scene, so the scroll view
    // gets the touch first and decides whether it goes further. The handler returns false to count
    // the touch without claiming it.
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(l, 1);
    ScrollFixture f(scene());
    tap({100, 100});
    EXPECT_EQ(below, 0);
    f.sv->setSwallowTouches(false);
    tap({100, 100});
    EXPECT_EQ(below, 1);
}

TEST_F(FixtureTest, CodeScrollViewOffsetsLimitsAndBounce) {
    Node* content = Node::create();
    content->setContentSize({300, 1000});
    ScrollView* sv = ScrollView::create({300, 400}, content);
    sv->setDirection(ScrollView::Direction::Vertical);
    scene()->addChild(sv);
    // The offset is the content's position in the view: at 400 - 1000 = -600 its upper edge meets
    // the view's, at 0 its lower edge does.
    EXPECT_EQ(sv->minContainerOffset(), Vec2(0, -600));
    EXPECT_EQ(sv->maxContainerOffset(), Vec2(0, 0));
    sv->setContentOffset({0, -200});
    EXPECT_EQ(sv->getContentOffset(), Vec2(0, -200));
    sv->setContentOffset({0, -400}, true);
    stepFrames(9);  // 0.15 s
    EXPECT_NEAR(sv->getContentOffset().y, -400, 1e-3);
    // Bounce: a drag past the top edge overshoots, then slides back when released.
    sv->setContentOffset({0, 0});
    drag({100, 100}, {100, 50}, 0.1);
    EXPECT_LT(sv->getContentOffset().y, 0.0f);
    sv->setContentOffset({0, -600});
    press({100, 100});
    // The finger goes down 80 from the limit, and with bounce on the content follows to -600 - 80
    // = -680 while the touch is held. After the release it has to be back at -600 within 10
    // frames, about 0.17 s.
    testsupport::moveTouch({100, 20});
    stepFrames(1);
    EXPECT_FLOAT_EQ(sv->getContentOffset().y, -680);
    releaseTouch({100, 20});
    stepFrames(10);
    EXPECT_FLOAT_EQ(sv->getContentOffset().y, -600);
    // Without bounce the offset never leaves the limits.
    sv->setBounceable(false);
    drag({100, 100}, {100, 10}, 0.1);
    EXPECT_FLOAT_EQ(sv->getContentOffset().y, -600);
    sv->setContentOffset({0, 500});
    EXPECT_FLOAT_EQ(sv->getContentOffset().y, 0);
    // Handlers can be fed by the owner with the view's listener off.
    sv->setTouchEnabled(false);
    drag({100, 100}, {100, 50}, 0.1);
    EXPECT_FLOAT_EQ(sv->getContentOffset().y, 0);
    // A new object starts with one reference and the RefPtr adds its own. Releasing the first
    // leaves the RefPtr as sole owner, so the touch dies with it.
    RefPtr<Touch> t(new Touch(9, {100, 100}));
    t->release();
    ASSERT_TRUE(sv->onTouchBegan(t.get(), nullptr));
    t->moveTo({100, 150});
    sv->onTouchMoved(t.get(), nullptr);
    sv->onTouchEnded(t.get(), nullptr);
    EXPECT_FLOAT_EQ(sv->getContentOffset().y, 0);  // already at the top: clamped
}

namespace {
struct Source : TableViewDataSource, TableViewDelegate {
    ssize_t count = 20;
    int built = 0, reused = 0;
    std::vector<ssize_t> touched;
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return {200, 50}; }
    // Asks for a queued cell first and makes one only when the queue gives null. The index is
    // ignored here: the table gives the cell its index, which tableCellTouched reads back with
    // getIdx.
    TableViewCell* tableCellAtIndex(TableView* t, ssize_t) override {
        TableViewCell* c = t->dequeueCell();
        if (c)
            ++reused;
        else
            c = TableViewCell::create();
        ++built;
        return c;
    }
    void tableCellTouched(TableView*, TableViewCell* c) override { touched.push_back(c->getIdx()); }
};
}  // namespace

TEST_F(FixtureTest, TableViewBuildsVisibleCellsReusesAndReportsTaps) {
    Source src;
    TableView* tv = TableView::create(&src, {200, 200});
    tv->setTableDelegate(&src);
    scene()->addChild(tv);
    // 4 cells of 50 show; cell 0 at the top.
    EXPECT_EQ(tv->getUsedCells().size(), 4u);
    ASSERT_NE(tv->cellAtIndex(0), nullptr);
    EXPECT_EQ(tv->cellAtIndex(0)->convertToWorldSpace({0, 0}), Vec2(0, 150));
    EXPECT_EQ(tv->cellAtIndex(4), nullptr);
    // With 50-high cells and cell 0 at y 150 to 200, y 175 is cell 0 and y 10 is cell 3. Likewise
    // y 60 falls in cell 2, and x 300 is past the 200-wide view, so cellAtPoint gives null.
    tap({100, 175});
    tap({100, 10});
    EXPECT_EQ(src.touched, (std::vector<ssize_t>{0, 3}));
    EXPECT_EQ(tv->cellAtPoint({100, 60}), tv->cellAtIndex(2));
    EXPECT_EQ(tv->cellAtPoint({300, 60}), nullptr);
    press({100, 60});
    tv->cancelTap();  // a tap cancelled while the touch is down reports nothing
    releaseTouch({100, 60});
    tap({100, 60});
    EXPECT_EQ(src.touched, (std::vector<ssize_t>{0, 3, 2}));
    // Scroll down by 2 cells: 0 and 1 go to the queue and come back as 4 and 5.
    tv->setContentOffset(tv->getContentOffset() + Vec2(0, 100));
    EXPECT_EQ(tv->cellAtIndex(0), nullptr);
    EXPECT_NE(tv->cellAtIndex(5), nullptr);
    EXPECT_EQ(src.reused, 2);
    stepFrames(1);  // reused cells survive the frame's release
    EXPECT_NE(tv->cellAtIndex(5), nullptr);
    // A drag is not a tap.
    drag({100, 100}, {100, 130}, 0.1);
    EXPECT_EQ(src.touched.size(), 3u);
    src.count = 2;
    tv->reloadData();
    EXPECT_EQ(tv->numberOfCells(), 2);
    EXPECT_LE(tv->getUsedCells().size(), 2u);
    src.count = 0;
    tv->reloadData();
    EXPECT_TRUE(tv->getUsedCells().empty());
}

TEST_F(FixtureTest, MenuItemsActOnReleaseOnlyWhenShown) {
    int hits = 0;
    MenuItemImage* item = MenuItemImage::create("btn.png", "btn_down.png", [&](Ref*) { ++hits; });
    item->setPosition(500, 300);
    EXPECT_EQ(item->getContentSize(), Size(160, 80));
    Menu* menu = Menu::createWithArray({item});
    Node* holder = Node::create();
    holder->addChild(menu);
    scene()->addChild(holder);
    press({500, 300});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_EQ(hits, 0);  // not on press
    releaseTouch({500, 300});
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(item->isSelected());
    press({500, 300});
    releaseTouch({900, 600});  // released elsewhere
    EXPECT_EQ(hits, 1);
    holder->setVisible(false);  // a hidden ancestor
    tap({500, 300});
    EXPECT_EQ(hits, 1);
    holder->setVisible(true);
    press({500, 300});
    holder->setVisible(false);  // hidden while pressed
    releaseTouch({500, 300});
    EXPECT_EQ(hits, 1);
    holder->setVisible(true);
    item->setEnabled(false);
    tap({500, 300});
    EXPECT_EQ(hits, 1);
    item->setEnabled(true);
    // The callback may remove the menu.
    item->setCallback([&](Ref*) { holder->removeFromParent(); ++hits; });
    // The callback takes the menu out of the scene while the menu is still handling the touch,
    // then goes on to use its own captures. The item holding the callback therefore has to stay
    // alive until it returns; the frame stepped afterwards lets deferred releases run too.
    tap({500, 300});
    EXPECT_EQ(hits, 2);
    stepFrames(1);
}
