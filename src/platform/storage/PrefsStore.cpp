/*
 * Keeps settings by key in a map in memory and mirrors them to an SQLite table. Open locks the
 * folder and then reads the rows into the map; a damaged file is moved aside and its rows are
 * salvaged into a new one. Getters answer from the map, converting a value held in another kind,
 * and setters go through Put, which marks the key unsaved and flushes unless a Transaction is
 * running. Without an attached database the map works alone, so the values last as long as the
 * store.
 */
#include "platform/storage/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <type_traits>

#include "platform/core/Quote.h"
#include "platform/storage/SaveSalvage.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* TableName = "prefs";
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL "
    "CHECK (kind IN ('int','float','string')), value NOT NULL)";
constexpr const char* SelectSql = "SELECT key, kind, value FROM prefs";
constexpr const char* UpsertSql =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
// SQLite turns a NaN into NULL, which the table refuses, so NaN is saved as this text.
constexpr const char* NanText = "nan";

void Warn(const std::string& line) { std::cerr << "prefs: " << line << '\n'; }

constexpr const char* SessionOnly = "; settings are kept for this session only";

std::string Quoted(const fs::path& path) { return Quote(path.string(), 1024); }

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its byte count, so that the count is that of the UTF-8 form. A
    // NULL column gives a null pointer and so an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

/// Only these say the file itself is bad; any other failure (I/O, permissions, locks, a stray
/// journal) says nothing about it, so the file is left as it is.
bool IsDamaged(int code) { return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB; }

/// A folder lock this process holds: one descriptor, shared by the stores open on that folder.
struct HeldLock {
    int fd = -1;
    // The descriptor is closed, and the lock with it, when this falls to 0.
    int users = 0;
};

/// The locks held, by the lock file's full path.
std::map<std::string, HeldLock>& HeldLocks() {
    // Lock and Unlock hold HeldLocksMutex while they use the map, because stores on different
    // threads share it and its counts.
    static std::map<std::string, HeldLock> held;
    return held;
}

std::mutex& HeldLocksMutex() {
    static std::mutex mutex;
    return mutex;
}

/// A stored row the store cannot take, in one line.
std::string Unusable(const std::string& key, const std::string& kind, const std::string& value) {
    return "ignoring the stored " + Quote(key, 100) + ": " + Quote(value, 40) + " is not a value of kind " +
           Quote(kind, 20) + " (a whole number must fit 32 bits, a number a float)";
}

const char* KindName(const PrefsStore::Value& value) {
    // These must stay in the order of Value's alternatives, since index() picks the name.
    static constexpr const char* names[] = {"a whole number", "a number", "text"};
    return names[value.index()];
}

std::string ValueText(const PrefsStore::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* whole = std::get_if<int32_t>(&value)) return std::to_string(*whole);
    char buffer[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same float,
    // so 0.1f becomes "0.1".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    return error == std::errc() ? std::string(buffer, end) : "nan";
}

/// A value held in another kind than a getter asks for, in the start of one line.
std::string OtherKind(const std::string& key, const PrefsStore::Value& value) {
    return "the stored " + Quote(key, 100) + " is " + KindName(value) + ", " + Quote(ValueText(value), 40);
}

/// `held` as a T when it is the same number (or, for text, the number's own digits); else nullopt.
template <class T, class Held>
std::optional<T> Converted(const Held& held) {
    if constexpr (std::is_same_v<T, std::string>) {
        return ValueText(held);
    } else if constexpr (std::is_same_v<Held, std::string>) {
        T number{};
        const char* end = held.data() + held.size();
        const auto [stop, error] = std::from_chars(held.data(), end, number);
        // The whole text must be the number: "12" converts, but "12abc" stops early and, for a
        // whole number, so does "12.5". A number out of range sets `error`.
        if (error != std::errc() || stop != end || held.empty()) return std::nullopt;
        if constexpr (std::is_same_v<T, float>) {
            // from_chars also accepts words such as "inf" and "nan", which are refused here.
            if (!std::isfinite(number)) return std::nullopt;
        }
        return number;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        // A float is read as a whole number only when it is one, within 32 bits.
        if (!(held >= -2147483648.0f && held < 2147483648.0f) || std::trunc(held) != held) return std::nullopt;
        // Casting a float beyond the range would be undefined, hence the test first. Its upper
        // bound is exclusive because 2147483648 is exact as a float and 2147483647 is not; written
        // as a negation, it also refuses NaN. So 3.0 gives 3, and 3.5 gives nullopt.
        return static_cast<int32_t>(held);
    } else {
        // A whole number is read as a float only when the float holds it exactly.
        const auto asFloat = static_cast<float>(held);
        // Compared as doubles, which hold both sides exactly: 16777217 becomes 16777216 as a float
        // and is refused.
        if (static_cast<double>(asFloat) != static_cast<double>(held)) return std::nullopt;
        return asFloat;
    }
}

