/*
 * Checks that the game state survives the trip from DataManager and the other managers through
 * LocalManager into the settings file and back. The usual pattern is to set values, save, call
 * step() to end the frame so that the writes are committed, call restart() to drop the in-memory
 * state, and then load again or read the raw keys. Two tables describe the stored keys with their
 * types and defaults, and expectStored() checks a key against such a description. Other tests
 * cover the repair of bad values, the smaller writers, and a process killed in the middle of a
 * save.
 */
#include <gtest/gtest.h>

#include "engine/JavaBridge.h"
#include "host/JavaSide.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "tests/state/StateTestFixture.h"

namespace {

// Every stored key of the game-state block, in load and save order.
struct FamilySpec {
    const char* prefix;
    int count;
    bool isBool;
    // Takes the number in the key, which starts at 1, and gives the default as an int; bool
    // families use 0 and 1.
    std::function<int(int n)> def;
};

const std::vector<FamilySpec>& blockFamilies() {
    // Items come in groups of four and the first of each group starts unlocked and bought: n % 4
    // == 1 holds for 1, 5, 9, 13, 17 and 21. The use_pifu default 4n - 3 picks that same first
    // item, so use_pifu3 starts at 9, which is already owned.
    static const std::vector<FamilySpec> f = {
        {"chengjiu_current", 30, false, [](int) { return 0; }},
        {"chengjiu_over", 30, true, [](int) { return 0; }},
        {"chengjiu_lq", 30, true, [](int) { return 0; }},
        {"renwu_lq", 30, true, [](int) { return 0; }},
        {"renwu_over", 30, true, [](int) { return 0; }},
        {"getJieSuoPiFu", 24, true, [](int n) { return n % 4 == 1 ? 1 : 0; }},
        {"had_buy", 24, true, [](int n) { return n % 4 == 1 ? 1 : 0; }},
        {"use_pifu", 5, false, [](int n) { return 4 * n - 3; }},
        {"renwu", 11, false, [](int) { return 0; }},
        {"yindao", 30, true, [](int) { return 0; }},
    };
    return f;
}

struct SingleSpec {
    const char* key;
    bool isBool;
    int def;
};

// Bool defaults are written as 0 or 1, so one int column serves both types. A key added to the
// saved block needs a row here, or its default and type go unchecked.
const std::vector<SingleSpec>& blockSingles() {
    static const std::vector<SingleSpec> s = {
        {"game_level", false, 1},         {"total_gold", false, 0},
        {"current_gold", false, 0},       {"shouyinji", false, 1},
        {"zhanshijia", false, 1},         {"haibao", false, 1},
        {"chouti", false, 1},             {"zhuomian", false, 1},
        {"qiangmian", false, 1},          {"has_zhizuo_count", false, 0},
        {"hasTiShiTuoDongSlime", true, 0}, {"hasTiShiNaWanSlime", true, 0},
        {"hasTiShiShouWanSlime", true, 0}, {"hasTiShiZhuangShiTuoDongSlime", true, 0},
        {"ZhiZuoTotalSlime", false, 0},   {"buttonUse", true, 0},
        {"zhizuotishi", true, 0},         {"cc_ren", false, 1},
        {"new_tishi", false, 0},          {"new_zhuangshi_tishi", false, 0},
        {"hasRateUs", true, 0},
    };
    return s;
}

// Checks that `key` holds `value` with the given type (the other type reads as its default).
void expectStored(engine::SettingsStore* s, const std::string& key, bool isBool, int value) {
    // A fatal check in a helper ends the helper and not the test, so a missing key is reported
    // once and the caller goes on to its next key.
    ASSERT_TRUE(s->hasKey(key)) << key;
    if (isBool) {
        // The fallback passed in is the opposite of the wanted value, so a read that falls back
        // cannot pass as a match. The int branch does the same with value + 1.
        EXPECT_EQ(s->getBoolForKey(key, !value), value != 0) << key;
        // Reading with the other type must return the fallback, which proves the type that was
        // stored and not just a value that converts well.
        EXPECT_EQ(s->getIntegerForKey(key, -777), -777) << key << " is not a bool";
    } else {
        EXPECT_EQ(s->getIntegerForKey(key, value + 1), value) << key;
        EXPECT_EQ(s->getBoolForKey(key, true), true) << key << " is not an int";
    }
}

}  // namespace

