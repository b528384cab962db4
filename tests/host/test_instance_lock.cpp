#include <gtest/gtest.h>

#include <filesystem>

#include "host/InstanceLock.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

TEST(InstanceLockTest, OneProgramPerDataFolder) {
    testsupport::TempDir dir, other;
    std::string error;
    {
        host::InstanceLock first;
        ASSERT_TRUE(first.acquire(dir.path(), error)) << error;
        host::InstanceLock second;
        EXPECT_FALSE(second.acquire(dir.path(), error));
        EXPECT_NE(error.find("is in use by another running slime-shop"), std::string::npos) << error;
        host::InstanceLock elsewhere;
        EXPECT_TRUE(elsewhere.acquire(other.path(), error)) << error;
    }
    host::InstanceLock after;  // released with its holder
    EXPECT_TRUE(after.acquire(dir.path(), error)) << error;
    host::InstanceLock missing;
    EXPECT_FALSE(missing.acquire(dir.file("no/such/folder"), error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// A folder its user can read but not write is not locked, and that is no failure: nothing the
// program does can change it. One it cannot even read stays an error.
TEST(InstanceLockTest, AFolderThatCannotBeWrittenIsNotLocked) {
    namespace fs = std::filesystem;
    for (bool readable : {true, false}) {
        SCOPED_TRACE(readable ? "readable" : "unreadable");
        testsupport::TempDir dir;
        EXPECT_TRUE(testsupport::asUserWhoCannotWrite(dir.path(), readable, [&] {
            host::InstanceLock lock;
            std::string error;
            bool taken = lock.acquire(dir.path(), error);
            return readable ? taken && error.empty() : !taken && error.find("cannot open") != std::string::npos;
        }));
        EXPECT_FALSE(fs::exists(dir.file(host::InstanceLock::kFileName)));
    }
}
