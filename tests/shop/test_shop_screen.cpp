// Building the shop screen and its entry modes 6 to 10.
#include <gtest/gtest.h>

#include <climits>

#include "bridge/SDKManager.h"
#include "engine/SettingsStore.h"
#include "framework/LanguageManager.h"
#include "shop/GOOLABMainButtonView.h"
#include "shop/GOOLABRenView.h"
#include "shop/ShopTest.h"
#include "state/GOOLABManager.h"

using namespace engine;
using testsupport::stepFrames;
using testsupport::stepSeconds;

namespace {
// Reads the table that holds the achievement limits, so the counter test below need not repeat
// their values.
int word(int i) { return GOOLABManager::getInstance()->getInt(i); }
}  // namespace

// Neighbouring items get different numbers, so a picture built from the wrong setting shows up in
// its file name. Register and drawer share one name stem and differ in the suffix: register 2
// gives y_shouyinji2_1, drawer 3 gives y_shouyinji3_2.
TEST_F(ShopTest, BuildsItsNodesFromTheGameState) {
    LanguageManager::getInstance()->setCurrentLanguage(1);
    dm()->setShouYinJiGOOLAB(2);
    dm()->setChouTiJiGOOLAB(3);
    dm()->setZhanShiJiaGOOLAB(4);
    dm()->setHaiBaoGOOLAB(1);
    dm()->setZhuoMianGOOLAB(2);
    dm()->setQiangMianGOOLAB(3);
    dm()->setCurrentGoldGOOLAB(0);
    GOOLABMainView* s = bare();
    EXPECT_EQ(image("root/shouyinji"), "y_dianmian/zhuangshi/y_shouyinji2_1.png");
    EXPECT_EQ(image("root/chouti"), "y_dianmian/zhuangshi/y_shouyinji3_2.png");
    EXPECT_EQ(image("root/zhanshijia"), "y_dianmian/zhuangshi/y_zhantai_4.png");
    EXPECT_EQ(image("root/haibao"), "y_dianmian/zhuangshi/y_haibao_1.png");
    EXPECT_EQ(image("root/zhuozi"), "y_dianmian/zhuangshi/y_zhuozi_2.png");
    EXPECT_EQ(dynamic_cast<Sprite*>(s->getUIBgNode()->getChildByName("bj"))->getFileName(), "y_beijng/3.png");

    Node* bar = s->getChildByName("button_view");
    ASSERT_NE(dynamic_cast<GOOLABMainButtonView*>(bar), nullptr);
    EXPECT_EQ(bar->getLocalZOrder(), INT_MAX);
    // The background is drawn below the foreground.
    const auto& order = s->getChildrenInDrawOrder();
    // Both lookups search the same list, so the smaller position is the node drawn earlier and
    // therefore underneath.
    EXPECT_LT(std::find(order.begin(), order.end(), s->getUIBgNode()), std::find(order.begin(), order.end(), s->getUINode()));

    for (const char* path : {"hezi", "root/y_youxxi", "root/dingdan", "root/shipin", "root/tiaoguo", "root/chouti/old_jinbi"})
        EXPECT_FALSE(at(path)->isVisible()) << path;
    // The coins start transparent, unlike the nodes above, which are switched invisible. A check
    // of isVisible alone would not tell whether they have been paid out.
    EXPECT_EQ(at("root/jinbi")->getOpacity(), 0);
    EXPECT_EQ(at("root/chouti/jinbi")->getOpacity(), 0);
    for (Node* c : at("dhk_root")->getChildren()) EXPECT_FALSE(c->isVisible());
    EXPECT_EQ(at("dhk_root")->getLocalZOrder(), INT_MAX);
    // Level 1: only the decoration tagged 1.
    for (Node* c : at("root/zhuangshi")->getChildren()) EXPECT_EQ(c->isVisible(), c->getTag() <= 1);
    // The poster stands where the background's marker is.
    Node* mark = s->getUIBgNode()->getChildByName("hb_node");
    // Poster and marker hang under different parents, so their positions can be compared only
    // after conversion to world space.
    Vec2 posterWorld = at("root/haibao")->getParent()->convertToWorldSpace(at("root/haibao")->getPosition());
    EXPECT_NEAR(posterWorld.x, mark->getParent()->convertToWorldSpace(mark->getPosition()).x, 1e-3);
    // Chinese keeps the layout's art of the offer and the confirm button.
    EXPECT_EQ(image("root/shipin"), "y_dianmian/y_shipin.png");
    EXPECT_EQ(image("root/dingdan/queren"), "y_dianmian/y_queren.png");
}

