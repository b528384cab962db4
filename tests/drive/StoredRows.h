// The rows of a settings file as another program sees them: read with SQLite straight from the
// file, never through the game's store.
//
// `readStoredRows` opens the file as the next start of the game would (a journal left by a
// commit cut short is rolled back first). `StoredRowsWatch` keeps a read-only connection and
// tells cheaply whether another connection committed since its last look. `commitCutShort`
// reads SQLite's log and journal formats as documented.
#pragma once

#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace drive {

// key -> "TYPE:VALUE" (the file's type code and the value as text).
using Rows = std::map<std::string, std::string>;

// The file's rows; empty rows for a missing or empty file; nullopt with `error` when the file
// cannot be read as a settings file.
std::optional<Rows> readStoredRows(const std::string& file, std::string& error);
// The value of one row as the game reads it back ("" when absent).
std::string rowValue(const Rows& rows, const std::string& key);
// One line "key=value" per row, in key order (a snapshot's identity).
std::string rowsText(const Rows& rows);
// The keys whose values differ between two snapshots, as "key: a -> b" lines.
std::string rowsDiff(const Rows& a, const Rows& b);

// Whether a commit to the file was cut short: its write-ahead log holds pages of a transaction
// past the log's last commit, or a rollback journal is left that the next open rolls back. Reads
// the files' bytes only (call it before anything opens the file again).
bool commitCutShort(const std::string& file);

class StoredRowsWatch {
public:
    explicit StoredRowsWatch(std::string file) : file_(std::move(file)) {}
    ~StoredRowsWatch();
    StoredRowsWatch(const StoredRowsWatch&) = delete;
    StoredRowsWatch& operator=(const StoredRowsWatch&) = delete;
    // True when the file changed since the last call that returned true (the first call after
    // the file appeared returns true).
    bool changed();
    // The file's rows read through the watch's connection (open once `changed()` returned true).
    std::optional<Rows> rows(std::string& error);

private:
    std::string file_;
    sqlite3* db_ = nullptr;
    long long version_ = -1;
};

}  // namespace drive
