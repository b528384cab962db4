/*
 * Checks how DataManager behaves as a plain in-memory store: its starting values, getters that
 * hand out copies, setters that take any number, and its string splitter. The fixture resets the
 * engine before each test, so a test starts from the initial values and not from what another one
 * set. Nothing is loaded from the settings store here, which is why the lists are empty and some
 * numbers differ from those seen after a load.
 */
#include <gtest/gtest.h>

#include "tests/state/StateTestFixture.h"

using DataManagerTest = StateTest;

TEST_F(DataManagerTest, FreshObjectHoldsTheInitialValues) {
    auto* d = dm();
    struct Case {
        const char* name;
        int got;
        int want;
    };
    // These are the values before a load, not the stored defaults: CurrentRenGOOLAB is 0 here but
    // becomes 1 when an empty store is loaded.
    const Case ints[] = {
        {"LevelGOOLAB", d->getLevelGOOLAB(), 1},
        {"TotalGoldGOOLAB", d->getTotalGoldGOOLAB(), 0},
        {"CurrentGoldGOOLAB", d->getCurrentGoldGOOLAB(), 0},
        {"ShouYinJiGOOLAB", d->getShouYinJiGOOLAB(), 1},
        {"ZhanShiJiaGOOLAB", d->getZhanShiJiaGOOLAB(), 1},
        {"HaiBaoGOOLAB", d->getHaiBaoGOOLAB(), 1},
        {"ChouTiJiGOOLAB", d->getChouTiJiGOOLAB(), 1},
        {"ZhuoMianGOOLAB", d->getZhuoMianGOOLAB(), 1},
        {"QiangMianGOOLAB", d->getQiangMianGOOLAB(), 1},
        {"HasZhiZuoGOOLAB", d->getHasZhiZuoGOOLAB(), 0},
        {"NewZhuangShiTiShi", d->getNewZhuangShiTiShi(), 0},
        {"CurrentRenGOOLAB", d->getCurrentRenGOOLAB(), 0},
        {"HeziTypeGOOLAB", d->getHeziTypeGOOLAB(), 0},
        {"SelectRenGOOLAB", d->getSelectRenGOOLAB(), 1},
        {"ZuanShiTypeGOOLAB", d->getZuanShiTypeGOOLAB(), 1},
        {"HuZiYangShiGOOLAB", d->getHuZiYangShiGOOLAB(), 1},
        {"SelectTypeGOOLAB", d->getSelectTypeGOOLAB(), 1},
        {"HuaZhuangMeiMaoGOOLAB", d->getHuaZhuangMeiMaoGOOLAB(), 1},
        {"HuaZhuangJieMaoGOOLAB", d->getHuaZhuangJieMaoGOOLAB(), 0},
        {"HuaZhuangKouHongGOOLAB", d->getHuaZhuangKouHongGOOLAB(), 1},
        {"HuaZhuangJieMao3GOOLAB", d->getHuaZhuangJieMao3GOOLAB(), 0},
        {"HuaZhuangMeiMao3GOOLAB", d->getHuaZhuangMeiMao3GOOLAB(), 1},
        {"ZhuangBanXieGOOLAB", d->getZhuangBanXieGOOLAB(), 1},
        {"ZhuangBanChiBangGOOLAB", d->getZhuangBanChiBangGOOLAB(), 0},
        {"LastRoomGOOLAB", d->getLastRoomGOOLAB(), 1},
        {"FirstMapGOOLAB", d->getFirstMapGOOLAB(), 1},
        {"_daojuUseSlime", d->get_daojuUseSlime(), 0},
    };
    for (const auto& c : ints) EXPECT_EQ(c.got, c.want) << c.name;

    EXPECT_TRUE(d->getIsFirstGame());
    EXPECT_FALSE(d->getFirstHome());
    EXPECT_FALSE(d->gethasRateUs());
    EXPECT_FALSE(d->getTargetHunGOOLAB());
    EXPECT_FALSE(d->getInterstitialSuccess());
    // Lists start with no entries at all; they get their full length from a load, so indexing them
    // before that reads past the end.
    EXPECT_TRUE(d->getYindaoGOOLAB().empty());
    EXPECT_TRUE(d->getChengjiuDataGOOLAB().empty());
    EXPECT_TRUE(d->getUsePiFu().empty());
    EXPECT_TRUE(d->getAppList().empty());
    EXPECT_TRUE(d->getNvFaxing().empty());
    EXPECT_TRUE(d->getSaveRenderVec2GOOLAB().empty());
    EXPECT_EQ(d->getSaveFace1GOOLAB(), nullptr);
    EXPECT_EQ(d->getSaveFaceBYGOOLAB(), nullptr);
}

TEST_F(DataManagerTest, ListGettersReturnCopies) {
    auto* d = dm();
    d->setYindaoGOOLAB(std::vector<bool>(30, false));
    auto copy = d->getYindaoGOOLAB();
    copy[3] = true;
    EXPECT_FALSE(d->getYindaoGOOLAB()[3]);
    d->setYindaoGOOLAB(copy);
    EXPECT_TRUE(d->getYindaoGOOLAB()[3]);
    // Feeding a getter's result straight back must keep the list whole, which holds because the
    // argument is a separate copy.
    d->setYindaoGOOLAB(d->getYindaoGOOLAB());
    EXPECT_EQ(d->getYindaoGOOLAB(), copy);
}

TEST_F(DataManagerTest, SettersStoreValuesUnchecked) {
    // 7 and -3 are outside the levels 1 to 6 that a load accepts. The setter keeps them as they
    // are, so range checks belong to the load or the caller.
    for (int v : {0, 7, -3}) {
        dm()->setLevelGOOLAB(v);
        EXPECT_EQ(dm()->getLevelGOOLAB(), v);
    }
}

TEST_F(DataManagerTest, ADirectorResetRestoresInitialValues) {
    dm()->setLevelGOOLAB(5);
    dm()->setIsFirstGame(false);
    dm()->setAppList({"a"});
    engine::Director::reset();
    EXPECT_EQ(dm()->getLevelGOOLAB(), 1);
    EXPECT_TRUE(dm()->getIsFirstGame());
    EXPECT_TRUE(dm()->getAppList().empty());
}

TEST_F(DataManagerTest, StringVectorSplitsIntoNonEmptyPieces) {
    using V = std::vector<std::string>;
    struct Case {
        const char* text;
        const char* delimiter;
        V want;
    };
    // Empty pieces are dropped, so ",,," gives an empty list. The search takes the leftmost match:
    // in "one---two" the delimiter "--" uses the first two dashes and the third stays with "-two".
    // An empty delimiter splits nothing and returns the text as one piece, unless the text is
    // empty too.
    const Case cases[] = {
        {"com.a,,com.b", ",", {"com.a", "com.b"}},
        {",com.a,", ",", {"com.a"}},
        {"", ",", {}},
        {"com.a", ",", {"com.a"}},
        {"a,b,c", ",", {"a", "b", "c"}},
        {",,,", ",", {}},
        {"one---two", "--", {"one", "-two"}},
        {"abc", "", {"abc"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dm()->getStringVector(c.text, c.delimiter), c.want) << '"' << c.text << "\" by \"" << c.delimiter << '"';
    }
}