// The counterpart of the build above: a language other than 1 swaps in the art under pic/, gold
// above 0 shows the old coins in the drawer, and level 4 shows the decorations tagged 1 to 4.
TEST_F(ShopTest, OtherLanguagesGoldAndLevelChangeTheBuild) {
    LanguageManager::getInstance()->setCurrentLanguage(2);
    dm()->setCurrentGoldGOOLAB(5);
    dm()->setLevelGOOLAB(4);
    bare();
    EXPECT_EQ(image("root/shipin"), "pic/y_youxxi_6.png");
    EXPECT_EQ(image("root/dingdan/queren"), "pic/queren_eg.png");
    EXPECT_TRUE(at("root/chouti/old_jinbi")->isVisible());
    for (Node* c : at("root/zhuangshi")->getChildren()) EXPECT_EQ(c->isVisible(), c->getTag() <= 4);
}

TEST_F(ShopTest, TheCounterSpansAWideWindowAndHomeSitsInTheSafeCorner) {
    director()->setWinSize({2400, 1080});
    director()->setSafeAreaRect(Rect(80, 0, 2240, 1080));
    GOOLABMainView* s = bare();
    // The layout is 1210 by 680 and scales by height here: 1080 / 680 is about 1.588, while
    // filling the width takes 2400 / 1210, about 1.983. The counter makes up the difference with a
    // scale of their ratio, about 1.249.
    const float fit = 1080.0f / 680, fullX = 2400.0f / 1210;
    EXPECT_FLOAT_EQ(at("root/zhuozi")->getScale(), fullX / fit);
    EXPECT_FLOAT_EQ(at("root/zhuozi")->getBoundingBox().size.width * fit, 2400.0f);

    Node* home = at("home");
    // Home is moved after the build, so its first position is kept to prove that it moved and was
    // not simply laid out there.
    const Vec2 before = home->getPosition();
    stepSeconds(0.1);
    const Size cs = home->getContentSize();
    // The corner is the safe area's left edge at x = 80 and the window's bottom. Home's position
    // lies 0.65 of its own size inward from that point on both axes.
    Vec2 expect = home->getParent()->convertToNodeSpace(Vec2(80, 0)) + Vec2(0.65f * cs.width, 0.65f * cs.height);
    EXPECT_NEAR(home->getPositionX(), expect.x, 1e-3);
    EXPECT_NEAR(home->getPositionY(), expect.y, 1e-3);
    EXPECT_NE(home->getPosition(), before);
    (void)s;

    // With the banner shown and loaded, home rises by the banner height.
    SDKManager::getInstance()->setBannerVisible(true);
    SDKManager::getInstance()->setBannerSuccess(true);
    // A new shop is built so that home is placed again with the banner state set above.
    bare();
    stepSeconds(0.1);
    Node* raised = at("home");
    const float banner = static_cast<float>(SDKManager::getInstance()->getBannerHeight());
    expect = raised->getParent()->convertToNodeSpace(Vec2(80, banner)) + Vec2(0.65f * cs.width, 0.65f * cs.height);
    EXPECT_NEAR(raised->getPositionY(), expect.y, 1e-3);
}

