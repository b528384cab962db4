/*
 * Opens the achievement list and its detail view through the button bar with simulated taps, then
 * checks what is drawn, paid and stored. Each test first writes reached flags, claimed flags and
 * counters into the shared DataManager, because the views read them when they open. The path runs
 * from the bar's button to the list, which is a child of the bar, and on to the detail, which is a
 * child of the list. Each view needs half a second before it acts on taps, so the helpers step the
 * clock after opening one. Closing takes time too, and tests step 0.6 seconds before they look at
 * the list again.
 */
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "framework/LanguageManager.h"
#include "shop/GOOLABChengJiuView.h"
#include "shop/GOOLABChengJiuXiangXiView.h"
#include "shop/GOOLABJiangLiView.h"
#include "shop/GOOLABMainView.h"
#include "shop/GOOLABMainButtonView.h"
#include "state/GOOLABManager.h"
#include "tests/shop/test_shopbars.h"

using namespace engine;
using testsupport::drag;
using testsupport::effectsPlayed;
using testsupport::stepSeconds;
using testsupport::tap;
using testsupport::worldCentre;

namespace {

// The background of an entry that is not reached. An entry that is met but not yet flagged as
// reached keeps it as well.
const char* kGrey = "y_dianmian/y_ui/y_chengjiu_hui.png";
const char* kClaimedFrame = "y_dianmian/y_ui/y_chengjiu_1.png";

// Keeps raw pointers to a screen and its bar, both owned by the scene. A test that empties
// MainLayer must point bar_ at a new bar before it calls openList() or barDot().
class AchievementTest : public shopbars::BarsTest {
protected:
    // The base set-up comes first because it loads the stored lists that setAchievement() edits.
    // Without the button-use flag the bar refuses the achievements button, and openList() would
    // find no list.
    void SetUp() override {
        BarsTest::SetUp();
        data()->setButtonUseGOOLAB(true);
        screen_ = openScreen(6);
        bar_ = GOOLABMainButtonView::addTo(screen_);
    }
    // Reached (and claimed) flags and the counter of achievement id.
    void setAchievement(int id, bool reached, bool claimed, int counter) {
        // Ids count from 1 and the lists from 0, so id 3 is index 2. withFlag() lengthens a bool
        // list that is too short, but the counter list is indexed as it is and must already hold
        // the id.
        data()->setIsOverChengjiuDataGOOLAB(withFlag(data()->getIsOverChengjiuDataGOOLAB(), id - 1, reached));
        data()->setLingquChengjiuDataGOOLAB(withFlag(data()->getLingquChengjiuDataGOOLAB(), id - 1, claimed));
        std::vector<int> v = data()->getChengjiuDataGOOLAB();
        v[id - 1] = counter;
        data()->setChengjiuDataGOOLAB(v);
    }
    // Opens the list through the bar and waits until it takes taps.
    GOOLABChengJiuView* openList() {
        // The new list hangs under the bar itself and not under the screen, so it is searched for
        // among the bar's children. The result stays null if the tap was refused, which callers
        // can assert on.
        tap(worldCentre(bar_->getButton("chengjiu")));
        GOOLABChengJiuView* list = nullptr;
        for (Node* c : bar_->getChildren())
            if (auto* l = dynamic_cast<GOOLABChengJiuView*>(c)) list = l;
        stepSeconds(0.5);
        return list;
    }
    // Returns null once the detail has left the list, so tests also use it to check that closing
    // has finished.
    GOOLABChengJiuXiangXiView* detailOf(GOOLABChengJiuView* list) {
        for (Node* c : list->getChildren())
            if (auto* d = dynamic_cast<GOOLABChengJiuXiangXiView*>(c)) return d;
        return nullptr;
    }
    // Opens the detail of the entry at position k (1 = leftmost) and waits until it takes taps.
    GOOLABChengJiuXiangXiView* openDetailAt(GOOLABChengJiuView* list, int k) {
        tap(positionWorld(list, k));
        stepSeconds(0.5);
        return detailOf(list);
    }
    // Entries stand 200 apart with the first centred at x = 100, so position 3 is at x = 500.
    // Entry 1 serves only to reach the container that holds the entries, wherever it was sorted
    // to. Converting from that container keeps the point right after the row has scrolled.
    static Vec2 positionWorld(GOOLABChengJiuView* list, int k) {
        Node* scroll = list->getEntry(1)->getParent();
        return scroll->convertToWorldSpace(Vec2(100.0f + 200.0f * static_cast<float>(k - 1), 160));
    }
    // The inverse of positionWorld(): an entry at x = 500 gives (500 - 100) / 200 = 2, plus 1, so
    // position 3. Rounding absorbs small float errors.
    static int positionOf(GOOLABChengJiuView* list, int id) {
        return static_cast<int>(std::lround((list->getEntry(id)->getPositionX() - 100) / 200)) + 1;
    }
    static Node* part(GOOLABChengJiuXiangXiView* d, const char* name) {
        return d->getUINode()->getChildByName("root")->getChildByName(name);
    }
    static std::string textOf(Node* label) {
        auto* l = dynamic_cast<Label*>(label);
        return l ? l->getString() : "<none>";
    }
    static std::string imageOf(Node* sprite) {
        auto* s = dynamic_cast<Sprite*>(sprite);
        return s ? s->getFileName() : "<none>";
    }
    // Taps the place of the claim button whether or not it is visible, so a repeated call checks
    // that the hidden button pays nothing.
    void claim(GOOLABChengJiuXiangXiView* d) { tap(worldCentre(part(d, "lingqu"))); }
    bool barDot() const { return bar_->getButton("chengjiu")->getChildByName("wancheng")->isVisible(); }