class LocalManagerTest : public StateTest {
protected:
    static LocalManager* local() { return LocalManager::getInstance(); }
};

// The Java-side stand-in for one test: a load without a stored language asks the device (2).
struct DeviceLanguage {
    DeviceLanguage() : java(host::JavaSide::install(host::JavaSide::Mode::Manual)) {}
    // Runs when the test body is left, early returns by a failed ASSERT included, and so before
    // the fixture's TearDown.
    ~DeviceLanguage() { engine::JavaBridge::getInstance()->resetForTests(); }
    std::shared_ptr<host::JavaSide> java;
};

TEST_F(LocalManagerTest, FamilyKeysAreBuiltWithoutPaddingOrSign) {
    EXPECT_EQ(LocalManager::familyKey("chengjiu_current", 7), "chengjiu_current7");
    EXPECT_EQ(LocalManager::familyKey("map", 3, "_open"), "map3_open");
    EXPECT_EQ(LocalManager::familyKey("yindao", 30), "yindao30");
}

TEST_F(LocalManagerTest, EmptyStoreLoadsDefaultsAndFirstSaveWritesEveryKey) {
    // Has to exist before readLocal(), because the store is empty and the load then asks the
    // device for the language.
    DeviceLanguage device;
    local()->readLocal();
    auto* d = dm();
    EXPECT_EQ(d->getChengjiuDataGOOLAB().size(), 30u);
    EXPECT_EQ(d->getIsOverChengjiuDataGOOLAB().size(), 30u);
    EXPECT_EQ(d->getLingquChengjiuDataGOOLAB().size(), 30u);
    EXPECT_EQ(d->getLingquRenWuDataGOOLAB().size(), 30u);
    EXPECT_EQ(d->getIsOverRenwuDataGOOLAB().size(), 30u);
    EXPECT_EQ(d->getJieSuoPiFu().size(), 24u);
    EXPECT_EQ(d->getHadBuyPiFu().size(), 24u);
    EXPECT_EQ(d->getUsePiFu(), (std::vector<int>{1, 5, 9, 13, 17}));
    EXPECT_EQ(d->getRenwuDataGOOLAB(), std::vector<int>(11, 0));
    EXPECT_EQ(d->getYindaoGOOLAB(), std::vector<bool>(30, false));
    auto owned = d->getHadBuyPiFu();
    auto unlocked = d->getJieSuoPiFu();
    for (int n = 1; n <= 24; ++n) {
        EXPECT_EQ(owned[n - 1], n % 4 == 1) << "had_buy" << n;
        EXPECT_EQ(unlocked[n - 1], n % 4 == 1) << "getJieSuoPiFu" << n;
    }
    EXPECT_EQ(d->getLevelGOOLAB(), 1);
    EXPECT_EQ(d->getCurrentRenGOOLAB(), 1);
    EXPECT_EQ(d->getShouYinJiGOOLAB(), 1);
    EXPECT_EQ(d->getCurrentGoldGOOLAB(), 0);
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());

    local()->saveLocal();
    step();
    // Reopening the store makes the checks below read what reached the file and not values still
    // held in memory.
    restart();
    auto* s = store();
    int numbered = 0;
    for (const auto& f : blockFamilies()) {
        for (int n = 1; n <= f.count; ++n, ++numbered) {
            expectStored(s, LocalManager::familyKey(f.prefix, n), f.isBool, f.def(n));
        }
        // Numbering starts at 1, so neither number 0 nor the one after the last may exist; a save
        // that counted from 0 would show up here.
        EXPECT_FALSE(s->hasKey(LocalManager::familyKey(f.prefix, 0))) << f.prefix;
        EXPECT_FALSE(s->hasKey(LocalManager::familyKey(f.prefix, f.count + 1))) << f.prefix;
    }
    // The sum is 244. It guards the table above: if a family row were dropped or shortened, the
    // loop would pass with fewer keys, but this count would not.
    EXPECT_EQ(numbered, 30 + 30 + 30 + 30 + 30 + 24 + 24 + 5 + 11 + 30);
    for (const auto& k : blockSingles()) expectStored(s, k.key, k.isBool, k.def);
    EXPECT_EQ(blockSingles().size(), 21u);
    // The start-up load also stored the language (the device's answer).
    expectStored(s, "language", false, 2);
}

