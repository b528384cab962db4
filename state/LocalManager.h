// Moves the lasting state between memory and the engine's settings store.
//
// `readLocal` is the start-up load: language, level maps (all left open and bought),
// collection cards, trophies, daily check-in, the sound switch, then the game-state block
// (`loadLocal`). `saveLocal` writes the whole block, every key every time. The small writers
// store the keys of one manager each.
//
// Loaded values that lie outside their meaning (a level outside 1..6, a decoration item outside
// its category, a customer figure outside 1..6, negative gold or counters, ...) are clamped or
// put back to their default, with a logged warning, so that no screen indexes a table, list or
// file name out of range. The save writes a family's default for an entry that its list lacks.
//
// The store commits each frame's writes in one transaction, so a save lands whole or not at all.
// Key families are prefix + decimal number from 1 + suffix ("yindao1" to "yindao30").
// Main thread only.
#pragma once

#include <string>

class LocalManager {
public:
    static LocalManager* getInstance();

    void readLocal();
    void loadLocal();
    void saveLocal();

    void writeLocal_Language();
    void writeLocal_Sound();
    void writeLocal_Map();
    void writeLocal_Collect();
    void writeLocal_Trophy();
    void writeLocal_Daily();

    // "prefix" + n + "suffix".
    static std::string familyKey(const char* prefix, int n, const char* suffix = "");

private:
    LocalManager() = default;
};
