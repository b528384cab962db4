#include "engine/SettingsStore.h"

#include <sqlite3.h>

#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "settings";

enum class Type : int { Bool = 1, Int = 2, Float = 3, Double = 4, String = 5, Data = 6 };

struct Value {
    Type type = Type::Int;
    int64_t i = 0;    // Bool, Int
    double d = 0;     // Float, Double
    std::string s;    // String, Data
};

bool typeIsKnown(int t) { return t >= 1 && t <= 6; }

template <typename T>
std::string shortestText(T v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The free name for moving a broken file aside: file.corrupt, file.corrupt.2, ...
std::string asideName(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string name = file + ".corrupt";
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-journal", ec); ++n)
        name = file + ".corrupt." + std::to_string(n);
    return name;
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// Why a file could not be opened as a store.
enum class OpenResult {
    Ok,
    Busy,       // another program holds a lock beyond the wait
    NotAStore,  // corrupt, not a database, a folder, or a "kv" table of another shape
    ReadOnly,   // readable, but the file or its folder cannot be written
    Unusable,   // anything else (permissions, I/O, out of memory): the file is left alone
};

OpenResult classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK: return OpenResult::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return OpenResult::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return OpenResult::NotAStore;
        default: return OpenResult::Unusable;
    }
}

double g_busyWait = 2.0;
// Commits that reached the file, by every store of the process.
std::uint64_t g_commitsLanded = 0;

// Pages in the write-ahead log past which it is copied back into the file (in the background).
constexpr int kCheckpointPages = 1000;

bool sameValue(const Value& a, const Value& b) { return a.type == b.type && a.i == b.i && a.d == b.d && a.s == b.s; }

}  // namespace

struct SettingsStore::Impl {
    std::string path;
    std::string vfs;  // the SQLite file system by name; empty for the default
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirty;
    int frameHookId = 0;  // 0: no frame-end hook on the current director
    int resetHookId = 0;
    // False when this run keeps its values in memory only (the file was busy, read-only or unusable).
    bool saving = true;
    // The file has the table "kv" and the write statements are prepared.
    bool tableReady = false;
    bool lastCommitFailed = false;
    std::string why;  // the SQLite error text of the last failure
    // Commits go to the write-ahead log (set at the first commit where the file system allows it).
    bool wal = false;

    // The write-ahead log is copied back into the file by a thread of its own with its own
    // connection, so that no commit on the main thread waits for that and its syncs.
    std::thread checkpointer;
    std::mutex checkpointMutex;
    std::condition_variable checkpointWake;
    bool checkpointWanted = false, checkpointStop = false;

    ~Impl() { closeDb(); }

    void closeDb() {
        stopCheckpoints();
        finalizeWrites();
        if (db) sqlite3_close(db);
        db = nullptr;
        wal = false;
    }

