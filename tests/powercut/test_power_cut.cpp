#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "powercut/PowerCutRun.h"
#include "powercut/PowerCutVfs.h"
#include "support/TempDir.h"

using powercut::PowerCutVfs;

namespace {

std::string fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One file opened straight through the file system, as SQLite opens a main database file.
struct RawFile {
    sqlite3_vfs* vfs = sqlite3_vfs_find(PowerCutVfs::kName);
    std::vector<char> mem = std::vector<char>(static_cast<std::size_t>(vfs->szOsFile));
    sqlite3_file* f = reinterpret_cast<sqlite3_file*>(mem.data());
    sqlite3_filename name;
    explicit RawFile(const std::string& path, int kind = SQLITE_OPEN_MAIN_DB)
        : name(sqlite3_create_filename(path.c_str(), "", "", 0, nullptr)) {
        int out = 0;
        EXPECT_EQ(vfs->xOpen(vfs, name, f, kind | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &out), SQLITE_OK);
    }
    ~RawFile() {
        f->pMethods->xClose(f);
        sqlite3_free_filename(name);
    }
    int write(const std::string& bytes, sqlite3_int64 at) {
        return f->pMethods->xWrite(f, bytes.data(), static_cast<int>(bytes.size()), at);
    }
    int sync() { return f->pMethods->xSync(f, SQLITE_SYNC_NORMAL); }
};

}  // namespace

// What a cut leaves: the synced bytes, each later piece of 512 bytes kept or not on its own;
// nothing from the moment the power went.
TEST(PowerCutVfsTest, ACutKeepsTheSyncedBytesAndAShareOfTheRest) {
    testsupport::TempDir dir;
    const std::string path = dir.file("db");
    const std::string synced(1024, 's'), later(2048, 'u');
    struct Case {
        double keep;
        std::string expected;
    };
    for (const Case& c : {Case{0, synced}, Case{1, synced + later}}) {
        PowerCutVfs vfs;
        {
            RawFile file(path);
            ASSERT_EQ(file.write(synced, 0), SQLITE_OK);
            ASSERT_EQ(file.sync(), SQLITE_OK);
            ASSERT_EQ(file.write(later, 1024), SQLITE_OK);
            vfs.armCut(1, false);
            EXPECT_NE(file.write("after the cut", 0), SQLITE_OK);
            EXPECT_NE(file.sync(), SQLITE_OK);
            EXPECT_TRUE(vfs.isOff());
            EXPECT_EQ(fileBytes(path), synced + later);  // the process saw every write
        }
        std::mt19937 rng(1);
        PowerCutVfs::PowerUp up = vfs.powerUp(rng, c.keep);
        EXPECT_EQ(up.pendingPieces, 4);
        EXPECT_EQ(fileBytes(path), c.expected) << c.keep;
        EXPECT_FALSE(vfs.isOff());
    }
    // Half kept: whole pieces, each from the write or from before it.
    PowerCutVfs vfs;
    {
        RawFile file(path);
        ASSERT_EQ(file.write(std::string(8192, 'n'), 0), SQLITE_OK);
    }
    std::mt19937 rng(3);
    PowerCutVfs::PowerUp up = vfs.powerUp(rng, 0.5);
    const std::string bytes = fileBytes(path);
    ASSERT_EQ(bytes.size() % 512, 0u);
    ASSERT_LE(bytes.size(), 8192u);
    long kept = 0;
    for (std::size_t piece = 0; piece < bytes.size() / 512; ++piece) {
        const std::string p = bytes.substr(piece * 512, 512);
        const std::string before = piece < 6 ? (synced + later).substr(piece * 512, 512) : std::string(512, '\0');
        EXPECT_TRUE(p == std::string(512, 'n') || p == before) << piece;
        kept += p == std::string(512, 'n');
    }
    EXPECT_EQ(kept, up.keptPieces);
    EXPECT_GT(kept, 0);
    EXPECT_LT(up.keptPieces, 16);
}

// A cut armed for the main file's writes waits through those of other files (the log's).
TEST(PowerCutVfsTest, ACutForTheMainFileCountsOnlyItsWrites) {
    testsupport::TempDir dir;
    PowerCutVfs vfs;
    {
        RawFile main(dir.file("db")), other(dir.file("db-journal"), SQLITE_OPEN_MAIN_JOURNAL);
        vfs.armCut(2, true);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(other.write("log", i * 3), SQLITE_OK);
        EXPECT_EQ(main.write("a", 0), SQLITE_OK);
        EXPECT_FALSE(vfs.isOff());
        EXPECT_NE(main.write("b", 1), SQLITE_OK);
        EXPECT_TRUE(vfs.isOff());
    }
    std::mt19937 rng(1);
    vfs.powerUp(rng, 1);
    EXPECT_EQ(fileBytes(dir.file("db")), "a");
    EXPECT_EQ(fileBytes(dir.file("db-journal")), "logloglogloglog");
}

