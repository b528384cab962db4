#include "powercut/PowerCutVfs.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace powercut {

PowerCutVfs::PowerCutVfs() : ShimVfs(kName, false) {
    vfs_.xDelete = &PowerCutVfs::remove;
    methods_.xWrite = &PowerCutVfs::write;
    methods_.xTruncate = &PowerCutVfs::truncate;
    methods_.xSync = &PowerCutVfs::sync;
}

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

void PowerCutVfs::opened(File& file) {
    if (!file.name) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto [it, fresh] = files_.try_emplace(file.name);
    if (fresh) {
        std::ifstream in(file.name, std::ios::binary | std::ios::ate);
        it->second.synced.resize(in ? static_cast<std::size_t>(in.tellg()) : 0);
        in.seekg(0);
        in.read(it->second.synced.data(), static_cast<std::streamsize>(it->second.synced.size()));
    }
    it->second.mainFile = it->second.mainFile || (file.flags & SQLITE_OPEN_MAIN_DB) != 0;
}

int PowerCutVfs::remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
    auto* self = static_cast<PowerCutVfs*>(vfs->pAppData);
    std::lock_guard<std::mutex> lock(self->mutex_);
    if (self->off_) return SQLITE_IOERR_DELETE;
    int rc = self->real_->xDelete(self->real_, name, syncDir);
    if (rc == SQLITE_OK || rc == SQLITE_IOERR_DELETE_NOENT) self->files_.erase(name);
    return rc;
}

int PowerCutVfs::write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    File* file = self(f);
    std::lock_guard<std::mutex> lock(owner(f)->mutex_);
    if (!owner(f)->powered(isMainFile(f))) return SQLITE_IOERR_WRITE;
    int rc = real(f)->pMethods->xWrite(real(f), p, n, at);
    if (rc != SQLITE_OK || !file->name) return rc;
    auto& pending = owner(f)->files_[file->name].pending;
    const char* bytes = static_cast<const char*>(p);
    // Split at the disk's piece boundaries: each piece reaches the disk or not on its own.
    for (sqlite3_int64 from = at, end = at + n; from < end;) {
        sqlite3_int64 to = std::min<sqlite3_int64>(end, (from / kPieceBytes + 1) * kPieceBytes);
        pending.push_back(
            {from, std::string(bytes + (from - at), static_cast<std::size_t>(to - from)), false, owner(f)->nextSerial_++});
        from = to;
    }
    return rc;
}

int PowerCutVfs::truncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = self(f);
    std::lock_guard<std::mutex> lock(owner(f)->mutex_);
    if (!owner(f)->powered(isMainFile(f))) return SQLITE_IOERR_TRUNCATE;
    int rc = real(f)->pMethods->xTruncate(real(f), size);
    if (rc == SQLITE_OK && file->name)
        owner(f)->files_[file->name].pending.push_back({size, {}, true, owner(f)->nextSerial_++});
    return rc;
}

int PowerCutVfs::sync(sqlite3_file* f, int flags) {
    File* file = self(f);
    PowerCutVfs* vfs = owner(f);
    const bool log = (file->flags & SQLITE_OPEN_WAL) != 0;
    // Said before the pieces it covers are taken: whatever the caller counts as written by then is
    // among them, though another thread goes on writing.
    if (log && vfs->onLogSync) vfs->onLogSync(false);
    // The pieces written before the sync began: those of a lower serial (another thread may sync
    // the same file meanwhile and take some of them first).
    long covered = 0;
    {
        std::lock_guard<std::mutex> lock(vfs->mutex_);
        if (!vfs->powered(isMainFile(f))) return SQLITE_IOERR_FSYNC;
        covered = vfs->nextSerial_;
    }
    // The real disk is not asked to sync: what a sync makes safe is this model's.
    (void)flags;
    int rc = SQLITE_OK;
    {
        std::lock_guard<std::mutex> lock(vfs->mutex_);
        // The power went while the disk was syncing (on another thread): the sync never ended.
        if (vfs->off_) return SQLITE_IOERR_FSYNC;
        if (rc != SQLITE_OK) return rc;
        if (file->name) {
            Tracked& t = vfs->files_[file->name];
            auto end = t.pending.begin();
            for (; end != t.pending.end() && end->serial < covered; ++end) apply(t.synced, *end);
            t.pending.erase(t.pending.begin(), end);
        }
    }
    if (log && vfs->onLogSync) vfs->onLogSync(true);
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