TEST_F(LocalManagerTest, LoadReplacesWhateverTheListsHeld) {
    // One list is longer than its stored length and the other shorter. A load that appended would
    // leave 80 and 6 entries instead of 30 and 5.
    dm()->setYindaoGOOLAB(std::vector<bool>(50, true));
    dm()->setUsePiFu({3});
    local()->loadLocal();
    EXPECT_EQ(dm()->getYindaoGOOLAB(), std::vector<bool>(30, false));
    EXPECT_EQ(dm()->getUsePiFu(), (std::vector<int>{1, 5, 9, 13, 17}));
}

TEST_F(LocalManagerTest, FullSaveReloadsEveryFieldThroughANewStore) {
    local()->readLocal();
    auto* d = dm();
    std::vector<int> chengjiu(30), renwu(11);
    std::vector<bool> over(30), lq(30), rlq(30), rover(30), yindao(30), jiesuo(24), buy(24);
    // The bool lists use different patterns, so two lists saved under each other's keys would not
    // compare equal after the reload. They differ from the defaults too, which a load that found
    // nothing would return.
    for (int i = 0; i < 30; ++i) {
        chengjiu[i] = i * 3 + 1;
        over[i] = i % 2 == 0;
        lq[i] = i % 3 == 0;
        rlq[i] = i % 5 == 0;
        rover[i] = i % 7 == 0;
        yindao[i] = i < 17;
    }
    for (int i = 0; i < 11; ++i) renwu[i] = 100 + i;
    for (int i = 0; i < 24; ++i) {
        // The defaults are true at indexes 0, 4, 8 and so on; here index 0 of buy is false and
        // index 1 of both lists is true, so falling back to defaults would be noticed.
        jiesuo[i] = i % 4 != 3;
        buy[i] = i % 2 == 1;
    }
    d->setChengjiuDataGOOLAB(chengjiu);
    d->setIsOverChengjiuDataGOOLAB(over);
    d->setLingquChengjiuDataGOOLAB(lq);
    d->setLingquRenWuDataGOOLAB(rlq);
    d->setIsOverRenwuDataGOOLAB(rover);
    d->setJieSuoPiFu(jiesuo);
    d->setHadBuyPiFu(buy);
    // Entry n must lie in its own group, 4n - 3 to 4n: 2 is in 1 to 4, 8 in 5 to 8, 11 in 9 to 12,
    // 16 in 13 to 16 and 20 in 17 to 20. A value from another group would be replaced on load and
    // the comparison below would fail.
    d->setUsePiFu({2, 8, 11, 16, 20});
    d->setRenwuDataGOOLAB(renwu);
    d->setYindaoGOOLAB(yindao);
    d->setLevelGOOLAB(4);
    d->setTotalGoldGOOLAB(12345);
    d->setCurrentGoldGOOLAB(678);
    d->setShouYinJiGOOLAB(2);
    d->setZhanShiJiaGOOLAB(3);
    d->setHaiBaoGOOLAB(4);
    d->setChouTiJiGOOLAB(2);
    d->setZhuoMianGOOLAB(4);
    d->setQiangMianGOOLAB(3);
    d->setHasZhiZuoGOOLAB(21);
    d->setHasTiShiTuoDongSlime(true);
    d->setHasTiShiNaWanSlime(true);
    d->setHasTiShiShouWanSlime(true);
    d->setHasTiShiZhuangShiTuoDongSlime(true);
    d->setZhiZuoTotalGOOLAB(7);
    d->setButtonUseGOOLAB(true);
    d->setZhizuoTishiGOOLAB(true);
    d->setCurrentRenGOOLAB(5);
    d->setNewTiShi(6);
    d->setNewZhuangShiTiShi(5);
    d->sethasRateUs(true);
    // Unstored fields start from their initial values after a restart.
    d->setHeziTypeGOOLAB(3);
    d->setTargetYanSeGOOLAB({1, 2, 0, 0, 0, 0, 0});
    local()->saveLocal();
    step();
    restart();

    local()->readLocal();
    d = dm();
    EXPECT_EQ(d->getChengjiuDataGOOLAB(), chengjiu);
    EXPECT_EQ(d->getIsOverChengjiuDataGOOLAB(), over);
    EXPECT_EQ(d->getLingquChengjiuDataGOOLAB(), lq);
    EXPECT_EQ(d->getLingquRenWuDataGOOLAB(), rlq);
    EXPECT_EQ(d->getIsOverRenwuDataGOOLAB(), rover);
    EXPECT_EQ(d->getJieSuoPiFu(), jiesuo);
    EXPECT_EQ(d->getHadBuyPiFu(), buy);
    EXPECT_EQ(d->getUsePiFu(), (std::vector<int>{2, 8, 11, 16, 20}));
    EXPECT_EQ(d->getRenwuDataGOOLAB(), renwu);
    EXPECT_EQ(d->getYindaoGOOLAB(), yindao);
    EXPECT_EQ(d->getLevelGOOLAB(), 4);
    EXPECT_EQ(d->getTotalGoldGOOLAB(), 12345);
    EXPECT_EQ(d->getCurrentGoldGOOLAB(), 678);
    EXPECT_EQ(d->getShouYinJiGOOLAB(), 2);
    EXPECT_EQ(d->getZhanShiJiaGOOLAB(), 3);
    EXPECT_EQ(d->getHaiBaoGOOLAB(), 4);
    EXPECT_EQ(d->getChouTiJiGOOLAB(), 2);
    EXPECT_EQ(d->getZhuoMianGOOLAB(), 4);
    EXPECT_EQ(d->getQiangMianGOOLAB(), 3);
    EXPECT_EQ(d->getHasZhiZuoGOOLAB(), 21);
    EXPECT_TRUE(d->getHasTiShiTuoDongSlime());
    EXPECT_TRUE(d->getHasTiShiNaWanSlime());
    EXPECT_TRUE(d->getHasTiShiShouWanSlime());
    EXPECT_TRUE(d->getHasTiShiZhuangShiTuoDongSlime());
    EXPECT_EQ(d->getZhiZuoTotalGOOLAB(), 7);
    EXPECT_TRUE(d->getButtonUseGOOLAB());
    EXPECT_TRUE(d->getZhizuoTishiGOOLAB());
    EXPECT_EQ(d->getCurrentRenGOOLAB(), 5);
    EXPECT_EQ(d->getNewTiShi(), 6);
    EXPECT_EQ(d->getNewZhuangShiTiShi(), 5);
    EXPECT_TRUE(d->gethasRateUs());
    EXPECT_EQ(d->getHeziTypeGOOLAB(), 0);
    EXPECT_TRUE(d->getTargetYanSeGOOLAB().empty());
    // Shows that the values came back as stored; the numbers above were chosen within their
    // ranges, so no repair should have been logged.
    EXPECT_FALSE(engine::logContains("out of range"));
}

