#include "powercut/PowerCutVfs.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace powercut {

// The handle SQLite allocates: ours, then the default file system's own (`real`).
struct PowerCutVfs::File {
    sqlite3_file base;
    PowerCutVfs* owner;
    const char* name;  // SQLite keeps it valid until the file is closed; null for temporary files
    bool mainFile;
    bool log;
};

namespace {
constexpr std::size_t alignUp(std::size_t n) { return (n + 15) / 16 * 16; }
}  // namespace

PowerCutVfs::File* PowerCutVfs::self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

sqlite3_file* PowerCutVfs::real(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + alignUp(sizeof(File)));
}

const sqlite3_io_methods PowerCutVfs::kMethods = {
    2,
    &PowerCutVfs::close,
    &PowerCutVfs::read,
    &PowerCutVfs::write,
    &PowerCutVfs::truncate,
    &PowerCutVfs::sync,
    [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
    [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
    [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
    [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
    // The log's shared-memory index, passed through: it lives in memory and dies with the power.
    [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
    },
    [](sqlite3_file* f, int offset, int n, int flags) { return real(f)->pMethods->xShmLock(real(f), offset, n, flags); },
    [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
    [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
    nullptr,  // version 2: no memory-mapped reads, so that every read goes through xRead
    nullptr,
};

PowerCutVfs::PowerCutVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = kName;
    vfs_.szOsFile = static_cast<int>(alignUp(sizeof(File))) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &PowerCutVfs::open;
    vfs_.xDelete = &PowerCutVfs::remove;
    vfs_.pNext = nullptr;
    sqlite3_vfs_register(&vfs_, 0);
}

PowerCutVfs::~PowerCutVfs() { sqlite3_vfs_unregister(&vfs_); }

void PowerCutVfs::armCut(long n, bool mainFilesOnly) {
    std::lock_guard<std::mutex> lock(mutex_);
    armedAt_ = n < 1 ? 1 : n;
    mainFilesOnly_ = mainFilesOnly;
}

bool PowerCutVfs::isOff() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return off_;
}

bool PowerCutVfs::powered(bool mainFile) {
    if (off_) return false;
    if (armedAt_ > 0 && (mainFile || !mainFilesOnly_) && --armedAt_ == 0) off_ = true;
    return !off_;
}

void PowerCutVfs::apply(std::string& bytes, const Piece& piece) {
    const auto at = static_cast<std::size_t>(piece.at);
    if (piece.truncate) {
        bytes.resize(at);
        return;
    }
    if (bytes.size() < at + piece.bytes.size()) bytes.resize(at + piece.bytes.size());
    bytes.replace(at, piece.bytes.size(), piece.bytes);
}

int PowerCutVfs::open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* owner = static_cast<PowerCutVfs*>(vfs->pAppData);
    File* file = self(f);
    file->base.pMethods = nullptr;
    int rc = owner->real_->xOpen(owner->real_, name, real(f), flags, outFlags);
    if (rc != SQLITE_OK || !real(f)->pMethods) return rc;
    file->owner = owner;
    file->name = name;
    file->mainFile = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    file->log = (flags & SQLITE_OPEN_WAL) != 0;
    if (name) {
        std::lock_guard<std::mutex> lock(owner->mutex_);
        auto [it, fresh] = owner->files_.try_emplace(name);
        if (fresh) {
            std::ifstream in(name, std::ios::binary | std::ios::ate);
            it->second.synced.resize(in ? static_cast<std::size_t>(in.tellg()) : 0);
            in.seekg(0);
            in.read(it->second.synced.data(), static_cast<std::streamsize>(it->second.synced.size()));
        }
        it->second.mainFile = it->second.mainFile || file->mainFile;
    }
    f->pMethods = &kMethods;
    return SQLITE_OK;
}

int PowerCutVfs::remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* owner = static_cast<PowerCutVfs*>(vfs->pAppData);
    std::lock_guard<std::mutex> lock(owner->mutex_);
    if (owner->off_) return SQLITE_IOERR_DELETE;
    int rc = owner->real_->xDelete(owner->real_, name, syncDir);
    if (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT) owner->files_.erase(name);
    return rc;
}

int PowerCutVfs::close(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }

int PowerCutVfs::read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
    return real(f)->pMethods->xRead(real(f), p, n, at);
}

int PowerCutVfs::write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    File* file = self(f);
    std::lock_guard<std::mutex> lock(file->owner->mutex_);
    if (!file->owner->powered(file->mainFile)) return SQLITE_IOERR_WRITE;
    int rc = real(f)->pMethods->xWrite(real(f), p, n, at);
    if (rc != SQLITE_OK || !file->name) return rc;
    auto& pending = file->owner->files_[file->name].pending;
    const char* bytes = static_cast<const char*>(p);
    // Split at the disk's piece boundaries: each piece reaches the disk or not on its own.
    for (sqlite3_int64 from = at, end = at + n; from < end;) {
        sqlite3_int64 to = std::min<sqlite3_int64>(end, (from / kPieceBytes + 1) * kPieceBytes);
        pending.push_back({from, std::string(bytes + (from - at), static_cast<std::size_t>(to - from)), false});
        from = to;
    }
    return rc;
}

int PowerCutVfs::truncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = self(f);
    std::lock_guard<std::mutex> lock(file->owner->mutex_);
    if (!file->owner->powered(file->mainFile)) return SQLITE_IOERR_TRUNCATE;
    int rc = real(f)->pMethods->xTruncate(real(f), size);
    if (rc == SQLITE_OK && file->name) file->owner->files_[file->name].pending.push_back({size, {}, true});
    return rc;
}

int PowerCutVfs::sync(sqlite3_file* f, int flags) {
    File* file = self(f);
    PowerCutVfs* owner = file->owner;
    std::size_t covered = 0;  // the pieces written before the sync began
    {
        std::lock_guard<std::mutex> lock(owner->mutex_);
        if (!owner->powered(file->mainFile)) return SQLITE_IOERR_FSYNC;
        if (file->name) covered = owner->files_[file->name].pending.size();
    }
    if (file->log && owner->onLogSync) owner->onLogSync(false);
    // The real disk is not asked to sync: what a sync makes safe is this model's.
    (void)flags;
    int rc = SQLITE_OK;
    {
        std::lock_guard<std::mutex> lock(owner->mutex_);
        // The power went while the disk was syncing (on another thread): the sync never ended.
        if (owner->off_) return SQLITE_IOERR_FSYNC;
        if (rc != SQLITE_OK) return rc;
        if (file->name) {
            Tracked& t = owner->files_[file->name];
            for (std::size_t i = 0; i < covered; ++i) apply(t.synced, t.pending[i]);
            t.pending.erase(t.pending.begin(), t.pending.begin() + static_cast<std::ptrdiff_t>(covered));
        }
    }
    if (file->log && owner->onLogSync) owner->onLogSync(true);
    return SQLITE_OK;
}

PowerCutVfs::PowerUp PowerCutVfs::powerUp(std::mt19937& rng, double keep) {
    std::lock_guard<std::mutex> lock(mutex_);
    PowerUp r;
    std::bernoulli_distribution kept(keep);
    for (auto& [name, t] : files_) {
        std::string bytes = t.synced;
        for (const Piece& piece : t.pending) {
            ++r.pendingPieces;
            if (!kept(rng)) continue;
            ++r.keptPieces;
            apply(bytes, piece);
        }
        std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
        if (t.mainFile) std::remove((name + "-shm").c_str());
    }
    files_.clear();
    off_ = false;
    armedAt_ = 0;
    return r;
}

}  // namespace powercut