    shopbars::ProbeScreen* screen_ = nullptr;
    GOOLABMainButtonView* bar_ = nullptr;
};

}  // namespace

// Index id - 1 in all three tables. Ids 6 to 10 pay no gold and unlock a decoration instead, every
// fourth one: id 6 gives 4 and id 10 gives 20. The other ids pay gold and have 0 in the unlock
// table.
TEST_F(AchievementTest, GoalsAndRewardsComeFromTheBalanceTable) {
    const int goals[] = {1, 2, 1, 1, 10, 2, 3, 4, 5, 6, 10, 20, 40, 1, 10, 1000, 3000, 10, 30, 20};
    const int rewards[] = {10, 10, 10, 10, 120, 0, 0, 0, 0, 0, 50, 100, 200, 10, 50, 100, 200, 100, 200, 200};
    const int unlocks[] = {0, 0, 0, 0, 0, 4, 8, 12, 16, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int id = 1; id <= 20; ++id) {
        EXPECT_EQ(GOOLABChengJiuView::goal(id), goals[id - 1]) << id;
        EXPECT_EQ(GOOLABChengJiuView::reward(id), rewards[id - 1]) << id;
        EXPECT_EQ(GOOLABChengJiuView::unlockedDecoration(id), unlocks[id - 1]) << id;
    }
}

TEST_F(AchievementTest, SnapshotOverwritesOnlyTheSnapshotCounters) {
    std::vector<int> before(30);
    // Distinct values from 100 to 129 make a counter that is wrongly overwritten or moved show up
    // in the comparison. The ten entries past the twentieth check that the snapshot leaves a
    // longer list's tail alone.
    for (int i = 0; i < 30; ++i) before[i] = 100 + i;
    data()->setChengjiuDataGOOLAB(before);
    data()->setHasZhiZuoGOOLAB(12);
    data()->setLevelGOOLAB(3);
    data()->setTotalGoldGOOLAB(1500);
    data()->setHadBuyPiFu(withFlag(withFlag(data()->getHadBuyPiFu(), 1), 23));  // 6 by default, 8 now
    GOOLABChengJiuView::snapshotCounters();
    std::vector<int> want = before;
    // The made count goes to achievements 1, 11, 12 and 13, the level to 6 through 10, total gold
    // to 16 and 17, and the number of owned decorations to 20. As indices these are each one
    // lower.
    for (int i : {0, 10, 11, 12}) want[i] = 12;
    for (int i = 5; i <= 9; ++i) want[i] = 3;
    want[15] = want[16] = 1500;
    want[19] = 8;
    EXPECT_EQ(data()->getChengjiuDataGOOLAB(), want);

    data()->setChengjiuDataGOOLAB({});  // a list too short is filled out
    GOOLABChengJiuView::snapshotCounters();
    EXPECT_EQ(data()->getChengjiuDataGOOLAB().size(), 20u);
    EXPECT_EQ(data()->getChengjiuDataGOOLAB()[19], 8);
}