TEST_F(LocalManagerTest, SavingTwiceWithoutChangesChangesNothing) {
    // Collects the values in a fixed order, 244 numbered ones and then 21 single ones, so two
    // snapshots can be compared as plain vectors. It calls store() anew for each key, so it also
    // works after restart() has destroyed the earlier store.
    auto snapshot = [] {
        std::vector<std::string> values;
        for (const auto& f : blockFamilies())
            for (int n = 1; n <= f.count; ++n)
                values.push_back(store()->valueAsText(LocalManager::familyKey(f.prefix, n)));
        for (const auto& k : blockSingles()) values.push_back(store()->valueAsText(k.key));
        return values;
    };
    local()->readLocal();
    dm()->setCurrentGoldGOOLAB(42);
    local()->saveLocal();
    step();
    auto first = snapshot();
    local()->saveLocal();
    step();
    EXPECT_EQ(snapshot(), first);
    restart();
    EXPECT_EQ(snapshot(), first);
    EXPECT_EQ(store()->getIntegerForKey("current_gold"), 42);
}

TEST_F(LocalManagerTest, SaveBeforeAnyLoadWritesDefaultsForMissingEntries) {
    // This list has two entries and the others have none, as no load has filled them. The save
    // must still write full-length families: yindao3 gets false, had_buy5 true because 5 % 4 is 1,
    // and use_pifu4 gets 4 * 4 - 3 = 13.
    dm()->setYindaoGOOLAB({true, true});
    local()->saveLocal();
    step();
    restart();
    auto* s = store();
    EXPECT_TRUE(s->getBoolForKey("yindao2", false));
    expectStored(s, "yindao3", true, 0);
    expectStored(s, "had_buy5", true, 1);
    expectStored(s, "use_pifu4", false, 13);
    expectStored(s, "renwu11", false, 0);
}

