/*
 * Loads and saves the lasting state by walking one table of rows, where each row knows its key,
 * default and accepted values. Rows of the state block also carry two closures that read and write
 * a DataManager field as a list of ints, so one loop serves single values and numbered families,
 * ints and bools alike. The remaining rows have no closures and are reached one at a time through
 * a StoredKey. Start-up runs the registered section readers first and the block second. Loading
 * has to come before the first block save, because a save writes whatever memory holds, defaults
 * included.
 */
#include "state/LocalManager.h"

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "state/DataManager.h"

namespace {

const char* kTag = "local";

engine::SettingsStore* store() { return engine::SettingsStore::getInstance(); }
DataManager* dm() { return DataManager::getInstance(); }

using Values = std::vector<int>;
using D = DataManager;

// What a load does with a stored int outside the row's meaning.
enum class Fix { Clamp, Default };

// One stored key, or a numbered family of keys (name + n + suffix).
struct Row {
    const char* name;
    const char* suffix;  // a family's suffix; nullptr for a single key
    bool isBool;
    int def;             // the default (bools: 0 or 1)
    // Both ends are included. They are ignored when entryValid is set.
    int lo, hi;          // the ints that mean something
    Fix fix;
    // The load's warning for an int outside lo..hi, a format of the stored value; nullptr:
    // "stored KEY = V out of range, using FIXED".
    const char* warning;
    // Block rows: the DataManager field (a list of one value for a single key) and a family's
    // entries (keys 1 to count), with the defaults and the meaning of families whose entries
    // differ.
    std::function<Values()> get;
    // Receives the complete list, in entry order, and replaces the field with it.
    std::function<void(Values)> set;
    // Zero marks a single key; a family in the block has keys 1 to count.
    int count = 0;
    int (*entryDefault)(int n) = nullptr;
    bool (*entryValid)(int n, int v) = nullptr;