/// The number a text column of a whole-number or number row holds exactly; nullopt for anything else.
std::optional<PrefsStore::Value> NumberInText(const std::string& kind, int type, const std::string& text) {
    if (type != SQLITE_TEXT) return std::nullopt;
    if (kind == "int") return Converted<int32_t>(text);
    if (kind == "float") return Converted<float>(text);
    return std::nullopt;
}

/// Whether a column holds a number the float keeps without overflowing.
bool FitsFloat(sqlite3_stmt* stmt, int column) {
    const double v = sqlite3_column_double(stmt, column);
    // Infinities and NaN pass, since a float has them too; a finite 1e300 does not, as narrowing
    // it would be undefined.
    return !std::isfinite(v) || std::fabs(v) <= std::numeric_limits<float>::max();
}

/// Renames `file` (and any journal beside it) out of the way; returns the new name or empty.
std::string MoveAside(const fs::path& file, std::string& problem) {
    const std::string stamp = ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string name = file.filename().string() + stamp;
    std::error_code ec;
    // Two moves within the same second would get the same stamp, so a taken name gets "-1", then
    // "-2" and so on.
    for (int n = 1; fs::exists(file.parent_path() / name, ec); ++n) {
        name = file.filename().string() + stamp + "-" + std::to_string(n);
    }
    fs::rename(file, file.parent_path() / name, ec);
    if (ec) {
        problem = ec.message();
        return {};
    }
    // SQLite finds these files by the database's name. They take the new name along with it, so
    // that they still belong to the moved file and are not applied to the fresh one made under the
    // old name.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const fs::path side = file.string() + suffix;
        if (fs::exists(side, ec)) {
            fs::rename(side, file.parent_path() / (name + suffix), ec);
        }
    }
    return name;
}

}  // namespace

std::unique_ptr<PrefsStore> PrefsStore::InMemory() { return std::unique_ptr<PrefsStore>(new PrefsStore()); }

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::string& dataDir) {
    auto store = InMemory();
    std::error_code ec;
    if (dataDir.empty()) {
        ec = std::make_error_code(std::errc::invalid_argument);
    } else {
        fs::create_directories(dataDir, ec);
        // An error from is_directory itself stays in `ec`, and a plain "no" is turned into one, so
        // the warning below has a reason to show in both cases.
        if (!ec && !fs::is_directory(dataDir, ec) && !ec) {
            ec = std::make_error_code(std::errc::not_a_directory);
        }
    }
    if (ec) {
        Warn("cannot use data folder " + Quoted(dataDir) + " (" + ec.message() + ")" + SessionOnly);
        return store;
    }
    const fs::path file = fs::path(dataDir) / FileName;
    // The lock comes before the database is touched, because AttachOrReplace may rename the file,
    // which must not happen while another game has it open. Without the lock the saves are only
    // read.
    if (std::string lockProblem = store->Lock(fs::path(dataDir) / LockName); !lockProblem.empty()) {
        store->LoadOnly(file, lockProblem);
    } else {
        store->AttachOrReplace(file);
    }
    return store;
}