TEST_F(AchievementTest, NothingReachedKeepsTheLayoutOrderAllGrey) {
    GOOLABChengJiuView* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(screen_->count("click_chengjiu"), 1);
    for (int id = 1; id <= 20; ++id) {
        SCOPED_TRACE(id);
        Node* e = list->getEntry(id);
        EXPECT_EQ(positionOf(list, id), id);
        EXPECT_EQ(imageOf(e), kGrey);
        EXPECT_FALSE(e->getChildByName("icon")->isVisible());
        // The icon's picture is set even while the icon is hidden, so the file name can be checked
        // on a grey entry.
        EXPECT_EQ(imageOf(e->getChildByName("icon")), "y_dianmian/y_ui/y_cj_" + std::to_string(id) + ".png");
        EXPECT_EQ(e->getChildByName("new"), nullptr);
    }
    EXPECT_FALSE(barDot());
}

TEST_F(AchievementTest, ClaimedFirstThenReachedThenTheRest) {
    // Three groups are set up: 9 is claimed, 3 and 15 are reached and waiting, the rest are
    // untouched. Inside a group the order stays by id, which gives 9, then 3 and 15, then 1, 2, 4
    // and so on.
    setAchievement(3, true, false, 1);
    setAchievement(9, true, true, 5);
    setAchievement(15, true, false, 10);
    GOOLABChengJiuView* list = openList();
    // Turns the id-to-position lookup round. If two entries shared a position, another slot would
    // keep its 0 and the comparison would fail.
    std::vector<int> byPosition(20);
    for (int id = 1; id <= 20; ++id) byPosition[positionOf(list, id) - 1] = id;
    EXPECT_EQ(byPosition, (std::vector<int>{9, 3, 15, 1, 2, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 16, 17, 18, 19, 20}));
    EXPECT_EQ(imageOf(list->getEntry(9)), kClaimedFrame);  // the layout's look
    EXPECT_TRUE(list->getEntry(9)->getChildByName("icon")->isVisible());
    EXPECT_EQ(list->getEntry(9)->getChildByName("new"), nullptr);
    for (int id : {3, 15}) {
        Node* mark = list->getEntry(id)->getChildByName("new");
        ASSERT_NE(mark, nullptr) << id;
        // The mark sits at fractions of a 180 by 240 area: x = 129.6 and y = 55.2.
        EXPECT_FLOAT_EQ(mark->getPositionX(), 0.72f * 180);
        EXPECT_FLOAT_EQ(mark->getPositionY(), 0.23f * 240);
    }
    EXPECT_EQ(imageOf(list->getEntry(4)), kGrey);
    EXPECT_TRUE(barDot());
}

// A case has either gold above 0 or a decoration number, not both. The level matters for ids 6 to
// 10, whose counter is the level: id 7 needs level 3.
struct ClaimCase {
    int id, level, gold, unlocked;  // unlocked: decoration number, 0 for none
};

class AchievementClaimTest : public AchievementTest, public testing::WithParamInterface<ClaimCase> {};

