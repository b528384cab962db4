// A commit cut short, seen in the file's log or journal: a transaction open on a connection of
// this test stands for a program killed in the middle of its commit (its pages already written).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "drive/StoredRows.h"
#include "support/TempDir.h"

namespace {

class CommitCutShort : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        file_ = dir_.file("settings.sqlite");
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db_), SQLITE_OK);
        exec(std::string("PRAGMA journal_mode=") + GetParam());
        // A small page cache: a big transaction writes its pages before its commit.
        exec("PRAGMA cache_size=10");
        exec("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
    }
    void TearDown() override { sqlite3_close(db_); }
    void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    void writeRows(int from) {
        for (int i = from; i < from + 400; ++i)
            exec("INSERT INTO kv VALUES ('key" + std::to_string(i) + "', 4, '" + std::string(500, 'x') + "')");
    }

    testsupport::TempDir dir_;
    std::string file_;
    sqlite3* db_ = nullptr;
};

TEST_P(CommitCutShort, OnlyWhileATransactionsPagesAreWrittenWithoutItsCommit) {
    EXPECT_FALSE(drive::commitCutShort(file_));
    exec("BEGIN");
    writeRows(0);
    exec("COMMIT");
    EXPECT_FALSE(drive::commitCutShort(file_));
    exec("BEGIN");
    writeRows(400);
    EXPECT_TRUE(drive::commitCutShort(file_));
    exec("COMMIT");
    EXPECT_FALSE(drive::commitCutShort(file_));
    exec("BEGIN");
    writeRows(800);
    EXPECT_TRUE(drive::commitCutShort(file_));
    // A rolled-back journal goes; a log keeps the pages until the next commit writes over them.
    exec("ROLLBACK");
    if (GetParam() == std::string("DELETE")) {
        EXPECT_FALSE(drive::commitCutShort(file_));
    }
}

INSTANTIATE_TEST_SUITE_P(Journals, CommitCutShort, ::testing::Values("WAL", "DELETE"));

}  // namespace
