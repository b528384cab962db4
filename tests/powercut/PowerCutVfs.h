// A file system for SQLite that can lose its power: the default one underneath, every write passed
// on at once but also kept apart until its file is synced, as a disk cache holds it (a sync is not
// passed on: what it makes safe is this model's).
//
// Armed, the n-th write, sync or truncate from then on (of any file, or of main database files
// only) and everything after it fail: the machine is off. Once every connection is closed,
// `powerUp` writes each file as the disk is left holding it: the bytes of its last sync with each
// later write kept or dropped, piece by piece (512 bytes, so a page may be torn), at random; the
// shared-memory index (the log's, rebuilt on the next open) is gone. What is on disk then counts
// as synced. A file's creation and its deletion are taken as done at once.
//
// Registered under `kName` (never as the default) while the object lives; one at a time. Files
// are tracked by name; connections on several threads may use it at once.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "support/ShimVfs.h"

namespace powercut {

class PowerCutVfs : public testsupport::ShimVfs {
public:
    static constexpr const char* kName = "power-cut";
    static constexpr int kPieceBytes = 512;

    PowerCutVfs();

    // The power goes at the `n`-th (n >= 1) write, sync or truncate from now, counting those of
    // main database files only when `mainFilesOnly` (a checkpoint's, in write-ahead-log mode).
    void armCut(long n, bool mainFilesOnly);
    bool isOff() const;

    struct PowerUp {
        long pendingPieces = 0;  // written since their file's last sync
        long keptPieces = 0;
    };
    // After every connection on the files is closed: leaves each file as the cut left it (every
    // unsynced piece kept with probability `keep`), removes the shared-memory files and powers up.
    PowerUp powerUp(std::mt19937& rng, double keep);

    // Called at the start (`done` false, before the writes that the sync covers are taken) and at
    // the successful end of every sync of a log file ("-wal"), on the thread that syncs, with no
    // lock of the file system held.
    std::function<void(bool done)> onLogSync;

private:
    struct Piece {
        sqlite3_int64 at;
        std::string bytes;
        bool truncate;  // a truncation to `at` bytes
        long serial;    // in the order of every write and truncation made
    };
    struct Tracked {
        std::string synced;          // the bytes on disk as of the last sync
        std::vector<Piece> pending;  // what was written since, in order
        bool mainFile = false;
    };
    void opened(File& file) override;
    static PowerCutVfs* owner(sqlite3_file* f) { return static_cast<PowerCutVfs*>(self(f)->owner); }
    static bool isMainFile(sqlite3_file* f) { return (self(f)->flags & SQLITE_OPEN_MAIN_DB) != 0; }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir);
    static int write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at);
    static int truncate(sqlite3_file* f, sqlite3_int64 size);
    static int sync(sqlite3_file* f, int flags);

    // Counts one write, sync or truncate; false when the power is (now) off.
    bool powered(bool mainFile);
    static void apply(std::string& bytes, const Piece& piece);

    mutable std::mutex mutex_;
    std::map<std::string, Tracked> files_;
    bool off_ = false;
    long armedAt_ = 0;  // 0: not armed
    long nextSerial_ = 0;
    bool mainFilesOnly_ = false;
};

}  // namespace powercut