    // The getter closure doubles as the mark of a block row, so a StoredKey row must leave it
    // empty or the block load and save would pick it up.
    bool inBlock() const { return static_cast<bool>(get); }
    // An empty suffix still means a family: "renwu" with n = 3 gives "renwu3". Only nullptr makes
    // a single key, and then n is ignored.
    std::string key(int n) const { return suffix ? LocalManager::familyKey(name, n, suffix) : name; }
    int defaultOf(int n) const { return entryDefault ? entryDefault(n) : def; }
    bool valid(int n, int v) const { return entryValid ? entryValid(n, v) : v >= lo && v <= hi; }
};

// The StoredKey rows, read and written one by one; their values live elsewhere.
Row intRow(const char* name, const char* suffix, int def, int lo = INT_MIN, int hi = INT_MAX,
           const char* warning = nullptr) {
    // With the default bounds every int is accepted, so the load never replaces a value of such a
    // row.
    return {name, suffix, false, def, lo, hi, Fix::Default, warning, nullptr, nullptr};
}
Row boolRow(const char* name, const char* suffix, bool def) {
    return {name, suffix, true, def ? 1 : 0, 0, 1, Fix::Default, nullptr, nullptr, nullptr};
}

// The state block's rows.
Row blockInt(const char* name, int def, int lo, int hi, Fix fix, int (D::*g)() const, void (D::*s)(int)) {
    // The closures keep only the member pointers and look up the DataManager when they run, so
    // building the table touches no state. The setter needs a list of at least one value.
    return {name, nullptr, false, def, lo, hi, fix, nullptr,
            [g] { return Values{(dm()->*g)()}; }, [s](Values v) { (dm()->*s)(v.front()); }};
}
Row blockBool(const char* name, bool (D::*g)() const, void (D::*s)(bool)) {
    return {name, nullptr, true, 0, 0, 1, Fix::Default, nullptr,
            [g] { return Values{(dm()->*g)() ? 1 : 0}; }, [s](Values v) { (dm()->*s)(v.front() != 0); }};
}
Row intFamily(const char* prefix, int count, const D::IntList& (D::*g)() const, void (D::*s)(D::IntList),
              int (*def)(int), bool (*valid)(int, int)) {
    // The zero default and bounds are placeholders, since entryDefault and entryValid decide for
    // each entry. The fix has to be Default: clamping would use those zero bounds.
    Row r{prefix, "", false, 0, 0, 0, Fix::Default, nullptr,
          [g] { return (dm()->*g)(); }, [s](Values v) { (dm()->*s)(std::move(v)); }};
    r.count = count;
    r.entryDefault = def;
    r.entryValid = valid;
    return r;
}
Row boolFamily(const char* prefix, int count, const D::BoolList& (D::*g)() const, void (D::*s)(D::BoolList),
               int (*def)(int)) {
    Row r{prefix, "", true, 0, 0, 1, Fix::Default, nullptr,
          [g] {
              // Goes through int lists in both directions because the rows share one value type; a
              // bool becomes 0 or 1 and any non-zero int becomes true.
              D::BoolList list = (dm()->*g)();
              return Values(list.begin(), list.end());
          },
          [s](Values v) { (dm()->*s)(D::BoolList(v.begin(), v.end())); }};
    r.count = count;
    r.entryDefault = def;
    return r;
}

// Items are numbered through all categories, four to each: category 3 starts at 4 x 2 + 1 = 9.
int firstItemOf(int category) { return 4 * (category - 1) + 1; }
int zero(int) { return 0; }
// True for items 1, 5, 9 and so on, the first item of each category, so every category begins with
// one item unlocked and bought.
int firstOfFour(int n) { return n % 4 == 1 ? 1 : 0; }
bool nonNegative(int, int v) { return v >= 0; }
// Entry n is the item in use in category n: one of that category's items 4n-3 to 4n.
bool itemOfCategory(int n, int v) { return v >= firstItemOf(n) && v <= firstItemOf(n) + 3; }

// Every stored key: the StoredKey rows in their order, then the state block in load and save
// order (the numbered families, then the single keys, ints and bools interleaved as stored).
const std::vector<Row>& rows() {
    // The first 13 rows must stay in the order of the StoredKey enumerators, because the
    // enumerator's number is the row index. The names are the keys in the player's settings: after
    // a rename the old value is no longer found and the default is used.
    static const std::vector<Row> table = {
        intRow("language", nullptr, 0),
        boolRow("map", "_open", false),
        boolRow("map", "_buy_open", false),
        boolRow("collection", "_open", false),
        intRow("trophy", "_x", 0),
        intRow("trophy", "_y", 0),
        boolRow("trophy", "_open", false),
        intRow("dailyTime", nullptr, 0, 0, 31, "stored dailyTime %d is no day of the month, using 0"),
        intRow("dailyDate", nullptr, 0, 0, 99991231),
        boolRow("daily", "_open", false),
        boolRow("sound_flag", nullptr, true),
        boolRow("yinsi_agree", nullptr, false),
        boolRow("isAuthority", nullptr, false),

        intFamily("chengjiu_current", 30, &D::getChengjiuDataGOOLAB, &D::setChengjiuDataGOOLAB, zero, nonNegative),
        boolFamily("chengjiu_over", 30, &D::getIsOverChengjiuDataGOOLAB, &D::setIsOverChengjiuDataGOOLAB, zero),
        boolFamily("chengjiu_lq", 30, &D::getLingquChengjiuDataGOOLAB, &D::setLingquChengjiuDataGOOLAB, zero),
        boolFamily("renwu_lq", 30, &D::getLingquRenWuDataGOOLAB, &D::setLingquRenWuDataGOOLAB, zero),
        boolFamily("renwu_over", 30, &D::getIsOverRenwuDataGOOLAB, &D::setIsOverRenwuDataGOOLAB, zero),
        boolFamily("getJieSuoPiFu", 24, &D::getJieSuoPiFu, &D::setJieSuoPiFu, firstOfFour),
        boolFamily("had_buy", 24, &D::getHadBuyPiFu, &D::setHadBuyPiFu, firstOfFour),
        intFamily("use_pifu", 5, &D::getUsePiFu, &D::setUsePiFu, firstItemOf, itemOfCategory),
        intFamily("renwu", 11, &D::getRenwuDataGOOLAB, &D::setRenwuDataGOOLAB, zero, nonNegative),
        boolFamily("yindao", 30, &D::getYindaoGOOLAB, &D::setYindaoGOOLAB, zero),

        blockInt("game_level", 1, 1, 6, Fix::Clamp, &D::getLevelGOOLAB, &D::setLevelGOOLAB),
        blockInt("total_gold", 0, 0, INT_MAX, Fix::Clamp, &D::getTotalGoldGOOLAB, &D::setTotalGoldGOOLAB),
        blockInt("current_gold", 0, 0, INT_MAX, Fix::Clamp, &D::getCurrentGoldGOOLAB, &D::setCurrentGoldGOOLAB),
        blockInt("shouyinji", 1, 1, 4, Fix::Default, &D::getShouYinJiGOOLAB, &D::setShouYinJiGOOLAB),
        blockInt("zhanshijia", 1, 1, 4, Fix::Default, &D::getZhanShiJiaGOOLAB, &D::setZhanShiJiaGOOLAB),
        blockInt("haibao", 1, 1, 4, Fix::Default, &D::getHaiBaoGOOLAB, &D::setHaiBaoGOOLAB),
        blockInt("chouti", 1, 1, 4, Fix::Default, &D::getChouTiJiGOOLAB, &D::setChouTiJiGOOLAB),
        blockInt("zhuomian", 1, 1, 4, Fix::Default, &D::getZhuoMianGOOLAB, &D::setZhuoMianGOOLAB),
        blockInt("qiangmian", 1, 1, 4, Fix::Default, &D::getQiangMianGOOLAB, &D::setQiangMianGOOLAB),
        blockInt("has_zhizuo_count", 0, 0, INT_MAX, Fix::Clamp, &D::getHasZhiZuoGOOLAB, &D::setHasZhiZuoGOOLAB),
        blockBool("hasTiShiTuoDongSlime", &D::getHasTiShiTuoDongSlime, &D::setHasTiShiTuoDongSlime),
        blockBool("hasTiShiNaWanSlime", &D::getHasTiShiNaWanSlime, &D::setHasTiShiNaWanSlime),
        blockBool("hasTiShiShouWanSlime", &D::getHasTiShiShouWanSlime, &D::setHasTiShiShouWanSlime),
        blockBool("hasTiShiZhuangShiTuoDongSlime", &D::getHasTiShiZhuangShiTuoDongSlime,
                  &D::setHasTiShiZhuangShiTuoDongSlime),
        blockInt("ZhiZuoTotalSlime", 0, INT_MIN, INT_MAX, Fix::Default, &D::getZhiZuoTotalGOOLAB,
                 &D::setZhiZuoTotalGOOLAB),
        blockBool("buttonUse", &D::getButtonUseGOOLAB, &D::setButtonUseGOOLAB),
        blockBool("zhizuotishi", &D::getZhizuoTishiGOOLAB, &D::setZhizuoTishiGOOLAB),
        blockInt("cc_ren", 1, 1, 6, Fix::Default, &D::getCurrentRenGOOLAB, &D::setCurrentRenGOOLAB),
        // Colour id 1..7 (the level-up writes up to level 6 + 2 = 8, which marks nothing), 0 none.
        blockInt("new_tishi", 0, 0, 8, Fix::Default, &D::getNewTiShi, &D::setNewTiShi),
        // Decoration id 1..6 (the level-up writes up to 7), 0 none.
        blockInt("new_zhuangshi_tishi", 0, 0, 7, Fix::Default, &D::getNewZhuangShiTiShi, &D::setNewZhuangShiTiShi),
        blockBool("hasRateUs", &D::gethasRateUs, &D::sethasRateUs),
    };
    return table;
}

// StoredKey::DailyTime is 7 and so picks the eighth row, "dailyTime".
const Row& row(StoredKey key) { return rows()[static_cast<std::size_t>(key)]; }

// The stored value of entry n (0 for a single key), fixed when it means nothing.
int load(const Row& r, int n) {
    std::string key = r.key(n);
    int def = r.defaultOf(n);
    // Bools return early because both of their values are valid.
    if (r.isBool) return store()->getBoolForKey(key, def != 0) ? 1 : 0;
    int v = store()->getIntegerForKey(key, def);
    if (r.valid(n, v)) return v;
    // Reached only for a rejected value, so one that is not below lo must be above hi. With Clamp
    // a game_level of 9 becomes 6 and -2 becomes 1; with Default a shouyinji of 9 becomes 1.
    int fixed = r.fix == Fix::Clamp ? (v < r.lo ? r.lo : r.hi) : def;
    // A row's own warning is used as the format and is passed just the stored value, so it may
    // hold one %d and nothing more.
    if (r.warning)
        EWARN(kTag, r.warning, v);
    else
        EWARN(kTag, "stored %s = %d out of range, using %d", key.c_str(), v, fixed);
    // The store keeps the rejected value; it is replaced only when the key is next saved.
    return fixed;
}

// Writes the value without a range check; out-of-range ints are caught when they are loaded again.
void save(const Row& r, int n, int v) {
    if (r.isBool)
        store()->setBoolForKey(r.key(n), v != 0);
    else
        store()->setIntegerForKey(r.key(n), v);
}

struct SectionHooks {
    std::function<void()> reader;
    std::function<void()> writer;
};

// Counts the sections from the last enumerator, so a section added after Sound needs this line
// changed, or its hooks would fall outside the array.
constexpr std::size_t kSections = static_cast<std::size_t>(LocalManager::Section::Sound) + 1;

// A local static is built on the first call, so a section can be registered at any point of
// start-up.
std::array<SectionHooks, kSections>& sections() {
    static std::array<SectionHooks, kSections> hooks;
    return hooks;
}

// Does nothing for a section that has no writer registered.
void write(LocalManager::Section s) {
    if (const auto& writer = sections()[static_cast<std::size_t>(s)].writer) writer();
}

}  // namespace