    // Commits from here on go to a write-ahead log with normal sync: a commit is a few appended
    // pages, whole or absent after a crash or a kill, and nothing written before it is lost by a
    // killed process. Where the log cannot be had (another program holds the file, a file system
    // without shared memory) commits stay on the rollback journal with full sync.
    void enterWal() {
        if (wal) return;
        Stmt mode;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode.s, nullptr) != SQLITE_OK ||
            sqlite3_step(mode.s) != SQLITE_ROW)
            return;
        const auto* m = reinterpret_cast<const char*>(sqlite3_column_text(mode.s, 0));
        if (!m || std::string(m) != "wal") return;
        wal = true;
        run("PRAGMA synchronous=NORMAL");
        sqlite3_wal_hook(db, &Impl::onWalCommit, this);  // replaces the automatic checkpoint
    }

    // Back to the rollback journal at close, leaving one file without its log, when no other
    // program has it open. Full sync first: the switch rewrites the file's first page through a
    // rollback journal, and with normal sync that journal's header can reach the disk before its
    // page, so that a power cut leaves a journal whose torn copy of the page replaces a whole one.
    void leaveWal() {
        if (!db || !wal) return;
        stopCheckpoints();
        sqlite3_busy_timeout(db, 0);
        if (run("PRAGMA synchronous=FULL") == SQLITE_OK && run("PRAGMA journal_mode=DELETE") == SQLITE_OK) wal = false;
    }

    static int onWalCommit(void* self, sqlite3*, const char*, int pages) {
        if (pages >= kCheckpointPages) static_cast<Impl*>(self)->requestCheckpoint();
        return SQLITE_OK;
    }

    void requestCheckpoint() {
        {
            std::lock_guard<std::mutex> lock(checkpointMutex);
            checkpointWanted = true;
        }
        if (!checkpointer.joinable()) checkpointer = std::thread([this] { checkpointLoop(path); });
        checkpointWake.notify_one();
    }

    void checkpointLoop(const std::string& file) {
        sqlite3* own = nullptr;
        bool opened = sqlite3_open_v2(file.c_str(), &own, SQLITE_OPEN_READWRITE, vfsName()) == SQLITE_OK;
        // A connection learns that the file is in write-ahead-log mode when it first reads it; until
        // then its checkpoints do nothing, and the log would grow, unsynced, until the store closes.
        bool hasRead = false;
        std::unique_lock<std::mutex> lock(checkpointMutex);
        while (true) {
            checkpointWake.wait(lock, [this] { return checkpointWanted || checkpointStop; });
            if (checkpointStop) break;
            checkpointWanted = false;
            lock.unlock();
            // Passive: copies what it can without waiting for the writer or for readers.
            hasRead = hasRead ||
                      (opened && sqlite3_exec(own, "PRAGMA schema_version", nullptr, nullptr, nullptr) == SQLITE_OK);
            if (hasRead) sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        sqlite3_close(own);
    }

    void stopCheckpoints() {
        if (!checkpointer.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(checkpointMutex);
            checkpointStop = true;
        }
        checkpointWake.notify_one();
        checkpointer.join();
        checkpointStop = checkpointWanted = false;
    }

    void finalizeWrites() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        upsert = remove = nullptr;
        tableReady = false;
    }

    const char* vfsName() const { return vfs.empty() ? nullptr : vfs.c_str(); }

    // Runs SQL without logging; the SQLite result code (`why` holds the message on failure).
    int run(const char* sql) {
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(db);
        return rc;
    }

    OpenResult fail(int rc) {
        if (db && why.empty()) why = sqlite3_errmsg(db);
        return classify(rc) == OpenResult::Ok ? OpenResult::Unusable : classify(rc);
    }

    bool prepareWrites() {
        finalizeWrites();
        int rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)", -1, &upsert,
                                    nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM kv WHERE key = ?1", -1, &remove, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            finalizeWrites();
            return false;
        }
        tableReady = true;
        return true;
    }

    // Opens the file and reads every row it can. Writes nothing: an empty file, or one without
    // the table, is an empty store whose table the first commit creates.
    // A file that cannot be written, or one in a folder that cannot, is read and reported ReadOnly.
    OpenResult openAndLoad() {
        why.clear();
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            why = "a folder is in its place";
            return OpenResult::NotAStore;
        }
        // SQLite needs the folder too: a commit creates its journal or log beside the file.
        const bool writableFolder = !FileUtils::isFolderWriteProtected(std::filesystem::path(path).parent_path().string());
        if (!writableFolder && !std::filesystem::exists(path, ec)) {
            why = "its folder cannot be written";
            return OpenResult::ReadOnly;
        }
        int rc = sqlite3_open_v2(path.c_str(), &db,
                                 writableFolder ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY,
                                 vfsName());
        if (rc != SQLITE_OK) {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            return fail(rc);
        }
        sqlite3_busy_timeout(db, static_cast<int>(g_busyWait * 1000));
        // A file left in write-ahead-log mode (a killed run, another program) is read in it.
        if ((rc = run("PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
        {
            Stmt check;
            rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check.s, nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(check.s);
            if (rc != SQLITE_ROW) return fail(rc);
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.s, 0));
            if (!verdict || std::string(verdict) != "ok") {
                why = verdict ? verdict : "integrity check failed";
                return OpenResult::NotAStore;
            }
        }
        {
            Stmt table;
            rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &table.s,
                                    nullptr);
            if (rc == SQLITE_OK) rc = sqlite3_step(table.s);
            if (rc == SQLITE_DONE) return OpenResult::Ok;  // no table yet: empty
            if (rc != SQLITE_ROW) return fail(rc);
        }
        Stmt sel;
        rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &sel.s, nullptr);
        if (rc != SQLITE_OK) {
            why = sqlite3_errmsg(db);
            // A table "kv" without these columns: a file of something else.
            return classify(rc) == OpenResult::Busy ? OpenResult::Busy : OpenResult::NotAStore;
        }
        while ((rc = sqlite3_step(sel.s)) == SQLITE_ROW) {
            const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(sel.s, 0));
            int t = sqlite3_column_int(sel.s, 1);
            if (!k || !typeIsKnown(t)) {
                EWARN(kTag, "%s: skipping a row of unknown type %d", path.c_str(), t);
                continue;
            }
            Value v;
            v.type = static_cast<Type>(t);
            switch (v.type) {
                case Type::Bool:
                case Type::Int: v.i = sqlite3_column_int64(sel.s, 2); break;
                case Type::Float:
                case Type::Double: v.d = sqlite3_column_double(sel.s, 2); break;
                case Type::String:
                case Type::Data: {
                    const void* p = sqlite3_column_blob(sel.s, 2);
                    int n = sqlite3_column_bytes(sel.s, 2);
                    if (p && n > 0) v.s.assign(static_cast<const char*>(p), static_cast<std::size_t>(n));
                    break;
                }
            }
            values[k] = std::move(v);
        }
        if (rc != SQLITE_DONE) return fail(rc);
        if (!writableFolder || sqlite3_db_readonly(db, "main") == 1) {
            why = writableFolder ? "the file cannot be written" : "its folder cannot be written";
            return OpenResult::ReadOnly;
        }
        return prepareWrites() ? OpenResult::Ok : OpenResult::Unusable;
    }

    // A file in write-ahead-log mode is read with a shared-memory index beside it, which a folder
    // that cannot be written cannot hold: such a file is read from a private copy of it and its log.
    OpenResult readFromCopy() {
        namespace fs = std::filesystem;
        closeDb();
        values.clear();
        std::error_code ec;
        std::string folder = (fs::temp_directory_path(ec) / "slime-settings-XXXXXX").string();
        if (ec || !mkdtemp(folder.data())) return OpenResult::Unusable;
        const std::string original = path;
        path = folder + "/" + fs::path(original).filename().string();
        OpenResult r = OpenResult::Unusable;
        if (fs::copy_file(original, path, ec) &&
            (!fs::exists(original + "-wal", ec) || fs::copy_file(original + "-wal", path + "-wal", ec))) {
            r = openAndLoad();
            closeDb();
        }
        path = original;
        fs::remove_all(folder, ec);
        if (r != OpenResult::Ok) {
            values.clear();
            return OpenResult::Unusable;
        }
        why = "its folder cannot be written";
        return OpenResult::ReadOnly;
    }

    void moveAside() {
        namespace fs = std::filesystem;
        std::error_code ec;
        std::string aside = asideName(path);
        fs::rename(path, aside, ec);
        if (ec) {
            EERROR(kTag, "%s: cannot move the broken file aside: %s", path.c_str(), ec.message().c_str());
            return;
        }
        // A journal left beside it belongs to the broken file; replayed into a fresh one it would break it.
        for (const char* side : {"-journal", "-wal", "-shm"}) {
            if (fs::exists(path + side, ec)) fs::rename(path + side, aside + side, ec);
        }
        EERROR(kTag, "%s: not a settings store (%s), moved aside to %s; starting with defaults", path.c_str(),
               why.c_str(), aside.c_str());
    }

    void open() {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        bool existed = fs::exists(path, ec);
        OpenResult r = openAndLoad();
        if (r == OpenResult::Unusable && existed && FileUtils::isFolderWriteProtected(parent.string())) r = readFromCopy();
        if (r == OpenResult::NotAStore && existed) {
            closeDb();
            values.clear();
            moveAside();
            r = openAndLoad();
        }
        if (r == OpenResult::Ok) return;
        closeDb();
        saving = false;
        if (r == OpenResult::Busy)
            EERROR(kTag,
                   "%s: in use by another program (%s after waiting %g s); starting with the %zu values that could "
                   "be read, and this run saves nothing",
                   path.c_str(), why.c_str(), g_busyWait, values.size());
        else if (r == OpenResult::ReadOnly)
            EERROR(kTag, "%s: read-only (%s); starting with the %zu values read, and this run saves nothing",
                   path.c_str(), why.c_str(), values.size());
        else
            EERROR(kTag, "%s: cannot be used (%s); settings are kept in memory only", path.c_str(), why.c_str());
    }

    int bindValue(const std::string& key, const Value& v) {
        sqlite3_reset(upsert);
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, static_cast<int>(v.type));
        switch (v.type) {
            case Type::Bool:
            case Type::Int: sqlite3_bind_int64(upsert, 3, v.i); break;
            case Type::Float:
            case Type::Double: sqlite3_bind_double(upsert, 3, v.d); break;
            case Type::String:
                sqlite3_bind_text(upsert, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                break;
            case Type::Data:
                sqlite3_bind_blob(upsert, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
                break;
        }
        return sqlite3_step(upsert);
    }

    // Writes the row of one pending key (its value, or its removal); the SQLite result code.
    int writeRow(const std::string& key) {
        auto it = values.find(key);
        if (it != values.end()) return bindValue(key, it->second);
        sqlite3_reset(remove);
        sqlite3_bind_text(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return sqlite3_step(remove);
    }

    // A refusal of one row (a constraint, a size or type limit), not of the file: the other rows
    // can still be committed.
    static bool rowRefused(int rc) {
        int primary = rc & 0xff;
        return primary == SQLITE_CONSTRAINT || primary == SQLITE_TOOBIG || primary == SQLITE_MISMATCH ||
               primary == SQLITE_RANGE;
    }

    // Writes the pending keys in one transaction. `wait`: wait up to the busy wait for a lock that
    // another program holds; otherwise give up at once and keep the writes for a later commit.
    // A row the file refuses is left out and the transaction made again without it, so one bad
    // row costs only itself; refused rows stay pending and the commit reports failure.
    bool commit(bool wait) {
        if (dirty.empty()) return true;
        if (!saving) return false;  // said once when the store was opened
        sqlite3_busy_timeout(db, wait ? static_cast<int>(g_busyWait * 1000) : 0);
        enterWal();
        std::unordered_set<std::string> refused;
        std::string refusal;
        while (refused.size() < dirty.size()) {
            if (run("BEGIN IMMEDIATE") != SQLITE_OK) return failed();
            if (!tableReady &&
                (run("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)") !=
                     SQLITE_OK ||
                 !prepareWrites()))
                return rollback();
            const std::string* badKey = nullptr;
            int rc = SQLITE_DONE;
            for (const auto& key : dirty) {
                if (refused.count(key)) continue;
                if ((rc = writeRow(key)) != SQLITE_DONE) {
                    badKey = &key;
                    break;
                }
            }
            if (!badKey) {
                sqlite3_reset(upsert);
                sqlite3_reset(remove);
                if (run("COMMIT") != SQLITE_OK) return rollback();
                ++g_commitsLanded;
                break;
            }
            why = sqlite3_errmsg(db);
            if (!rowRefused(rc)) return rollback();
            refusal = "key \"" + *badKey + "\" refused: " + why;
            refused.insert(*badKey);
            undo();
        }
        for (auto it = dirty.begin(); it != dirty.end();) it = refused.count(*it) ? std::next(it) : dirty.erase(it);
        if (!refused.empty()) {
            why = refusal;
            return failed();
        }
        if (lastCommitFailed) ELOG(kTag, "%s: commit succeeded again", path.c_str());
        lastCommitFailed = false;
        return true;
    }

    // Ends a failed commit's transaction when SQLite has not already rolled it back.
    bool rollback() {
        undo();
        return failed();
    }

    // Rolls the open transaction back, keeping `why`.
    void undo() {
        std::string reason = why;
        sqlite3_reset(upsert);
        sqlite3_reset(remove);
        if (!sqlite3_get_autocommit(db)) run("ROLLBACK");
        // A table created in the rolled-back transaction is gone again.
        if (tableReady && !tableExists()) finalizeWrites();
        why = reason;
    }

    bool tableExists() {
        Stmt table;
        return sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &table.s,
                                  nullptr) == SQLITE_OK &&
               sqlite3_step(table.s) == SQLITE_ROW;
    }

    // Logs the first failure of a run of failures (a full disk would otherwise log every frame).
    bool failed() {
        if (!lastCommitFailed)
            EERROR(kTag, "%s: commit of %zu keys failed: %s; they are kept for the next commit", path.c_str(),
                   dirty.size(), why.c_str());
        lastCommitFailed = true;
        return false;
    }

    const Value* find(const std::string& key, Type t) const {
        auto it = values.find(key);
        if (it == values.end() || it->second.type != t) return nullptr;
        return &it->second;
    }
};