std::string PrefsStore::Lock(const fs::path& lockFile) {
    std::error_code ec;
    // The full path is the key, so that two spellings of one folder, such as "data" and "./data",
    // share one entry.
    std::string key = fs::weakly_canonical(fs::absolute(lockFile, ec), ec).string();
    if (key.empty()) {
        key = lockFile.string();
    }
    const std::lock_guard<std::mutex> guard(HeldLocksMutex());
    auto& held = HeldLocks();
    // A second flock through a new descriptor would be refused even within this process, so a
    // further store on the folder only raises the count.
    if (const auto it = held.find(key); it != held.end()) {
        ++it->second.users;
        lockKey = key;
        return {};
    }
    // Never through a link: a planted one would have the game create or lock a file elsewhere.
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return "cannot make the lock " + Quoted(lockFile) + " (" + std::strerror(errno) + ")";
    }
    // LOCK_NB makes this fail at once instead of waiting for the other game to end.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may overwrite errno.
        const int error = errno;
        close(fd);
        heldElsewhere = error == EWOULDBLOCK;
        return heldElsewhere ? "another game is running on the data folder " + Quoted(lockFile.parent_path())
                                    : "cannot lock " + Quoted(lockFile) + " (" + std::strerror(error) + ")";
    }
    held[key] = HeldLock{fd, 1};
    // Set only once the lock is held or shared; Unlock takes an empty key to mean that this store
    // has nothing to give back.
    lockKey = key;
    return {};
}

void PrefsStore::Unlock() {
    if (lockKey.empty()) {
        return;
    }
    const std::lock_guard<std::mutex> guard(HeldLocksMutex());
    auto& held = HeldLocks();
    if (const auto it = held.find(lockKey); it != held.end() && --it->second.users == 0) {
        // Closing the descriptor releases the flock. The lock file itself stays in the folder for
        // the next start.
        close(it->second.fd);
        held.erase(it);
    }
    lockKey.clear();
}

void PrefsStore::LoadOnly(const fs::path& file, const std::string& why) {
    std::error_code ec;
    std::string problem;
    // Opened read-only, so this neither makes a table nor alters the file.
    if (fs::exists(file, ec) && Attach(file.string(), problem, false) != SQLITE_OK) {
        Warn(why + "; cannot read " + Quoted(file) + " either (" + problem + ")" + SessionOnly);
        return;
    }
    // The rows are in the map by now. With the database closed, Put changes memory alone and Flush
    // returns false, so the other game's file is not written to.
    Close();
    Warn(why + (fs::exists(file, ec) ? "; playing from its saves" : "; it holds no saves, so play starts afresh") +
         SessionOnly);
}

void PrefsStore::AttachOrReplace(const fs::path& file) {
    std::error_code ec;
    // Asked before Attach, which creates a missing file; afterwards a failure on an old file could
    // not be told from one on a new file.
    const bool existed = fs::exists(file, ec);
    std::string problem;
    const int code = Attach(file.string(), problem);
    if (code == SQLITE_OK) {
        Flush();  // rows read in another kind are saved in their own
        return;
    }
    if (!existed || !IsDamaged(code)) {
        Warn("cannot open " + Quoted(file) + " (" + problem + "); it is left as it is" + SessionOnly);
        return;
    }

    std::string moveProblem;
    const std::string movedTo = MoveAside(file, moveProblem);
    if (movedTo.empty()) {
        Warn(Quoted(file) + " is damaged (" + problem + ") and cannot be moved aside (" + moveProblem + ")" +
             SessionOnly);
        return;
    }
    std::string freshProblem;
    // The old name is free now, so this makes an empty database there, ready for the salvaged
    // rows.
    if (Attach(file.string(), freshProblem) != SQLITE_OK) {
        Warn(Quoted(file) + " was damaged (" + problem + "), moved aside as " + movedTo +
             ", and a new one cannot be made (" + freshProblem + ")" + SessionOnly);
        return;
    }
    Warn(Quoted(file) + " was damaged (" + problem + "); moved aside as " + movedTo + ", " +
         Salvage(file.parent_path() / movedTo));
}