// Nothing at 1.15 s and a dialogue at 1.25 s put guide step 1 at about 1.2 s. The first customer
// is held back until the dialogue has been tapped away.
TEST_F(ShopTest, FromTheTitleScreenStepOneThenTheFirstCustomer) {
    GOOLABMainView* s = enter(6);
    EXPECT_FALSE(dm()->getButtonUseGOOLAB());  // no slime made: left as stored
    stepSeconds(1.15);
    EXPECT_EQ(s->getChildByName("dianzhu_yindao_view"), nullptr);
    stepSeconds(0.1);
    EXPECT_EQ(s->guideStep, 1);
    ASSERT_NE(s->getChildByName("dianzhu_yindao_view"), nullptr);
    stepSeconds(0.5);
    // Shown and stored at once, before it is tapped away.
    EXPECT_TRUE(dm()->getYindaoGOOLAB()[0]);
    // Guide step n sits at index n - 1 of the flags but is saved under a key that counts from 1,
    // so index 0 belongs to "yindao1".
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("yindao1"));
    EXPECT_EQ(customerView(), nullptr);
    testsupport::tap({600, 300});
    stepSeconds(0.5);
    // The dialogue's end brings the first customer.
    ASSERT_NE(customerView(), nullptr);
    stepSeconds(1.0);
    EXPECT_TRUE(at("root/dingdan")->isVisible());
}

TEST_F(ShopTest, FromTheTitleScreenWithStepOneShownTheCustomerComesAt1Point2Seconds) {
    showSteps({1});
    // One slime made is what turns the button flag on during entry; the test above, with none
    // made, leaves it false.
    dm()->setHasZhiZuoGOOLAB(1);
    GOOLABMainView* s = enter(6);
    EXPECT_TRUE(dm()->getButtonUseGOOLAB());
    stepSeconds(1.15);
    EXPECT_EQ(customerView(), nullptr);
    stepSeconds(0.1);
    EXPECT_NE(customerView(), nullptr);
    EXPECT_EQ(s->getChildByName("dianzhu_yindao_view"), nullptr);
}

// Entry mode 7 brings back the stored customer and card, fades the card out by 1.5 s and then lets
// the customer walk out. The next one arrives about 4.5 s after the build.
TEST_F(ShopTest, AnOrderGivenUpCountsTheTaskAndSendsTheCustomerAway) {
    showAllSteps();
    writeOrder({2}, {}, {1}, false, 1);
    dm()->setCurrentRenGOOLAB(2);
    GOOLABMainView* s = enter(7);
    EXPECT_EQ(dm()->getRenwuDataGOOLAB()[6], 1);
    // The counter in the game state changes during entry, but the saved value is read after a
    // frame has run. Task index 6 is stored as "renwu7".
    stepFrames(1);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("renwu7"), 1);
    EXPECT_FALSE(s->inputOn);
    GOOLABRenView* ren = customerView();
    ASSERT_NE(ren, nullptr);
    EXPECT_TRUE(ren->getFigure(2)->isVisible());
    Node* card = at("root/dingdan");
    EXPECT_TRUE(card->isVisible());
    EXPECT_TRUE(at("root/dingdan/style")->getChildByTag(1)->isVisible());
    EXPECT_FALSE(at("root/dingdan/style")->getChildByTag(2)->isVisible());
    stepFrames(56);  // 0.97 s after the build
    EXPECT_EQ(card->getOpacity(), 255);
    stepFrames(32);  // 1.5 s
    EXPECT_EQ(card->getOpacity(), 0);
    stepSeconds(1.0);  // walked out after 1 s
    EXPECT_EQ(customerView(), nullptr);
    stepSeconds(1.95);
    EXPECT_EQ(customerView(), nullptr);
    stepSeconds(0.05);
    EXPECT_NE(customerView(), nullptr);
}

