/*
 * Compares the balance table held by GOOLABManager with a copy written out here, first word by
 * word and then through the rules that the numbers have to satisfy. expectedWords() merges integer
 * runs, recipes, float weights and decoration weights into one array of tagged words, and the
 * first test checks the kind and the bits at each index against it. The later tests read through
 * getInt, getFloat and getBits to pin group edges, column sums, the level-up rule and the answer
 * to a bad read. They change nothing in the table, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/Log.h"
#include "state/GOOLABManager.h"

namespace {
GOOLABManager* table() { return GOOLABManager::getInstance(); }

// Copies the bytes instead of converting: a cast to uint32_t would turn 12.5f into 12, and reading
// through a cast pointer would break the aliasing rules. Comparing bits makes the weight checks
// exact.
uint32_t bitsOf(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}


// The whole table as the game's balance sheet gives it, word by word: integer runs by first word,
// the order recipes with their weights in the level columns 1, 2, 3, 4 and 5-6, and the order
// decoration weights by id and level column.
struct IntRun {
    int first;
    std::vector<int> values;
};
// A run covers the words from first to first + size - 1, so {80, {2}} is word 80 alone. The gaps
// are filled by the other tables: 123 to 339 by the recipe slots, 340 to 494 by the weights and
// 525 to 560 by the decoration weights.
const IntRun kIntRuns[] = {
    {0, {0, 3, 5, 8, 12, 16}},
    {6, {0, 200, 300, 400, 0, 200, 300, 400, 0, 200, 300, 400, 0, 200, 300, 400, 0, 200, 300, 400, 0, 200, 300, 400}},
    {30, {1, 2, 1, 1, 10, 2, 3, 4, 5, 6, 10, 20, 40, 1, 10, 1000, 3000, 10, 30, 20}},
    {50, {1, 3, 5, 30, 60, 100, 1, 1, 1, 1, 1}},
    {61, {10, 20, 30, 40, 70, 120, 20, 10, 10, 10, 10}},
    {72, {0, 10, 10, 12, 14, 16, 18, 20}},
    {80, {2}},
    {81, {0, 2, 4, 4, 8, 8, 10}},
    {88, {0, 4, 6, 6, 10, 10, 14}},
    {95, {0, 2, 4, 4, 8, 8, 10}},
    {102, {0, 2, 4, 4, 8, 8, 10}},
    {109, {0, 0, 15, 50, 200, 1000, 1800}},
    {116, {0, 0, 15, 50, 200, 1000, 1800}},
    {495, {0, 10, 20, 30, 40}},
    {500, {10, 30, 40, 50, 60}},
    {505, {10, 10, 10, 10, 120, 0, 0, 0, 0, 0, 50, 100, 200, 10, 50, 100, 200, 100, 200, 200}},
    {561, {2, 3, 4, 5, 6}},
};
struct Recipe {
    std::vector<int> colours;
    float weights[5];
};
// A row's index fixes its place in both blocks: recipe 5 owns slots 158 to 164 and weights 365 to
// 369. Inserting or moving a row therefore shifts the words expected for the rows after it.
const Recipe kRecipes[31] = {
    {{1}, {20, 12.5f, 9.2f, 7, 5}},
    {{2}, {20, 12.5f, 9.2f, 7, 5}},
    {{3}, {20, 12.5f, 9.2f, 7, 5}},
    {{1, 2}, {15, 8, 5, 3.5f, 3}},
    {{1, 3}, {15, 8, 5, 3.5f, 3}},
    {{1, 2, 3}, {10, 5, 3, 2.25f, 1.6f}},
    {{4}, {0, 12.5f, 9.2f, 7, 5}},
    {{1, 3, 4}, {0, 8, 5, 3.5f, 3}},
    {{1, 2, 4}, {0, 8, 5, 3.5f, 3}},
    {{2, 3, 4}, {0, 8, 5, 3.5f, 3}},
    {{1, 2, 3, 4}, {0, 5, 3, 2.25f, 1.6f}},
    {{5}, {0, 0, 9.2f, 7, 5}},
    {{1, 2, 3, 5}, {0, 0, 5, 3.5f, 3}},
    {{1, 2, 4, 5}, {0, 0, 5, 3.5f, 3}},
    {{1, 3, 4, 5}, {0, 0, 5, 3.5f, 3}},
    {{2, 3, 4, 5}, {0, 0, 5, 3.5f, 3}},
    {{1, 2, 3, 4, 5}, {0, 0, 3, 2.25f, 1.6f}},
    {{6}, {0, 0, 0, 7, 5}},
    {{1, 2, 3, 4, 6}, {0, 0, 0, 3.5f, 3}},
    {{1, 2, 3, 5, 6}, {0, 0, 0, 3.5f, 3}},
    {{1, 2, 4, 5, 6}, {0, 0, 0, 3.5f, 3}},
    {{1, 3, 4, 5, 6}, {0, 0, 0, 3.5f, 3}},
    {{2, 3, 4, 5, 6}, {0, 0, 0, 3.5f, 3}},
    {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 2.25f, 1.6f}},
    {{7}, {0, 0, 0, 0, 5}},
    {{1, 2, 3, 4, 5, 7}, {0, 0, 0, 0, 3}},
    {{1, 2, 3, 4, 6, 7}, {0, 0, 0, 0, 3}},
    {{1, 2, 3, 5, 6, 7}, {0, 0, 0, 0, 3}},
    {{1, 2, 4, 5, 6, 7}, {0, 0, 0, 0, 3}},
    {{2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 3}},
    {{1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 1.6f}},
};
// Rows are ids and columns are levels, both from 0 here: row 2, column 1 holds 6 and belongs to
// word 525 + 6 * 2 + 1 = 538.
const int kDecorationWeightRows[6][6] = {
    {5, 6, 8, 10, 10, 10}, {5, 6, 8, 10, 10, 10}, {0, 6, 8, 10, 10, 10},
    {0, 0, 8, 10, 10, 10}, {0, 0, 0, 10, 10, 10}, {0, 0, 0, 0, 10, 10},
};

// The set flag tells a word that is expected to be 0 from one that the tables above forgot, as
// both have zero bits.
struct Word {
    bool set = false;
    bool isFloat = false;
    uint32_t bits = 0;
};

std::vector<Word> expectedWords() {
    std::vector<Word> w(GOOLABManager::kWordCount);
    // at() checks the index, so a run that is too long for the table throws instead of writing
    // past the vector.
    auto putInt = [&](int i, int v) { w.at(i) = {true, false, static_cast<uint32_t>(v)}; };
    for (const auto& run : kIntRuns)
        for (std::size_t k = 0; k < run.values.size(); ++k) putInt(run.first + static_cast<int>(k), run.values[k]);
    for (int d = 0; d < 31; ++d) {
        // Slots after a recipe's last colour are expected as 0, not left unset: {1, 3} becomes 1,
        // 3, 0, 0, 0, 0, 0.
        for (int s = 0; s < 7; ++s)
            putInt(123 + 7 * d + s, s < static_cast<int>(kRecipes[d].colours.size()) ? kRecipes[d].colours[s] : 0);
        for (int k = 0; k < 5; ++k) w.at(340 + 5 * d + k) = {true, true, bitsOf(kRecipes[d].weights[k])};
    }
    for (int id = 0; id < 6; ++id)
        for (int col = 0; col < 6; ++col) putInt(525 + 6 * id + col, kDecorationWeightRows[id][col]);
    return w;
}
}  // namespace

TEST(BalanceTable, EveryWordMatchesTheBalanceSheet) {
    const std::vector<Word> want = expectedWords();
    for (int i = 0; i < GOOLABManager::kWordCount; ++i) {
        // Stops at the first hole, because a word without an expected value would be compared with
        // the zero default and give a misleading failure.
        ASSERT_TRUE(want[i].set) << "the sheet above leaves word " << i << " out";
        EXPECT_EQ(GOOLABManager::isFloatWord(i), want[i].isFloat) << "word " << i;
        EXPECT_EQ(table()->getBits(i), want[i].bits) << "word " << i;
    }
}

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
        // Item i of category c is at 4c + i + 1, so item 2 of category 1 is word 7 and item 1 is
        // word 6, where the group starts.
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
        // Columns count from 0 here, so recipe 5, column 3 is word 340 + 25 + 3 = 368, which holds
        // 2.25.
        int index = GOOLABManager::DingDanWeight + 5 * c.recipe + c.column;
        EXPECT_TRUE(GOOLABManager::isFloatWord(index));
        EXPECT_EQ(table()->getBits(index), bitsOf(c.value)) << "recipe " << c.recipe << " column " << c.column;
        EXPECT_EQ(table()->getFloat(index), c.value);
    }
    EXPECT_EQ(table()->getBits(344), 0x40A00000u);  // 5.0f, last word of recipe 0
    EXPECT_EQ(table()->getBits(342), 0x41133333u);  // 9.2f
    EXPECT_EQ(table()->getBits(494), 0x3FCCCCCDu);  // 1.6f, the last float word
    // Words 339 and 495 touch the float range 340 to 494 on either side, so these two checks pin
    // both of its edges.
    EXPECT_FALSE(GOOLABManager::isFloatWord(339));
    EXPECT_FALSE(GOOLABManager::isFloatWord(495));
}

TEST(BalanceTable, WeightColumnsSumToOneHundred) {
    for (int k = 0; k < 5; ++k) {
        double sum = 0;
        for (int d = 0; d < 31; ++d) sum += table()->getFloat(GOOLABManager::DingDanWeight + 5 * d + k);
        // Weights such as 9.2f and 1.6f have no exact binary form, so the sum is only near 100 and
        // needs a tolerance.
        EXPECT_NEAR(sum, 100.0, 1e-4) << "column " << k;
    }
    // The decoration columns do not add up to 100. Column 2 has four rows of 8 and so gives 32; a
    // draw has to use the column's own sum if it is to cover these weights exactly.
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
        // At 3 slimes the remainder is 3 - 0 = 3 and level 2 is reached; at 8 it is 8 - 3 = 5 and
        // level 3 is reached. The test must run once per slime: at 44 the level becomes 6, and a
        // repeated check would find 44 - 44 equal to word 6, which is 0, and climb past the end of
        // reachedAt. From 45 on the remainder is at least 1, so the level stays at 6.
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
    // The log is shared, so it is emptied first; otherwise a line from an earlier test could
    // satisfy the checks at the end.
    engine::clearLogLines();
    // Word 340 is the first float and 339 the last recipe slot, so each is read here as the wrong
    // kind; -1 and 566 lie just outside the table.
    EXPECT_EQ(table()->getInt(340), 0);
    EXPECT_EQ(table()->getFloat(339), 0.f);
    EXPECT_EQ(table()->getInt(-1), 0);
    EXPECT_EQ(table()->getInt(566), 0);
    EXPECT_EQ(table()->getBits(566), 0u);
    EXPECT_TRUE(engine::logContains("word 340"));
    EXPECT_TRUE(engine::logContains("word 566"));
}
