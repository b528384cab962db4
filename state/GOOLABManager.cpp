/*
 * Builds a flat array of 32-bit words once, in the constructor, and afterwards only reads it. A
 * running index places the groups one after another, so a group's position depends on the size of
 * everything before it and has to match the index constants in the class. Integers and floats
 * share the array as bit patterns, and the getters use the index to refuse a read of the wrong
 * kind.
 */
#include "state/GOOLABManager.h"

#include <cstring>
#include <initializer_list>

#include "engine/Log.h"

namespace {

// Row d of the colour table and row d of the weight table describe the same recipe, so rows are
// added or moved in both. A list with fewer rows still compiles and leaves zeros at the end.
constexpr int kRecipes = 31;

// Colour ids of the 31 order recipes, filled from slot 0.
const std::initializer_list<int> kRecipeColours[kRecipes] = {
    {1}, {2}, {3}, {1, 2}, {1, 3}, {1, 2, 3}, {4}, {1, 3, 4}, {1, 2, 4}, {2, 3, 4}, {1, 2, 3, 4},
    {5}, {1, 2, 3, 5}, {1, 2, 4, 5}, {1, 3, 4, 5}, {2, 3, 4, 5}, {1, 2, 3, 4, 5},
    {6}, {1, 2, 3, 4, 6}, {1, 2, 3, 5, 6}, {1, 2, 4, 5, 6}, {1, 3, 4, 5, 6}, {2, 3, 4, 5, 6},
    {1, 2, 3, 4, 5, 6},
    {7}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 5, 6, 7}, {1, 2, 4, 5, 6, 7},
    {2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7},
};

// Percent weight of each recipe in the level columns 1, 2, 3, 4 and 5-6.
const float kRecipeWeights[kRecipes][5] = {
    {20, 12.5f, 9.2f, 7, 5}, {20, 12.5f, 9.2f, 7, 5}, {20, 12.5f, 9.2f, 7, 5},
    {15, 8, 5, 3.5f, 3}, {15, 8, 5, 3.5f, 3}, {10, 5, 3, 2.25f, 1.6f},
    {0, 12.5f, 9.2f, 7, 5}, {0, 8, 5, 3.5f, 3}, {0, 8, 5, 3.5f, 3}, {0, 8, 5, 3.5f, 3},
    {0, 5, 3, 2.25f, 1.6f},
    {0, 0, 9.2f, 7, 5}, {0, 0, 5, 3.5f, 3}, {0, 0, 5, 3.5f, 3}, {0, 0, 5, 3.5f, 3}, {0, 0, 5, 3.5f, 3},
    {0, 0, 3, 2.25f, 1.6f},
    {0, 0, 0, 7, 5}, {0, 0, 0, 3.5f, 3}, {0, 0, 0, 3.5f, 3}, {0, 0, 0, 3.5f, 3}, {0, 0, 0, 3.5f, 3},
    {0, 0, 0, 3.5f, 3}, {0, 0, 0, 2.25f, 1.6f},
    {0, 0, 0, 0, 5}, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 3}, {0, 0, 0, 0, 3},
    {0, 0, 0, 0, 3}, {0, 0, 0, 0, 1.6f},
};

// Order decoration weights: rows by decoration id 1..6, columns by level column 0..5.
const int kDecorationWeights[6][6] = {
    {5, 6, 8, 10, 10, 10}, {5, 6, 8, 10, 10, 10}, {0, 6, 8, 10, 10, 10},
    {0, 0, 8, 10, 10, 10}, {0, 0, 0, 10, 10, 10}, {0, 0, 0, 0, 10, 10},
};

}  // namespace

GOOLABManager* GOOLABManager::getInstance() {
    // Never deleted, so the pointer stays valid until the process ends.
    static GOOLABManager* table = new GOOLABManager();
    return table;
}

