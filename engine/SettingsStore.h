// The key-value settings store: one SQLite file in the data folder.
//
// Reads come from memory. Writes go to memory at once and are committed to the file in one
// transaction at the end of the frame in which they were made (a frame-end hook of the
// director), on `flush()`, on going to the background and at exit. A whole-state save made
// within one frame therefore lands all or nothing; only a row the file itself refuses (a
// constraint, a size limit) is left out of it, and stays pending while the rest lands. The
// frame's commit never waits: while another program holds the file's lock it keeps the writes
// for a later frame; `flush()` waits up to the busy wait. A failing commit keeps its writes and
// is logged once until a commit succeeds.
//
// A value reads back with the type it was written with; reading it as another type, or an
// absent key, gives the default. A missing or empty file starts empty (its folder is created;
// the first commit writes the table). A file that is not a store (corrupt, not a database, a
// folder, a table "kv" of another shape) is moved aside (".corrupt" appended, then ".corrupt.2",
// ... when taken) together with its journal, with a logged error, and the store starts empty.
// A file that another program keeps locked for longer than the busy wait is left alone: the
// store starts with what it could read and saves nothing this run (logged). So does a file that
// this user cannot write, or one in a folder it cannot write (permissions, a read-only file
// system; a missing file there is an empty store): it is read, said once, and never written. Any
// other failure (I/O) also leaves the file alone and keeps the values in memory only (logged).
//
// A write of the value a key already holds changes nothing and commits nothing.
//
// The file: table "kv" (key TEXT PRIMARY KEY, type INTEGER, value), one row per key. While the
// store is open its commits go to SQLite's write-ahead log with normal sync: a commit appends the
// changed pages, is whole or absent after a crash or a kill, and nothing committed is lost when
// the process is killed (a power cut may lose the last commits, never the file). The log is copied
// back into the file by a thread of the store's own, and at close the file goes back to a rollback
// journal with full sync, one file again. Where the log cannot be had (another program holds the
// file, a file system without shared memory) a commit uses that rollback journal, and the next
// one tries for the log again. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
public:
    // The store of the program, opened on first use at `defaultPath()`.
    static SettingsStore* getInstance();
    // Where `getInstance()` opens its file; set before first use (the program's data folder,
    // a temporary folder in tests). Changing it closes the open instance (committing first).
    static void setDefaultPath(const std::string& file);
    // "settings.sqlite" in the working folder unless set.
    static std::string defaultPath();
    // Commits and closes the program's instance (exit, tests). It is also committed and closed
    // by an exit handler when the program ends normally.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    float getFloatForKey(const std::string& key, float def = 0) const;
    double getDoubleForKey(const std::string& key, double def = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = "") const;
    std::vector<uint8_t> getDataForKey(const std::string& key, const std::vector<uint8_t>& def = {}) const;

    void setBoolForKey(const std::string& key, bool v);
    void setIntegerForKey(const std::string& key, int v);
    void setFloatForKey(const std::string& key, float v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    void setDataForKey(const std::string& key, const std::vector<uint8_t>& v);

    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);
    // The stored value written as text: "true"/"false" for bools, decimal for numbers,
    // the text itself for strings; empty when absent.
    std::string valueAsText(const std::string& key) const;

    // Commits pending writes now, waiting up to the busy wait for a lock; returns false (logged
    // once for a run of failures) when the commit failed. Writes that failed to commit stay
    // pending and are tried again at the next commit.
    bool flush();
    // False when this run keeps its values in memory only (the file was busy, read-only or unusable).
    bool isSaving() const;
    // How long opening and `flush()` wait for a lock another program holds (2 s unless set).
    static void setBusyWait(double seconds);
    static double busyWait();
    bool hasPendingWrites() const;
    // Commits that reached the file so far, by every store of the process (a watcher of the file
    // looks at it only when this moved).
    static std::uint64_t commitsLanded();
    // The program's background path calls this: commits pending writes.
    void onEnterBackground();
    const std::string& path() const;

    // Opens (or creates) the store file. Commits pending writes on destruction.
    explicit SettingsStore(const std::string& file);
    // The same through the SQLite file system registered under the name `vfs` (empty: the
    // default), for every connection the store opens: tests put a faulty disk under the store.
    SettingsStore(const std::string& file, const std::string& vfs);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    // Stores a value of the file's type code in memory and marks the key for the next commit.
    void put(const std::string& key, int type, long long i, double d, std::string s);
    void noteWrite(const std::string& key);
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
