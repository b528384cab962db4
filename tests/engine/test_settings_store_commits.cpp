// The store's count of commits that reached the file: one for each commit that landed, none for a
// frame or flush with nothing to write nor for a commit the file's lock turned away.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/TempDir.h"

using engine::Director;
using engine::SettingsStore;

namespace {

// One call ends the frame for every live store, which is why a single step can land two commits.
void step() { Director::getInstance()->step(1 / 60.f); }

TEST(SettingsStoreCommits, CountsTheCommitsThatLanded) {
    engine::setLogToStderr(false);
    testsupport::TempDir dir;
    auto store = std::make_unique<SettingsStore>(dir.file("settings.sqlite"));
    auto other = std::make_unique<SettingsStore>(dir.file("other.sqlite"));
    // Opened by one step of the table and closed by the next, so those two have to stay neighbours
    // in this order.
    sqlite3* lock = nullptr;
    struct Step {
        const char* what;
        std::function<void()> run;
        // The commits this step alone adds, not a running total.
        std::uint64_t landed;
    };
    // The steps share both stores and build on each other: gold = 1 counts once, and the same
    // write in the third step adds 0 because the value is already stored. Two keys written in one
    // frame share a commit and add 1, whereas two stores written in one frame add 2.
    const Step steps[] = {
        {"a write, then its frame", [&] { store->setIntegerForKey("gold", 1); step(); }, 1},
        {"a frame without writes", [] { step(); }, 0},
        {"the stored value written again", [&] { store->setIntegerForKey("gold", 1); step(); }, 0},
        {"two writes in one frame", [&] { store->setIntegerForKey("gold", 2); store->setBoolForKey("b", true); step(); }, 1},
        {"a flush", [&] { store->setIntegerForKey("gold", 3); store->flush(); }, 1},
        {"a flush with nothing pending", [&] { store->flush(); }, 0},
        {"writes of two stores in one frame", [&] { store->setIntegerForKey("gold", 4); other->setIntegerForKey("gold", 4); step(); }, 2},
        {"frames while another program holds the lock",
         [&] {
             ASSERT_EQ(sqlite3_open(dir.file("settings.sqlite").c_str(), &lock), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(lock, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
             store->setIntegerForKey("gold", 5);
             // Three frames try and fail to commit, and none of them may count.
             for (int i = 0; i < 3; ++i) step();
             EXPECT_TRUE(store->hasPendingWrites());
         },
         0},
        {"the lock let go",
         [&] {
             sqlite3_exec(lock, "COMMIT", nullptr, nullptr, nullptr);
             sqlite3_close(lock);
             // The waiting gold = 5 lands here without a new write, as one commit despite the
             // earlier attempts.
             step();
         },
         1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The counter is shared by all stores of the process and may already be above zero, so
        // only the difference is compared.
        const std::uint64_t before = SettingsStore::commitsLanded();
        s.run();
        EXPECT_EQ(SettingsStore::commitsLanded() - before, s.landed);
    }
    // The stores close before the director is reset and before the temporary folder goes away.
    store.reset();
    other.reset();
    Director::reset();
    engine::setLogToStderr(true);
}

}  // namespace