TEST_F(LocalManagerTest, OutOfRangeStoredValuesAreRepairedOnLoad) {
    struct Case {
        const char* key;
        int stored;
        int loaded;
        std::function<int()> read;
    };
    auto* d = dm();
    // Repairs follow two patterns. The level is moved to the nearest bound, so 0 becomes 1 and 7
    // becomes 6. Other fields fall back to their default even from above, so cc_ren 7 becomes 1
    // and not 6. A use_pifu number is checked against its own group: 8 is a real item, but for
    // use_pifu3 it is outside 9 to 12 and becomes 9.
    const std::vector<Case> cases = {
        {"game_level", 0, 1, [d] { return d->getLevelGOOLAB(); }},
        {"game_level", 7, 6, [d] { return d->getLevelGOOLAB(); }},
        {"game_level", -3, 1, [d] { return d->getLevelGOOLAB(); }},
        {"total_gold", -50, 0, [d] { return d->getTotalGoldGOOLAB(); }},
        {"current_gold", -1, 0, [d] { return d->getCurrentGoldGOOLAB(); }},
        {"shouyinji", 5, 1, [d] { return d->getShouYinJiGOOLAB(); }},
        {"zhanshijia", 0, 1, [d] { return d->getZhanShiJiaGOOLAB(); }},
        {"haibao", -2, 1, [d] { return d->getHaiBaoGOOLAB(); }},
        {"chouti", 9, 1, [d] { return d->getChouTiJiGOOLAB(); }},
        {"zhuomian", 100, 1, [d] { return d->getZhuoMianGOOLAB(); }},
        {"qiangmian", 0, 1, [d] { return d->getQiangMianGOOLAB(); }},
        {"has_zhizuo_count", -4, 0, [d] { return d->getHasZhiZuoGOOLAB(); }},
        {"cc_ren", 0, 1, [d] { return d->getCurrentRenGOOLAB(); }},
        {"cc_ren", 7, 1, [d] { return d->getCurrentRenGOOLAB(); }},
        {"new_tishi", 9, 0, [d] { return d->getNewTiShi(); }},
        {"new_tishi", -1, 0, [d] { return d->getNewTiShi(); }},
        {"new_zhuangshi_tishi", 8, 0, [d] { return d->getNewZhuangShiTiShi(); }},
        {"use_pifu1", 5, 1, [d] { return d->getUsePiFu()[0]; }},
        {"use_pifu3", 8, 9, [d] { return d->getUsePiFu()[2]; }},
        {"use_pifu5", 21, 17, [d] { return d->getUsePiFu()[4]; }},
        {"use_pifu2", 0, 5, [d] { return d->getUsePiFu()[1]; }},
        {"chengjiu_current20", -5, 0, [d] { return d->getChengjiuDataGOOLAB()[19]; }},
        {"renwu4", -1, 0, [d] { return d->getRenwuDataGOOLAB()[3]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        store()->setIntegerForKey(c.key, c.stored);
        // The bad value has to be committed and the state dropped first, so that the load below
        // reads it from the file like a real start.
        step();
        restart();
        // Emptied just before the load, so the line found below was logged by this row and not by
        // an earlier one.
        engine::clearLogLines();
        LocalManager::getInstance()->readLocal();
        EXPECT_EQ(c.read(), c.loaded);
        EXPECT_TRUE(engine::logContains(std::string("stored ") + c.key));
        restart();
    }
}

TEST_F(LocalManagerTest, InRangeEdgeValuesLoadUnchanged) {
    // This pointer is good until restart(), which destroys the store; the read at the end of the
    // test therefore fetches the store again.
    auto* s = store();
    // Most of these are the highest accepted values. One more is repaired in the neighbouring
    // tests: level 7, cc_ren 7, new_tishi 9, new_zhuangshi_tishi 8, use_pifu5 21 and dailyTime 32.
    s->setIntegerForKey("game_level", 6);
    s->setIntegerForKey("cc_ren", 6);
    s->setIntegerForKey("new_tishi", 8);
    s->setIntegerForKey("new_zhuangshi_tishi", 7);
    s->setIntegerForKey("use_pifu5", 20);
    s->setIntegerForKey("ZhiZuoTotalSlime", 7);
    s->setIntegerForKey("dailyTime", 31);
    step();
    restart();
    LocalManager::getInstance()->readLocal();
    EXPECT_EQ(dm()->getLevelGOOLAB(), 6);
    EXPECT_EQ(dm()->getCurrentRenGOOLAB(), 6);
    EXPECT_EQ(dm()->getNewTiShi(), 8);
    EXPECT_EQ(dm()->getNewZhuangShiTiShi(), 7);
    EXPECT_EQ(dm()->getUsePiFu()[4], 20);
    EXPECT_EQ(dm()->getZhiZuoTotalGOOLAB(), 7);
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 31);
    EXPECT_FALSE(engine::logContains("out of range"));
    LocalManager::getInstance()->saveLocal();
    step();
    restart();
    EXPECT_EQ(store()->getIntegerForKey("ZhiZuoTotalSlime"), 7);
}

TEST_F(LocalManagerTest, StartupLoadReadsTheManagersKeys) {
    auto* s = store();
    s->setIntegerForKey("language", 1);
    s->setBoolForKey("collection3_open", true);
    s->setIntegerForKey("trophy2_x", 120);
    // Trophy positions may be negative, unlike the gold and the counters, where a load turns a
    // negative number into 0.
    s->setIntegerForKey("trophy2_y", -40);
    s->setBoolForKey("trophy2_open", true);
    s->setIntegerForKey("dailyTime", 14);
    s->setBoolForKey("daily1_open", true);
    s->setBoolForKey("daily2_open", true);
    s->setBoolForKey("sound_flag", false);
    s->setBoolForKey("map4_open", false);
    step();
    restart();
    local()->readLocal();

    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), 1);
    // Maps come out open and bought whatever the store holds: map4_open was written as false above
    // and the other maps have no keys at all.
    for (const auto& m : MapManager::getInstance()->getMapList()) {
        EXPECT_TRUE(m.open && m.buyOpen) << "map " << m.id;
    }
    EXPECT_EQ(MapManager::getInstance()->getMapList().size(), 10u);
    // Keys that are absent read as closed, so the one stored key must open collection 3 and no
    // other.
    for (const auto& c : CollectionManager::getInstance()->getCollectList()) EXPECT_EQ(c.open, c.id == 3) << c.id;
    auto t2 = TrophyManager::getInstance()->getTrophy(2);
    EXPECT_EQ(t2.x, 120);
    EXPECT_EQ(t2.y, -40);
    EXPECT_TRUE(t2.open);
    EXPECT_FALSE(TrophyManager::getInstance()->getTrophy(1).open);
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 14);
    for (const auto& d : DailyManager::getInstance()->getDailyList()) EXPECT_EQ(d.open, d.id <= 2) << d.id;
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    // A silent start: effects play nothing, music runs at volume 0.
    EXPECT_EQ(SoundManager::getInstance()->playEffect("click_btn.mp3"), 0u);
    SoundManager::getInstance()->playBgSound("sound/bg.mp3");
    EXPECT_EQ(engine::Audio::getInstance()->getBackgroundMusicVolume(), 0.f);
}