std::string PrefsStore::Salvage(const fs::path& damaged) {
    std::string problem;
    const std::unique_ptr<SaveSalvage> salvage = SaveSalvage::Open(damaged.string(), problem);
    if (!salvage) return "starting afresh: nothing could be read back (" + problem + ")";
    int dropped = 0;
    // Rows are read without a warning each; those that ReadRow refuses are counted for the one
    // line returned.
    salvage->ReadKeyedRows(TableName, [&](sqlite3_stmt* row) { dropped += !ReadRow(row, false); });
    // The fresh file holds none of these rows yet, and ReadRow marks only the ones it converted,
    // so each key is marked here for the Flush below.
    for (const auto& [key, value] : values) unsaved.insert(key);
    const int kept = static_cast<int>(values.size()) + salvage->CopyOtherTables(db, TableName);
    const bool saved = Flush();
    std::string line = "kept " + std::to_string(kept) + (kept == 1 ? " row" : " rows") + " in a fresh one";
    if (dropped > 0) line += " (" + std::to_string(dropped) + " unusable or outdone by another of its key)";
    // When the flush fails the rows are still in memory, so the line adds that they last for this
    // session.
    return saved ? line : line + SessionOnly;
}

std::vector<fs::path> PrefsStore::Files(const std::string& dataDir) {
    const fs::path file = fs::path(dataDir) / FileName;
    return {file, file.string() + "-journal", file.string() + "-wal", file.string() + "-shm", fs::path(dataDir) / LockName};
}

PrefsStore::~PrefsStore() {
    // The database is closed before the lock is given up, so that another game cannot take the
    // folder while this one still has the file open.
    Close();
    Unlock();
}

void PrefsStore::Close() {
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Both calls accept null, so Close may run again on a store already closed.
    sqlite3_finalize(upsert);
    upsert = nullptr;
    sqlite3_close(db);
    db = nullptr;
}

int PrefsStore::Attach(const std::string& path, std::string& problem, bool writable) {
    sqlite3* handle = nullptr;
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int code = sqlite3_open_v2(path.c_str(), &handle, flags, nullptr);
    // SQLite usually returns a handle even when opening fails; it carries the error message and
    // has to be closed, which `fail` does through `db`.
    db = handle;
    // `what` is already a string of its own here, so SQLite's message outlives the Close that
    // frees it. Clearing the values keeps a half-read file from passing for the player's saves.
    auto fail = [&](int failCode, const std::string& what) {
        problem = what;
        Close();
        values.clear();
        // A failure must not look like success to the caller, so a code of SQLITE_OK is replaced.
        return failCode == SQLITE_OK ? SQLITE_CORRUPT : failCode;
    };
    auto failDb = [&] { return fail(sqlite3_errcode(db), sqlite3_errmsg(db)); };
    if (code != SQLITE_OK) {
        return handle ? failDb() : fail(code, sqlite3_errstr(code));
    }
    // Waits up to 2000 ms for a lock on the database before a call fails as busy.
    sqlite3_busy_timeout(db, 2000);

    sqlite3_stmt* check = nullptr;
    // The argument stops the check at the first problem; a sound file gives the single row "ok".
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK) {
        return failDb();
    }
    code = sqlite3_step(check);
    const std::string verdict = code == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    // Finalized before any return below, since an open statement would keep Close from closing the
    // database.
    sqlite3_finalize(check);
    if (code != SQLITE_ROW) {
        return failDb();
    }
    if (verdict != "ok") {
        return fail(SQLITE_CORRUPT, OneLine(verdict));
    }

    // A table that is not ours (SQLITE_ERROR from these) makes the file as unusable as damage does.
    auto failSchema = [&] {
        // The mask strips SQLite's extended code down to its primary one. Reporting SQLITE_CORRUPT
        // makes IsDamaged true, so AttachOrReplace moves the file aside. A table lacking the
        // `kind` column, for example, ends here.
        return (sqlite3_errcode(db) & 0xff) == SQLITE_ERROR ? fail(SQLITE_CORRUPT, sqlite3_errmsg(db)) : failDb();
    };
    // The table must exist before the statements below are prepared, since preparing looks up its
    // columns. A read-only connection could not create it and skips this.
    if (writable && (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
                     sqlite3_exec(db, CreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK)) {
        return failSchema();
    }
    if (writable && sqlite3_prepare_v2(db, UpsertSql, -1, &upsert, nullptr) != SQLITE_OK) {
        return failSchema();
    }

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, SelectSql, -1, &select, nullptr) != SQLITE_OK) {
        return failSchema();
    }
    while ((code = sqlite3_step(select)) == SQLITE_ROW) ReadRow(select, true);
    sqlite3_finalize(select);
    // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means that all rows were read.
    if (code != SQLITE_DONE) {
        return failDb();
    }
    return SQLITE_OK;
}