std::string LocalManager::familyKey(const char* prefix, int n, const char* suffix) {
    // Adds no separator: "trophy", 3 and "_x" give "trophy3_x", so any underscore belongs to the
    // suffix.
    return std::string(prefix) + std::to_string(n) + suffix;
}

LocalManager* LocalManager::getInstance() {
    static LocalManager* instance = new LocalManager();
    return instance;
}

void LocalManager::setSection(Section section, std::function<void()> reader, std::function<void()> writer) {
    // Replaces both hooks together; an empty function passed for one of them switches that
    // direction off.
    sections()[static_cast<std::size_t>(section)] = {std::move(reader), std::move(writer)};
}

void LocalManager::readLocal() {
    for (const auto& s : sections())
        if (s.reader) s.reader();
    // Runs last, so a block field that a section's reader has set is overwritten with the stored
    // value.
    loadLocal();
}

void LocalManager::loadLocal() {
    for (const Row& r : rows()) {
        if (!r.inBlock()) continue;
        Values values;
        if (r.count == 0) {
            values.push_back(load(r, 0));
        } else {
            // Keys count from 1 and the list from 0, so entry n lands at index n - 1. The list
            // always gets exactly count entries, with defaults for keys not yet stored.
            for (int n = 1; n <= r.count; ++n) values.push_back(load(r, n));
        }
        r.set(std::move(values));
    }
}