TEST_F(LocalManagerTest, BadManagerValuesAreRepairedOnLoad) {
    DeviceLanguage device;
    store()->setIntegerForKey("language", 14);
    // One above the highest accepted value, 31. It falls back to 0 and is not cut down to 31.
    store()->setIntegerForKey("dailyTime", 32);
    step();
    restart();
    local()->readLocal();
    EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), LanguageManager::kEnglish);
    EXPECT_EQ(DailyManager::getInstance()->getDailyTime(), 0);
    EXPECT_TRUE(engine::logContains("stored language 14"));
    EXPECT_TRUE(engine::logContains("stored dailyTime 32"));
}

TEST_F(LocalManagerTest, SmallWritersStoreTheirKeys) {
    // Index 2 is map 3, as ids start at 1. The change has to reach the manager's own list, or the
    // writer would store false for map3_open.
    MapManager::getInstance()->getMapList()[2].open = true;
    LocalManager::getInstance()->writeLocal_Map();
    CollectionManager::getInstance()->getCollectList()[11].open = true;
    LocalManager::getInstance()->writeLocal_Collect();
    // Stores the trophies by itself, with no writer call after it. The checks below also find
    // trophy1_x, so the untouched trophies are written along with the moved one; the map and
    // collection writers store their unchanged entries in the same way.
    TrophyManager::getInstance()->changeTrophyPosition(9, 7, 8);
    step();
    restart();
    auto* s = store();
    expectStored(s, "map3_open", true, 1);
    expectStored(s, "map3_buy_open", true, 0);
    expectStored(s, "map10_buy_open", true, 0);
    expectStored(s, "collection12_open", true, 1);
    expectStored(s, "collection1_open", true, 0);
    expectStored(s, "trophy9_x", false, 7);
    expectStored(s, "trophy9_y", false, 8);
    expectStored(s, "trophy9_open", true, 0);
    expectStored(s, "trophy1_x", false, 0);
}

