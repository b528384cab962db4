#include "powercut/PowerCutRun.h"

#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <set>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "powercut/PowerCutVfs.h"

namespace powercut {

namespace {

using drive::Rows;

// When the power goes: during the commits, during a checkpoint of the log, or while the store
// closes (after some commits; the close may also end before it).
enum class Moment { Commits, Checkpoint, Close };
constexpr Moment kMoments[] = {Moment::Commits, Moment::Commits, Moment::Commits, Moment::Checkpoint, Moment::Close};
// One cut in four keeps every unsynced write.
constexpr int kKeepAllEvery = 4;
// A checkpoint's cut comes at one of its first writes and syncs of the main file; a close's at
// one of its first writes, syncs and truncations.
constexpr long kMaxCheckpointOps = 24;
constexpr long kMaxCloseOps = 20;
constexpr long kMaxCommitsBeforeClose = 600;
const char* const kMomentNames[] = {"", ", in a checkpoint", ", at the close"};
// Commits without the power going (a cut armed for a checkpoint that never came) before the run gives up.
constexpr long kMaxCommitsPerCut = 20000;

// The state at a position of the endless sequence: the states in order, then again from the second.
const Rows& stateAt(const std::vector<Rows>& states, long pos) {
    const long n = static_cast<long>(states.size());
    return states[static_cast<std::size_t>(pos < n ? pos : 1 + (pos - 1) % (n - 1))];
}

long journalIndex(const std::vector<Rows>& states, long pos) {
    const long n = static_cast<long>(states.size());
    return pos < n ? pos : 1 + (pos - 1) % (n - 1);
}

// Writes one row's "TYPE:VALUE" into the store with the setter of its type.
void put(engine::SettingsStore& store, const std::string& key, const std::string& typed) {
    const auto colon = typed.find(':');
    const int type = std::stoi(typed.substr(0, colon));
    const std::string v = typed.substr(colon + 1);
    switch (type) {
        case 1: store.setBoolForKey(key, v != "0"); break;
        case 2: store.setIntegerForKey(key, std::stoi(v)); break;
        case 3: store.setFloatForKey(key, std::stof(v)); break;
        case 4: store.setDoubleForKey(key, std::stod(v)); break;
        case 6: store.setDataForKey(key, std::vector<uint8_t>(v.begin(), v.end())); break;
        default: store.setStringForKey(key, v); break;
    }
}

// Each commit also stores its position in the sequence: the states repeat, and a file's rows
// alone cannot tell a state from the same one a round of the sequence earlier (a round of lost
// commits, or frames of the log left from an earlier round and read on into).
constexpr const char* kPositionKey = "powercut.position";

// The game's next save: what changed from one state to the next, and the position it reaches.
void writeChanges(engine::SettingsStore& store, const Rows& from, const Rows& to, long position) {
    for (const auto& [key, value] : from)
        if (!to.count(key)) store.deleteValueForKey(key);
    for (const auto& [key, value] : to) {
        auto it = from.find(key);
        if (it == from.end() || it->second != value) put(store, key, value);
    }
    store.setStringForKey(kPositionKey, std::to_string(position));
}

// Takes the stored position out of the rows read from a file: 0 for the empty file, -1 when the
// value is not a position.
long takePosition(Rows& rows) {
    auto it = rows.find(kPositionKey);
    if (it == rows.end()) return 0;
    const std::string v = it->second.substr(it->second.find(':') + 1);
    rows.erase(it);
    long position = -1;
    auto r = std::from_chars(v.data(), v.data() + v.size(), position);
    return r.ec == std::errc() && r.ptr == v.data() + v.size() && position >= 0 ? position : -1;
}

// The first row that the store does not read back as the game wrote it ("" when all do).
std::string storeDiffers(const engine::SettingsStore& store, const Rows& rows) {
    for (const auto& [key, typed] : rows) {
        const std::string v = typed.substr(typed.find(':') + 1);
        const bool isBool = typed.compare(0, 2, "1:") == 0;
        const std::string expected = isBool ? (v == "0" ? "false" : "true") : v;
        if (!store.hasKey(key) || store.valueAsText(key) != expected)
            return key + ": the store reads \"" + store.valueAsText(key) + "\", the file holds " + typed;
    }
    return "";
}

// SQLite's full check of the file, as another program sees it while the store has it open.
std::string integrity(const std::string& file) {
    sqlite3* db = nullptr;
    std::string verdict;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                verdict += std::string(t ? reinterpret_cast<const char*>(t) : "") + ";";
            }
        }
        sqlite3_finalize(st);
    }
    if (verdict.empty()) verdict = std::string("cannot check: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return verdict == "ok;" ? "" : verdict;
}

}  // namespace

