#include <gtest/gtest.h>

#include <cstring>

#include "engine/Log.h"
#include "state/GOOLABManager.h"

namespace {
GOOLABManager* table() { return GOOLABManager::getInstance(); }

uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
}  // namespace

TEST(BalanceTable, IntegerWordsAtGroupBoundaries) {
    struct Case {
        int index;
        int value;
    };
    const Case cases[] = {
        {0, 0},      {1, 3},      {5, 16},                   // LevelZhiZuoNeed
        {6, 0},      {7, 200},    {8, 300},   {9, 400},     // PiFuPrice, category 1
        {26, 0},     {27, 200},   {29, 400},                 // PiFuPrice, no category
        {30, 1},     {45, 1000},  {46, 3000}, {49, 20},      // ChengJiuTarget
        {50, 1},     {52, 5},     {55, 100},  {60, 1},       // RenWuTarget
        {61, 10},    {66, 120},   {71, 10},                  // RenWuReward
        {72, 0},     {73, 10},    {79, 20},                  // YanSePrice
        {80, 2},                                             // ShanPrice
        {81, 0},     {87, 10},                               // unread
        {88, 0},     {89, 4},     {94, 14},                  // HeziPrice
        {95, 0},     {96, 2},     {101, 10},                 // ZhuangShiPrice
        {102, 0},    {103, 2},    {108, 10},                 // CaiDaiPrice
        {109, 0},    {110, 0},    {111, 15},  {115, 1800},   // XiaoJianCost
        {116, 0},    {117, 0},    {118, 15},  {122, 1800},   // CaiDaiCost
        {123, 1},    {124, 0},    {129, 0},                  // recipe 0
        {333, 1},    {339, 7},                               // recipe 30
        {495, 0},    {496, 10},   {499, 40},                 // HunChance
        {500, 10},   {504, 60},                              // ShanChance
        {505, 10},   {509, 120},  {510, 0},   {514, 0},  {515, 50}, {524, 200},  // ChengJiuReward
        {525, 5},    {530, 10},   {531, 5},   {537, 0},  {560, 10},              // ZhuangShiWeight
        {561, 2},    {565, 6},                               // unread
    };
    for (const auto& c : cases) EXPECT_EQ(table()->getInt(c.index), c.value) << "word " << c.index;
}

TEST(BalanceTable, DecorationPricesPerCategory) {
    for (int category = 1; category <= 5; ++category) {
        EXPECT_EQ(table()->getInt(GOOLABManager::PiFuPrice + 4 * (category - 1)), 0) << category;
        EXPECT_EQ(table()->getInt(4 * category + 2 + 1), 200) << category;  // item 2 = [4c + i + 1]
    }
}

TEST(BalanceTable, RecipesFillSlotsFromTheFirst) {
    const std::vector<std::vector<int>> some = {
        {1}, {2}, {3}, {1, 2}, {1, 3}, {1, 2, 3}, {4}};
    for (int d = 0; d < static_cast<int>(some.size()); ++d) {
        for (int s = 0; s < 7; ++s) {
            int want = s < static_cast<int>(some[d].size()) ? some[d][s] : 0;
            EXPECT_EQ(table()->getInt(123 + 7 * d + s), want) << "recipe " << d << " slot " << s;
        }
    }
    // Recipe 23 uses colours 1 to 6, recipe 30 all seven.
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(table()->getInt(123 + 7 * 23 + s), s < 6 ? s + 1 : 0);
        EXPECT_EQ(table()->getInt(123 + 7 * 30 + s), s + 1);
    }
}

TEST(BalanceTable, WeightsAreExactFloats) {
    struct Case {
        int recipe;
        int column;
        float value;
    };
    const Case cases[] = {
        {0, 0, 20}, {0, 1, 12.5f}, {0, 2, 9.2f}, {0, 3, 7}, {0, 4, 5},
        {5, 3, 2.25f}, {5, 4, 1.6f}, {6, 0, 0}, {11, 2, 9.2f}, {17, 3, 7},
        {24, 3, 0}, {24, 4, 5}, {30, 4, 1.6f},
    };
    for (const auto& c : cases) {
        int index = GOOLABManager::DingDanWeight + 5 * c.recipe + c.column;
        EXPECT_TRUE(GOOLABManager::isFloatWord(index));
        EXPECT_EQ(table()->getBits(index), bitsOf(c.value)) << "recipe " << c.recipe << " column " << c.column;
        EXPECT_EQ(table()->getFloat(index), c.value);
    }
    EXPECT_EQ(table()->getBits(344), 0x40A00000u);  // 5.0f, last word of recipe 0
    EXPECT_EQ(table()->getBits(342), 0x41133333u);  // 9.2f
    EXPECT_EQ(table()->getBits(494), 0x3FCCCCCDu);  // 1.6f, the last float word
    EXPECT_FALSE(GOOLABManager::isFloatWord(339));
    EXPECT_FALSE(GOOLABManager::isFloatWord(495));
}

TEST(BalanceTable, WeightColumnsSumToOneHundred) {
    for (int k = 0; k < 5; ++k) {
        double sum = 0;
        for (int d = 0; d < 31; ++d) sum += table()->getFloat(GOOLABManager::DingDanWeight + 5 * d + k);
        EXPECT_NEAR(sum, 100.0, 1e-4) << "column " << k;
    }
    const int decorationSums[6] = {10, 18, 32, 50, 60, 60};
    for (int col = 0; col < 6; ++col) {
        int sum = 0;
        for (int k = 0; k < 6; ++k) sum += table()->getInt(GOOLABManager::ZhuangShiWeight + 6 * k + col);
        EXPECT_EQ(sum, decorationSums[col]) << "column " << col;
    }
}

TEST(BalanceTable, LevelUpThresholds) {
    // The shop's rule: after a slime, r = made - ([0] + ... + [level - 1]); level rises when r == [level].
    int level = 1;
    std::vector<int> reachedAt(7, 0);
    for (int made = 1; made <= 60; ++made) {
        int spent = 0;
        for (int i = 0; i < level; ++i) spent += table()->getInt(i);
        if (made - spent == table()->getInt(level)) {
            ++level;
            reachedAt[level] = made;
        }
        if (made == 2) {
            EXPECT_EQ(level, 1);
        }
    }
    EXPECT_EQ(level, 6);
    EXPECT_EQ(reachedAt[2], 3);
    EXPECT_EQ(reachedAt[3], 8);
    EXPECT_EQ(reachedAt[4], 16);
    EXPECT_EQ(reachedAt[5], 28);
    EXPECT_EQ(reachedAt[6], 44);
}

TEST(BalanceTable, ReadsOfTheWrongKindGiveZeroAndLog) {
    engine::setLogToStderr(false);
    engine::clearLogLines();
    EXPECT_EQ(table()->getInt(340), 0);
    EXPECT_EQ(table()->getFloat(339), 0.f);
    EXPECT_EQ(table()->getInt(-1), 0);
    EXPECT_EQ(table()->getInt(566), 0);
    EXPECT_EQ(table()->getBits(566), 0u);
    EXPECT_TRUE(engine::logContains("word 340"));
    EXPECT_TRUE(engine::logContains("word 566"));
}
