#include <gtest/gtest.h>

#include "host/InstanceLock.h"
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
