/*
 * Checks how TrophyManager and LanguageManager keep their state in the store. Trophies are
 * numbered from 1 to 9, and both managers ignore numbers outside their range. Keys are read or
 * deleted directly in the store to tell a real save from a change in memory.
 */
#include <gtest/gtest.h>

#include "tests/state/StateTestFixture.h"

class TrophyLanguageTest : public StateTest {};

TEST_F(TrophyLanguageTest, TrophiesStartClosedAtTheOrigin) {
    auto& list = TrophyManager::getInstance()->getTrophyList();
    ASSERT_EQ(list.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(list[i].id, i + 1);
        EXPECT_EQ(list[i].x, 0);
        EXPECT_FALSE(list[i].open);
    }
    EXPECT_FALSE(TrophyManager::getInstance()->getIsNewOpenTrophy());
}

TEST_F(TrophyLanguageTest, OpeningATrophyRecordsItAndSavesAll) {
    auto* t = TrophyManager::getInstance();
    t->openTrophy(4);
    EXPECT_TRUE(t->getTrophy(4).open);
    EXPECT_EQ(t->getNewOpenTrophy(), 4);
    EXPECT_TRUE(t->getIsNewOpenTrophy());
    EXPECT_TRUE(store()->getBoolForKey("trophy4_open"));
    // Opening trophy 4 writes the keys of the others too, here those of number 9.
    EXPECT_TRUE(store()->hasKey("trophy9_x"));

    // Opening it again changes nothing and saves nothing.
    t->setNewOpenTrophy(0);
    // The deleted key serves as a probe: since a save writes all trophies, any save would bring it
    // back.
    store()->deleteValueForKey("trophy1_open");
    t->openTrophy(4);
    EXPECT_EQ(t->getNewOpenTrophy(), 0);
    EXPECT_FALSE(store()->hasKey("trophy1_open"));
    t->openTrophy(12);
    EXPECT_EQ(t->getNewOpenTrophy(), 0);
    EXPECT_FALSE(store()->hasKey("trophy1_open"));
}

TEST_F(TrophyLanguageTest, TrophyPositionsSurviveARestart) {
    TrophyManager::getInstance()->openTrophy(2);
    TrophyManager::getInstance()->changeTrophyPosition(2, 310, 95);
    step();
    restart();
    LocalManager::getInstance()->readLocal();
    auto t = TrophyManager::getInstance()->getTrophy(2);
    EXPECT_TRUE(t.open);
    EXPECT_EQ(t.x, 310);
    EXPECT_EQ(t.y, 95);
    // The mark for a newly opened trophy is not restored, unlike its open state and position.
    EXPECT_EQ(TrophyManager::getInstance()->getNewOpenTrophy(), 0);
}

TEST_F(TrophyLanguageTest, LanguageIsStoredAtEveryChange) {
    struct Case {
        int asked;
        int current;
    };
    // The order matters: 0, 14 and -1 are refused, so the 2 set just before them must remain.
    const Case cases[] = {{1, 1}, {13, 13}, {2, 2}, {0, 2}, {14, 2}, {-1, 2}};
    for (const auto& c : cases) {
        LanguageManager::getInstance()->setCurrentLanguage(c.asked);
        EXPECT_EQ(LanguageManager::getInstance()->getCurrentLanguage(), c.current) << c.asked;
        EXPECT_EQ(store()->getIntegerForKey("language", -1), c.current) << c.asked;
    }
}
