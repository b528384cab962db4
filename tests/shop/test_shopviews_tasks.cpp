// The task list in the shop's button bar: its order, claims, scrolling and forced-claim mode.
#include "framework/EffectLayer.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "framework/HeadManager.h"
#include "framework/ReaderManager.h"
#include "shop/GOOLABRenWuView.h"
#include "shop/ShopViewCommon.h"
#include "tests/shop/test_shopviews.h"

using namespace engine;
using namespace shopviewstest;
using testsupport::drag;
using testsupport::stepFrames;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

DataManager* dm() { return DataManager::getInstance(); }

class TaskListTest : public ShopViewsTest {
protected:
    // EffectLayer has to be on the scene before a list opens, because the forced-claim test looks
    // up the hand "click_head" among its children. The bar sits on the recording host, whose texts
    // later show the message that the list sends on closing.
    void SetUp() override {
        ShopViewsTest::SetUp();
        scene()->addChild(EffectLayer::getInstance());
        screen = addHost();
        bar = GOOLABMainButtonView::addTo(screen);
        ASSERT_NE(bar, nullptr);
    }
    // Opens the list through the bar, as a SUI node named "renwu_node", and runs 30 frames so that
    // positions are read and touches made after the opening has run.
    GOOLABRenWuView* openList() {
        GOOLABRenWuView* list = GOOLABRenWuView::create();
        bar->addSUINode(list, 1);
        list->setName("renwu_node");
        stepFrames(30);
        return list;
    }
    static Node* entry(GOOLABRenWuView* list, int n) {
        return shopview::childByTag(at(list->getUINode(), "root/scroll_view"), n);
    }
    // The name may itself be a path below "hezi": part(list, 5, "jdt/loading") ends at the
    // progress bar inside task 5's entry.
    static Node* part(GOOLABRenWuView* list, int n, const char* name) { return at(entry(list, n), std::string("hezi/") + name); }
    // Adds flags to those already set and clears none, so a caller that needs a clean start has to
    // reset the vectors first. Task n lives at index n - 1, which makes task 9 index 8.
    static void setFlags(std::initializer_list<int> done, std::initializer_list<int> claimed) {
        auto over = dm()->getIsOverRenwuDataGOOLAB();
        auto taken = dm()->getLingquRenWuDataGOOLAB();
        for (int n : done) over[static_cast<std::size_t>(n - 1)] = true;
        // A claimed task is marked done as well, so no test sets up a task that is claimed but not
        // done.
        for (int n : claimed) taken[static_cast<std::size_t>(n - 1)] = over[static_cast<std::size_t>(n - 1)] = true;
        dm()->setIsOverRenwuDataGOOLAB(over);
        dm()->setLingquRenWuDataGOOLAB(taken);
    }
    // The entries' places in the layout, in child order.
    static std::vector<Vec2> layoutPlaces() {
        // Reads a freshly loaded copy of the layout instead of an open list, since the list moves
        // its own entries into their sorted order.
        std::vector<Vec2> out;
        Node* layout = ReaderManager::getNodeFromStudio("y_slime_csb/y_renwu.csb", 2, 3, 1210, 680);
        for (Node* e : shopview::children(at(layout, "root/scroll_view"))) out.push_back(e->getPosition());
        return out;
    }
    bool redDot() { return bar->getButton("renwu")->getChildByName("wancheng")->isVisible(); }

    RecordingHost* screen = nullptr;
    GOOLABMainButtonView* bar = nullptr;
};

}  // namespace

