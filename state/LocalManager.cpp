#include "state/LocalManager.h"

#include <functional>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "framework/LanguageManager.h"
#include "framework/SoundManager.h"
#include "framework/TrophyManager.h"
#include "spare/CollectionManager.h"
#include "spare/DailyManager.h"
#include "spare/MapManager.h"
#include "state/DataManager.h"

namespace {

const char* kTag = "local";
// The local date (yyyymmdd) of the last daily check-in, stored beside "dailyTime".
const char* kDailyDateKey = "dailyDate";

bool isDateKey(int v) {
    int month = v / 100 % 100, day = v % 100;
    return v / 10000 >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
DataManager* dm() { return DataManager::getInstance(); }

// A numbered family of the block: list getter/setter, entry default, and the range of values
// that mean something (an entry outside it is put back to its default on load).
template <typename List>
struct Family {
    const char* prefix;
    int count;
    std::function<List()> get;
    std::function<void(List)> set;
    std::function<typename List::value_type(int n)> def;
};

using IntFamily = Family<std::vector<int>>;
using BoolFamily = Family<std::vector<bool>>;

int firstItemOf(int category) { return 4 * (category - 1) + 1; }

enum class Kind { Int, Bool };

struct AnyFamily {
    Kind kind;
    IntFamily i;
    BoolFamily b;
    std::function<bool(int n, int v)> valid;  // int families only
};

// The numbered families in load and save order.
const std::vector<AnyFamily>& families() {
    auto DM = dm;
    auto boolFamily = [](const char* p, int count, std::function<std::vector<bool>()> g,
                         std::function<void(std::vector<bool>)> s, std::function<bool(int)> d) {
        AnyFamily f{Kind::Bool, {}, {p, count, std::move(g), std::move(s), std::move(d)}, nullptr};
        return f;
    };
    auto intFamily = [](const char* p, int count, std::function<std::vector<int>()> g,
                        std::function<void(std::vector<int>)> s, std::function<int(int)> d,
                        std::function<bool(int, int)> valid) {
        AnyFamily f{Kind::Int, {p, count, std::move(g), std::move(s), std::move(d)}, {}, std::move(valid)};
        return f;
    };
    auto zero = [](int) { return 0; };
    auto no = [](int) { return false; };
    auto firstOfFour = [](int n) { return n % 4 == 1; };
    auto nonNegative = [](int, int v) { return v >= 0; };
    static const std::vector<AnyFamily> list = {
        intFamily("chengjiu_current", 30, [DM] { return DM()->getChengjiuDataGOOLAB(); },
                  [DM](std::vector<int> v) { DM()->setChengjiuDataGOOLAB(std::move(v)); }, zero, nonNegative),
        boolFamily("chengjiu_over", 30, [DM] { return DM()->getIsOverChengjiuDataGOOLAB(); },
                   [DM](std::vector<bool> v) { DM()->setIsOverChengjiuDataGOOLAB(std::move(v)); }, no),
        boolFamily("chengjiu_lq", 30, [DM] { return DM()->getLingquChengjiuDataGOOLAB(); },
                   [DM](std::vector<bool> v) { DM()->setLingquChengjiuDataGOOLAB(std::move(v)); }, no),
        boolFamily("renwu_lq", 30, [DM] { return DM()->getLingquRenWuDataGOOLAB(); },
                   [DM](std::vector<bool> v) { DM()->setLingquRenWuDataGOOLAB(std::move(v)); }, no),
        boolFamily("renwu_over", 30, [DM] { return DM()->getIsOverRenwuDataGOOLAB(); },
                   [DM](std::vector<bool> v) { DM()->setIsOverRenwuDataGOOLAB(std::move(v)); }, no),
        boolFamily("getJieSuoPiFu", 24, [DM] { return DM()->getJieSuoPiFu(); },
                   [DM](std::vector<bool> v) { DM()->setJieSuoPiFu(std::move(v)); }, firstOfFour),
        boolFamily("had_buy", 24, [DM] { return DM()->getHadBuyPiFu(); },
                   [DM](std::vector<bool> v) { DM()->setHadBuyPiFu(std::move(v)); }, firstOfFour),
        // Entry n is the item in use in category n: one of that category's items 4n-3 to 4n.
        intFamily("use_pifu", 5, [DM] { return DM()->getUsePiFu(); },
                  [DM](std::vector<int> v) { DM()->setUsePiFu(std::move(v)); }, firstItemOf,
                  [](int n, int v) { return v >= firstItemOf(n) && v <= firstItemOf(n) + 3; }),
        intFamily("renwu", 11, [DM] { return DM()->getRenwuDataGOOLAB(); },
                  [DM](std::vector<int> v) { DM()->setRenwuDataGOOLAB(std::move(v)); }, zero, nonNegative),
        boolFamily("yindao", 30, [DM] { return DM()->getYindaoGOOLAB(); },
                   [DM](std::vector<bool> v) { DM()->setYindaoGOOLAB(std::move(v)); }, no),
    };
    return list;
}

// A single int key: default, the lowest and highest value that mean something, and whether an
// out-of-range value is clamped into the range (else put back to the default).
struct IntKey {
    const char* key;
    int def;
    int lo, hi;
    bool clamp;
    int (DataManager::*get)() const;
    void (DataManager::*set)(int);
};

struct BoolKey {
    const char* key;
    bool (DataManager::*get)() const;
    void (DataManager::*set)(bool);
};

constexpr int kNoLimit = 0x7fffffff;

// The single keys in load and save order (ints and bools interleaved as stored).
struct SingleKey {
    bool isInt;
    IntKey i;
    BoolKey b;
};

const std::vector<SingleKey>& singleKeys() {
    using D = DataManager;
    auto I = [](const char* k, int def, int lo, int hi, bool clamp, int (D::*g)() const, void (D::*s)(int)) {
        return SingleKey{true, {k, def, lo, hi, clamp, g, s}, {}};
    };
    auto B = [](const char* k, bool (D::*g)() const, void (D::*s)(bool)) {
        return SingleKey{false, {}, {k, g, s}};
    };
    static const std::vector<SingleKey> keys = {
        I("game_level", 1, 1, 6, true, &D::getLevelGOOLAB, &D::setLevelGOOLAB),
        I("total_gold", 0, 0, kNoLimit, true, &D::getTotalGoldGOOLAB, &D::setTotalGoldGOOLAB),
        I("current_gold", 0, 0, kNoLimit, true, &D::getCurrentGoldGOOLAB, &D::setCurrentGoldGOOLAB),
        I("shouyinji", 1, 1, 4, false, &D::getShouYinJiGOOLAB, &D::setShouYinJiGOOLAB),
        I("zhanshijia", 1, 1, 4, false, &D::getZhanShiJiaGOOLAB, &D::setZhanShiJiaGOOLAB),
        I("haibao", 1, 1, 4, false, &D::getHaiBaoGOOLAB, &D::setHaiBaoGOOLAB),
        I("chouti", 1, 1, 4, false, &D::getChouTiJiGOOLAB, &D::setChouTiJiGOOLAB),
        I("zhuomian", 1, 1, 4, false, &D::getZhuoMianGOOLAB, &D::setZhuoMianGOOLAB),
        I("qiangmian", 1, 1, 4, false, &D::getQiangMianGOOLAB, &D::setQiangMianGOOLAB),
        I("has_zhizuo_count", 0, 0, kNoLimit, true, &D::getHasZhiZuoGOOLAB, &D::setHasZhiZuoGOOLAB),
        B("hasTiShiTuoDongSlime", &D::getHasTiShiTuoDongSlime, &D::setHasTiShiTuoDongSlime),
        B("hasTiShiNaWanSlime", &D::getHasTiShiNaWanSlime, &D::setHasTiShiNaWanSlime),
        B("hasTiShiShouWanSlime", &D::getHasTiShiShouWanSlime, &D::setHasTiShiShouWanSlime),
        B("hasTiShiZhuangShiTuoDongSlime", &D::getHasTiShiZhuangShiTuoDongSlime,
          &D::setHasTiShiZhuangShiTuoDongSlime),
        I("ZhiZuoTotalSlime", 0, -kNoLimit - 1, kNoLimit, false, &D::getZhiZuoTotalGOOLAB, &D::setZhiZuoTotalGOOLAB),
        B("buttonUse", &D::getButtonUseGOOLAB, &D::setButtonUseGOOLAB),
        B("zhizuotishi", &D::getZhizuoTishiGOOLAB, &D::setZhizuoTishiGOOLAB),
        I("cc_ren", 1, 1, 6, false, &D::getCurrentRenGOOLAB, &D::setCurrentRenGOOLAB),
        // Colour id 1..7 (the level-up writes up to level 6 + 2 = 8, which marks nothing), 0 none.
        I("new_tishi", 0, 0, 8, false, &D::getNewTiShi, &D::setNewTiShi),
        // Decoration id 1..6 (the level-up writes up to 7), 0 none.
        I("new_zhuangshi_tishi", 0, 0, 7, false, &D::getNewZhuangShiTiShi, &D::setNewZhuangShiTiShi),
        B("hasRateUs", &D::gethasRateUs, &D::sethasRateUs),
    };
    return keys;
}

}  // namespace

std::string LocalManager::familyKey(const char* prefix, int n, const char* suffix) {
    return std::string(prefix) + std::to_string(n) + suffix;
}

LocalManager* LocalManager::getInstance() {
    static LocalManager* instance = new LocalManager();
    return instance;
}

void LocalManager::readLocal() {
    auto* s = store();

    int language = s->getIntegerForKey("language", 0);
    if (language < 0 || language > LanguageManager::kLanguageCount) {
        EWARN(kTag, "stored language %d out of range, asking the device", language);
        language = 0;
    }
    LanguageManager::getInstance()->setCurrentLanguage(language);

    // Every level-map entry starts open and bought; the stored map keys are not consulted.
    for (auto& m : MapManager::getInstance()->getMapList()) {
        m.open = true;
        m.buyOpen = true;
    }

    for (auto& c : CollectionManager::getInstance()->getCollectList()) {
        c.open = s->getBoolForKey(familyKey("collection", c.id, "_open"), false);
    }

    for (auto& t : TrophyManager::getInstance()->getTrophyList()) {
        t.x = s->getIntegerForKey(familyKey("trophy", t.id, "_x"), 0);
        t.y = s->getIntegerForKey(familyKey("trophy", t.id, "_y"), 0);
        t.open = s->getBoolForKey(familyKey("trophy", t.id, "_open"), false);
    }

    auto* daily = DailyManager::getInstance();
    int stamp = s->getIntegerForKey("dailyTime", 0);
    if (stamp < 0 || stamp > 31) {
        EWARN(kTag, "stored dailyTime %d is no day of the month, using 0", stamp);
        stamp = 0;
    }
    daily->setDailyTime(stamp);
    // The full date beside the day stamp (saves from before it have none: 0, the day compare).
    int date = s->getIntegerForKey(kDailyDateKey, 0);
    if (date != 0 && (!isDateKey(date) || date % 100 != stamp)) {
        EWARN(kTag, "stored %s %d does not match dailyTime %d, comparing the day alone", kDailyDateKey, date, stamp);
        date = 0;
    }
    daily->setDailyDate(date);
    for (auto& d : daily->getDailyList()) {
        d.open = s->getBoolForKey(familyKey("daily", d.id, "_open"), false);
    }

    SoundManager::getInstance()->setSoundFlag(s->getBoolForKey("sound_flag", true));

    loadLocal();
}

void LocalManager::loadLocal() {
    auto* s = store();
    for (const auto& f : families()) {
        if (f.kind == Kind::Int) {
            auto list = f.i.get();
            list.clear();
            for (int n = 1; n <= f.i.count; ++n) {
                std::string key = familyKey(f.i.prefix, n);
                int def = f.i.def(n);
                int v = s->getIntegerForKey(key, def);
                if (!f.valid(n, v)) {
                    EWARN(kTag, "stored %s = %d out of range, using %d", key.c_str(), v, def);
                    v = def;
                }
                list.push_back(v);
            }
            f.i.set(std::move(list));
        } else {
            auto list = f.b.get();
            list.clear();
            for (int n = 1; n <= f.b.count; ++n) {
                list.push_back(s->getBoolForKey(familyKey(f.b.prefix, n), f.b.def(n)));
            }
            f.b.set(std::move(list));
        }
    }
    auto* d = dm();
    for (const auto& k : singleKeys()) {
        if (!k.isInt) {
            (d->*k.b.set)(s->getBoolForKey(k.b.key, false));
            continue;
        }
        int v = s->getIntegerForKey(k.i.key, k.i.def);
        if (v < k.i.lo || v > k.i.hi) {
            int fixed = k.i.clamp ? (v < k.i.lo ? k.i.lo : k.i.hi) : k.i.def;
            EWARN(kTag, "stored %s = %d out of range, using %d", k.i.key, v, fixed);
            v = fixed;
        }
        (d->*k.i.set)(v);
    }
}

void LocalManager::saveLocal() {
    auto* s = store();
    for (const auto& f : families()) {
        if (f.kind == Kind::Int) {
            auto list = f.i.get();
            if (static_cast<int>(list.size()) < f.i.count)
                EWARN(kTag, "saving %s: list holds %zu of %d entries", f.i.prefix, list.size(), f.i.count);
            for (int n = 1; n <= f.i.count; ++n) {
                int v = n <= static_cast<int>(list.size()) ? list[n - 1] : f.i.def(n);
                s->setIntegerForKey(familyKey(f.i.prefix, n), v);
            }
        } else {
            auto list = f.b.get();
            if (static_cast<int>(list.size()) < f.b.count)
                EWARN(kTag, "saving %s: list holds %zu of %d entries", f.b.prefix, list.size(), f.b.count);
            for (int n = 1; n <= f.b.count; ++n) {
                bool v = n <= static_cast<int>(list.size()) ? static_cast<bool>(list[n - 1]) : f.b.def(n);
                s->setBoolForKey(familyKey(f.b.prefix, n), v);
            }
        }
    }
    auto* d = dm();
    for (const auto& k : singleKeys()) {
        if (k.isInt)
            s->setIntegerForKey(k.i.key, (d->*k.i.get)());
        else
            s->setBoolForKey(k.b.key, (d->*k.b.get)());
    }
}

void LocalManager::writeLocal_Language() {
    store()->setIntegerForKey("language", LanguageManager::getInstance()->getCurrentLanguage());
}

void LocalManager::writeLocal_Sound() {
    store()->setBoolForKey("sound_flag", SoundManager::getInstance()->getSoundFlag());
}

void LocalManager::writeLocal_Map() {
    auto* s = store();
    for (const auto& m : MapManager::getInstance()->getMapList()) {
        s->setBoolForKey(familyKey("map", m.id, "_open"), m.open);
        s->setBoolForKey(familyKey("map", m.id, "_buy_open"), m.buyOpen);
    }
}

void LocalManager::writeLocal_Collect() {
    auto* s = store();
    for (const auto& c : CollectionManager::getInstance()->getCollectList()) {
        s->setBoolForKey(familyKey("collection", c.id, "_open"), c.open);
    }
}

void LocalManager::writeLocal_Trophy() {
    auto* s = store();
    for (const auto& t : TrophyManager::getInstance()->getTrophyList()) {
        s->setIntegerForKey(familyKey("trophy", t.id, "_x"), t.x);
        s->setIntegerForKey(familyKey("trophy", t.id, "_y"), t.y);
        s->setBoolForKey(familyKey("trophy", t.id, "_open"), t.open);
    }
}

void LocalManager::writeLocal_Daily() {
    auto* s = store();
    auto* daily = DailyManager::getInstance();
    s->setIntegerForKey("dailyTime", daily->getDailyTime());
    s->setIntegerForKey(kDailyDateKey, daily->getDailyDate());
    for (const auto& d : daily->getDailyList()) {
        s->setBoolForKey(familyKey("daily", d.id, "_open"), d.open);
    }
}
