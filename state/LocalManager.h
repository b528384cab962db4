// Moves the lasting state between memory and the engine's settings store.
//
// Every stored key is one row of the key table (LocalManager.cpp): its name, or a numbered
// family's prefix and suffix ("yindao1" to "yindao30", "trophy3_x"), its kind, its default and the
// values that mean something. A row either belongs to the state block, whose values are
// DataManager fields, or is one of the `StoredKey` rows, whose values live in the managers above
// this folder or nowhere in memory (the consent flags); those are read and written by row.
//
// `readLocal` is the start-up load: the managers' sections in `Section` order (language, level
// maps, collection cards, trophies, daily check-in, the sound switch), then the state block
// (`loadLocal`). A manager registers its section's reader and writer once at start-up; each
// `writeLocal_*` runs that section's writer. `saveLocal` writes the whole block, every key every
// time.
//
// Loaded values that lie outside their meaning (a level outside 1..6, a decoration item outside
// its category, a customer figure outside 1..6, negative gold or counters, a day stamp that is no
// day of the month, ...) are clamped or put back to their default, with a logged warning, so that
// no screen indexes a table, list or file name out of range. The save writes a family's default
// for an entry that its list lacks.
//
// The store commits each frame's writes in one transaction, so a save lands whole or not at all.
// Main thread only.
#pragma once

#include <functional>
#include <string>

// The rows read and written one by one (families take the entry's number).
enum class StoredKey {
    Language,        // "language": LANGUAGE_TYPE 0 to 13 (0: ask the device)
    MapOpen,         // "map" + id + "_open"
    MapBuyOpen,      // "map" + id + "_buy_open"
    CollectionOpen,  // "collection" + id + "_open"
    TrophyX,         // "trophy" + id + "_x"
    TrophyY,         // "trophy" + id + "_y"
    TrophyOpen,      // "trophy" + id + "_open"
    DailyTime,       // "dailyTime": the day of the month of the last check-in, 0 never
    DailyDate,       // "dailyDate": the local date of the last check-in as yyyymmdd, 0 not stored
    DailyOpen,       // "daily" + id + "_open"
    SoundFlag,       // "sound_flag"
    YinSiAgree,      // "yinsi_agree": the player agreed to the privacy policy
    IsAuthority,     // "isAuthority": the permission switch
};

class LocalManager {
public:
    static LocalManager* getInstance();

    // The managers' parts of readLocal, in load order.
    enum class Section { Language, Map, Collect, Trophy, Daily, Sound };
    // Registers the reader (run by readLocal) and the writer (run by writeLocal_*) of a section;
    // registering again replaces them.
    void setSection(Section section, std::function<void()> reader, std::function<void()> writer);

    void readLocal();
    void loadLocal();
    void saveLocal();

    void writeLocal_Language();
    void writeLocal_Sound();
    void writeLocal_Map();
    void writeLocal_Collect();
    void writeLocal_Trophy();
    void writeLocal_Daily();

    // The stored value of a row (`id`: a family's entry number), its default when nothing is
    // stored; an int outside the row's meaning is fixed as the row says, with a warning.
    int getInt(StoredKey key, int id = 0) const;
    bool getBool(StoredKey key, int id = 0) const;
    void setInt(StoredKey key, int value) { setInt(key, 0, value); }
    void setInt(StoredKey key, int id, int value);
    void setBool(StoredKey key, bool value) { setBool(key, 0, value); }
    void setBool(StoredKey key, int id, bool value);

    // "prefix" + n + "suffix".
    static std::string familyKey(const char* prefix, int n, const char* suffix = "");

private:
    LocalManager() = default;
};
