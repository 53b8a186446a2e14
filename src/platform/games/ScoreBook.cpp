/*
 * Keeps scores and achievement progress in an SQLite database, either a file or, when no file can
 * be used, memory. Report and Progress hand their SQL and a binding function to Write, which wraps
 * them in one transaction; Top and Achievements read with statements of their own. All of them
 * share the one connection, which the ScoreBook owns and closes.
 */
#include "platform/games/ScoreBook.h"

#include <sqlite3.h>

#include <iostream>

namespace engine {

namespace {

// Tables are created only when absent, so opening an existing file keeps its records.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS games_scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL, "
    "local_time INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS games_achievements(id TEXT PRIMARY KEY NOT NULL, percent REAL NOT NULL)";
// Only a new best joins the board: the service keeps one player's record of bests.
constexpr const char* kReportSql =
    "INSERT INTO games_scores(leaderboard, score, local_time) SELECT ?1, ?2, ?3 "
    "WHERE ?2 > COALESCE((SELECT MAX(score) FROM games_scores WHERE leaderboard = ?1), -9223372036854775807 - 1)";
// Progress never goes back: with 60 stored, a report of 40 leaves 60, and one of 80 replaces it.
constexpr const char* kProgressSql =
    "INSERT INTO games_achievements(id, percent) VALUES(?1, ?2) "
    "ON CONFLICT(id) DO UPDATE SET percent = MAX(percent, excluded.percent)";
constexpr const char* kTopSql =
    "SELECT score, local_time FROM games_scores WHERE leaderboard = ?1 ORDER BY score DESC, local_time ASC LIMIT ?2";
constexpr const char* kAchievementsSql = "SELECT id, percent FROM games_achievements ORDER BY id";

// SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive this call.
void BindText(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Warn(const std::string& line) { std::cerr << "games: " << line << '\n'; }

// Returns a connection with its tables ready, or null after a warning, on which Open falls back to
// memory.
sqlite3* OpenFile(const std::string& path) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        // A lock held by another connection is waited for up to 2000 ms before a call fails as
        // busy.
        sqlite3_busy_timeout(db, 2000);
        if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return db;
    }
    // The message belongs to the connection, so it is read before the close. A failed open can
    // still leave a handle to be closed; db is null only when SQLite could not allocate one.
    Warn("cannot keep scores in '" + path + "': " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) +
         "; scores last for this session only");
    sqlite3_close(db);
    return nullptr;
}

}  // namespace

std::unique_ptr<ScoreBook> ScoreBook::Open(const std::string& path) {
    sqlite3* db = path.empty() ? nullptr : OpenFile(path);
    if (!db) {
        sqlite3_open(":memory:", &db);
        sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr);
    }
    return std::unique_ptr<ScoreBook>(new ScoreBook(db));
}

// SQLite refuses to close a connection with open statements, so every method here must finalize
// its own.
ScoreBook::~ScoreBook() { sqlite3_close(db); }

// BEGIN IMMEDIATE takes the write lock up front, so a busy database fails here, before anything
// has changed and with nothing to roll back. After that, each path ends in COMMIT or ROLLBACK, so
// the next Write can begin its own transaction.
bool ScoreBook::Write(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        bind(stmt);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // Finalizing a null statement does nothing, which covers a failed prepare.
    sqlite3_finalize(stmt);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // The error text is read before ROLLBACK, which would replace it.
        Warn(std::string("a report was not recorded: ") + sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

// True means the statement ran, not that a row was added. With a best of 500, reports of 400 or
// 500 add nothing and return true, while 700 adds a row. On an empty board the SQL compares with
// the lowest 64-bit value instead.
bool ScoreBook::Report(const std::string& leaderboardId, std::int64_t score, std::int64_t localTicks) {
    return Write(kReportSql, [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, leaderboardId);
        sqlite3_bind_int64(stmt, 2, score);
        sqlite3_bind_int64(stmt, 3, localTicks);
    });
}

bool ScoreBook::Progress(const std::string& achievementId, double percent) {
    return Write(kProgressSql, [&](sqlite3_stmt* stmt) {
        BindText(stmt, 1, achievementId);
        sqlite3_bind_double(stmt, 2, percent);
    });
}

std::vector<ScoreEntry> ScoreBook::Top(const std::string& leaderboardId, int limit) const {
    std::vector<ScoreEntry> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kTopSql, -1, &stmt, nullptr) != SQLITE_OK) return out;
    BindText(stmt, 1, leaderboardId);
    sqlite3_bind_int(stmt, 2, limit);
    // The loop ends on an error as it does after the last row, so the result may hold only the
    // rows read so far.
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)});
    sqlite3_finalize(stmt);
    return out;
}

std::vector<std::pair<std::string, double>> ScoreBook::Achievements() const {
    std::vector<std::pair<std::string, double>> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, kAchievementsSql, -1, &stmt, nullptr) != SQLITE_OK) return out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // SQLite's pointer lasts only until the next step, so the text is copied into the result
        // at once.
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        out.emplace_back(id ? id : "", sqlite3_column_double(stmt, 1));
    }
    sqlite3_finalize(stmt);
    return out;
}

}  // namespace engine
