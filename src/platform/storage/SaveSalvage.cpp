#include "platform/storage/SaveSalvage.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/system/ReadableFile.h"

namespace engine {

namespace {

constexpr std::uint32_t kMinPage = 512;
constexpr std::uint32_t kMaxPage = 65536;
constexpr std::size_t kHeaderBytes = 100;

bool IsPageSize(std::uint32_t size) { return size >= kMinPage && size <= kMaxPage && (size & (size - 1)) == 0; }

std::uint32_t StoredPageSize(const std::vector<std::uint8_t>& bytes) {
    const std::uint32_t size = static_cast<std::uint32_t>(bytes[16]) << 8 | bytes[17];
    return size == 1 ? kMaxPage : size;
}

void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 3; i >= 0; --i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = value & 0xff;
}

/// `bytes` with the header's fixed fields set as SQLite writes them for a `pageSize` file that uses
/// neither WAL nor vacuum pages; the schema and every page are kept. Cut to whole pages, zero-padded.
std::vector<std::uint8_t> Mended(std::vector<std::uint8_t> bytes, std::uint32_t pageSize) {
    bytes.resize((bytes.size() + pageSize - 1) / pageSize * pageSize, 0);
    if (bytes.size() < kHeaderBytes) bytes.resize(pageSize, 0);
    std::memcpy(bytes.data(), "SQLite format 3", 16);
    bytes[16] = static_cast<std::uint8_t>(pageSize == kMaxPage ? 0 : pageSize >> 8);
    bytes[17] = static_cast<std::uint8_t>(pageSize == kMaxPage ? 1 : pageSize & 0xff);
    bytes[18] = bytes[19] = 1;  // rollback journal, not WAL
    if (pageSize - bytes[20] < 480) bytes[20] = 0;
    bytes[21] = 64;
    bytes[22] = 32;
    bytes[23] = 32;
    // The page count as the file gives it, trusted because the change counter is copied beside it.
    PutBigEndian(bytes, 28, static_cast<std::uint32_t>(bytes.size() / pageSize));
    std::memcpy(bytes.data() + 92, bytes.data() + 24, 4);
    if (bytes[47] < 1 || bytes[47] > 4 || bytes[44] || bytes[45] || bytes[46]) PutBigEndian(bytes, 44, 4);
    if (bytes[59] < 1 || bytes[59] > 3 || bytes[56] || bytes[57] || bytes[58]) PutBigEndian(bytes, 56, 1);
    PutBigEndian(bytes, 52, 0);  // no vacuum pages, which a damaged flag would have SQLite look for
    PutBigEndian(bytes, 64, 0);
    return bytes;
}

/// An in-memory, read-only database over a copy of `bytes`; null when SQLite cannot read its schema.
sqlite3* OpenCopy(const std::vector<std::uint8_t>& bytes) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy) std::memcpy(copy, bytes.data(), bytes.size());
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    if (!copy || sqlite3_deserialize(db, "main", copy, size, size,
                                     SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK ||
        // Lets the schema name pages a cut-off file no longer has; each table is then read on its own.
        sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

/// How many objects the schema of `db` names; 0 when it cannot be read.
int SchemaSize(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    int size = 0;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        size = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return size;
}

std::string Quoted(const std::string& name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

/// Runs `sql`, calling `onRow` for each row until the end or the first unreadable one.
void EachRow(sqlite3* db, const std::string& sql, const std::function<void(sqlite3_stmt*)>& onRow) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW) onRow(stmt);
    sqlite3_finalize(stmt);
}

/// Copies the readable rows of `table` from `from` into the same table of `into`.
int CopyRows(sqlite3* from, sqlite3* into, const std::string& table) {
    int copied = 0;
    sqlite3_stmt* insert = nullptr;
    EachRow(from, "SELECT * FROM " + Quoted(table) + " NOT INDEXED", [&](sqlite3_stmt* row) {
        const int columns = sqlite3_column_count(row);
        if (!insert) {
            std::string sql = "INSERT OR IGNORE INTO " + Quoted(table) + " VALUES(";
            for (int c = 0; c < columns; ++c) sql += c ? ",?" : "?";
            if (sqlite3_prepare_v2(into, (sql + ")").c_str(), -1, &insert, nullptr) != SQLITE_OK) return;
        }
        sqlite3_reset(insert);
        for (int c = 0; c < columns; ++c) sqlite3_bind_value(insert, c + 1, sqlite3_column_value(row, c));
        if (sqlite3_step(insert) == SQLITE_DONE && sqlite3_changes(into) > 0) ++copied;
    });
    sqlite3_finalize(insert);
    return copied;
}

}  // namespace

std::unique_ptr<SaveSalvage> SaveSalvage::Open(const std::string& file, std::string& problem) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadCheckedFile(file, kMaxSaveBytes, Links::Refuse, problem);
    if (!bytes) return nullptr;
    sqlite3* best = OpenCopy(*bytes);
    if (!best || SchemaSize(best) == 0) {
        // A damaged header: the page size it names when that is one, SQLite's usual one, then every other.
        // The size that reads the largest schema is the file's.
        std::vector<std::uint32_t> sizes;
        if (bytes->size() >= kHeaderBytes && IsPageSize(StoredPageSize(*bytes))) sizes.push_back(StoredPageSize(*bytes));
        sizes.push_back(4096);
        for (std::uint32_t size = kMinPage; size <= kMaxPage; size *= 2) sizes.push_back(size);
        int bestSize = 0;
        for (const std::uint32_t size : sizes) {
            sqlite3* db = OpenCopy(Mended(*bytes, size));
            const int found = db ? SchemaSize(db) : 0;
            if (found > bestSize) std::swap(db, best), bestSize = found;
            sqlite3_close(db);
        }
        if (bestSize == 0) {
            sqlite3_close(best);
            problem = "nothing in it can be read";
            return nullptr;
        }
    }
    return std::unique_ptr<SaveSalvage>(new SaveSalvage(best));
}

SaveSalvage::~SaveSalvage() { sqlite3_close(db); }

void SaveSalvage::ReadKeyedRows(const std::string& table, const std::function<void(sqlite3_stmt*)>& onRow) {
    bool hasKey = false, hasKind = false, hasValue = false;
    EachRow(db, "SELECT name FROM pragma_table_info(" + Quoted(table) + ")", [&](sqlite3_stmt* column) {
        const std::string name = Text(column, 0);
        hasKey |= name == "key";
        hasKind |= name == "kind";
        hasValue |= name == "value";
    });
    if (!hasKey || !hasValue) return;
    const std::string kind = hasKind ? "kind"
                                     : "CASE typeof(value) WHEN 'integer' THEN 'int' WHEN 'real' THEN 'float' "
                                       "ELSE 'string' END";
    EachRow(db, "SELECT key, " + kind + ", value FROM " + Quoted(table) + " NOT INDEXED", onRow);
}

int SaveSalvage::CopyOtherTables(sqlite3* into, const std::string& except) {
    int copied = 0;
    sqlite3_exec(into, "BEGIN", nullptr, nullptr, nullptr);
    EachRow(db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
            [&](sqlite3_stmt* table) {
                const std::string name = Text(table, 0);
                if (name == except) return;
                // A table `into` already has keeps its own making.
                sqlite3_exec(into, Text(table, 1).c_str(), nullptr, nullptr, nullptr);
                copied += CopyRows(db, into, name);
            });
    if (sqlite3_exec(into, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(into, "ROLLBACK", nullptr, nullptr, nullptr);
        return 0;
    }
    return copied;
}

}  // namespace engine