TEST_F(ShopTest, BackFromPackingCountsTheSlimeAndSettlesIt) {
    showAllSteps();
    dm()->setHasZhiZuoGOOLAB(5);
    dm()->setLevelGOOLAB(2);
    // A price kept from an earlier slime has to be cleared on entry, or it could be paid for the
    // new one.
    dm()->setDangaoPriceGOOLAB(40);
    writeOrder({1, 2}, {}, {}, true, 3);
    // The last two arguments are piece 2 and ribbon 1. The next test packs one colour, unmixed,
    // with piece 1 and leaves the same four counters at 0.
    makeSlime({1, 2}, {}, {}, true, 3, 2, 1);
    GOOLABMainView* s = enter(8);
    EXPECT_EQ(dm()->getDangaoPriceGOOLAB(), 0);
    EXPECT_TRUE(at("hezi")->isVisible());
    const auto counts = dm()->getChengjiuDataGOOLAB();
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 1);
    EXPECT_EQ(counts[17], 1);
    EXPECT_EQ(counts[18], 1);
    EXPECT_FALSE(GOOLABMainButtonView::find(s)->button_on);
    EXPECT_NE(customerView(), nullptr);
    // The slime is counted about 1.0 s after the build, not on entry: 57 frames leave the count at
    // 5 and two more make it 6.
    stepFrames(57);
    EXPECT_EQ(dm()->getHasZhiZuoGOOLAB(), 5);
    stepFrames(2);  // 1.0 s after the build
    EXPECT_EQ(dm()->getHasZhiZuoGOOLAB(), 6);
    // Leaving level 2 takes 3 + 5 = 8 slimes in all, so the sixth does not raise it and the order
    // is settled straight away.
    EXPECT_EQ(dm()->getLevelGOOLAB(), 2);
    EXPECT_TRUE(s->perfect);  // settled at once: scored
    EXPECT_GT(s->price, 0);
}

TEST_F(ShopTest, BackFromPackingWithOneColourUnmixedAndAFreePieceCountsNothingExtra) {
    showAllSteps();
    dm()->setHasZhiZuoGOOLAB(5);
    writeOrder({1}, {}, {}, false, 3);
    makeSlime({1}, {}, {}, false, 3, 1, 1);
    enter(8);
    const auto counts = dm()->getChengjiuDataGOOLAB();
    for (int i : {1, 2, 17, 18}) EXPECT_EQ(counts[static_cast<std::size_t>(i)], 0) << i;
}

// The needs add up, giving totals of 3, 8, 16, 28 and 44. A level rises on exactly its total: 44
// at level 5 rises, 45 does not, and level 6 is the top.
TEST(ShopLevels, TheLevelRisesWhenTheSlimesOfItsNeedAreMade) {
    // Slimes needed at levels 1 to 5: 3, 5, 8, 12, 16.
    struct Case {
        int made, level;
        bool rises;
    } cases[] = {
        {2, 1, false}, {3, 1, true}, {4, 1, false}, {8, 2, true}, {7, 2, false}, {16, 3, true},
        {28, 4, true}, {27, 4, false}, {44, 5, true}, {45, 5, false}, {44, 6, false}, {60, 6, false}, {200, 6, false},
    };
    for (const auto& c : cases) EXPECT_EQ(GOOLABMainView::levelRises(c.made, c.level), c.rises) << c.made << "@" << c.level;
}

TEST_F(ShopTest, ALevelRiseShowsItsDecorationAndSettlesOnlyWhenTheLevelViewCloses) {
    showAllSteps();
    // Entry counts one more slime, the 44th, which is the total that lifts level 5 to 6.
    dm()->setHasZhiZuoGOOLAB(43);
    dm()->setLevelGOOLAB(5);
    writeOrder({1}, {}, {}, false, 3);
    makeSlime({1}, {}, {}, false, 3);
    GOOLABMainView* s = enter(8);
    Node* deco = at("root/zhuangshi")->getChildByTag(6);
    // The resting height is noted before the rise, because the decoration reappears 50 higher,
    // fades in within 0.5 s and then sinks back to it.
    const float y = deco->getPositionY();
    EXPECT_FALSE(deco->isVisible());
    stepSeconds(1.0);
    EXPECT_EQ(dm()->getLevelGOOLAB(), 6);
    EXPECT_TRUE(s->levelUpPending);
    EXPECT_EQ(dm()->getNewTiShi(), 8);
    EXPECT_EQ(dm()->getNewZhuangShiTiShi(), 7);
    stepFrames(1);
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("game_level"), 6);
    EXPECT_TRUE(deco->isVisible());
    EXPECT_NEAR(deco->getPositionY(), y + 50, 1e-3);
    stepSeconds(0.5);
    EXPECT_EQ(deco->getOpacity(), 255);
    stepSeconds(1.0);
    EXPECT_NEAR(deco->getPositionY(), y, 1e-3);
    // Not settled yet: no marks, no price.
    EXPECT_EQ(at("root/dingdan")->getChildByName("duihao"), nullptr);
    EXPECT_FALSE(s->perfect);
    // Closing the level view is what starts the scoring. Until this call the order stays
    // unsettled, however much time passes.
    s->callback("close_dengji");
    EXPECT_FALSE(s->levelUpPending);
    EXPECT_TRUE(s->perfect);
    stepFrames(1);
    EXPECT_NE(at("root/dingdan")->getChildByName("duihao"), nullptr);

    // A slime at level 6 never raises it again.
    enter(8);
    // This entry makes the count 45 while the level is already 6, so no rise is left pending.
    stepSeconds(1.0);
    EXPECT_EQ(dm()->getLevelGOOLAB(), 6);
    EXPECT_FALSE(shop()->levelUpPending);
}

