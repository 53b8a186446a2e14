#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The player's saved values: typed keys kept in `<dataDir>/prefs.sqlite3`.
/// Every write is on disk before the call returns (inside a Transaction, before the transaction's).
/// One process at a time writes to a data folder: its stores hold `<dataDir>/prefs.lock` while they
/// live, and a store another process opens meanwhile (a second game) starts from the saved values but
/// keeps its changes for the session only, so it can never undo what the first one saves.
/// Problems with the file never stop the game: a file SQLite calls damaged or not a database (or whose
/// table is not this store's) is moved aside and replaced by a fresh one holding every row that could
/// still be read from it (SaveSalvage), the greater of two values of one key; any other failure to open
/// it (I/O, permissions, a stray journal) leaves it as it is; these, an unusable folder and a failing
/// write leave the values in memory for the session. A stored value that does not fit its kind is
/// ignored. Each says so in one line on stderr.
/// Use from one thread only.
class PrefsStore {
public:
    /// File name of the store inside the data folder.
    static constexpr const char* FileName = "prefs.sqlite3";
    /// File name of the lock the writing store holds, beside the store.
    static constexpr const char* LockName = "prefs.lock";
    /// The files of the store in `dataDir`: the store, its journals and its lock.
    static std::vector<std::filesystem::path> Files(const std::string& dataDir);

    /// A stored value, in one of the three kinds.
    using Value = std::variant<int32_t, float, std::string>;

    /// Opens (or creates, with any missing folders) the store in `dataDir`. Never fails:
    /// falls back to a session-only store when the folder cannot be used.
    static std::unique_ptr<PrefsStore> Open(const std::string& dataDir);
    /// A store that lives only as long as the object.
    static std::unique_ptr<PrefsStore> InMemory();

    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    /// Each getter returns `def` when the key is absent. A key held in another kind is read when its
    /// value is the same number in the asked kind (the text "360" as the whole number 360, 2.0 as 2,
    /// 7 as "7") and then saved in that kind; any other value of another kind gives `def`. Either way
    /// one line on stderr names the key, once per key and session.
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, std::string def = "") const;

    /// Each setter replaces the key's value and type.
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    /// Runs `writes`, a run of the setters above, as one change: the file holds all of its writes or
    /// none of them, also when the program dies or the machine stops midway. Getters called inside
    /// `writes` already see its writes. When `writes` throws, every value is restored to what it was
    /// before the call, nothing reaches the file, and the exception propagates.
    /// Returns true when the change is on disk before the call returns; false when the store is
    /// session-only or the write failed (the values are then kept for the session, as with any
    /// failing write, and the next write retries them together).
    /// A call made inside `writes` joins the outer change; only the outer call's result tells.
    bool Transaction(const std::function<void()>& writes);

    /// True when the key holds a value of any type.
    bool HasKey(const std::string& key) const;

    /// False when values last only for this session (in-memory store or unusable folder).
    bool IsPersistent() const { return db != nullptr; }
    /// True when another process held the folder's lock when this store opened: this one's values last
    /// only for the session while the other keeps the saves.
    bool IsHeldElsewhere() const { return heldElsewhere; }

private:
    PrefsStore() = default;
    /// Opens `path` (read-only unless `writable`) and loads its values; on failure closes it and
    /// returns the SQLite code.
    int Attach(const std::string& path, std::string& problem, bool writable = true);
    /// Takes the folder's lock (shared with the other stores of this process on that folder); returns
    /// why it cannot, empty once it is held.
    std::string Lock(const std::filesystem::path& lockFile);
    void Unlock();
    /// Loads the values of `file` without keeping it open, saying `why` in one line.
    void LoadOnly(const std::filesystem::path& file, const std::string& why);
    /// Opens `file` for writing; when SQLite calls it damaged, moves it aside and salvages it into a fresh one.
    void AttachOrReplace(const std::filesystem::path& file);
    void Close();
    /// Reads every row the damaged file at `damaged` still holds into this (fresh) store; returns the
    /// end of the line that tells what was kept.
    std::string Salvage(const std::filesystem::path& damaged);
    /// Loads one stored row (key, kind, value) into `values`; a row of the wrong kind or out of its
    /// range is skipped, and named when `report`. False when the row is not kept.
    bool ReadRow(sqlite3_stmt* select, bool report);
    /// Keeps `value` for `key` unless the key holds a value already; of two numbers of one kind the
    /// greater stays. False when `value` is not kept.
    bool Keep(const std::string& key, Value value);
    void Put(const std::string& key, Value value) const;
    /// Writes every unsaved key in one SQLite transaction; true when they all reached the disk.
    bool Flush() const;
    bool WriteRow(const std::string& key, const Value& value) const;
    void ReportWriteFailure(const std::string& what) const;

    /// The key's value in the kind T: as stored, or converted from another kind and saved so; null
    /// when absent or not convertible.
    template <class T>
    const T* Find(const std::string& key) const;

    // Mutable: a getter that converts a value keeps it, and saves it, in its asked kind.
    mutable std::unordered_map<std::string, Value> values;
    /// Keys whose latest value has not reached the disk yet; retried on the next write.
    mutable std::set<std::string> unsaved;
    /// Keys whose kind a getter has already reported, so each is named once.
    mutable std::set<std::string> reportedKinds;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    /// The held lock's entry, empty when this store holds none.
    std::string lockKey;
    mutable bool writeFailureReported = false;
    bool heldElsewhere = false;
    /// Depth of the running Transaction calls; writes wait for the outermost to end.
    int transactionDepth = 0;
};

}  // namespace engine