// The store over commits large enough for the log to be checkpointed every few dozen of them.
TEST(PowerCutTest, TheStoreKeepsACommittedStateThroughEveryCut) {
    std::vector<drive::Rows> states(1);
    for (int s = 1; s <= 40; ++s) {
        drive::Rows rows;
        rows["gold"] = "2:" + std::to_string(s * 10);
        rows["yinsi_agree"] = std::string("1:") + (s > 1 ? "1" : "0");
        for (int k = 0; k < 30; ++k)
            rows["big" + std::to_string(k)] = "5:" + std::string(1500, static_cast<char>('a' + (s + k) % 26));
        if (s % 5) rows["sometimes"] = "2:" + std::to_string(s);
        states.push_back(rows);
    }
    testsupport::TempDir dir;
    engine::setLogToStderr(false);
    powercut::Options o;
    o.folder = dir.file("cuts");
    o.cuts = 30;
    o.maxOpsToCut = 1500;
    powercut::Figures f = powercut::run(states, o);
    engine::setLogToStderr(true);
    engine::Director::reset();
    EXPECT_EQ(f.failure, "");
    EXPECT_EQ(f.cuts, 30);
    EXPECT_EQ(f.cutsInCheckpoint, 6);
    EXPECT_EQ(f.cutsAtClose, 6);
    EXPECT_LT(f.cleanCloses, 6);
    EXPECT_GT(f.logSyncs, 0);
    EXPECT_GT(f.statesFound, 5);
    EXPECT_LT(f.piecesKept, f.piecesPending);
    EXPECT_GT(f.piecesKept, 0);
}

// A cut at each write, sync and truncation of the store's close, which folds the log back into
// the file and rewrites its first page through a rollback journal: the next start opens the file
// and reads the last value or the one before it, whichever share of the unsynced writes was kept.
TEST(PowerCutTest, ACutWhileTheStoreClosesLeavesAStore) {
    testsupport::TempDir dir;
    engine::setLogToStderr(false);
    const std::string file = dir.file("settings.sqlite");
    for (long at = 1; at <= 16; ++at) {
        for (unsigned seed = 1; seed <= 24; ++seed) {
            for (const char* side : {"", "-wal", "-journal"}) std::remove((file + side).c_str());
            PowerCutVfs vfs;
            {
                engine::SettingsStore first(file, PowerCutVfs::kName);
                first.setStringForKey("name", "before");
                ASSERT_TRUE(first.flush());
            }
            {
                engine::SettingsStore store(file, PowerCutVfs::kName);
                store.setStringForKey("name", "after");
                ASSERT_TRUE(store.flush());
                vfs.armCut(at, false);
            }
            std::mt19937 rng(seed);
            vfs.powerUp(rng, 0.8);
            engine::clearLogLines();
            engine::SettingsStore next(file, PowerCutVfs::kName);
            const std::string name = next.getStringForKey("name");
            EXPECT_TRUE(name == "before" || name == "after") << "cut at " << at << ", seed " << seed << ": " << name;
            EXPECT_FALSE(engine::logContains("moved aside")) << "cut at " << at << ", seed " << seed;
        }
    }
    engine::setLogToStderr(true);
    engine::Director::reset();
}

// A cut in the first commit of a new file can leave the file made (its first page, switched to
// the log) without the table: the next start reads it as the empty store, and so must the check.
TEST(PowerCutTest, ACutInTheFirstCommitLeavesTheEmptyStoreOrTheCommit) {
    testsupport::TempDir dir;
    engine::setLogToStderr(false);
    const std::string file = dir.file("settings.sqlite");
    for (long at = 1; at <= 12; ++at) {
        for (double keep : {0.0, 1.0}) {
            for (const char* side : {"", "-wal", "-journal"}) std::remove((file + side).c_str());
            PowerCutVfs vfs;
            {
                engine::SettingsStore store(file, PowerCutVfs::kName);
                store.setStringForKey("name", "first");
                vfs.armCut(at, false);
                store.flush();
            }
            std::mt19937 rng(static_cast<unsigned>(at));
            vfs.powerUp(rng, keep);
            std::string error;
            auto rows = drive::readStoredRows(file, error);
            ASSERT_TRUE(rows) << "cut at " << at << ", keeping " << keep << ": " << error;
            EXPECT_TRUE(rows->empty() || *rows == (drive::Rows{{"name", "5:first"}}))
                << "cut at " << at << ", keeping " << keep << ": " << drive::rowsText(*rows);
        }
    }
    engine::setLogToStderr(true);
    engine::Director::reset();
}