namespace {
SettingsStore* g_instance = nullptr;
std::string& defaultPathRef() {
    static std::string p = "settings.sqlite";
    return p;
}
}  // namespace

SettingsStore::SettingsStore(const std::string& file) : SettingsStore(file, std::string()) {}

SettingsStore::SettingsStore(const std::string& file, const std::string& vfs) : impl_(new Impl) {
    impl_->path = file;
    impl_->vfs = vfs;
    impl_->open();
    // The director, and with it the frame-end hook, goes away on reset: commit, then hook again lazily.
    impl_->resetHookId = Director::addResetHook([this] {
        flush();
        impl_->frameHookId = 0;
    });
}

SettingsStore::~SettingsStore() {
    flush();
    impl_->leaveWal();
    Director::removeResetHook(impl_->resetHookId);
    if (impl_->frameHookId) Director::getInstance()->removeFrameEndHook(impl_->frameHookId);
    delete impl_;
}

SettingsStore* SettingsStore::getInstance() {
    if (!g_instance) {
        g_instance = new SettingsStore(defaultPathRef());
        // Registered after the statics that the handler uses (the director's reset hooks, the
        // log) exist, so that they are destroyed only after it has run.
        static bool exitHandler = [] {
            (void)logContains("");
            std::atexit([] { destroyInstance(); });
            return true;
        }();
        (void)exitHandler;
    }
    return g_instance;
}