Figures run(const std::vector<Rows>& states, const Options& o) {
    namespace fs = std::filesystem;
    Figures fig;
    if (states.size() < 2) {
        fig.failure = "fewer than two states";
        return fig;
    }
    std::error_code ec;
    fs::remove_all(o.folder, ec);
    fs::create_directories(o.folder, ec);
    const std::string file = o.folder + "/settings.sqlite";

    PowerCutVfs vfs;
    std::mt19937 rng(o.seed);
    // Positions in the sequence: the last commit the store reported done, and the last one that a
    // completed sync of the log made safe (taken when the sync began).
    std::atomic<long> committed{0}, safe{0}, logSyncs{0};
    vfs.onLogSync = [&](bool done) {
        static thread_local long atStart = 0;
        if (!done) {
            atStart = committed.load();
            return;
        }
        ++logSyncs;
        for (long s = safe.load(); atStart > s && !safe.compare_exchange_weak(s, atStart);) {
        }
    };
    std::set<long> found;
    // The figures as they stand, at the end or at the first failure.
    auto figures = [&] {
        fig.logSyncs = logSyncs;
        fig.statesFound = static_cast<int>(found.size());
        return fig;
    };
    // The highest position ever committed: commits lost at a cut and made again byte for byte
    // after it may bring back the log's later frames that the cut left on disk.
    long highest = 0;
    auto store = std::make_unique<engine::SettingsStore>(file, PowerCutVfs::kName);
    long pos = 0;
    for (int cut = 0; cut < o.cuts && fig.failure.empty(); ++cut) {
        const Moment moment = kMoments[static_cast<std::size_t>(cut) % std::size(kMoments)];
        const bool keepAll = cut % kKeepAllEvery == 0;
        long attempted = pos;
        // The game's next save; false when it failed with the power on.
        auto commit = [&] {
            writeChanges(*store, stateAt(states, pos), stateAt(states, pos + 1), pos + 1);
            attempted = pos + 1;
            if (store->flush()) {
                committed = ++pos;
                highest = std::max(highest, pos);
                ++fig.commits;
            }
            return vfs.isOff() || pos == attempted;
        };
        if (moment == Moment::Close) {
            for (long n = std::uniform_int_distribution<long>(1, kMaxCommitsBeforeClose)(rng); n > 0; --n)
                if (!commit()) break;
            vfs.armCut(std::uniform_int_distribution<long>(1, kMaxCloseOps)(rng), false);
        } else {
            const bool inCheckpoint = moment == Moment::Checkpoint;
            vfs.armCut(std::uniform_int_distribution<long>(1, inCheckpoint ? kMaxCheckpointOps : o.maxOpsToCut)(rng),
                       inCheckpoint);
            for (long n = 0; !vfs.isOff() && pos == attempted; ++n) {
                if (n == kMaxCommitsPerCut) {
                    fig.failure = std::string(inCheckpoint ? "no checkpoint wrote the file" : "the power did not go") +
                                  " within " + std::to_string(n) + " commits";
                    return figures();
                }
                commit();
            }
        }
        if (!vfs.isOff() && pos != attempted) {
            fig.failure = "a commit failed with the power on";
            return figures();
        }
        store.reset();  // with the power off, its last commit and its close fail
        if (moment == Moment::Close && !vfs.isOff()) {
            // Closed before the power went: back to one file with full sync, every commit safe.
            ++fig.cleanCloses;
            safe = pos;
        }
        double keep = keepAll ? 1.0 : std::uniform_real_distribution<double>(0, 1)(rng);
        PowerCutVfs::PowerUp up = vfs.powerUp(rng, keep);
        fig.piecesPending += up.pendingPieces;
        fig.piecesKept += up.keptPieces;
        ++fig.cuts;
        fig.cutsInCheckpoint += moment == Moment::Checkpoint;
        fig.cutsAtClose += moment == Moment::Close;
        fig.cutsKeepingAll += keepAll;

        // The next start.
        engine::clearLogLines();
        store = std::make_unique<engine::SettingsStore>(file, PowerCutVfs::kName);
        const std::string at = "cut " + std::to_string(cut + 1) + " (commit " + std::to_string(attempted) +
                               kMomentNames[static_cast<int>(moment)] + ", keeping " + std::to_string(keep) + ")";
        if (engine::logContains("moved aside") || engine::logContains("cannot be used") || !store->isSaving()) {
            fig.failure = at + ": the store did not open the file:";
            for (const auto& line : engine::logLines()) fig.failure += "\n  " + line.text;
            return figures();
        }
        if (std::string bad = integrity(file); !bad.empty()) {
            fig.failure = at + ": integrity check: " + bad;
            return figures();
        }
        std::string error;
        auto rows = drive::readStoredRows(file, error);
        if (!rows) {
            fig.failure = at + ": " + error;
            return figures();
        }
        const long j = takePosition(*rows);
        if (j < 0 || j > highest || stateAt(states, j) != *rows) {
            fig.failure = at + ": the file holds rows that no commit wrote (position " + std::to_string(j) +
                          "); against the last commit:\n" + drive::rowsDiff(stateAt(states, attempted), *rows);
            return figures();
        }
        // A commit lost at an earlier cut and not made again yet, brought back with the log's
        // frames that survived that cut (the commits since were the same bytes as then).
        if (j > attempted) ++fig.cutsReviving;
        if (j < safe) {
            fig.failure = at + ": the file holds no state committed since the last sync (commit " +
                          std::to_string(safe.load()) + "); against that one:\n" +
                          drive::rowsDiff(stateAt(states, safe), *rows);
            return figures();
        }
        if (std::string bad = storeDiffers(*store, *rows); !bad.empty()) {
            fig.failure = at + ": " + bad;
            return figures();
        }
        const long lost = pos - j;
        // Every write on disk: as after a killed process, which loses nothing committed.
        if (keepAll && lost > 0) {
            fig.failure = at + ": " + std::to_string(lost) + " commits lost although every write reached the disk";
            return figures();
        }
        fig.commitsLost += lost > 0 ? lost : 0;
        fig.mostLost = std::max(fig.mostLost, lost);
        fig.cutsLosingNothing += lost <= 0;
        found.insert(journalIndex(states, j));
        // What is on disk now is safe; the game goes on from it.
        pos = j;
        committed = j;
        safe = j;
    }
    return figures();
}

}  // namespace powercut
