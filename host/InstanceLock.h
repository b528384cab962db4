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
    // program holds it or the lock file cannot be opened.
    bool acquire(const std::string& dataDir, std::string& error);

private:
    int fd_ = -1;
};

}  // namespace host