void SettingsStore::setDefaultPath(const std::string& file) {
    if (g_instance && g_instance->path() != file) destroyInstance();
    defaultPathRef() = file;
}

std::string SettingsStore::defaultPath() { return defaultPathRef(); }

void SettingsStore::destroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

const std::string& SettingsStore::path() const { return impl_->path; }

bool SettingsStore::getBoolForKey(const std::string& key, bool def) const {
    const Value* v = impl_->find(key, Type::Bool);
    return v ? v->i != 0 : def;
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) const {
    const Value* v = impl_->find(key, Type::Int);
    return v ? static_cast<int>(v->i) : def;
}

float SettingsStore::getFloatForKey(const std::string& key, float def) const {
    const Value* v = impl_->find(key, Type::Float);
    return v ? static_cast<float>(v->d) : def;
}

double SettingsStore::getDoubleForKey(const std::string& key, double def) const {
    const Value* v = impl_->find(key, Type::Double);
    return v ? v->d : def;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) const {
    const Value* v = impl_->find(key, Type::String);
    return v ? v->s : def;
}

std::vector<uint8_t> SettingsStore::getDataForKey(const std::string& key, const std::vector<uint8_t>& def) const {
    const Value* v = impl_->find(key, Type::Data);
    return v ? std::vector<uint8_t>(v->s.begin(), v->s.end()) : def;
}

