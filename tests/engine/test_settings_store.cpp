/*
 * Checks a key-value settings store kept in an SQLite file by writing through one store and
 * reading through another opened on the same path. Writes stay in the store's memory and reach the
 * file at the end of a frame, on a flush, on entering the background, on a director reset or when
 * the store closes, so most tests write, trigger one of these, then reopen. Later tests damage,
 * lock, fill or write-protect the file and look at both the values and the log. Others kill or
 * exit a forked child to see what its file holds afterwards. Log lines, the program instance, the
 * busy wait and the director are shared by the whole process, so tests that change them have to
 * put them back.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <thread>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/OtherUser.h"
#include "support/ShimVfs.h"
#include "support/TempDir.h"

using engine::Director;
using engine::SettingsStore;

namespace {

// Each test gets its own temporary folder, so no store file survives into the next test. Stores
// held as locals in a test body are already closed when TearDown runs.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // Several tests count log lines or require that a phrase is absent, so lines left by an
        // earlier test would make them fail.
        engine::clearLogLines();
        file_ = dir_.file("settings.sqlite");
    }
    void TearDown() override {
        // The program instance goes before the director, so whatever it still has to commit is
        // written while both the director and the folder exist.
        SettingsStore::destroyInstance();
        Director::reset();
        engine::setLogToStderr(true);
    }
    // Every call makes a separate store on whatever file_ names at that moment, so a test that
    // wants another path assigns file_ first. A result that isn't kept closes at the end of its
    // statement.
    std::unique_ptr<SettingsStore> open() { return std::make_unique<SettingsStore>(file_); }
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before the caller opens a store on it.
    void writeFile(const std::string& bytes) {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    }

    testsupport::TempDir dir_;
    std::string file_;
};

// Runs one whole frame of a sixtieth of a second, including the end-of-frame work in which stores
// commit.
void step() { Director::getInstance()->step(1 / 60.f); }

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

}  // namespace

TEST_F(SettingsStoreTest, EveryTypeRoundTripsAcrossAReopen) {
    // Zeros in the middle catch any handling as a C string: cut at the first zero, this value
    // would come back empty.
    const std::vector<uint8_t> bytes = {0, 1, 2, 0xff, 0, 7};
    {
        // Nothing steps or flushes in this block; closing the store at its end is what commits all
        // the values.
        auto s = open();
        s->setBoolForKey("b_true", true);
        s->setBoolForKey("b_false", false);
        s->setIntegerForKey("i_min", std::numeric_limits<int>::min());
        s->setIntegerForKey("i_max", std::numeric_limits<int>::max());
        s->setFloatForKey("f", 0.1f);
        s->setDoubleForKey("d", 0.1);
        // Quotes and a semicolon would end the statement early if the value were pasted into SQL
        // text, and the umlaut covers bytes beyond ASCII.
        s->setStringForKey("s", "grüne \"Schleim\" ' ; DROP TABLE kv; --");
        // The explicit length 3 keeps the zero byte and the b; built from the literal alone, the
        // string would be just "a".
        s->setStringForKey("s_nul", std::string("a\0b", 3));
        s->setStringForKey("s_empty", "");
        s->setDataForKey("bytes", bytes);
        s->setDataForKey("bytes_empty", {});
    }
    auto s = open();
    // Both defaults are the opposite of the stored value, so a read that fell back to its default
    // would fail here.
    EXPECT_TRUE(s->getBoolForKey("b_true", false));
    EXPECT_FALSE(s->getBoolForKey("b_false", true));
    EXPECT_EQ(s->getIntegerForKey("i_min"), std::numeric_limits<int>::min());
    EXPECT_EQ(s->getIntegerForKey("i_max"), std::numeric_limits<int>::max());
    // Compared without tolerance: the float has to come back bit for bit, even if it was widened
    // to a double on the way, since that conversion is exact in both directions.
    EXPECT_EQ(s->getFloatForKey("f"), 0.1f);
    EXPECT_EQ(s->getDoubleForKey("d"), 0.1);
    EXPECT_EQ(s->getStringForKey("s"), "grüne \"Schleim\" ' ; DROP TABLE kv; --");
    EXPECT_EQ(s->getStringForKey("s_nul"), std::string("a\0b", 3));
    EXPECT_TRUE(s->hasKey("s_empty"));
    EXPECT_EQ(s->getStringForKey("s_empty", "def"), "");
    EXPECT_EQ(s->getDataForKey("bytes"), bytes);
    EXPECT_TRUE(s->hasKey("bytes_empty"));
    // With {9} as the default, an empty result can only be the stored empty value and not a
    // missing key.
    EXPECT_TRUE(s->getDataForKey("bytes_empty", {9}).empty());
}

TEST_F(SettingsStoreTest, AbsentKeyOrOtherTypeGivesTheDefault) {
    auto s = open();
    s->setIntegerForKey("n", 5);
    s->setBoolForKey("flag", true);
    EXPECT_EQ(s->getIntegerForKey("missing", 42), 42);
    EXPECT_TRUE(s->getBoolForKey("n", true));
    // No conversion takes place between types: the stored 5 would be 5.0 as a float, yet the
    // default 1.5 is returned. In the same way the flag, which would convert to 1, gives 7.
    EXPECT_EQ(s->getFloatForKey("n", 1.5f), 1.5f);
    EXPECT_EQ(s->getStringForKey("n", "x"), "x");
    EXPECT_EQ(s->getIntegerForKey("flag", 7), 7);
    // A key written again with another type takes the new type.
    s->setStringForKey("n", "five");
    // A fallback to -1 shows that the integer 5 is gone and doesn't linger beside the new string.
    EXPECT_EQ(s->getIntegerForKey("n", -1), -1);
    EXPECT_EQ(s->getStringForKey("n"), "five");
}

TEST_F(SettingsStoreTest, ValueAsText) {
    auto s = open();
    s->setBoolForKey("b", true);
    s->setBoolForKey("b0", false);
    s->setIntegerForKey("i", -12);
    s->setFloatForKey("f", 0.1f);
    s->setDoubleForKey("d", 2.5);
    s->setStringForKey("s", "text");
    EXPECT_EQ(s->valueAsText("b"), "true");
    EXPECT_EQ(s->valueAsText("b0"), "false");
    EXPECT_EQ(s->valueAsText("i"), "-12");
    // Widened to a double and printed in full, 0.1f would read 0.10000000149011612, so the text
    // has to be formed at float precision.
    EXPECT_EQ(s->valueAsText("f"), "0.1");
    EXPECT_EQ(s->valueAsText("d"), "2.5");
    EXPECT_EQ(s->valueAsText("s"), "text");
    EXPECT_EQ(s->valueAsText("absent"), "");
}

TEST_F(SettingsStoreTest, WritesLandAtTheEndOfTheFrame) {
    auto s = open();
    s->setBoolForKey("yinsi_agree", true);
    EXPECT_TRUE(s->hasPendingWrites());
    EXPECT_FALSE(open()->hasKey("yinsi_agree"));  // a second reader sees the file only
    step();
    EXPECT_FALSE(s->hasPendingWrites());
    EXPECT_TRUE(open()->getBoolForKey("yinsi_agree"));

    // A delete is a pending write too: the key vanishes from this store at once, but from the file
    // only with the next commit.
    s->deleteValueForKey("yinsi_agree");
    EXPECT_FALSE(s->hasKey("yinsi_agree"));
    step();
    EXPECT_FALSE(open()->hasKey("yinsi_agree"));
}

TEST_F(SettingsStoreTest, WritingTheStoredValueAgainCommitsNothing) {
    auto s = open();
    s->setIntegerForKey("gold", 5);
    s->setStringForKey("name", "slime");
    step();
    // Setting a value is compared with what the store already holds, by type and content. An equal
    // value leaves nothing pending, so repeated saves of unchanged state cost no commit.
    s->setIntegerForKey("gold", 5);
    s->setStringForKey("name", "slime");
    EXPECT_FALSE(s->hasPendingWrites());
    s->setFloatForKey("gold", 5);  // another type is another value
    EXPECT_TRUE(s->hasPendingWrites());
    step();
    // Changed and changed back within a frame: the change back is what lands.
    s->setIntegerForKey("level", 2);
    step();
    s->setIntegerForKey("level", 3);
    // The file still holds 2 at this point while 3 is pending. Skipping this write because it
    // equals the file's value would let the 3 land.
    s->setIntegerForKey("level", 2);
    step();
    auto again = open();
    EXPECT_EQ(again->getFloatForKey("gold"), 5.0f);
    EXPECT_EQ(again->getIntegerForKey("level"), 2);
    EXPECT_EQ(again->getStringForKey("name"), "slime");
}

TEST_F(SettingsStoreTest, FlushBackgroundAndResetCommit) {
    auto s = open();
    s->setIntegerForKey("a", 1);
    // Commits at once and reports success, with no frame in between.
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(open()->getIntegerForKey("a"), 1);

    s->setIntegerForKey("a", 2);
    s->onEnterBackground();
    EXPECT_EQ(open()->getIntegerForKey("a"), 2);

    // A reset destroys the director with its hooks: pending writes land, and the next frame's
    // writes are hooked to the new director.
    s->setIntegerForKey("a", 3);
    Director::reset();
    EXPECT_EQ(open()->getIntegerForKey("a"), 3);
    s->setIntegerForKey("a", 4);
    step();
    EXPECT_EQ(open()->getIntegerForKey("a"), 4);
}

TEST_F(SettingsStoreTest, TheProgramInstanceFollowsTheDefaultPath) {
    SettingsStore::setDefaultPath(file_);
    EXPECT_EQ(SettingsStore::defaultPath(), file_);
    SettingsStore::getInstance()->setIntegerForKey("game_level", 3);
    SettingsStore::destroyInstance();  // commits
    // The first instance is gone, so this call creates a new one that has to read the 3 from the
    // file.
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("game_level"), 3);

    SettingsStore::getInstance()->setIntegerForKey("game_level", 4);
    SettingsStore::setDefaultPath(dir_.file("other.sqlite"));  // closes, committing first
    // The new instance works on other.sqlite, which starts without keys; the 4 written just before
    // the switch is looked up in the old file on the next line.
    EXPECT_FALSE(SettingsStore::getInstance()->hasKey("game_level"));
    EXPECT_EQ(open()->getIntegerForKey("game_level"), 4);
}

TEST_F(SettingsStoreTest, MissingFileInAMissingFolderStartsEmpty) {
    // Two folder levels are missing, and the store has to create both before a commit can succeed.
    file_ = dir_.file("a/b/settings.sqlite");
    auto s = open();
    EXPECT_FALSE(s->hasKey("x"));
    s->setIntegerForKey("x", 1);
    EXPECT_TRUE(s->flush());
    EXPECT_EQ(open()->getIntegerForKey("x"), 1);
    // A file that doesn't exist yet is an ordinary first start and must not be reported as a
    // broken one.
    EXPECT_FALSE(engine::logContains("corrupt"));
}

TEST_F(SettingsStoreTest, BrokenFilesAreMovedAsideAndTheGameStartsWithDefaults) {
    namespace fs = std::filesystem;
    // A valid store of many keys, cut in half: its later pages are missing.
    auto truncatedStore = [&] {
        {
            // The inner block closes the store first, because its 2000 writes reach the file only
            // then. They hold 200,000 bytes of values, so half the file is far more than one page
            // and the cut removes many whole pages.
            auto s = open();
            for (int i = 0; i < 2000; ++i) s->setStringForKey(numbered("key", i), std::string(100, 'x'));
        }
        fs::resize_file(file_, fs::file_size(file_) / 2);
    };
    // make puts one kind of broken thing at file_; the loop below expects the same outcome for
    // each.
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"garbage", [&] { writeFile(std::string(4096, '\x5a')); }},
        {"header only", [&] { writeFile("SQLite format 3"); }},
        {"truncated", truncatedStore},
        {"a folder", [&] { fs::create_directory(file_); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file_);
        // The name ".corrupt" has to be free again, since a second broken copy would get another
        // name and the check below looks for this one. remove_all is needed because the last case
        // leaves a folder there.
        fs::remove_all(file_ + ".corrupt");
        engine::clearLogLines();
        c.make();
        {
            auto s = open();
            EXPECT_TRUE(engine::logContains("moved aside"));
            // The truncated store did contain key1, so its absence shows that nothing is salvaged
            // from a broken file.
            EXPECT_FALSE(s->hasKey("key1"));
            EXPECT_TRUE(fs::exists(file_ + ".corrupt"));
            s->setIntegerForKey("fresh", 1);
            EXPECT_TRUE(s->flush());
        }
        // Reads after the store above has closed, so the fresh file in the broken one's place is
        // known to be usable.
        EXPECT_EQ(open()->getIntegerForKey("fresh"), 1);
    }
}

TEST_F(SettingsStoreTest, AnEarlierBrokenCopyIsKept) {
    namespace fs = std::filesystem;
    writeFile("first broken file, long enough to be looked at by the reader ......................");
    // The returned store is dropped at once: opening alone moves the broken file aside, and
    // closing frees the path for the second one.
    open();
    writeFile("second broken file, long enough to be looked at by the reader .....................");
    open();
    EXPECT_TRUE(fs::exists(file_ + ".corrupt"));
    // The second copy takes a numbered name instead of replacing the first, so neither broken file
    // is lost.
    EXPECT_TRUE(fs::exists(file_ + ".corrupt.2"));
}

TEST_F(SettingsStoreTest, AStoreWithAForeignTableIsMovedAside) {
    {
        auto s = open();
        s->setIntegerForKey("x", 1);
    }
    // The same file name used by something else: a table "kv" of another shape.
    {
        // The valid store is deleted first, so the CREATE TABLE below works on a new database and
        // can't clash with an existing kv table.
        std::filesystem::remove(file_);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (a INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    auto s = open();
    EXPECT_TRUE(engine::logContains("moved aside"));
    // Opening isn't enough: a commit has to succeed too, which the one-column table would not
    // allow.
    s->setIntegerForKey("x", 2);
    EXPECT_TRUE(s->flush());
}

// A whole-state save made in one frame and killed before the frame ends leaves the old state whole.
// A row the file refuses (here a trigger rejects one key) costs that row alone: the rest of the
// commit lands, the refused row stays pending, and once the file takes it again a commit succeeds.
TEST_F(SettingsStoreTest, ARejectedRowLosesNothingElseAndTheNextCommitSucceeds) {
    auto s = open();
    s->setIntegerForKey("kept", 1);
    s->setIntegerForKey("gone", 1);
    // Both keys have to be in the file before the trigger exists, so that the later commit
    // contains an update and a delete as well as new rows.
    ASSERT_TRUE(s->flush());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    // Uses a second connection beside the open store, as another program would, to add and later
    // drop the trigger.
    auto sql = [db](const char* text) { return sqlite3_exec(db, text, nullptr, nullptr, nullptr); };
    // RAISE(ABORT) undoes only the statement that fired it and leaves the transaction open, which
    // is what lets the other rows of the same commit go through.
    ASSERT_EQ(sql("CREATE TRIGGER reject_bad BEFORE INSERT ON kv WHEN NEW.key = 'bad' "
                  "BEGIN SELECT RAISE(ABORT, 'rejected for the test'); END"),
              SQLITE_OK);

    s->setIntegerForKey("a", 2);
    s->setIntegerForKey("bad", 3);
    s->setIntegerForKey("kept", 4);
    s->deleteValueForKey("gone");
    // Reports failure although three of the four changes landed: true would mean that nothing is
    // left pending.
    EXPECT_FALSE(s->flush());
    EXPECT_TRUE(engine::logContains("rejected for the test"));
    EXPECT_TRUE(s->hasPendingWrites());
    {
        auto file = open();
        EXPECT_EQ(file->getIntegerForKey("a"), 2);
        EXPECT_EQ(file->getIntegerForKey("kept"), 4);
        EXPECT_FALSE(file->hasKey("gone"));
        EXPECT_FALSE(file->hasKey("bad"));
    }
    // Later writes land at the end of their frame while the refused row waits.
    s->setIntegerForKey("b", 5);
    // This commit carries both b and the waiting row; b lands and the row is refused once more, so
    // the store still has pending writes afterwards.
    step();
    EXPECT_EQ(open()->getIntegerForKey("b"), 5);
    EXPECT_TRUE(s->hasPendingWrites());

    ASSERT_EQ(sql("DROP TRIGGER reject_bad"), SQLITE_OK);
    sqlite3_close(db);
    s->setIntegerForKey("c", 6);
    // Lands c together with the row refused earlier, without the caller setting that key again.
    EXPECT_TRUE(s->flush());
    EXPECT_FALSE(s->hasPendingWrites());
    s.reset();
    auto file = open();
    // The default -1 differs from every expected value, so a missing key can't pass as a stored
    // one.
    for (auto [key, value] : {std::pair<const char*, int>{"a", 2}, {"bad", 3}, {"kept", 4}, {"b", 5}, {"c", 6}})
        EXPECT_EQ(file->getIntegerForKey(key, -1), value) << key;
    EXPECT_FALSE(file->hasKey("gone"));
}

TEST_F(SettingsStoreTest, SaveKilledBeforeTheFrameEndsLeavesTheOldState) {
    constexpr int kKeys = 300;
    {
        // The old state, 1 for every key, is committed when this block closes the store. That also
        // leaves no SQLite connection open across the fork, which SQLite doesn't allow to be
        // carried into a child.
        auto s = open();
        for (int i = 0; i < kKeys; ++i) s->setIntegerForKey(numbered("k", i), 1);
    }
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SettingsStore s(file_);
        for (int i = 0; i < kKeys; ++i) s.setIntegerForKey(numbered("k", i), 2);
        // SIGKILL can't be caught, so no destructor or exit handler runs and the 300 pending
        // writes vanish with the child's memory.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Confirms that the child died by the signal; a normal exit would have tested something else.
    ASSERT_TRUE(WIFSIGNALED(status));
    auto s = open();
    // Each key is checked, not a sample, because a single 2 among the ones would mean that part of
    // the save leaked into the file.
    for (int i = 0; i < kKeys; ++i) ASSERT_EQ(s->getIntegerForKey(numbered("k", i)), 1) << i;
}

// Killed at any moment while commits run, the file holds one whole save or the one before.
TEST_F(SettingsStoreTest, SaveKilledDuringTheCommitIsAllOrNothing) {
    constexpr int kKeys = 300;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove(file_);
        // The pipe tells the parent when the child's first flush has returned. Without it the kill
        // could come before the file holds any save, and the check for generation 1 or later would
        // fail.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            SettingsStore s(file_);
            // Every generation writes its own number to all 300 keys, so a file that mixes two
            // saves shows itself by unequal values.
            for (int gen = 1;; ++gen) {
                for (int i = 0; i < kKeys; ++i) s.setIntegerForKey(numbered("k", i), gen);
                s.flush();
                if (gen == 1 && write(ready[1], "x", 1) != 1) _exit(1);
            }
        }
        // The parent gives up its copy of the write end, so if the child dies before writing, the
        // read below returns 0 instead of waiting forever.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        // Waits 3, 7, 11, 15 and 19 ms over the five rounds, so that the kills fall at different
        // points of the running commits.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 4));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        auto s = open();
        // Whichever generation k0 holds is accepted, since the kill time is not fixed; the other
        // keys then have to match it.
        int gen = s->getIntegerForKey("k0");
        EXPECT_GE(gen, 1);
        for (int i = 1; i < kKeys; ++i) ASSERT_EQ(s->getIntegerForKey(numbered("k", i)), gen) << i;
        // What a killed commit leaves behind has to be recovered by the open, not taken for a
        // broken store.
        EXPECT_FALSE(engine::logContains("moved aside"));
    }
}

TEST_F(SettingsStoreTest, TheProgramInstanceCommitsAtExit) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        SettingsStore::setDefaultPath(file_);
        SettingsStore::getInstance()->setBoolForKey("yinsi_agree", true);
        // std::exit runs the registered exit handlers, unlike _exit or a signal.
        std::exit(0);  // no frame ended, no flush: the exit handler commits
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_TRUE(open()->getBoolForKey("yinsi_agree"));
}

namespace {

// Another program's connection to the store file.
struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const std::string& file) { sqlite3_open(file.c_str(), &db); }
    // Closing also rolls back a transaction that is still open, so a lock taken through this
    // connection can't outlive it.
    ~OtherConnection() { sqlite3_close(db); }
    int exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// Counts lines, not occurrences: each line adds 0 or 1 even if the text appears in it twice.
int logCount(const std::string& needle) {
    int n = 0;
    for (const auto& l : engine::logLines()) n += l.text.find(needle) != std::string::npos;
    return n;
}

// A file system that can fill up: the default one, with every write failing as a full disk
// would while `full` is set. Installed as the default for as long as it lives.
class FullDisk : public testsupport::ShimVfs {
public:
    FullDisk() : ShimVfs("full-disk", true) {
        // xWrite is a plain C function pointer, so the lambda can't capture anything; this is why
        // the switch it reads is static. While the switch is off, the write goes on to the real
        // file with its arguments unchanged.
        methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
            return full ? SQLITE_FULL : real(f)->pMethods->xWrite(real(f), p, n, at);
        };
    }
    // Outlives every FullDisk object, so a test has to set it back to false itself.
    static inline bool full = false;
};

}  // namespace

TEST_F(SettingsStoreTest, AFileAnotherProgramKeepsLockedIsLeftAloneAndThisRunSavesNothing) {
    namespace fs = std::filesystem;
    // Opening a locked file waits this many seconds before it gives up; 0.05 keeps the test quick.
    // The setting is shared by all stores, hence the reset to 2 at the end.
    SettingsStore::setBusyWait(0.05);
    {
        auto s = open();
        s->setIntegerForKey("gold", 500);
    }
    {
        OtherConnection other(file_);
        // The closed store is in rollback-journal mode, where an exclusive transaction shuts out
        // readers as well as writers.
        ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        auto s = open();
        EXPECT_EQ(logCount("in use by another program"), 1);
        EXPECT_FALSE(s->isSaving());
        EXPECT_FALSE(s->hasKey("gold"));  // nothing could be read
        s->setIntegerForKey("gold", 7);
        step();
        EXPECT_FALSE(s->flush());
        EXPECT_EQ(logCount("commit"), 0);  // said once, at the open
        EXPECT_FALSE(engine::logContains("moved aside"));
        // Releases the lock while the store is still alive, so its close could write if it tried.
        // The 500 read further down shows that a run which couldn't read the file never writes to
        // it, not even then.
        other.exec("ROLLBACK");
    }
    EXPECT_FALSE(fs::exists(file_ + ".corrupt"));
    EXPECT_EQ(open()->getIntegerForKey("gold"), 500);  // nothing lost, nothing overwritten

    // A writer that has not committed yet does not keep the store from reading.
    OtherConnection other(file_);
    // An immediate transaction reserves writing but lets others read, and the inserted row stays
    // unseen until a commit that never comes.
    ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(other.exec("INSERT OR REPLACE INTO kv VALUES ('other', 2, 1)"), SQLITE_OK);
    auto s = open();
    EXPECT_TRUE(s->isSaving());
    EXPECT_EQ(s->getIntegerForKey("gold"), 500);
    other.exec("ROLLBACK");
    SettingsStore::setBusyWait(2);
}

TEST_F(SettingsStoreTest, ALockedFileDelaysTheFramesCommitWithoutBlockingTheFrame) {
    auto s = open();
    s->setIntegerForKey("gold", 1);
    step();
    // A frame that waited for the lock would wait ten minutes here.
    SettingsStore::setBusyWait(600);
    // The store is open and its file in write-ahead-log mode, so this lock stops commits but not
    // reading.
    OtherConnection other(file_);
    ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    engine::clearLogLines();
    s->setIntegerForKey("gold", 2);
    // The commit is tried again frame after frame, yet the failure is logged only the first time.
    // The message counts one key because gold is all that is pending.
    for (int i = 0; i < 10; ++i) step();
    EXPECT_TRUE(s->hasPendingWrites());
    EXPECT_EQ(logCount("commit of 1 keys failed: database is locked"), 1);
    other.exec("COMMIT");
    // No new write is needed: the next frame retries what was left over, and the recovery is
    // logged once as well.
    step();
    EXPECT_FALSE(s->hasPendingWrites());
    EXPECT_EQ(logCount("commit succeeded again"), 1);
    SettingsStore::setBusyWait(2);
    s.reset();
    EXPECT_EQ(open()->getIntegerForKey("gold"), 2);
}

TEST_F(SettingsStoreTest, AFullDiskLogsOnceKeepsTheWritesAndAnEmptyFileIsAnEmptyStore) {
    namespace fs = std::filesystem;
    // Made before any store, since a connection gets its file system when it opens, and as the
    // first object in the test it is destroyed after the last store.
    FullDisk disk;
    // A first start on a full disk: the writes wait in memory, one line in the log.
    FullDisk::full = true;
    {
        auto s = open();
        s->setIntegerForKey("gold", 3);
        for (int i = 0; i < 30; ++i) step();
        EXPECT_TRUE(s->hasPendingWrites());
        EXPECT_EQ(logCount("failed"), 1);
        // SQLite may end the transaction by itself when the disk is full; a ROLLBACK after that
        // fails with this message, so its absence shows the store deals with that case.
        EXPECT_FALSE(engine::logContains("cannot rollback"));
        EXPECT_EQ(s->getIntegerForKey("gold"), 3);
    }
    FullDisk::full = false;
    ASSERT_TRUE(fs::exists(file_));
    // The file was created, but no write got through, which leaves it at zero bytes.
    EXPECT_EQ(fs::file_size(file_), 0u);
    // The next start takes the empty file for an empty store.
    engine::clearLogLines();
    {
        auto s = open();
        EXPECT_FALSE(engine::logContains("moved aside"));
        EXPECT_TRUE(s->isSaving());
        s->setIntegerForKey("gold", 4);
        EXPECT_TRUE(s->flush());
    }
    // The disk fills during play: the old values stay whole, and the writes land once it has room.
    {
        auto s = open();
        EXPECT_EQ(s->getIntegerForKey("gold"), 4);
        FullDisk::full = true;
        engine::clearLogLines();
        // About 100,000 bytes become pending together with gold, so this commit can't go through
        // without new writes to the disk.
        for (int i = 0; i < 100; ++i) s->setStringForKey(numbered("big", i), std::string(1000, 'b'));
        s->setIntegerForKey("gold", 5);
        for (int i = 0; i < 30; ++i) step();
        EXPECT_EQ(logCount("failed"), 1);
        EXPECT_FALSE(engine::logContains("cannot rollback"));
        FullDisk::full = false;
        // A single frame with room again is enough to land all 101 keys.
        step();
        EXPECT_FALSE(s->hasPendingWrites());
        EXPECT_EQ(logCount("commit succeeded again"), 1);
    }
    auto s = open();
    EXPECT_EQ(s->getIntegerForKey("gold"), 5);
    EXPECT_EQ(s->getStringForKey("big99").size(), 1000u);
    EXPECT_FALSE(engine::logContains("moved aside"));
}

// While open, commits go to a write-ahead log beside the file; closed, the store is one file
// again in the rollback-journal mode that other programs lock as they expect.
TEST_F(SettingsStoreTest, CommitsGoToALogThatIsFoldedBackAtClose) {
    namespace fs = std::filesystem;
    // Asks through a connection of its own, so the answer comes from the file and not from the
    // store's settings.
    auto journalMode = [&] {
        OtherConnection other(file_);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(other.db, "PRAGMA journal_mode", -1, &st, nullptr);
        // The text belongs to the statement and is freed when that is finalized, so it is copied
        // into a string first. Finalizing in turn comes before the connection closes, because
        // sqlite3_close refuses while a statement is left.
        std::string mode = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
        sqlite3_finalize(st);
        return mode;
    };
    {
        auto s = open();
        s->setIntegerForKey("gold", 1);
        step();
        EXPECT_TRUE(fs::exists(file_ + "-wal"));
        EXPECT_EQ(journalMode(), "wal");
        EXPECT_EQ(open()->getIntegerForKey("gold"), 1);  // another reader sees the commit
        // Enough large commits for the log to be copied back into the file in the background.
        for (int round = 0; round < 60; ++round) {
            // Over 60 rounds this commits 6,000,000 bytes of values. Each round uses another
            // letter; the last one, 59 % 26 = 7, leaves 'h', which the end of the test expects.
            for (int i = 0; i < 50; ++i) s->setStringForKey(numbered("big", i), std::string(2000, static_cast<char>('a' + round % 26)));
            step();
        }
        // Left pending on purpose, so the close has to commit it before folding the log back.
        s->setIntegerForKey("gold", 2);
    }
    EXPECT_FALSE(fs::exists(file_ + "-wal"));
    EXPECT_EQ(journalMode(), "delete");
    auto s = open();
    EXPECT_EQ(s->getIntegerForKey("gold"), 2);
    EXPECT_EQ(s->getStringForKey("big49"), std::string(2000, static_cast<char>('a' + 59 % 26)));
}

namespace {

// Every file of a folder with its bytes.
std::map<std::string, std::string> folderBytes(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

}  // namespace

// A folder that cannot be written is read as it is, whatever the journal mode its file was left
// in, said once, and left unchanged however the game writes.
TEST_F(SettingsStoreTest, AFolderThatCannotBeWrittenIsReadAndNeverWritten) {
    namespace fs = std::filesystem;
    // The flags decide how the file is prepared; with noFile set, the folder stays empty and the
    // other two don't matter.
    struct Case {
        const char* name;
        bool noFile;
        bool logMode;  // the file in write-ahead-log mode
        bool withLog;  // its log beside it, not folded back (copied while its writer was open)
    };
    for (const Case c : {Case{"rollback journal", false, false, false}, Case{"log mode, log beside it", false, true, true},
                         Case{"log mode, log folded back", false, true, false}, Case{"no file", true, false, false}}) {
        SCOPED_TRACE(c.name);
        // The database is built in src, and only finished copies go to ro, so the writer leaves no
        // files of its own in the folder under test.
        testsupport::TempDir src, ro;
        const std::string file = ro.file("settings.sqlite");
        if (!c.noFile) {
            OtherConnection writer(src.file("settings.sqlite"));
            if (c.logMode) {
                ASSERT_EQ(writer.exec("PRAGMA journal_mode=WAL"), SQLITE_OK);
            }
            ASSERT_EQ(writer.exec("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                                  "INSERT INTO kv VALUES ('gold', 2, 500), ('yinsi_agree', 1, 1)"),
                      SQLITE_OK);
            if (c.withLog) {
                ASSERT_TRUE(fs::exists(src.file("settings.sqlite-wal")));
                // Copied while the writer is still open, because closing the last connection folds
                // the log into the file and deletes it. The rows were written after the switch to
                // log mode, so without the log the copy would lack them.
                fs::copy_file(src.file("settings.sqlite-wal"), file + "-wal");
                fs::copy_file(src.file("settings.sqlite"), file);
            }
        }
        // Runs after the writer has closed. In the folded-back case the file then holds all rows
        // but is still marked as log mode, with no log beside it.
        if (!c.noFile && !c.withLog) fs::copy_file(src.file("settings.sqlite"), file);
        const auto before = folderBytes(ro.path());
        const bool readerSawItSo = testsupport::asUserWhoCannotWrite(ro.path(), true, [&] {
            bool ok = true;
            // Prints every condition that doesn't hold and keeps going; the combined result is the
            // lambda's return value, which the EXPECT_TRUE below checks.
            auto expect = [&ok](bool holds, const char* what) {
                if (!holds) std::fprintf(stderr, "  not so: %s\n", what);
                ok = ok && holds;
            };
            {
                SettingsStore s(file);
                // Without a file the reads give the built-in defaults, 0 and false.
                expect(s.getIntegerForKey("gold") == (c.noFile ? 0 : 500), "the stored gold is read");
                expect(s.getBoolForKey("yinsi_agree") == !c.noFile, "the stored consent is read");
                expect(!s.isSaving(), "the store says it saves nothing");
                s.setIntegerForKey("gold", 7);
                for (int i = 0; i < 3; ++i) step();
                expect(!s.flush(), "a flush reports that nothing was saved");
                expect(s.getIntegerForKey("gold") == 7, "the run's writes are kept in memory");
            }
            // Counted after the store has closed, so a line logged by the close would be included.
            expect(logCount("this run saves nothing") == 1, "said once");
            expect(logCount("read-only (its folder cannot be written)") == 1, "says why");
            expect(logCount("commit") == 0 && !engine::logContains("moved aside"), "no commit tried, nothing moved");
            return ok;
        });
        EXPECT_TRUE(readerSawItSo);
        EXPECT_EQ(folderBytes(ro.path()), before);
    }
}
