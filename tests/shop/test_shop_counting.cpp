// Progress counting after a made slime: tasks, achievements, their popups, and the waits that
// follow them; the shop's messages from the bar and the guides.
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "shop/GOOLABJiangLiView.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/ShopTest.h"
#include "state/GOOLABManager.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {

int popups(Node* shop) {
    int n = 0;
    for (Node* c : shop->getChildren()) n += dynamic_cast<GOOLABJiangLiView*>(c) != nullptr;
    return n;
}

class CountingTest : public ShopTest {
protected:
    // Back from packing with a one-line perfect slime; the given achievements and tasks are the
    // only ones not yet reached.
    GOOLABMainView* back(int made, std::vector<int> openAchievements, std::vector<int> openTasks, int piece = 1,
                         int ribbon = 1) {
        showAllSteps();
        std::vector<bool> over(30, true), tasks(30, true);
        for (int i : openAchievements) over[static_cast<std::size_t>(i)] = false;
        for (int i : openTasks) tasks[static_cast<std::size_t>(i)] = false;
        dm()->setIsOverChengjiuDataGOOLAB(over);
        dm()->setIsOverRenwuDataGOOLAB(tasks);
        dm()->setHasZhiZuoGOOLAB(made);
        dm()->setLevelGOOLAB(6);
        writeOrder({2}, {}, {1}, false, 1);
        makeSlime({2}, {}, {1}, false, 1, piece, ribbon);
        return enter(8);
    }
};

}  // namespace

TEST_F(CountingTest, TheFirstSlimeReachesAchievementOneWhosePopupDelaysTheCard) {
    GOOLABMainView* s = back(0, {0, 1}, {1, 2});
    stepSeconds(1.0);
    EXPECT_EQ(dm()->getHasZhiZuoGOOLAB(), 1);
    EXPECT_EQ(s->newAchievementCount, 1);
    EXPECT_TRUE(dm()->getIsOverChengjiuDataGOOLAB()[0]);
    EXPECT_FALSE(dm()->getIsOverChengjiuDataGOOLAB()[1]);
    EXPECT_EQ(dm()->getChengjiuDataGOOLAB()[0], 1);
    // No slime task is reached yet (goals 3 and 5), but their counters follow the slimes made.
    EXPECT_FALSE(dm()->getIsOverRenwuDataGOOLAB()[1]);
    EXPECT_EQ(dm()->getRenwuDataGOOLAB()[1], 1);
    stepFrames(1);
    EXPECT_EQ(popups(s), 1);
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("chengjiu_over1"));
    // The popup is pending for 4 s.
    stepSeconds(3.9);
    EXPECT_EQ(s->newAchievementCount, 1);
    stepSeconds(0.1);
    EXPECT_EQ(s->newAchievementCount, 0);
    // The card leaves (1 + 2) x 0.5 + 0.5 + 4 s after the count.
    Node* card = at("root/dingdan");
    stepSeconds(1.95);
    EXPECT_EQ(card->getOpacity(), 255);
    stepSeconds(0.1);
    EXPECT_LT(card->getOpacity(), 255);
}

TEST_F(CountingTest, TwoAchievementsShowFourSecondsApartAndDelayTheCardByEight) {
    // Level 6 reaches the level achievements 5 to 9 at once; leave two of them open.
    GOOLABMainView* s = back(5, {5, 6}, {});
    stepSeconds(1.0);
    EXPECT_EQ(s->newAchievementCount, 2);
    stepFrames(1);
    EXPECT_EQ(popups(s), 1);
    stepSeconds(3.95);
    EXPECT_EQ(popups(s), 1);
    stepSeconds(0.05);
    EXPECT_EQ(popups(s), 2);
    Node* card = at("root/dingdan");
    stepSeconds(5.9);  // 9.93 s after the count; the card leaves at 10
    EXPECT_EQ(card->getOpacity(), 255);
    stepSeconds(0.15);
    EXPECT_LT(card->getOpacity(), 255);
    // A reached achievement is never announced again.
    s->jiesuan_chengjiu();
    EXPECT_EQ(s->newAchievementCount, 0);
}

TEST_F(CountingTest, PackingGoldFeedsTheGoldTasks) {
    // Decoration piece 3 costs 50, ribbon 1 nothing.
    GOOLABMainView* s = back(5, {}, {3, 4, 5}, 3, 1);
    (void)s;
    stepSeconds(1.0);
    const auto tasks = dm()->getRenwuDataGOOLAB();
    EXPECT_EQ(tasks[3], 30);  // goal 30 reached and pinned
    EXPECT_EQ(tasks[4], 50);
    EXPECT_EQ(tasks[5], 50);
    EXPECT_TRUE(dm()->getIsOverRenwuDataGOOLAB()[3]);
    EXPECT_FALSE(dm()->getIsOverRenwuDataGOOLAB()[4]);
}