TEST_P(AchievementClaimTest, PaysGoldOrUnlocksTheFourthItemOfACategory) {
    const ClaimCase c = GetParam();
    data()->setHasZhiZuoGOOLAB(1);
    data()->setLevelGOOLAB(c.level);
    data()->setCurrentGoldGOOLAB(30);
    data()->setTotalGoldGOOLAB(30);
    // This is the only reached flag set, so the entry sorts to position 1, where the test opens
    // it. With one item made, achievement 1 is also met in the other cases, but it is not flagged
    // and so does not move ahead.
    setAchievement(c.id, true, false, GOOLABChengJiuView::goal(c.id));
    // Copied before the claim, so the later comparison of the whole list shows that one decoration
    // at most was unlocked and no other flag changed.
    const std::vector<bool> unlockedBefore = data()->getJieSuoPiFu();
    Audio::getInstance()->clearCalls();
    GOOLABChengJiuView* list = openList();
    ASSERT_NE(list, nullptr);
    GOOLABChengJiuXiangXiView* d = openDetailAt(list, 1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getChengjiuId(), c.id);
    EXPECT_TRUE(part(d, "lingqu")->isVisible());
    EXPECT_EQ(part(d, "type1")->isVisible(), c.gold > 0);
    EXPECT_EQ(part(d, "type2")->isVisible(), c.gold == 0);
    EXPECT_FALSE(part(d, "type3")->isVisible());
    if (c.gold > 0) {
        EXPECT_EQ(textOf(part(d, "type1")->getChildByName("qian")), std::to_string(c.gold));
    } else {
        // The reward pictures carry the achievement id as their tag, and just the one matching
        // this detail may be visible.
        for (Node* pic : part(d, "type2")->getChildren()) EXPECT_EQ(pic->isVisible(), pic->getTag() == c.id);
    }

    claim(d);
    EXPECT_TRUE(d->hasClaimed());
    // Current and total gold both start at 30 and grow by the same amount: achievement 5 leaves
    // 150 in each. A decoration reward leaves both at 30 and plays no coin sound.
    EXPECT_EQ(data()->getCurrentGoldGOOLAB(), 30 + c.gold);
    EXPECT_EQ(data()->getTotalGoldGOOLAB(), 30 + c.gold);
    EXPECT_EQ(effectsPlayed("Velloridge/shouyin.mp3"), c.gold > 0 ? 1 : 0);
    std::vector<bool> unlockedWant = unlockedBefore;
    if (c.unlocked) unlockedWant[c.unlocked - 1] = true;
    EXPECT_EQ(data()->getJieSuoPiFu(), unlockedWant);
    // The detail now shows the claimed mark; everything is stored at once.
    EXPECT_FALSE(part(d, "lingqu")->isVisible());
    EXPECT_FALSE(part(d, "type1")->isVisible());
    EXPECT_FALSE(part(d, "type2")->isVisible());
    EXPECT_TRUE(part(d, "type3")->isVisible());
    EXPECT_FALSE(part(d, "suo")->isVisible());
    stepSeconds(0.1);  // the store commits at the end of the frame
    SettingsStore* store = SettingsStore::getInstance();
    EXPECT_TRUE(store->getBoolForKey(LocalManager::familyKey("chengjiu_lq", c.id), false));
    // The default of -1 tells a value that was never stored from a stored amount.
    EXPECT_EQ(store->getIntegerForKey("current_gold", -1), 30 + c.gold);
    if (c.unlocked) {
        EXPECT_TRUE(store->getBoolForKey(LocalManager::familyKey("getJieSuoPiFu", c.unlocked), false));
    }
    // A second tap on the hidden claim button pays nothing more.
    claim(d);
    EXPECT_EQ(data()->getCurrentGoldGOOLAB(), 30 + c.gold);
}

INSTANTIATE_TEST_SUITE_P(Rewards, AchievementClaimTest,
                         testing::Values(ClaimCase{5, 1, 120, 0}, ClaimCase{1, 1, 10, 0}, ClaimCase{18, 1, 100, 0},
                                         ClaimCase{6, 2, 0, 4}, ClaimCase{7, 3, 0, 8}, ClaimCase{8, 4, 0, 12},
                                         ClaimCase{9, 5, 0, 16}, ClaimCase{10, 6, 0, 20}),
                         [](const testing::TestParamInfo<ClaimCase>& info) {
                             return "Achievement" + std::to_string(info.param.id);
                         });

