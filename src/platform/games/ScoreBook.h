#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One entry of a leaderboard: a score and the local moment it was reached.
struct ScoreEntry {
    std::int64_t score = 0;
    /// 100-ns ticks of the local clock since 0001-01-01.
    std::int64_t localTicks = 0;
};

/// The games service's record of scores and achievement progress, kept in a table of its own in a
/// SQLite file. Each report is one transaction: it is in the file whole or not at all.
/// Use from one thread only.
class ScoreBook {
public:
    /// Opens (or creates) the tables in the file at `path`; an empty path, or a file that cannot be
    /// used, keeps the record in memory for the session (saying so in one line on stderr).
    static std::unique_ptr<ScoreBook> Open(const std::string& path);
    ~ScoreBook();
    ScoreBook(const ScoreBook&) = delete;
    ScoreBook& operator=(const ScoreBook&) = delete;

    /// Records `score` on `leaderboardId` when it beats that board's best so far; false when the
    /// record could not be written.
    bool Report(const std::string& leaderboardId, std::int64_t score, std::int64_t localTicks);
    /// The board's entries, best first (earlier first among equals), at most `limit`.
    std::vector<ScoreEntry> Top(const std::string& leaderboardId, int limit) const;
    /// Raises the achievement's progress to `percent` (0 to 100); false when it could not be written.
    bool Progress(const std::string& achievementId, double percent);
    /// Each achievement with its progress, by id.
    std::vector<std::pair<std::string, double>> Achievements() const;

private:
    explicit ScoreBook(sqlite3* db) : db(db) {}
    /// Runs `sql`, its parameters set by `bind`, as one transaction.
    bool Write(const char* sql, const std::function<void(sqlite3_stmt*)>& bind);

    sqlite3* db;
};

}  // namespace engine
