#include "host/InstanceLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

#include "engine/FileUtils.h"

namespace host {

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) close(fd_);
}

namespace {

// A folder this user can read but not write (its permissions, a read-only file system).
bool readOnlyFolder(const std::string& dir) {
    return engine::FileUtils::isFolderWriteProtected(dir) && faccessat(AT_FDCWD, dir.c_str(), R_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

bool InstanceLock::acquire(const std::string& dataDir, std::string& error) {
    std::string file = dataDir + "/" + kFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        int e = errno;
        // Nothing this program can do to the folder can harm another one on it: the settings
        // store reads it and saves nothing.
        if ((e == EACCES || e == EROFS || e == EPERM) && readOnlyFolder(dataDir)) {
            if (fd_ >= 0) close(fd_);
            fd_ = -1;
            return true;
        }
        error = "cannot open " + file + ": " + std::strerror(e);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        close(fd);
        if (e == EWOULDBLOCK)
            error = "the data folder " + dataDir +
                    " is in use by another running slime-shop; stop that one, or give this one another --data folder";
        else
            error = "cannot lock " + file + ": " + std::strerror(e);
        return false;
    }
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
    return true;
}

}  // namespace host
