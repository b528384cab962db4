// The balance table: 566 constant 32-bit words read by index.
//
// Words 340 to 494 (DingDanWeight) are 32-bit floats; every other word is a signed 32-bit
// integer. Each word is kept as its 32-bit pattern (copied in and out with memcpy), so a
// float reads back bit for bit.
// Read integer words with `getInt(index)` and float words with `getFloat(index)`; reading a
// word as the other kind, or an index outside 0..565, logs an error and gives 0.
// `isFloatWord` tells the kind; `getBits` gives any word's raw pattern.
//
// Groups (first word of each; the indexing rules are those of the callers):
//   LevelZhiZuoNeed [L]        slimes to make at level L before level L + 1 (L 1..5), [0] = 0
//   PiFuPrice [g + 5]          price of shop decoration item g = 4 (category - 1) + item
//   ChengJiuTarget [29 + id]   goal of achievement id 1..20
//   RenWuTarget [49 + id]      goal of task id 1..11
//   RenWuReward [60 + id]      gold reward of task id 1..11
//   YanSePrice [72 + colour]   ShanPrice [80]   HeziPrice [88 + shape]
//   ZhuangShiPrice [95 + id]   CaiDaiPrice [102 + ribbon]
//   XiaoJianCost [109 + t]     CaiDaiCost [116 + t]
//   DingDanTemplate [123 + 7 d + s]   recipe d 0..30, colour slot s 0..6
//   DingDanWeight [340 + 5 d + k]     float, level column k = min(level, 5) - 1
//   HunChance [494 + min(level, 5)]   ShanChance [499 + min(level, 5)]
//   ChengJiuReward [504 + id]         ZhuangShiWeight [525 + 6 k + col]
#pragma once

#include <cstdint>

class GOOLABManager {
public:
    static constexpr int kWordCount = 566;

    static constexpr int LevelZhiZuoNeed = 0;
    static constexpr int PiFuPrice = 6;
    static constexpr int ChengJiuTarget = 30;
    static constexpr int RenWuTarget = 50;
    static constexpr int RenWuReward = 61;
    static constexpr int YanSePrice = 72;
    static constexpr int ShanPrice = 80;
    static constexpr int HeziPrice = 88;
    static constexpr int ZhuangShiPrice = 95;
    static constexpr int CaiDaiPrice = 102;
    static constexpr int XiaoJianCost = 109;
    static constexpr int CaiDaiCost = 116;
    static constexpr int DingDanTemplate = 123;
    static constexpr int DingDanWeight = 340;
    static constexpr int DingDanWeightEnd = 494;  // last float word
    static constexpr int HunChance = 495;
    static constexpr int ShanChance = 500;
    static constexpr int ChengJiuReward = 505;
    static constexpr int ZhuangShiWeight = 525;

    // The table, built on first use; never null.
    static GOOLABManager* getInstance();

    GOOLABManager();

    static bool isFloatWord(int index) { return index >= DingDanWeight && index <= DingDanWeightEnd; }
    int32_t getInt(int index) const;
    float getFloat(int index) const;
    uint32_t getBits(int index) const;

private:
    void putInt(int index, int32_t v);
    void putFloat(int index, float v);
    uint32_t words_[kWordCount];
};