TEST_F(AchievementTest, DetailShowsProgressAndOneFullBarMark) {
    LanguageManager::getInstance()->readLanguage();
    // Ids 2, 4 and 18 are not among the counters the snapshot overwrites, so the values set here
    // can reach the detail unchanged. A counter of 5 against a goal of 2 must still draw as 100
    // percent.
    setAchievement(2, true, false, 5);   // above its goal of 2
    setAchievement(4, false, false, 0);  // goal 1, not met
    setAchievement(18, false, false, 4);  // goal 10
    GOOLABChengJiuView* list = openList();
    GOOLABChengJiuXiangXiView* d = openDetailAt(list, 1);
    ASSERT_EQ(d->getChengjiuId(), 2);
    Node* jdt = part(d, "jdt");
    // Counts the sprites that show the full-bar picture. Other children add 0, so the result is
    // the number of marks stacked on the bar.
    auto full = [jdt] {
        int n = 0;
        for (Node* c : jdt->getChildren()) n += dynamic_cast<Sprite*>(c) && imageOf(c) == "y_dianmian/y_djshuzi_7.png";
        return n;
    };
    EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(jdt->getChildByName("loading"))->getPercent(), 100);
    EXPECT_EQ(full(), 1);
    EXPECT_EQ(imageOf(part(d, "icon")), "y_dianmian/y_ui/y_jiang_2.png");
    EXPECT_EQ(textOf(part(d, "msg")), LanguageManager::getInstance()->getInfo("2_2"));
    EXPECT_NE(textOf(part(d, "msg")), "");
    claim(d);
    // Filling the same detail again must reuse the mark or replace it, not add a second one.
    d->show(2);
    EXPECT_EQ(full(), 1);  // however often the detail is filled

    tap(worldCentre(part(d, "close")));
    stepSeconds(0.6);

    // Neither achievement is reached, so the percentage is counter over goal: 0 of 1 gives 0, and
    // 4 of 10 gives 40. The detail is created directly and filled with show(), which spares the
    // test from finding the entry in the row.
    for (auto [id, percent] : {std::pair<int, float>{4, 0}, {18, 40}}) {
        SCOPED_TRACE(id);
        auto* fresh = engine::create<GOOLABChengJiuXiangXiView>();
        list->addSUINode(fresh, 1);
        fresh->show(id);
        stepSeconds(0.6);
        Node* bar = part(fresh, "jdt")->getChildByName("loading");
        EXPECT_FLOAT_EQ(dynamic_cast<LoadingBar*>(bar)->getPercent(), percent);
        EXPECT_FALSE(part(fresh, "lingqu")->isVisible());
        EXPECT_TRUE(part(fresh, "suo")->isVisible());
        EXPECT_EQ(part(fresh, "jdt")->getChildByName("full_mark"), nullptr);
        int gold = data()->getCurrentGoldGOOLAB();
        tap(worldCentre(part(fresh, "lingqu")));  // hidden: nothing
        EXPECT_EQ(data()->getCurrentGoldGOOLAB(), gold);
        EXPECT_FALSE(data()->getLingquChengjiuDataGOOLAB()[id - 1]);
        // Taken out before the next round, so that two details never lie over each other and
        // compete for the tap.
        fresh->removeFromParent();
    }
}

