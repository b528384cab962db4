/*
 * Reads the key and value rows of an SQLite file, compares and prints them, and tells from the raw
 * log and journal bytes whether a commit was cut short. readStoredRows() opens the file for a
 * single read, while StoredRowsWatch keeps a connection open between calls; both read through
 * readRows(), which stores each row as "type:value". Ask commitCutShort() before readStoredRows():
 * opening the file for writing lets SQLite recover it, which can remove the very traces that are
 * looked for.
 */
#include "drive/StoredRows.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace drive {

namespace {

// SQL NULL becomes an empty string, so the two look alike in the rows.
std::string columnText(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The write-ahead log: a header, then frames of a header and one page each. A frame belongs to the
// log's current round when it carries the header's salts and the running checksum matches; a
// frame with a page count ends a commit.
constexpr std::uint32_t kLogMagic = 0x377f0682;  // | 1: checksum words big-endian
constexpr std::size_t kLogHeader = 32, kFrameHeader = 24;
constexpr std::uint32_t kMinPage = 512, kMaxPage = 65536;
// A rollback journal's first bytes once the database file is about to change.
const unsigned char kJournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// Each byte is widened before the shift, as a high byte shifted by 24 would overflow an int. The
// bytes 00 00 10 00 give 4096 big-endian and 1048576 little-endian.
std::uint32_t word(const unsigned char* p, bool bigEndian) {
    return bigEndian ? std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3]
                     : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

// The log's running checksum over `n` bytes, a multiple of 8.
void addChecksum(const unsigned char* p, std::size_t n, bool bigEndian, std::uint32_t sum[2]) {
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
        // The second sum uses the first one just updated, so the two lines cannot be swapped.
        // Wrapping past 32 bits is part of the checksum.
        sum[0] += word(p + i, bigEndian) + sum[1];
        sum[1] += word(p + i + 4, bigEndian) + sum[0];
    }
}

// A file that cannot be opened gives no bytes, so callers check the size before they look inside.
std::vector<unsigned char> fileBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool logHasPagesPastItsLastCommit(const std::string& log) {
    const std::vector<unsigned char> b = fileBytes(log);
    if (b.size() < kLogHeader) return false;
    // Header fields are read big-endian whatever the magic says; its lowest bit only sets the word
    // order for the checksum.
    const std::uint32_t magic = word(b.data(), true);
    if ((magic & ~1u) != kLogMagic) return false;
    const bool big = magic & 1;
    const std::uint32_t page = word(b.data() + 8, true);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, but 1000 & 999 is
    // 992.
    if (page < kMinPage || page > kMaxPage || (page & (page - 1)) != 0) return false;
    std::uint32_t sum[2] = {0, 0};
    addChecksum(b.data(), kLogHeader - 8, big, sum);
    if (sum[0] != word(b.data() + 24, true) || sum[1] != word(b.data() + 28, true)) return false;
    std::size_t pastCommit = 0;
    // A last frame that is not completely in the file is not looked at.
    for (std::size_t at = kLogHeader; at + kFrameHeader + page <= b.size(); at += kFrameHeader + page) {
        const unsigned char* f = b.data() + at;
        if (std::memcmp(f + 8, b.data() + 16, 8) != 0) break;  // a frame of an earlier round
        // The sum runs on from the header through each frame, so one bad frame ends the valid part
        // of the log.
        addChecksum(f, 8, big, sum);
        addChecksum(f + kFrameHeader, page, big, sum);
        if (sum[0] != word(f + 16, true) || sum[1] != word(f + 20, true)) break;
        // Counts the frames since the last commit: page counts 0, 5, 0, 0 give 1, 0, 1, 2, so two
        // pages are left over.
        pastCommit = word(f + 4, true) != 0 ? 0 : pastCommit + 1;
    }
    return pastCommit > 0;
}

bool journalLeft(const std::string& journal) {
    const std::vector<unsigned char> b = fileBytes(journal);
    return b.size() >= sizeof kJournalMagic && std::memcmp(b.data(), kJournalMagic, sizeof kJournalMagic) == 0;
}

// Every row of the open file's table; none when the file has no table yet (as the store reads it:
// its first commit creates the table, and a cut can leave the file with nothing else done).
std::optional<Rows> readRows(sqlite3* db, std::string& error) {
    sqlite3_stmt* st = nullptr;
    Rows rows;
    // Asking for the table first tells a file without one, which is no error, from a read that
    // fails.
    int rc = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &st,
                                nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    sqlite3_finalize(st);
    st = nullptr;
    if (rc == SQLITE_DONE) return rows;
    if (rc == SQLITE_ROW) rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows[columnText(st, 0)] = columnText(st, 1) + ":" + columnText(st, 2);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // The message is taken before the next call on the connection can replace it. Rows read before
    // a failure are dropped.
    if (rc != SQLITE_OK) error = std::string("cannot read: ") + sqlite3_errmsg(db);
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) return std::nullopt;
    return rows;
}

}  // namespace

std::optional<Rows> readStoredRows(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return Rows{};
    sqlite3* db = nullptr;
    // Write access lets SQLite roll back a leftover journal; without the create flag no new file
    // is made.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = std::string("cannot open: ") + sqlite3_errmsg(db);
        // A failed open can still hand back a connection, which holds the message and has to be
        // closed.
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 2000);
    std::optional<Rows> rows = readRows(db, error);
    sqlite3_close(db);
    return rows;
}

bool commitCutShort(const std::string& file) {
    return logHasPagesPastItsLastCommit(file + "-wal") || journalLeft(file + "-journal");
}

std::string rowValue(const Rows& rows, const std::string& key) {
    auto it = rows.find(key);
    if (it == rows.end()) return "";
    // Cuts at the first colon only, so "text:a:b" gives "a:b". A missing key and an empty value
    // both give "".
    return it->second.substr(it->second.find(':') + 1);
}

std::string rowsText(const Rows& rows) {
    std::string out;
    for (const auto& [key, value] : rows) out += key + "=" + value + "\n";
    return out;
}

std::string rowsDiff(const Rows& a, const Rows& b) {
    std::string out;
    auto value = [](const Rows& r, const std::string& k) {
        auto it = r.find(k);
        return it == r.end() ? std::string("(none)") : it->second;
    };
    // The first pass reports changed and removed keys, the second only added ones, so no key
    // appears twice. Rows read from a file contain a colon, so none can be mistaken for "(none)".
    for (const auto& [key, v] : a)
        if (value(b, key) != v) out += key + ": " + v + " -> " + value(b, key) + "\n";
    for (const auto& [key, v] : b)
        if (!a.count(key)) out += key + ": (none) -> " + v + "\n";
    return out;
}

StoredRowsWatch::~StoredRowsWatch() { sqlite3_close(db_); }

// Opens the file on the first call that finds it, and tries again on the next call if that fails.
// rows() depends on this having succeeded.
bool StoredRowsWatch::changed() {
    if (!db_) {
        std::error_code ec;
        if (!std::filesystem::exists(file_, ec)) return false;
        if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
            return false;
        }
    }
    sqlite3_stmt* st = nullptr;
    // Starting from the known version makes a failed query count as no change.
    long long version = version_;
    // This number moves when another connection commits and is comparable only within one
    // connection, which is why the connection stays open.
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (version == version_) return false;
    version_ = version;
    return true;
}

std::optional<Rows> StoredRowsWatch::rows(std::string& error) {
    if (!db_) {
        error = "the file is not open";
        return std::nullopt;
    }
    return readRows(db_, error);
}

}  // namespace drive
