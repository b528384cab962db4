/*
 * Each open file is one block allocated by SQLite: the shim's `File` in front, the default file
 * system's handle behind it at a fixed offset. SQLite calls through `methods_`, whose entries step
 * to the inner handle with `real` and forward the call. `open` fills both halves and finds its
 * object through `pAppData`, so the object must outlive every connection using it.
 */
#include "support/ShimVfs.h"

#include <cstddef>

namespace testsupport {

namespace {
// Rounded up to a multiple of 16 to keep the inner handle aligned: 40 bytes would give 48.
constexpr std::size_t kRealOffset = (sizeof(ShimVfs::File) + 15) / 16 * 16;
}  // namespace

sqlite3_file* ShimVfs::real(sqlite3_file* f) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset);
}

ShimVfs::ShimVfs(const char* name, bool asDefault) : asDefault_(asDefault) {
    // Looked up before registering, or a shim made the default would find itself.
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = name;
    // SQLite allocates this many bytes per handle, so it must cover both halves.
    vfs_.szOsFile = static_cast<int>(kRealOffset) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.pNext = nullptr;
    vfs_.xOpen = &ShimVfs::open;
    methods_ = {
        2,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), p, n, at); },
        [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xWrite(real(f), p, n, at);
        },
        [](sqlite3_file* f, sqlite3_int64 n) { return real(f)->pMethods->xTruncate(real(f), n); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
        [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
        nullptr,
        nullptr,
    };
    sqlite3_vfs_register(&vfs_, asDefault ? 1 : 0);
}

ShimVfs::~ShimVfs() {
    sqlite3_vfs_unregister(&vfs_);
    if (asDefault_) sqlite3_vfs_register(real_, 1);
}

int ShimVfs::open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* owner = static_cast<ShimVfs*>(vfs->pAppData);
    File* file = self(f);
    // SQLite calls xClose only when this is set, so a failed open must leave it null.
    file->base.pMethods = nullptr;
    int rc = owner->real_->xOpen(owner->real_, name, real(f), flags, outFlags);
    if (rc != SQLITE_OK || !real(f)->pMethods) return rc;
    file->owner = owner;
    file->name = name;
    file->flags = flags;
    // The hook runs with the inner file already open, so it may use `real`.
    owner->opened(*file);
    f->pMethods = &owner->methods_;
    return SQLITE_OK;
}

}  // namespace testsupport
