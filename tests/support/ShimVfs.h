// A SQLite file system for tests laid over the default one: every call is passed through but for
// the file methods a test replaces in `methods_`, which reach the default file system's handle with
// `real`. Registered under its name (as the default when asked, the old default restored after)
// while the object lives.
#pragma once

#include <sqlite3.h>

namespace testsupport {

class ShimVfs {
public:
    ShimVfs(const char* name, bool asDefault);
    virtual ~ShimVfs();
    ShimVfs(const ShimVfs&) = delete;
    ShimVfs& operator=(const ShimVfs&) = delete;

    // What the shim keeps of an open file, at the start of the handle SQLite allocates.
    struct File {
        sqlite3_file base;
        ShimVfs* owner;
        const char* name;  // valid until the file is closed; null for temporary files
        int flags;         // as opened (SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL, ...)
    };
    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    // The default file system's handle inside ours.
    static sqlite3_file* real(sqlite3_file* f);

protected:
    // Called after a file opened, before SQLite uses it.
    virtual void opened(File&) {}

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    // Version 2: shared memory passed through, no memory-mapped reads (every read is an xRead).
    sqlite3_io_methods methods_{};

private:
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags);
    bool asDefault_;
};

}  // namespace testsupport
