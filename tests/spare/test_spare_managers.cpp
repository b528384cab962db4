/*
 * Drives the map, collection and daily-check managers through their singletons and compares what
 * they hold in memory with the keys they leave in the store. Time moves only when a test pins the
 * clock to another date, so the daily tests decide exactly when a new day begins. They read the
 * seven day flags from the manager's list or from the store, because a check has to change both.
 * Tests about saved data put keys in the store first, then call readLocal so that the managers
 * take them over before they are checked.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "tests/state/StateTestFixture.h"

class SpareManagersTest : public StateTest {
protected:
    // Noon lies far from both midnights, so a shift of an hour or so cannot move the pinned time
    // onto a neighbouring date.
    static void setToday(int year, int month, int day) {
        engine::LocalDate d;
        d.year = year;
        d.month = month;
        d.day = day;
        d.hour = 12;
        engine::Clock::setOverride(engine::Clock::fromLocalDate(d));
    }
    static std::vector<bool> dailyFlags() {
        std::vector<bool> f;
        for (const auto& d : DailyManager::getInstance()->getDailyList()) f.push_back(d.open);
        return f;
    }
    // A missing key reads as false, so a day that was never saved and a day saved as locked look
    // the same here.
    static std::vector<bool> storedDailyFlags() {
        std::vector<bool> f;
        for (int id = 1; id <= 7; ++id)
            f.push_back(store()->getBoolForKey(LocalManager::familyKey("daily", id, "_open"), false));
        return f;
    }
};

TEST_F(SpareManagersTest, MapRecordsOpenThenBuyInOrder) {
    auto* m = MapManager::getInstance();
    ASSERT_EQ(m->getMapList().size(), 10u);
    EXPECT_EQ(m->getCurrentMap(), 1);
    // An id beyond the ten maps yields a record that carries the requested id with both flags
    // down.
    auto eleven = m->getMap(11);
    EXPECT_EQ(eleven.id, 11);
    EXPECT_FALSE(eleven.open || eleven.buyOpen);

    m->openBuyMap(3);  // closed: stays not bought, nothing saved
    EXPECT_FALSE(m->getMap(3).buyOpen);
    EXPECT_FALSE(store()->hasKey("map3_open"));

    m->openMap(3);
    EXPECT_TRUE(m->getMap(3).open);
    EXPECT_EQ(m->getNewOpenMap(), 3);
    EXPECT_TRUE(store()->getBoolForKey("map3_open"));
    // The fallback is true, so this passes only if openMap really wrote the key as false; opening
    // a map saves both of its flags.
    EXPECT_FALSE(store()->getBoolForKey("map3_buy_open", true));

    // With the marker cleared first, a repeated openMap that announced the map again would show up
    // as 3.
    m->setNewOpenMap(0);
    m->openMap(3);  // already open
    EXPECT_EQ(m->getNewOpenMap(), 0);
    m->openBuyMap(3);
    EXPECT_TRUE(m->getMap(3).buyOpen);
    EXPECT_TRUE(store()->getBoolForKey("map3_buy_open"));
}

TEST_F(SpareManagersTest, AfterStartupEveryMapIsOpenAndBoughtAndNothingMoreIsSaved) {
    LocalManager::getInstance()->readLocal();
    step();
    auto* m = MapManager::getInstance();
    // The map is already open and bought by now, so both calls return without setting the marker
    // or writing a key.
    m->openMap(5);
    m->openBuyMap(5);
    EXPECT_EQ(m->getNewOpenMap(), 0);
    EXPECT_FALSE(store()->hasKey("map5_open"));
}

TEST_F(SpareManagersTest, CollectionHasTwelveClosedCards) {
    auto* c = CollectionManager::getInstance();
    auto& cards = c->getCollectList();
    ASSERT_EQ(cards.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(cards[i].id, i + 1);
        // Values rise by 100 a card: card 1 holds 5, card 2 holds 105 and card 12 holds 1105.
        EXPECT_EQ(cards[i].value, 5 + 100 * i);
        EXPECT_FALSE(cards[i].open);
    }
    c->openCollect();
    EXPECT_FALSE(c->getCollect(1).open);
    auto none = c->getCollect(13);
    EXPECT_EQ(none.id, 13);
    EXPECT_FALSE(none.open);
}

TEST_F(SpareManagersTest, DailyCheckUnlocksOneDayPerCalendarDay) {
    auto* d = DailyManager::getInstance();
    setToday(2024, 3, 5);
    EXPECT_TRUE(d->openDailyView());
    EXPECT_EQ(d->getDailyTime(), 5);
    EXPECT_EQ(dailyFlags(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(store()->getIntegerForKey("dailyTime"), 5);
    // The date is packed as year * 10000 + month * 100 + day, while dailyTime keeps only the day
    // of the month.
    EXPECT_EQ(store()->getIntegerForKey("dailyDate"), 20240305);
    EXPECT_FALSE(d->openDailyView());

    setToday(2024, 3, 6);
    EXPECT_TRUE(d->openDailyView());
    EXPECT_EQ(storedDailyFlags(), (std::vector<bool>{true, true, false, false, false, false, false}));

    // The same day of the month a month (or a year) later is a new day.
    setToday(2024, 4, 6);
    EXPECT_TRUE(d->openDailyView());
    setToday(2025, 4, 6);
    EXPECT_TRUE(d->openDailyView());
    EXPECT_FALSE(d->openDailyView());
    // Four accepted checks opened days 1 to 4; the gaps of a month and a year between them did not
    // start the row over.
    EXPECT_EQ(storedDailyFlags(), (std::vector<bool>{true, true, true, true, false, false, false}));
    EXPECT_EQ(store()->getIntegerForKey("dailyTime"), 6);
    EXPECT_EQ(store()->getIntegerForKey("dailyDate"), 20250406);
}

TEST_F(SpareManagersTest, DailyStampSurvivesARestart) {
    setToday(2024, 7, 31);
    EXPECT_TRUE(DailyManager::getInstance()->openDailyView());
    restart();  // a director reset also clears the clock's override
    setToday(2024, 7, 31);
    LocalManager::getInstance()->readLocal();
    EXPECT_EQ(DailyManager::getInstance()->getDailyDate(), 20240731);
    EXPECT_FALSE(DailyManager::getInstance()->openDailyView());
    setToday(2024, 8, 1);
    EXPECT_TRUE(DailyManager::getInstance()->openDailyView());
    EXPECT_EQ(dailyFlags(), (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST_F(SpareManagersTest, SaveWithoutTheDateComparesTheDayOfTheMonth) {
    // This save has the day of the month but no packed date, so only the number 6 is left to
    // compare: 6 September is refused and 7 September is accepted.
    store()->setIntegerForKey("dailyTime", 6);
    store()->setBoolForKey("daily1_open", true);
    restart();
    LocalManager::getInstance()->readLocal();
    auto* d = DailyManager::getInstance();
    EXPECT_EQ(d->getDailyDate(), 0);
    setToday(2024, 9, 6);
    EXPECT_FALSE(d->openDailyView());
    // A refused check does not add the missing date; the next accepted one writes it.
    EXPECT_FALSE(store()->hasKey("dailyDate"));
    setToday(2024, 9, 7);
    EXPECT_TRUE(d->openDailyView());
    EXPECT_EQ(store()->getIntegerForKey("dailyDate"), 20240907);
    EXPECT_EQ(dailyFlags(), (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST_F(SpareManagersTest, StoredDateThatDisagreesWithTheDayStampIsDropped) {
    store()->setIntegerForKey("dailyTime", 6);
    // The first value is a real date whose day, 7, differs from the stamp's 6. The next two end in
    // 06 but have month 13 and month 0, and the last is negative. All four load as 0.
    for (int bad : {20240907, 20241306, 20240006, -5}) {
        store()->setIntegerForKey("dailyDate", bad);
        LocalManager::getInstance()->readLocal();
        EXPECT_EQ(DailyManager::getInstance()->getDailyDate(), 0) << bad;
    }
    store()->setIntegerForKey("dailyDate", 20240906);
    LocalManager::getInstance()->readLocal();
    EXPECT_EQ(DailyManager::getInstance()->getDailyDate(), 20240906);
}

TEST_F(SpareManagersTest, DailyCheckAfterTheSeventhDayStartsOver) {
    auto* d = DailyManager::getInstance();
    for (int day = 1; day <= 7; ++day) {
        setToday(2024, 5, day);
        EXPECT_TRUE(d->openDailyView());
    }
    EXPECT_EQ(dailyFlags(), std::vector<bool>(7, true));
    // With the whole row open there is no eighth day to unlock, so the next accepted check locks
    // the row again and opens day 1, in memory and in the store.
    setToday(2024, 5, 20);
    EXPECT_TRUE(d->openDailyView());
    EXPECT_EQ(dailyFlags(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(storedDailyFlags(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(store()->getIntegerForKey("dailyTime"), 20);
}

TEST_F(SpareManagersTest, FirstCheckWithDayOneAlreadyOpenSavesTheStamp) {
    auto* d = DailyManager::getInstance();
    // Day 1 is opened directly in the list, without a check, so there is an open day but no stamp.
    // The first check must still write both stamps, or the second call would be accepted too.
    d->getDailyList()[0].open = true;
    setToday(2024, 6, 9);
    EXPECT_TRUE(d->openDailyView());
    EXPECT_EQ(d->getDailyTime(), 9);
    EXPECT_EQ(store()->getIntegerForKey("dailyTime"), 9);
    EXPECT_EQ(store()->getIntegerForKey("dailyDate"), 20240609);
    EXPECT_FALSE(d->openDailyView());
}

TEST_F(SpareManagersTest, OpenDailyUnlocksOnlyLockedDays) {
    auto* d = DailyManager::getInstance();
    d->openDaily(3);
    EXPECT_TRUE(store()->getBoolForKey("daily3_open"));
    // With the key gone, a save by the next two calls would be visible. Day 3 is already open and
    // day 8 is outside the row, so neither writes.
    store()->deleteValueForKey("daily3_open");
    d->openDaily(3);
    d->openDaily(8);
    EXPECT_FALSE(store()->hasKey("daily3_open"));
    EXPECT_EQ(dailyFlags(), (std::vector<bool>{false, false, true, false, false, false, false}));
}