TEST_F(AchievementTest, AClaimBeforeTheShopMarksItReachedCountsAsReached) {
    data()->setHasZhiZuoGOOLAB(1);  // achievement 1 met, not yet marked by the shop
    GOOLABChengJiuView* list = openList();
    // The list goes by the stored reached flag and still draws grey, while the detail opened below
    // compares the counter with the goal and already offers the claim.
    EXPECT_EQ(imageOf(list->getEntry(1)), kGrey);
    GOOLABChengJiuXiangXiView* d = openDetailAt(list, 1);
    ASSERT_EQ(d->getChengjiuId(), 1);
    EXPECT_TRUE(part(d, "lingqu")->isVisible());
    claim(d);
    EXPECT_EQ(data()->getCurrentGoldGOOLAB(), 10);
    EXPECT_TRUE(data()->getLingquChengjiuDataGOOLAB()[0]);
    // Reached too, with its counter pinned, so the shop's settlement never announces it.
    EXPECT_TRUE(data()->getIsOverChengjiuDataGOOLAB()[0]);
    EXPECT_EQ(data()->getChengjiuDataGOOLAB()[0], 1);
    tap(worldCentre(part(d, "close")));
    stepSeconds(0.6);
    EXPECT_EQ(detailOf(list), nullptr);
    // The list redraws the entry after the detail closes, so the frame and icon are checked only
    // once the closing time has passed.
    EXPECT_EQ(imageOf(list->getEntry(1)), kClaimedFrame);
    EXPECT_TRUE(list->getEntry(1)->getChildByName("icon")->isVisible());
    EXPECT_EQ(effectsPlayed("xiaochenggong.mp3"), 1);
}

TEST_F(AchievementTest, TheShopsSettlementNeverAnnouncesAClaimedAchievement) {
    // This destroys the screen and bar made in SetUp(), so bar_ is pointed at the shop's own bar
    // before openList() uses it.
    MainLayer::getInstance()->removeAllChildren();
    ScreenManager::getInstance()->currentScene = 0;  // the shop without an entry mode
    GOOLABMainView* shop = GOOLABMainView::create();
    MainLayer::getInstance()->addUINode(shop);
    bar_ = GOOLABMainButtonView::find(shop);
    ASSERT_NE(bar_, nullptr);
    // Set after the shop was created, so the shop has not flagged the achievement when the list
    // opens. The claim has to set that flag itself, or the settlement below would count it as new.
    data()->setHasZhiZuoGOOLAB(1);  // met after the shop's last count
    GOOLABChengJiuView* list = openList();
    claim(openDetailAt(list, 1));
    tap(worldCentre(part(detailOf(list), "close")));
    stepSeconds(0.6);
    shop->jiesuan_chengjiu();
    EXPECT_EQ(shop->newAchievementCount, 0);
    // Gives a reward view that opens a little later the time to appear before the children are
    // searched.
    stepSeconds(0.1);
    for (Node* c : shop->getChildren()) EXPECT_EQ(dynamic_cast<GOOLABJiangLiView*>(c), nullptr);
}

TEST_F(AchievementTest, ClosingTheDetailWithoutAClaimRedrawsNothing) {
    setAchievement(3, true, false, 1);
    GOOLABChengJiuView* list = openList();
    GOOLABChengJiuXiangXiView* d = openDetailAt(list, 1);
    tap(worldCentre(part(d, "close")));
    // Touches are refused from the moment of the tap, while the detail stays in the list until its
    // closing has run.
    EXPECT_FALSE(d->getCanTouch());
    EXPECT_EQ(effectsPlayed("Velloridge/tanjinkuang.mp3"), 1);
    stepSeconds(0.6);
    EXPECT_EQ(detailOf(list), nullptr);
    EXPECT_NE(list->getEntry(3)->getChildByName("new"), nullptr);
    EXPECT_EQ(effectsPlayed("xiaochenggong.mp3"), 0);
    EXPECT_FALSE(data()->getLingquChengjiuDataGOOLAB()[2]);
}

TEST_F(AchievementTest, AGoldClaimPutsOutTheBarsDotWhenNothingElseWaits) {
    setAchievement(3, true, false, 1);
    setAchievement(5, true, false, 10);
    GOOLABChengJiuView* list = openList();
    EXPECT_TRUE(barDot());
    claim(openDetailAt(list, 1));  // achievement 3
    // The dot follows the claim itself, with the detail still open. It stays lit as long as one
    // reached achievement is unclaimed.
    EXPECT_TRUE(barDot());         // 5 still waits
    GOOLABChengJiuXiangXiView* d = detailOf(list);
    tap(worldCentre(part(d, "close")));
    stepSeconds(0.6);
    // After the first claim the row is sorted again: 3 is claimed and leads, and 5, the only one
    // waiting, is second.
    claim(openDetailAt(list, 2));  // achievement 5
    EXPECT_FALSE(barDot());
}