TEST_F(ShopTest, BackFromPlayPaysTheKeptPriceTimesOnePointTwoAndCountsThePlay) {
    showAllSteps();
    for (int kept : {25, 26}) {
        dm()->setDangaoPriceGOOLAB(kept);
        GOOLABMainView* s = enter(9);
        // 25 * 1.2 is 30, and 26 * 1.2 is 31.2, which is paid as the whole number 31.
        EXPECT_EQ(s->price, kept == 25 ? 30 : 31);
        EXPECT_EQ(GOOLABMainView::playPrice(kept), s->price);
    }
    const auto counts = dm()->getChengjiuDataGOOLAB();
    EXPECT_EQ(counts[13], 2);
    EXPECT_EQ(counts[14], 2);
    EXPECT_NE(customerView(), nullptr);

    // The counters stop at words 63 and 64 and mark their entries reached.
    auto c = dm()->getChengjiuDataGOOLAB();
    // One counter starts one below its limit and the other 5 above it. After one more play both
    // must equal the limit, so an overshoot is pulled back as well.
    c[13] = word(63) - 1;
    c[14] = word(64) + 5;
    // c is a copy, so the edited counters take effect only once they are stored again.
    dm()->setChengjiuDataGOOLAB(c);
    enter(9);
    EXPECT_EQ(dm()->getChengjiuDataGOOLAB()[13], word(63));
    EXPECT_EQ(dm()->getChengjiuDataGOOLAB()[14], word(64));
    EXPECT_TRUE(dm()->getIsOverChengjiuDataGOOLAB()[13]);
    EXPECT_TRUE(dm()->getIsOverChengjiuDataGOOLAB()[14]);
}

TEST_F(ShopTest, BackFromPlayWithoutPlayingPaysTheKeptPriceAndCountsNothing) {
    showAllSteps();
    dm()->setDangaoPriceGOOLAB(25);
    GOOLABMainView* s = enter(10);
    // The kept price is paid as it is; the same 25 after a play would be 30.
    EXPECT_EQ(s->price, 25);
    EXPECT_EQ(dm()->getChengjiuDataGOOLAB()[13], 0);
    EXPECT_NE(customerView(), nullptr);
}

// Entry code and callbacks build on these starting values. A flag left set, such as perfect or
// levelUpPending, would make a new shop act on a slime it has not scored.
TEST_F(ShopTest, AFreshShopStartsWithEveryFieldClear) {
    GOOLABMainView* s = bare();
    EXPECT_EQ(s->newAchievementCount, 0);
    EXPECT_EQ(s->coinState, 0);
    EXPECT_EQ(s->price, 0);
    EXPECT_EQ(s->guideStep, 0);
    for (bool flag : {s->levelUpPending, s->inputOn, s->taskViewFromGuide, s->coinGuideHand, s->nothingMatched,
                      s->videoBonus, s->taskGuideArmed, s->decorationGuidePending, s->boxDragEnabled,
                      s->taskGuidePending, s->drawerMayOpen, s->perfect})
        EXPECT_FALSE(flag);
    EXPECT_EQ(s->getDropNode(), nullptr);
    EXPECT_EQ(s->getDropingView(), nullptr);
}
