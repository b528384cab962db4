// One program per data folder: an exclusive lock on the folder's file "instance.lock", held while
// the object lives (the system drops it when the process ends, however it ends).
#pragma once

#include <string>

namespace host {

class InstanceLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `dataDir` (which exists); false with a message for the user when another
    // program holds it or the lock file cannot be opened. A folder that this user can read but not
    // write, where the lock file cannot be opened for writing, is not locked and that is no
    // failure: this program cannot change it (the settings store reads it and saves nothing).
    bool acquire(const std::string& dataDir, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace host