TEST_F(TaskListTest, EntriesTakeTheLayoutsPlacesClaimedThenDoneThenOpen) {
    auto counters = dm()->getRenwuDataGOOLAB();
    counters[1] = 3;   // task 2: 3 of 3, claimed
    counters[3] = 30;  // task 4: done
    counters[4] = 45;  // task 5: 45 of 60, open
    counters[6] = 1;   // task 7: claimed
    counters[8] = 1;   // task 9: done
    dm()->setRenwuDataGOOLAB(counters);
    setFlags({4, 9}, {2, 7});

    // The sorted list must reuse exactly these places: the k-th task of the expected order stands
    // where the k-th child stood in the layout.
    std::vector<Vec2> places = layoutPlaces();
    ASSERT_EQ(places.size(), 11u);
    GOOLABRenWuView* list = openList();
    // Claimed tasks 2 and 7 come first, then the done ones 1, 4 and 9, then the open rest, each
    // group by rising number. Task 1 counts as done although setFlags does not name it, because
    // opening the list completes it.
    const int order[] = {2, 7, 1, 4, 9, 3, 5, 6, 8, 10, 11};
    for (std::size_t k = 0; k < 11; ++k) EXPECT_EQ(entry(list, order[k])->getPosition(), places[k]) << order[k];

    const int goals[] = {1, 3, 5, 30, 60, 100, 1, 1, 1, 1, 1};
    const int gold[] = {10, 20, 30, 40, 70, 120, 20, 10, 10, 10, 10};
    for (int n = 1; n <= 11; ++n) {
        SCOPED_TRACE(testing::Message() << "task " << n);
        // The counters above leave task 1 alone; the first opening raises its counter to 1, which
        // equals its goal.
        int counter = n == 1 ? 1 : dm()->getRenwuDataGOOLAB()[static_cast<std::size_t>(n - 1)];
        bool claimed = n == 2 || n == 7, done = claimed || n == 1 || n == 4 || n == 9;
        auto* bar = dynamic_cast<LoadingBar*>(part(list, n, "jdt/loading"));
        // Task 5 stands at 45 of 60 and shows 45 * 100 / 60 = 75 percent. A counter beyond its
        // goal is capped at 100.
        EXPECT_FLOAT_EQ(bar->getPercent(), std::min(100.0f, counter * 100.0f / goals[n - 1]));
        // A bar that has reached its goal is told by the child count of "jdt": two children when
        // full, another number otherwise. Task 4 with 30 of 30 is full, task 5 with 45 of 60 is
        // not.
        bool full = part(list, n, "jdt")->getChildrenCount() == 2;
        EXPECT_EQ(full, counter >= goals[n - 1]);
        EXPECT_EQ(textOf(part(list, n, "qian")), std::to_string(gold[n - 1]));
        EXPECT_EQ(textOf(part(list, n, "ms")), LanguageManager::getInstance()->getInfo("3_" + std::to_string(n)));
        EXPECT_EQ(part(list, n, "yilingqu")->isVisible(), claimed);
        // The claim button belongs to the state between done and claimed, so here it shows for
        // tasks 1, 4 and 9 alone.
        EXPECT_EQ(part(list, n, "lingqu")->isVisible(), done && !claimed);
        for (const char* name : {"icon", "x", "qian"}) EXPECT_EQ(part(list, n, name)->isVisible(), !claimed) << name;
    }
}

TEST_F(TaskListTest, TheFirstOpeningCompletesTaskOneWhichIsClaimedOnceForItsGold) {
    // With task 7 already claimed, task 1 is done but unclaimed and therefore takes the second
    // place, index 1.
    setFlags({}, {7});
    GOOLABRenWuView* list = openList();
    EXPECT_EQ(entry(list, 1)->getPosition(), layoutPlaces()[1]);
    EXPECT_EQ(dm()->getRenwuDataGOOLAB()[0], 1);
    EXPECT_TRUE(dm()->getIsOverRenwuDataGOOLAB()[0]);
    Node* claim = part(list, 1, "lingqu");
    ASSERT_TRUE(claim->isVisible());
    // Turns the red dot on by hand, so that finding it off after the claim shows that the claim
    // put it out.
    bar->show_renwu_new(true);

    // A touch that starts on the button and moves away is no claim.
    drag(worldCentre(claim), worldCentre(claim) + Vec2(0, 70));
    EXPECT_FALSE(dm()->getLingquRenWuDataGOOLAB()[0]);

    tap(worldCentre(claim));
    EXPECT_TRUE(dm()->getLingquRenWuDataGOOLAB()[0]);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 10);
    EXPECT_EQ(textOf(bar->getButton("jinbi")->getChildByName("qian")), "10");
    EXPECT_FALSE(claim->isVisible());
    Node* badge = part(list, 1, "yilingqu");
    EXPECT_TRUE(badge->isVisible());
    // The badge becomes visible at once but starts fully transparent and fades in; 21 frames later
    // it is opaque.
    EXPECT_EQ(badge->getOpacity(), 0);
    EXPECT_FALSE(redDot());
    stepFrames(21);
    EXPECT_EQ(badge->getOpacity(), 255);
    tap(worldCentre(claim));  // hidden now: no second claim
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 10);

    tap(worldCentre(at(list->getUINode(), "root/close")));
    stepFrames(30);
    EXPECT_EQ(screen->texts(), std::vector<std::string>{"close_renwu"});
    // Claimed tasks take the first places the next time.
    GOOLABRenWuView* again = openList();
    // Both tasks are claimed now, so the lower number decides: task 1 moves ahead of task 7.
    EXPECT_EQ(entry(again, 1)->getPosition(), layoutPlaces()[0]);
    EXPECT_EQ(entry(again, 7)->getPosition(), layoutPlaces()[1]);
}

