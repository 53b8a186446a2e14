#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Reads back what a damaged save still holds. It works on a copy of the file in memory, whose
/// header is mended when the fields SQLite needs to read it (its name, page size, format) are
/// damaged, and reads each table by walking the table's own pages, never its indexes: a broken index,
/// another table's damaged page or a cut-off end lose only the rows they held. Reads only; the file
/// is left as it is. Use from one thread.
class SaveSalvage {
public:
    /// Longest save read back; a save holds a few kilobytes.
    static constexpr std::size_t kMaxSaveBytes = 64u << 20;

    /// Reads `file`; null, with `problem` set, when it cannot be read or SQLite finds no table in it
    /// even with its header mended.
    static std::unique_ptr<SaveSalvage> Open(const std::string& file, std::string& problem);

    ~SaveSalvage();
    SaveSalvage(const SaveSalvage&) = delete;
    SaveSalvage& operator=(const SaveSalvage&) = delete;

    /// Calls `onRow` for each readable row of `table` with a statement whose columns 0, 1 and 2 are the
    /// row's key, kind ("int", "float" or "string") and value. A table without a kind column gets the
    /// kind of each value's own type; one without key and value columns has no rows to give.
    void ReadKeyedRows(const std::string& table, const std::function<void(sqlite3_stmt* row)>& onRow);

    /// Makes every table but `except` in `into` as it was made here (unless `into` has it already) and
    /// copies its readable rows; a row `into` refuses (a key it holds) is left out. Returns the rows copied.
    int CopyOtherTables(sqlite3* into, const std::string& except);

private:
    explicit SaveSalvage(sqlite3* opened) : db(opened) {}

    sqlite3* db;
};

}  // namespace engine