// Each row read and written one by one sits under its stored name, reads its default from an
// empty store and reads back what was written.
TEST_F(LocalManagerTest, EveryStoredKeyRowHasItsNameAndDefault) {
    struct Case {
        StoredKey key;
        int id;
        const char* name;
        bool isBool;
        int def;
        int value;
    };
    // Rows whose name has no number use id 0, and the id does not appear in the key. Each value
    // differs from its default, so reading back the default cannot pass for a successful write.
    const Case cases[] = {
        {StoredKey::Language, 0, "language", false, 0, 3},
        {StoredKey::MapOpen, 2, "map2_open", true, 0, 1},
        {StoredKey::MapBuyOpen, 2, "map2_buy_open", true, 0, 1},
        {StoredKey::CollectionOpen, 5, "collection5_open", true, 0, 1},
        {StoredKey::TrophyX, 3, "trophy3_x", false, 0, -40},
        {StoredKey::TrophyY, 3, "trophy3_y", false, 0, 250},
        {StoredKey::TrophyOpen, 3, "trophy3_open", true, 0, 1},
        {StoredKey::DailyTime, 0, "dailyTime", false, 0, 17},
        {StoredKey::DailyDate, 0, "dailyDate", false, 0, 20240517},
        {StoredKey::DailyOpen, 4, "daily4_open", true, 0, 1},
        {StoredKey::SoundFlag, 0, "sound_flag", true, 1, 0},
        {StoredKey::YinSiAgree, 0, "yinsi_agree", true, 0, 1},
        {StoredKey::IsAuthority, 0, "isAuthority", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The conditional mixes bool and int, so its result is an int and a bool row compares as 0
        // or 1.
        EXPECT_EQ(c.isBool ? local()->getBool(c.key, c.id) : local()->getInt(c.key, c.id), c.def);
        if (c.isBool)
            local()->setBool(c.key, c.id, c.value != 0);
        else
            local()->setInt(c.key, c.id, c.value);
        // No step() comes before this, so a written value must be readable from the store at once,
        // before the frame has ended.
        expectStored(store(), c.name, c.isBool, c.value);
        EXPECT_EQ(c.isBool ? local()->getBool(c.key, c.id) : local()->getInt(c.key, c.id), c.value);
    }
}

// A save cut short by a kill before its frame ends leaves the previous state whole; once the
// frame has ended the new state is there whole.
TEST_F(LocalManagerTest, SaveInterruptedByAKillLeavesThePreviousStateWhole) {
    local()->readLocal();
    dm()->setCurrentGoldGOOLAB(100);
    dm()->setLevelGOOLAB(2);
    local()->saveLocal();
    step();
    // Closes the store before fork(), so parent and child do not share an open file; the child
    // opens its own. The restart() at the end of the loop does the same for the second round.
    restart();

    // The order matters: the round without a finished frame expects the 100 gold and level 2 saved
    // above, and the second round overwrites them.
    for (bool frameEnds : {false, true}) {
        SCOPED_TRACE(frameEnds ? "killed after the frame ended" : "killed before the frame ended");
        const std::string path = engine::SettingsStore::defaultPath();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::SettingsStore::setDefaultPath(path);
            LocalManager::getInstance()->readLocal();
            auto* d = DataManager::getInstance();
            d->setCurrentGoldGOOLAB(999);
            d->setLevelGOOLAB(5);
            // Changes 30 more keys besides gold and level, so a save that was written in part
            // would show as a mix of old and new values.
            std::vector<bool> yindao(30, true);
            d->setYindaoGOOLAB(yindao);
            LocalManager::getInstance()->saveLocal();
            if (frameEnds) engine::Director::getInstance()->step(1 / 60.f);
            // SIGKILL cannot be caught, so no destructor or exit handler gets the chance to commit
            // the pending save. The _exit() below would be reached only if raise() failed; it
            // keeps the child from running the rest of the tests, and the parent then fails on
            // WIFSIGNALED.
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        // Waits until the child is gone before the parent opens the same settings file.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);

        restart();
        local()->readLocal();
        EXPECT_EQ(dm()->getCurrentGoldGOOLAB(), frameEnds ? 999 : 100);
        EXPECT_EQ(dm()->getLevelGOOLAB(), frameEnds ? 5 : 2);
        // In the first round the list must be false throughout and in the second true throughout;
        // a single entry of the other kind means a torn save.
        EXPECT_EQ(dm()->getYindaoGOOLAB(), std::vector<bool>(30, frameEnds));
        EXPECT_EQ(dm()->getUsePiFu(), (std::vector<int>{1, 5, 9, 13, 17}));
        restart();
    }
}