TEST_F(CountingTest, AReachedTaskCountsTowardTheTaskAchievements) {
    // Made 2 (after counting): the slime task 1 (goal 3) is not reached; task 0 (goal 1) is.
    struct Case {
        int madeBefore;
        int index3, index4;
    } cases[] = {{1, 0, 1}, {2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.madeBefore);
        dm()->setChengjiuDataGOOLAB(std::vector<int>(30, 0));
        auto tasks = dm()->getRenwuDataGOOLAB();
        tasks[0] = 1;
        dm()->setRenwuDataGOOLAB(tasks);
        back(c.madeBefore, {}, {0, 1});
        stepSeconds(1.0);
        // Made 3 also reaches task 1 (three slimes): two tasks, each counted once.
        const auto counts = dm()->getChengjiuDataGOOLAB();
        EXPECT_EQ(counts[3], c.index3);
        EXPECT_EQ(counts[4], c.index4);
    }
}

TEST_F(CountingTest, OwnedDecorationsCountForAchievementTwenty) {
    std::vector<bool> owned(24, false);
    for (int i = 0; i < 20; ++i) owned[static_cast<std::size_t>(i)] = true;
    dm()->setHadBuyPiFu(owned);
    GOOLABMainView* s = back(5, {19}, {});
    stepSeconds(1.0);
    EXPECT_EQ(s->newAchievementCount, 1);
    EXPECT_TRUE(dm()->getIsOverChengjiuDataGOOLAB()[19]);
}

TEST_F(CountingTest, CloseDengjiSettlesAndOpensStepTwentyEightInOneCall) {
    showAllSteps();
    auto flags = dm()->getYindaoGOOLAB();
    flags[27] = false;
    dm()->setYindaoGOOLAB(flags);
    nothingToReach();
    dm()->setHasZhiZuoGOOLAB(2);  // the third slime raises level 1
    dm()->setCurrentGoldGOOLAB(250);
    writeOrder({2}, {}, {1}, false, 1);
    makeSlime({2}, {}, {1}, false, 1);
    GOOLABMainView* s = enter(8);
    stepSeconds(1.0);
    ASSERT_TRUE(s->levelUpPending);
    s->callback("close_dengji");
    EXPECT_FALSE(s->levelUpPending);
    EXPECT_TRUE(s->perfect);
    EXPECT_EQ(s->guideStep, 28);
    EXPECT_NE(s->getChildByName("dianzhu_yindao_view"), nullptr);
    EXPECT_TRUE(GOOLABMainButtonView::find(s)->pifu_yindao);
}

TEST_F(CountingTest, TheGuidedTaskListAndItsPopupsLeadToTheNextCustomer) {
    showAllSteps();
    auto flags = dm()->getYindaoGOOLAB();
    flags[25] = false;  // step 26
    dm()->setYindaoGOOLAB(flags);
    GOOLABMainView* s = bare();
    s->taskGuidePending = true;
    s->callback("close_dengji");
    // Armed before the dialogue shows.
    EXPECT_EQ(s->guideStep, 26);
    EXPECT_TRUE(s->taskGuideArmed);
    EXPECT_TRUE(GOOLABMainButtonView::find(s)->renwu_yindao);
    stepSeconds(1.0);
    EXPECT_NE(s->getChildByName("tishi_node"), nullptr);
    // The dialogue does not close itself on a tap; the tasks button removes it.
    testsupport::tap({600, 200});
    stepSeconds(0.6);
    ASSERT_NE(s->getChildByName("dianzhu_yindao_view"), nullptr);
    s->callback("click_renwu");
    EXPECT_FALSE(s->taskGuideArmed);
    EXPECT_TRUE(s->taskViewFromGuide);
    EXPECT_TRUE(s->inputOn);
    stepSeconds(0.6);
    EXPECT_EQ(s->getChildByName("dianzhu_yindao_view"), nullptr);
    // "click_renwu" again changes nothing.
    s->callback("click_renwu");
    EXPECT_FALSE(s->taskGuideArmed);

    // Two achievements reached by the check at the close: the next customer 8 s later.
    std::vector<bool> over(30, true);
    over[0] = over[5] = false;
    dm()->setIsOverChengjiuDataGOOLAB(over);
    dm()->setHasZhiZuoGOOLAB(3);
    dm()->setLevelGOOLAB(2);
    s->callback("close_renwu");
    EXPECT_EQ(s->newAchievementCount, 2);
    EXPECT_FALSE(s->taskViewFromGuide);
    stepSeconds(7.95);
    EXPECT_EQ(customerView(), nullptr);
    stepSeconds(0.05);
    EXPECT_NE(customerView(), nullptr);
    EXPECT_EQ(s->guideStep, 0);
    // "close_renwu" outside the guide changes nothing.
    s->callback("close_renwu");
    EXPECT_EQ(s->newAchievementCount, 0);
}

TEST_F(CountingTest, UnknownMessagesAndStepTwentyNineEndChangeNothing) {
    GOOLABMainView* s = bare();
    s->guideStep = 29;
    s->callback("dianzhu_yindao_talk_end");
    s->callback("something_else");
    s->callback("");
    EXPECT_FALSE(s->inputOn);
    EXPECT_FALSE(s->drawerMayOpen);
    EXPECT_FALSE(s->boxDragEnabled);
    EXPECT_EQ(s->guideStep, 29);
}