void SettingsStore::put(const std::string& key, int type, long long i, double d, std::string s) {
    Value v{static_cast<Type>(type), i, d, std::move(s)};
    auto it = impl_->values.find(key);
    if (it != impl_->values.end()) {
        // The same value again: in the file already, or pending with it.
        if (sameValue(it->second, v)) return;
        it->second = std::move(v);
    } else {
        impl_->values.emplace(key, std::move(v));
    }
    noteWrite(key);
}

void SettingsStore::setBoolForKey(const std::string& key, bool v) { put(key, static_cast<int>(Type::Bool), v ? 1 : 0, 0, {}); }

void SettingsStore::setIntegerForKey(const std::string& key, int v) { put(key, static_cast<int>(Type::Int), v, 0, {}); }

void SettingsStore::setFloatForKey(const std::string& key, float v) { put(key, static_cast<int>(Type::Float), 0, v, {}); }

void SettingsStore::setDoubleForKey(const std::string& key, double v) { put(key, static_cast<int>(Type::Double), 0, v, {}); }

void SettingsStore::setStringForKey(const std::string& key, const std::string& v) {
    put(key, static_cast<int>(Type::String), 0, 0, v);
}

void SettingsStore::setDataForKey(const std::string& key, const std::vector<uint8_t>& v) {
    put(key, static_cast<int>(Type::Data), 0, 0, std::string(v.begin(), v.end()));
}

bool SettingsStore::hasKey(const std::string& key) const { return impl_->values.count(key) != 0; }

void SettingsStore::deleteValueForKey(const std::string& key) {
    if (impl_->values.erase(key)) noteWrite(key);
}

std::string SettingsStore::valueAsText(const std::string& key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return "";
    const Value& v = it->second;
    switch (v.type) {
        case Type::Bool: return v.i ? "true" : "false";
        case Type::Int: return std::to_string(v.i);
        case Type::Float: return shortestText(static_cast<float>(v.d));
        case Type::Double: return shortestText(v.d);
        case Type::String:
        case Type::Data: return v.s;
    }
    return "";
}

bool SettingsStore::flush() { return impl_->commit(true); }

void SettingsStore::setBusyWait(double seconds) { g_busyWait = seconds > 0 ? seconds : 0; }

double SettingsStore::busyWait() { return g_busyWait; }

bool SettingsStore::isSaving() const { return impl_->saving; }

bool SettingsStore::hasPendingWrites() const { return !impl_->dirty.empty(); }

std::uint64_t SettingsStore::commitsLanded() { return g_commitsLanded; }

void SettingsStore::onEnterBackground() { flush(); }

void SettingsStore::noteWrite(const std::string& key) {
    impl_->dirty.insert(key);
    // The frame's commit never waits for a lock: a busy file keeps the writes for a later frame.
    if (!impl_->frameHookId)
        impl_->frameHookId = Director::getInstance()->addFrameEndHook([this] { impl_->commit(false); });
}

}  // namespace engine