// Tries the forms that WriteRow produces first, then a number stored as text, and hands what fits
// to Keep. False means the row was unusable or lost to one already held under its key.
bool PrefsStore::ReadRow(sqlite3_stmt* select, bool report) {
    const std::string key = ColumnText(select, 0);
    const std::string kind = ColumnText(select, 1);
    // The type is asked before any value is read, because reading a column as another type may
    // convert it and leave its type undefined.
    const int type = sqlite3_column_type(select, 2);
    const sqlite3_int64 whole = sqlite3_column_int64(select, 2);
    // The range is checked on the 64-bit value before narrowing: 3000000000 is turned down as an
    // int, not wrapped to a negative number.
    if (kind == "int" && type == SQLITE_INTEGER && whole >= std::numeric_limits<int32_t>::min() &&
        whole <= std::numeric_limits<int32_t>::max()) {
        return Keep(key, static_cast<int32_t>(whole));
    }
    // A whole number is accepted too, so a float row holding the integer 2 reads as 2.0.
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER) && FitsFloat(select, 2)) {
        return Keep(key, static_cast<float>(sqlite3_column_double(select, 2)));
    }
    if (kind == "float" && type == SQLITE_TEXT && ColumnText(select, 2) == NanText) {
        return Keep(key, std::numeric_limits<float>::quiet_NaN());
    }
    if (kind == "string" && type == SQLITE_TEXT) {
        return Keep(key, ColumnText(select, 2));
    }
    if (const std::optional<Value> number = NumberInText(kind, type, ColumnText(select, 2))) {
        if (report)
            Warn("the stored " + Quote(key, 100) + " is " + Quote(ColumnText(select, 2), 40) +
                 " as text; it is read as " + KindName(*number) + " and saved so");
        // An int row holding the text "42" is kept as 42 and marked, so that the next Flush
        // rewrites it as an integer.
        unsaved.insert(key);
        return Keep(key, *number);
    }
    if (report) Warn(Unusable(key, kind, ColumnText(select, 2)));
    return false;
}

bool PrefsStore::Keep(const std::string& key, Value value) {
    // try_emplace leaves a value already there untouched, so the two can be compared below.
    const auto [it, added] = values.try_emplace(key, value);
    if (added) return true;
    // A key met twice (its index broken) keeps the greater number: a best, a balance, a purchase.
    const bool greater = it->second.index() == value.index() && !std::holds_alternative<std::string>(value) &&
                         value > it->second;
    // With 10 held, a second row of 25 replaces it and a third of 7 does not. Between texts, or
    // values of different kinds, the first one read stays.
    if (greater) it->second = std::move(value);
    return greater;
}

bool PrefsStore::WriteRow(const std::string& key, const Value& value) const {
    // The one prepared statement serves every row, and SQLite refuses to bind to a statement that
    // has been stepped and not reset.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    // SQLITE_TRANSIENT has SQLite copy the bytes; the literals bound below as SQLITE_STATIC live
    // for the whole run and need no copy.
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
        if (std::isnan(*f)) {
            sqlite3_bind_text(upsert, 3, NanText, -1, SQLITE_STATIC);
        } else {
            sqlite3_bind_double(upsert, 3, *f);
        }
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const bool done = sqlite3_step(upsert) == SQLITE_DONE;
    if (!done) ReportWriteFailure("cannot save '" + key + "'");
    sqlite3_reset(upsert);
    return done;
}

void PrefsStore::ReportWriteFailure(const std::string& what) const {
    // One warning per store is enough: with a full disk, each later setter would otherwise print
    // it again.
    if (writeFailureReported) return;
    writeFailureReported = true;
    Warn(what + " (" + sqlite3_errmsg(db) + "); unsaved settings are kept for this session");
}

