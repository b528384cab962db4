#include "drive/StoredRows.h"

#include <sqlite3.h>

#include <filesystem>

namespace drive {

namespace {

std::string columnText(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

std::optional<Rows> readStoredRows(const std::string& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return Rows{};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = std::string("cannot open: ") + sqlite3_errmsg(db);
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* st = nullptr;
    Rows rows;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows[columnText(st, 0)] = columnText(st, 1) + ":" + columnText(st, 2);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) error = std::string("cannot read: ") + sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (rc != SQLITE_OK) return std::nullopt;
    return rows;
}

std::string rowValue(const Rows& rows, const std::string& key) {
    auto it = rows.find(key);
    if (it == rows.end()) return "";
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
    for (const auto& [key, v] : a)
        if (value(b, key) != v) out += key + ": " + v + " -> " + value(b, key) + "\n";
    for (const auto& [key, v] : b)
        if (!a.count(key)) out += key + ": (none) -> " + v + "\n";
    return out;
}

StoredRowsWatch::~StoredRowsWatch() { sqlite3_close(db_); }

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
    long long version = version_;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (version == version_) return false;
    version_ = version;
    return true;
}

}  // namespace drive