TEST_F(TaskListTest, TheForcedClaimModeAllowsOnlyTaskOneThenTheCloseWhichSaves) {
    GOOLABRenWuView* list = openList();
    list->setQiangzhi();
    Node* claim = part(list, 1, "lingqu");
    Node* close = at(list->getUINode(), "root/close");
    // The hand appears on the 30th frame after the mode is set, so one frame earlier there must be
    // none.
    stepFrames(29);
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("click_head"), nullptr);
    stepFrames(1);
    Node* hand = EffectLayer::getInstance()->getChildByName("click_head");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), HeadManager::clickPoint(claim, 8));

    // Until task 1 is claimed the close button is dead: 60 frames later the list still hangs on
    // the bar and the button-use flag is still off.
    tap(worldCentre(close));  // not yet
    stepFrames(60);
    EXPECT_EQ(list->getParent(), bar);
    EXPECT_FALSE(dm()->getButtonUseGOOLAB());
    tap(worldCentre(claim) + Vec2(50, 0));  // within 60 points of the button
    EXPECT_TRUE(dm()->getLingquRenWuDataGOOLAB()[0]);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 10);
    // The hand is looked up afresh, since the claim may have replaced the node. It now points at
    // the close button, the next step allowed.
    hand = EffectLayer::getInstance()->getChildByName("click_head");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), HeadManager::clickPoint(close, 8));
    restart();  // nothing stored yet
    EXPECT_FALSE(dm()->getLingquRenWuDataGOOLAB()[0]);
    // The restart dropped the unsaved claim from memory, so the flags and the 10 gold are put back
    // by hand. The open list can then save them when it closes. The vector is reset first because
    // setFlags only adds.
    dm()->setLingquRenWuDataGOOLAB(std::vector<bool>(30, false));
    setFlags({}, {1});
    dm()->setCurrentGoldGOOLAB(10);

    tap(worldCentre(close));
    EXPECT_TRUE(dm()->getButtonUseGOOLAB());
    EXPECT_EQ(EffectLayer::getInstance()->getChildByName("click_head"), nullptr);
    stepFrames(30);
    EXPECT_EQ(screen->texts(), std::vector<std::string>{"close_renwu"});
    // The second restart reads back what the close stored: the button-use flag, the claim and the
    // gold all survive it, unlike after the first restart.
    restart();
    EXPECT_TRUE(dm()->getButtonUseGOOLAB());
    EXPECT_TRUE(dm()->getLingquRenWuDataGOOLAB()[0]);
    EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), 10);
}

TEST_F(TaskListTest, TheSliderLeadsUntilTheListIsTouchedThenFollowsIt) {
    GOOLABRenWuView* list = openList();
    auto* scroll = dynamic_cast<UIScrollView*>(at(list->getUINode(), "root/scroll_view"));
    auto* slider = dynamic_cast<Slider*>(at(list->getUINode(), "root/slider"));
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(scroll->isScrollBarEnabled());
    EXPECT_FALSE(list->getListLeads());
    slider->setPercent(60);
    // The slider's value reaches the scroll view on the next frame, not inside setPercent.
    stepFrames(1);
    EXPECT_NEAR(scroll->getScrolledPercentVertical(), 60, 0.01);

    // The point is given in the scroll view's own space and converted, so the drag starts inside
    // the list wherever the layout puts it.
    Vec2 inList = scroll->convertToWorldSpace(Vec2(200, 100));
    drag(inList, inList + Vec2(0, 150));  // the list scrolls and the slider follows
    EXPECT_TRUE(list->getListLeads());
    stepFrames(1);
    // The slider holds whole percents, so the scroll value is cut and not rounded: 42.7 would give
    // 42.
    EXPECT_EQ(slider->getPercent(), static_cast<int>(scroll->getScrolledPercentVertical()));
    // Without this check the test would also pass if the drag had moved nothing and both still
    // stood at 60.
    EXPECT_NE(slider->getPercent(), 60);

    Node* area = at(list->getUINode(), "root/slider_area");
    // The press alone gives the lead back to the slider; the flag is checked before the release.
    testsupport::press(worldCentre(area));
    EXPECT_FALSE(list->getListLeads());
    testsupport::releaseTouch(worldCentre(area));
    EXPECT_EQ(area->getOpacity(), 1);
}