GOOLABManager::GOOLABManager() {
    // Recipes shorter than seven colours write only their first slots and rely on this zero for
    // the others.
    for (auto& w : words_) w = 0;
    int n = 0;
    auto put = [&](std::initializer_list<int> values) {
        for (int v : values) putInt(n++, v);
    };
    put({0, 3, 5, 8, 12, 16});                                      // 0-5 LevelZhiZuoNeed
    // Six categories of four items: item 2 of category 2 is g = 6, word 11, price 200.
    for (int c = 0; c < 6; ++c) put({0, 200, 300, 400});            // 6-29 PiFuPrice
    put({1, 2, 1, 1, 10, 2, 3, 4, 5, 6, 10, 20, 40, 1, 10, 1000, 3000, 10, 30, 20});  // 30-49
    put({1, 3, 5, 30, 60, 100, 1, 1, 1, 1, 1});                     // 50-60 RenWuTarget
    put({10, 20, 30, 40, 70, 120, 20, 10, 10, 10, 10});             // 61-71 RenWuReward
    put({0, 10, 10, 12, 14, 16, 18, 20});                           // 72-79 YanSePrice
    put({2});                                                       // 80 ShanPrice
    put({0, 2, 4, 4, 8, 8, 10});                                    // 81-87 unread
    put({0, 4, 6, 6, 10, 10, 14});                                  // 88-94 HeziPrice
    put({0, 2, 4, 4, 8, 8, 10});                                    // 95-101 ZhuangShiPrice
    put({0, 2, 4, 4, 8, 8, 10});                                    // 102-108 CaiDaiPrice
    put({0, 0, 15, 50, 200, 1000, 1800});                           // 109-115 XiaoJianCost
    put({0, 0, 15, 50, 200, 1000, 1800});                           // 116-122 CaiDaiCost
    for (const auto& recipe : kRecipeColours) {                     // 123-339 DingDanTemplate
        int slot = 0;
        for (int colour : recipe) putInt(n + slot++, colour);
        // Advances a full seven slots whatever the recipe's length. Recipe 3, {1, 2}, starts at
        // word 144: words 144 and 145 hold 1 and 2, and 146 to 150 stay 0.
        n += 7;
    }
    // Each level column adds up to 100 over the 31 recipes; the first is 3 x 20 + 2 x 15 + 10.
    // Changing one weight means balancing the others in its column.
    for (const auto& row : kRecipeWeights) {                        // 340-494 DingDanWeight
        for (float w : row) putFloat(n++, w);
    }
    put({0, 10, 20, 30, 40});                                       // 495-499 HunChance
    put({10, 30, 40, 50, 60});                                      // 500-504 ShanChance
    put({10, 10, 10, 10, 120, 0, 0, 0, 0, 0, 50, 100, 200, 10, 50, 100, 200, 100, 200, 200});  // 505-524
    for (const auto& row : kDecorationWeights) {                    // 525-560 ZhuangShiWeight
        for (int w : row) putInt(n++, w);
    }
    put({2, 3, 4, 5, 6});                                           // 561-565 unread
    // Compares the total only. Moving a word from one group to another keeps the total but shifts
    // the groups between them, so the index constants need checking too.
    if (n != kWordCount) EERROR("balance", "balance table holds %d words, expected %d", n, kWordCount);
}

int32_t GOOLABManager::getInt(int index) const {
    if (index < 0 || index >= kWordCount || isFloatWord(index)) {
        EERROR("balance", "integer word %d read out of range or from a float word", index);
        return 0;
    }
    int32_t v;
    std::memcpy(&v, &words_[index], sizeof v);
    return v;
}

float GOOLABManager::getFloat(int index) const {
    // No separate bounds test is needed, because the float words 340 to 494 lie inside the table.
    if (!isFloatWord(index)) {
        EERROR("balance", "float word %d read outside the float words", index);
        return 0;
    }
    float v;
    std::memcpy(&v, &words_[index], sizeof v);
    return v;
}

// Ignores the word's kind: float word 340, which holds 20, comes back as 0x41A00000.
uint32_t GOOLABManager::getBits(int index) const {
    if (index < 0 || index >= kWordCount) {
        EERROR("balance", "word %d read out of range", index);
        return 0;
    }
    return words_[index];
}

// Neither writer checks its index or the word's kind; the constructor's running index has to be
// right.
void GOOLABManager::putInt(int index, int32_t v) { std::memcpy(&words_[index], &v, sizeof v); }

void GOOLABManager::putFloat(int index, float v) { std::memcpy(&words_[index], &v, sizeof v); }