void LocalManager::saveLocal() {
    for (const Row& r : rows()) {
        if (!r.inBlock()) continue;
        Values values = r.get();
        if (r.count == 0) {
            // front() is valid because a single key's getter always builds a list of one value.
            save(r, 0, values.front());
            continue;
        }
        if (static_cast<int>(values.size()) < r.count)
            EWARN(kTag, "saving %s: list holds %zu of %d entries", r.name, values.size(), r.count);
        // With 3 of 30 yindao entries in memory, keys 1 to 3 come from the list and 4 to 30 are
        // written as 0. Entries beyond count are not saved.
        for (int n = 1; n <= r.count; ++n)
            save(r, n, n <= static_cast<int>(values.size()) ? values[static_cast<std::size_t>(n - 1)] : r.defaultOf(n));
    }
}

// Each of these needs its section registered through setSection first; until then the call writes
// nothing.
void LocalManager::writeLocal_Language() { write(Section::Language); }
void LocalManager::writeLocal_Sound() { write(Section::Sound); }
void LocalManager::writeLocal_Map() { write(Section::Map); }
void LocalManager::writeLocal_Collect() { write(Section::Collect); }
void LocalManager::writeLocal_Trophy() { write(Section::Trophy); }
void LocalManager::writeLocal_Daily() { write(Section::Daily); }

// The row, not the method, decides how the value is stored, so a bool row read here gives 0 or 1.
int LocalManager::getInt(StoredKey key, int id) const { return load(row(key), id); }

bool LocalManager::getBool(StoredKey key, int id) const { return load(row(key), id) != 0; }

// The form with two arguments takes the value second and uses id 0, so a family's entry needs all
// three.
void LocalManager::setInt(StoredKey key, int id, int value) { save(row(key), id, value); }

// On an int row this stores 1 or 0 as an integer.
void LocalManager::setBool(StoredKey key, int id, bool value) { save(row(key), id, value ? 1 : 0); }