TEST_F(AchievementTest, TapsWaitHalfASecondAndDragsOpenNothing) {
    setAchievement(3, true, false, 1);
    int* passed = fallThrough();
    // Opened by hand because openList() would already wait the half second that is being measured
    // here.
    tap(worldCentre(bar_->getButton("chengjiu")));
    GOOLABChengJiuView* list = nullptr;
    // The break is needed because each miss assigns null, so a later child would wipe out the list
    // that was found.
    for (Node* c : bar_->getChildren())
        if ((list = dynamic_cast<GOOLABChengJiuView*>(c))) break;
    ASSERT_NE(list, nullptr);
    stepSeconds(0.4);
    tap(positionWorld(list, 1));
    EXPECT_EQ(detailOf(list), nullptr);
    EXPECT_EQ(*passed, 0);  // taken, though
    stepSeconds(0.1);
    EXPECT_TRUE(list->getCanTouch());
    // A tenth of 1210 is 121, so a move of 130 counts as a drag and opens nothing, while the move
    // of 100 further down still counts as a tap.
    drag(positionWorld(list, 1), positionWorld(list, 1) + Vec2(130, 0));  // more than a tenth of 1210
    EXPECT_EQ(detailOf(list), nullptr);
    drag(positionWorld(list, 1), positionWorld(list, 1) + Vec2(100, 0));  // a wobble is still a tap
    GOOLABChengJiuXiangXiView* d = detailOf(list);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(list->getSelectId(), 3);
    // The detail ignores taps for its first half second too.
    tap(worldCentre(part(d, "close")));
    EXPECT_TRUE(list->getChildren().back() == d);
    stepSeconds(0.5);
    tap(worldCentre(part(d, "close")));
    stepSeconds(0.6);
    EXPECT_EQ(detailOf(list), nullptr);
    EXPECT_EQ(*passed, 0);
}

TEST_F(AchievementTest, ArrowsScrollTheRowAndCloseRemovesTheList) {
    GOOLABChengJiuView* list = openList();
    // The entry's parent is the container that moves, and that container's parent is the scroll
    // view.
    auto* scroll = dynamic_cast<UIScrollView*>(list->getEntry(1)->getParent()->getParent());
    ASSERT_NE(scroll, nullptr);
    Node* root = list->getUINode()->getChildByName("root");
    tap(worldCentre(root->getChildByName("right")));
    stepSeconds(0.4);
    // One arrow tap moves the row by 67 percent. The second tap would reach 134 and stops at 100,
    // and the tap to the left then gives 100 - 67 = 33.
    EXPECT_NEAR(scroll->getScrolledPercentHorizontal(), 67, 0.01);
    tap(worldCentre(root->getChildByName("right")));
    stepSeconds(0.4);
    EXPECT_NEAR(scroll->getScrolledPercentHorizontal(), 100, 0.01);
    tap(worldCentre(root->getChildByName("left")));
    stepSeconds(0.4);
    EXPECT_NEAR(scroll->getScrolledPercentHorizontal(), 33, 0.01);
    EXPECT_EQ(effectsPlayed("click_btn.mp3"), 4);  // the bar's tap and three arrows

    // The reference keeps the list alive after it removes itself, so that getParent() can still be
    // read below.
    RefPtr<GOOLABChengJiuView> hold(list);
    tap(worldCentre(root->getChildByName("close")));
    EXPECT_FALSE(list->getCanTouch());
    stepSeconds(0.6);
    EXPECT_EQ(list->getParent(), nullptr);
    EXPECT_EQ(screen_->count("click_chengjiu"), 1);  // the bar passes nothing on
    EXPECT_EQ(screen_->messages.size(), 1u);
}