// Writes all unsaved keys in one transaction, so the file gets either all of them or none. After a
// failure they stay marked, and the next Flush tries them again.
bool PrefsStore::Flush() const {
    if (!db) return false;
    if (unsaved.empty()) return true;
    // IMMEDIATE takes the write lock at the start, so a busy database shows here and not halfway
    // through the rows.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReportWriteFailure("cannot start saving");
        return false;
    }
    bool written = true;
    for (const std::string& key : unsaved) {
        // One failed row ends the loop, since the rollback undoes the rows before it anyway.
        if (!(written = WriteRow(key, values.at(key)))) break;
    }
    if (written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        // Cleared only after the COMMIT, as until then nothing is sure to be in the file.
        unsaved.clear();
        return true;
    }
    // WriteRow has reported its own failure, so this is for a COMMIT that failed.
    if (written) ReportWriteFailure("cannot save");
    // A failed COMMIT may already have ended the transaction; then this ROLLBACK is a harmless no-op.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Const because Find, behind the const getters, also stores through it the values it converts.
void PrefsStore::Put(const std::string& key, Value value) const {
    values[key] = std::move(value);
    if (!db) {
        return;
    }
    unsaved.insert(key);
    // Inside a Transaction the key only gets marked; the outermost call flushes once at its end.
    if (transactionDepth == 0) {
        Flush();
    }
}

bool PrefsStore::Transaction(const std::function<void()>& writes) {
    // A nested call joins the outer one: its writes are saved, or undone on an exception, with the
    // rest. True here means that the writes ran, not that they are in the file.
    if (transactionDepth > 0) {
        writes();
        return true;
    }
    // Copies to go back to if `writes` throws. Nothing reaches the file before the Flush at the
    // end, so restoring memory undoes everything.
    const auto valuesBefore = values;
    const auto unsavedBefore = unsaved;
    ++transactionDepth;
    try {
        writes();
    } catch (...) {
        // Lowered on this path too; otherwise every later Put would take itself to be inside a
        // transaction and not flush.
        --transactionDepth;
        values = valuesBefore;
        unsaved = unsavedBefore;
        throw;
    }
    --transactionDepth;
    // Three setters in `writes` cost one commit instead of three. If it fails, the new values
    // still stand in memory.
    return Flush();
}

// Returns a pointer into the map, or nullptr when the key is missing or its value does not convert
// to T. A value in another kind is replaced by the converted one: text "42" asked for as a whole
// number becomes 42, and later calls find it at once.
template <class T>
const T* PrefsStore::Find(const std::string& key) const {
    const auto it = values.find(key);
    if (it == values.end()) return nullptr;
    if (const T* same = std::get_if<T>(&it->second)) return same;
    const std::optional<T> converted = std::visit([](const auto& held) { return Converted<T>(held); }, it->second);
    // insert tells whether the key is new to the set, which limits the warnings to one per key
    // however often a getter asks.
    const bool first = reportedKinds.insert(key).second;
    if (!converted) {
        if (first) Warn(OtherKind(key, it->second) + "; it is taken as absent");
        // The stored value is left as it was, so a getter of its own kind still finds it.
        return nullptr;
    }
    if (first) Warn(OtherKind(key, it->second) + "; it is read as " + KindName(Value(*converted)) + " and saved so");
    Put(key, *converted);
    // Looked up again because Put has replaced the value that `it` showed in its old kind.
    return std::get_if<T>(&values.at(key));
}

int32_t PrefsStore::GetInt(const std::string& key, int32_t def) const {
    const auto* v = Find<int32_t>(key);
    // The default is returned without being stored, so the key stays absent; the other getters do
    // the same.
    return v ? *v : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
    const auto* v = Find<float>(key);
    return v ? *v : def;
}

std::string PrefsStore::GetString(const std::string& key, std::string def) const {
    const auto* v = Find<std::string>(key);
    return v ? *v : def;
}

// Put replaces the whole value, kind included, so a key that held text becomes a whole number, in
// the table as well.
void PrefsStore::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void PrefsStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void PrefsStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

// Looks at the key alone: one holding the text "abc" counts as present, though GetInt returns its
// default for it.
bool PrefsStore::HasKey(const std::string& key) const { return values.count(key) != 0; }

}  // namespace engine
