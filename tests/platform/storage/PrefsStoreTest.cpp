/*
 * Exercises a key/value store kept in an SQLite file, through its own calls and through raw SQLite
 * connections to the same file. The base fixture makes a temporary folder and removes it
 * afterwards; the fixtures derived from it run one test body over a table of cases. The usual path
 * is to write through a store, close it, alter the file or folder, open again with stderr
 * captured, then check the values and the number of lines printed. Closing matters, because a
 * store opened while another holds the folder is not persistent. Tests that need a second process
 * fork a child and step it through pipes.
 */
#include "platform/storage/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::HasSubstr;
using testing::StartsWith;

/// Runs `sql` on `file` with a connection of its own.
void Exec(const fs::path& file, const std::string& sql) {
    // A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
    // runs on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before it is freed, and the connection is closed before the code is
    // checked, since a failing ASSERT would return early and leave it open.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << message;
}

// Stores are locals of the test bodies, so they are destroyed before TearDown removes the folder
// under them.
class PrefsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, which
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code the removal cannot throw; one test has already deleted the folder by
        // the time this runs.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    fs::path File() const { return dir / PrefsStore::FileName; }

    /// Opens the save after it was damaged: one stderr line says so and names the copy moved aside.
    std::unique_ptr<PrefsStore> OpenDamaged(std::string& err) {
        // Only the open is captured, so the line count below covers nothing the caller does later.
        // The checks are EXPECTs because ASSERT cannot be used in a function that returns a value.
        testing::internal::CaptureStderr();
        auto store = PrefsStore::Open(dir.string());
        err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_THAT(err, HasSubstr("damaged"));
        // Exactly one name may carry the prefix: a second file moved aside under it would fail
        // here.
        EXPECT_EQ(MovedAside().size(), 1u);
        return store;
    }

    /// Names in the data folder that start with the moved-aside prefix.
    std::vector<std::string> MovedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("prefs.sqlite3.damaged-")) {
                names.push_back(name);
            }
        }
        return names;
    }

    fs::path dir;
};

TEST_F(PrefsStoreTest, ValuesRoundTripThroughReopen) {
    const std::vector<int32_t> ints = {0, -1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // Picked for what a careless round trip loses: 0.1f and a third have no exact binary form,
    // -0.0f equals 0.0f under ==, denorm_min is the smallest positive float, and SQLite turns a
    // bound NaN into NULL.
    const std::vector<float> floats = {0.1f,
                                       -0.0f,
                                       1.0f / 3.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // The s suffix keeps the zero byte and what follows it, which a plain literal would cut off.
    // The long digits must come back as text, and the quotes would break SQL built by joining
    // strings.
    const std::vector<std::string> strings = {"", "150000000000000000", "snake \xE2\x9C\x93", "a\0b"s,
                                              "it's \"quoted\"; DROP TABLE prefs; --"};
    {
        // The braces close this store before the next one opens, so the values checked below come
        // from the file.
        auto store = PrefsStore::Open(dir.string());
        ASSERT_TRUE(store->IsPersistent());
        for (std::size_t i = 0; i < ints.size(); ++i) store->SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat("f" + std::to_string(i), floats[i]);
        // The string is part of its own key too, so keys with quotes, a zero byte and UTF-8 are
        // covered as well.
        for (std::size_t i = 0; i < strings.size(); ++i) store->SetString(strings[i] + "key", strings[i]);
    }
    auto store = PrefsStore::Open(dir.string());
    // The default 7 is not among the stored values, so a missing key cannot pass as a hit.
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store->GetInt("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // Compared bit for bit, because == would accept 0.0f for -0.0f and would reject a NaN that
        // came back correctly.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f" + std::to_string(i), 7.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float #" << i;
    }
    for (const auto& s : strings) EXPECT_EQ(store->GetString(s + "key", "default"), s);
}

TEST_F(PrefsStoreTest, AbsentKeysGiveTheDefault) {
    auto store = PrefsStore::Open(dir.string());
    EXPECT_FALSE(store->HasKey("HightScore"));
    EXPECT_EQ(store->GetInt("HightScore"), 0);
    EXPECT_EQ(store->GetInt("HightScore", 5), 5);
    EXPECT_EQ(store->GetFloat("MUSIC_VOLUME", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("LINK_ADS_101", "none"), "none");

    store->SetInt("GEMS", 12);
    EXPECT_TRUE(store->HasKey("GEMS"));
    // Keys are case-sensitive.
    EXPECT_FALSE(store->HasKey("gems"));

    // Writing another type replaces the kind, also on disk.
    store->SetString("GEMS", "twelve");
    // The old store has to go first. In a plain assignment the new one would be opened while the
    // old one still held the folder.
    store.reset();
    store = PrefsStore::Open(dir.string());
    EXPECT_EQ(store->GetString("GEMS"), "twelve");
}

/// A value saved in one kind and read in another.
struct OtherKindCase {
    // It also becomes the end of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // The alternative it holds picks the setter that saves it.
    PrefsStore::Value stored;
    /// The kind asked for, by the value a getter returns: its default when nothing is read.
    PrefsStore::Value expected;
    // When false, the getter must return its default, and `expected` serves only to say which kind
    // to ask for.
    bool read;
};

// googletest finds this by the argument's type and shows the name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const OtherKindCase& c, std::ostream* out) { *out << c.name; }

class PrefsStoreOtherKindTest : public PrefsStoreTest, public testing::WithParamInterface<OtherKindCase> {
protected:
    /// The getter of `kind`'s type, with a default no case stores.
    static PrefsStore::Value Get(const PrefsStore& store, const PrefsStore::Value& kind) {
        // The index follows the order of the variant's alternatives: 0 is the int, 1 the float,
        // and the rest is the string.
        switch (kind.index()) {
            case 0: return store.GetInt("GEMS", -77);
            case 1: return store.GetFloat("GEMS", -77.5f);
            default: return store.GetString("GEMS", "default");
        }
    }
    static PrefsStore::Value Default(const PrefsStore::Value& kind) {
        // These must stay equal to the defaults passed in Get, or the cases that read nothing
        // fail.
        return kind.index() == 0 ? PrefsStore::Value(-77) : kind.index() == 1 ? PrefsStore::Value(-77.5f)
                                                                                : PrefsStore::Value("default"s);
    }
};

// Read when it is the same number exactly, and then saved in the kind asked; else absent. A line names
// the key either way, once.
TEST_P(PrefsStoreOtherKindTest, IsReadOnlyWhenItIsTheSameNumber) {
    const OtherKindCase& c = GetParam();
    // The visitor's store is destroyed when the visitor returns, so the value passes through the
    // file before it is read in the other kind.
    std::visit([&](const auto& v) {
        auto store = PrefsStore::Open(dir.string());
        // std::visit compiles this body for each alternative, so the branches that do not match
        // have to be dropped at compile time.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int32_t>) store->SetInt("GEMS", v);
        else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) store->SetFloat("GEMS", v);
        else store->SetString("GEMS", v);
    }, c.stored);

    auto store = PrefsStore::Open(dir.string());
    // Both reads fall in one capture: the single line expected below means that the second read
    // gives the same answer in silence.
    testing::internal::CaptureStderr();
    const PrefsStore::Value first = Get(*store, c.expected);
    const PrefsStore::Value again = Get(*store, c.expected);
    const std::string err = testing::internal::GetCapturedStderr();
    // Variants are equal only when they hold the same alternative. For example "360" asked for as
    // an int gives the int 360, while "3.5" gives the default -77.
    EXPECT_EQ(first, c.read ? c.expected : Default(c.expected));
    EXPECT_EQ(again, first);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, HasSubstr("'GEMS'"));
    EXPECT_THAT(err, HasSubstr(c.read ? "saved so" : "taken as absent"));

    store.reset();
    testing::internal::CaptureStderr();
    store = PrefsStore::Open(dir.string());
    const PrefsStore::Value reopened = Get(*store, c.expected);
    const std::string later = testing::internal::GetCapturedStderr();
    EXPECT_EQ(reopened, first);
    // A value that was read is now stored in the kind asked for, so reading it again prints
    // nothing. A refused one still has its old kind and is refused again with a new line.
    EXPECT_EQ(later.empty(), c.read) << "a value read is saved in its kind; " << later;
}

// The refused numbers sit just past a limit. 5000000000 and 3e9 exceed the largest 32-bit int,
// 2147483647, and 16777217 is 2^24 + 1, which a float rounds to 16777216. By contrast 2.0f and
// 0.25 convert exactly and are read.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefsStoreOtherKindTest,
    testing::Values(OtherKindCase{"TextOfAWholeNumber", "360"s, int32_t{360}, true},
                    OtherKindCase{"TextOfANegativeNumber", "-5"s, int32_t{-5}, true},
                    OtherKindCase{"TextBeyond32Bits", "5000000000"s, int32_t{0}, false},
                    OtherKindCase{"TextWithAFraction", "3.5"s, int32_t{0}, false},
                    OtherKindCase{"TextWithSpaces", " 360"s, int32_t{0}, false},
                    OtherKindCase{"WordsAsAWholeNumber", "many"s, int32_t{0}, false},
                    OtherKindCase{"EmptyText", ""s, int32_t{0}, false},
                    OtherKindCase{"WholeFloat", 2.0f, int32_t{2}, true},
                    OtherKindCase{"FloatWithAFraction", 2.5f, int32_t{0}, false},
                    OtherKindCase{"FloatBeyond32Bits", 3e9f, int32_t{0}, false},
                    OtherKindCase{"TextOfANumber", "0.25"s, 0.25f, true},
                    OtherKindCase{"WholeNumberAsAFloat", int32_t{7}, 7.0f, true},
                    OtherKindCase{"WholeNumberAFloatRounds", int32_t{16777217}, 0.0f, false},
                    OtherKindCase{"WholeNumberAsText", int32_t{7}, "7"s, true}),
    [](const testing::TestParamInfo<OtherKindCase>& info) { return info.param.name; });

TEST_F(PrefsStoreTest, FileHoldsTheExpectedTable) {
    // The temporary store is destroyed at the end of this statement, so it is closed before the
    // raw connection looks at the file.
    PrefsStore::Open(dir.string())->SetFloat("EFFECT_VOLUME", 0.25f);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // typeof gives SQLite's own storage class, which shows that the float is kept as a number and
    // not as text.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind, typeof(value), value FROM prefs WHERE key = 'EFFECT_VOLUME'", -1,
                                 &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "float");
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)), "real");
    // 0.25 is a power of two, so it is the same number as a float and as a double, and plain
    // equality holds.
    EXPECT_EQ(sqlite3_column_double(stmt, 2), 0.25);
    sqlite3_finalize(stmt);
    // The table itself refuses a kind the store does not know.
    EXPECT_NE(sqlite3_exec(db, "INSERT INTO prefs VALUES('k', 'bool', 1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(PrefsStoreTest, EveryWriteIsOnDiskAtOnce) {
    // The writer stays alive during the check, so the value cannot have reached the file through a
    // flush on closing.
    auto writer = PrefsStore::Open(dir.string());
    writer->SetInt("HightScore", 41);
    writer->SetInt("HightScore", 42);
    // A second store opened while the first is still alive sees it, as a restarted game would.
    EXPECT_EQ(PrefsStore::Open(dir.string())->GetInt("HightScore"), 42);
}

TEST_F(PrefsStoreTest, CreatesMissingFolders) {
    // None of the three levels exists yet, so the whole chain has to be made and not just the last
    // folder.
    const fs::path nested = dir / "a" / "b" / "snakeclimb";
    auto store = PrefsStore::Open(nested.string());
    EXPECT_TRUE(store->IsPersistent());
    store->SetInt("GEMS", 3);
    EXPECT_TRUE(fs::is_regular_file(nested / PrefsStore::FileName));
}

TEST_F(PrefsStoreTest, TransactionSavesAllItsWritesAtOnce) {
    auto store = PrefsStore::Open(dir.string());
    store->SetInt("GEMS", 30);
    const bool saved = store->Transaction([&] {
        store->SetInt("GEMS", store->GetInt("GEMS") - 20);
        EXPECT_EQ(store->GetInt("GEMS"), 10) << "reads inside see the change";
        // Two stores are open here: the one inside the transaction already answers 10, while the
        // other reads the file, where 30 is still the last committed value.
        EXPECT_EQ(PrefsStore::Open(dir.string())->GetInt("GEMS"), 30) << "nothing is on disk before the end";
        // A transaction inside another must be accepted; its write is checked after reopening,
        // together with the outer one.
        store->Transaction([&] { store->SetInt("SNAKE_3", 1); });
    });
    EXPECT_TRUE(saved);
    auto reopened = PrefsStore::Open(dir.string());
    EXPECT_EQ(reopened->GetInt("GEMS"), 10);
    EXPECT_EQ(reopened->GetInt("SNAKE_3"), 1);
    // The result tells whether the writes reached the disk, not whether the body ran.
    EXPECT_FALSE(PrefsStore::InMemory()->Transaction([] {})) << "a session-only store reports nothing saved";
}

TEST_F(PrefsStoreTest, TransactionThatThrowsChangesNothing) {
    auto store = PrefsStore::Open(dir.string());
    store->SetInt("GEMS", 30);
    // The exception must pass through to the caller, and the values in memory must go back as
    // well: GEMS from 10 to 30, and a key that was new must be absent again.
    EXPECT_THROW(store->Transaction([&] {
        store->SetInt("GEMS", 10);
        store->SetString("LINK_ADS_101", "x");
        throw std::runtime_error("the purchase fell through");
    }),
                 std::runtime_error);
    EXPECT_EQ(store->GetInt("GEMS"), 30);
    EXPECT_FALSE(store->HasKey("LINK_ADS_101"));
    // A later write must not carry the abandoned values along with it.
    store->SetInt("HightScore", 5);
    auto reopened = PrefsStore::Open(dir.string());
    EXPECT_EQ(reopened->GetInt("GEMS"), 30);
    EXPECT_FALSE(reopened->HasKey("LINK_ADS_101"));
    EXPECT_EQ(reopened->GetInt("HightScore"), 5);
}

TEST_F(PrefsStoreTest, ProcessKilledInsideATransactionLeavesNoneOfItsWrites) {
    // Made before the fork so that parent and child share it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child must leave this branch through _exit, or it would go on into the parent's checks
    // and the rest of the test run.
    if (child == 0) {
        auto store = PrefsStore::Open(dir.string());
        store->SetInt("GEMS", 30);
        store->Transaction([&] {
            store->SetInt("GEMS", 10);
            // Tell the parent the first write is made, then wait for the kill before the second.
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(3);
            // Sleeps inside the open transaction. SIGKILL cannot be handled, so the second write
            // is not reached.
            pause();
            store->SetInt("SNAKE_3", 1);
        });
        _exit(0);
    }
    // With the parent's copy of the write end closed, the read below sees the end of the pipe and
    // fails if the child dies early, instead of waiting forever.
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    // The byte was sent after GEMS was set to 10, so the kill falls between the transaction's two
    // writes.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting makes sure that the child has ended, and its open files with it, before the store is
    // opened here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = PrefsStore::Open(dir.string());
    // 30 was saved on its own before the transaction began; 10 belonged to the transaction that
    // never ended.
    EXPECT_EQ(store->GetInt("GEMS"), 30);
    EXPECT_FALSE(store->HasKey("SNAKE_3"));
}

// One way to ruin a save. `apply` runs on the file while no store has it open, and being a plain
// function pointer it takes only lambdas that capture nothing.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

class PrefsStoreDamageTest : public PrefsStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(PrefsStoreDamageTest, DamagedFileIsMovedAsideAndAFreshStoreWorks) {
    {
        auto store = PrefsStore::Open(dir.string());
        // 200 values of 40 characters are 8000 bytes before their keys are counted, so the rows
        // need more than one 4096-byte page and the page damaged below is in use.
        for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    GetParam().apply(File());

    std::string err;
    auto store = OpenDamaged(err);
    ASSERT_TRUE(store->IsPersistent());
    // Checked again with ASSERT because OpenDamaged only records a failure, and the next line
    // indexes the first name.
    ASSERT_EQ(MovedAside().size(), 1u);
    EXPECT_THAT(err, HasSubstr(MovedAside()[0]));
    store->SetInt("HightScore", 9);
    store.reset();

    // The replacement must itself be sound: opening it again prints nothing, keeps the new value
    // and moves no second file aside.
    testing::internal::CaptureStderr();
    store = PrefsStore::Open(dir.string());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store->GetInt("HightScore"), 9);
    EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsStoreDamageTest,
    testing::Values(
        Damage{"GarbageBytes",
               [](const fs::path& file) {
                   std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, '\x5a');
               }},
        Damage{"CorruptedPage",
               [](const fs::path& file) {
                   // Page 2 holds the table's rows; the file header stays intact.
                   std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
                   // SQLite counts pages from 1, so with 4096-byte pages page 2 starts at byte
                   // 4096.
                   f.seekp(4096);
                   f << std::string(4096, '\xff');
               }},
        Damage{"UnusableSchema",
               [](const fs::path& file) {
                   // The file stays a valid database and only its columns are wrong, so this case
                   // needs a check of the table's layout and not just of the file format.
                   Exec(file, "DROP TABLE prefs; CREATE TABLE prefs(name TEXT, data BLOB)");
               }}),
    [](const testing::TestParamInfo<Damage>& info) { return info.param.name; });

/// A page of the file, by the schema's name for what it holds.
int RootPage(const fs::path& file, const std::string& name) {
    // Returns 0 when the name is not found, which is never a real page because pages count from 1.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    // sqlite_schema lists each table and index with the page where its tree starts.
    sqlite3_prepare_v2(db, ("SELECT rootpage FROM sqlite_schema WHERE name = '" + name + "'").c_str(), -1, &stmt, nullptr);
    const int page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return page;
}

void Overwrite(const fs::path& file, std::streamoff at, std::size_t count) {
    // Opening for both reading and writing keeps the bytes around the damage; writing alone would
    // empty the file first.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f << std::string(count, '\x5a');
}

// Turns a page number into an offset: page p starts at (p - 1) * kPage, so page 3 starts at 8192.
// It must match the page size of the saved file.
constexpr std::streamoff kPage = 4096;

/// A damaged save whose rows can still be read, and how many rows (the player's values and the score
/// book's) come back.
struct Salvageable {
    const char* name;
    void (*apply)(const fs::path& file);
    // Counts both tables together: the 10 values and 2 scores from SetUp make 12, or 10 when the
    // scores are lost.
    int rowsKept;
    bool scoresKept;
};

void PrintTo(const Salvageable& s, std::ostream* out) { *out << s.name; }

class PrefsStoreSalvageTest : public PrefsStoreTest, public testing::WithParamInterface<Salvageable> {
protected:
    /// Ten values of a played game, and the score book's table beside them, as the games service keeps it.
    void SetUp() override {
        // Runs first because it creates the folder that everything below writes into.
        PrefsStoreTest::SetUp();
        auto store = PrefsStore::Open(dir.string());
        store->SetInt("HightScore", 10815);
        store->SetInt("GEMS", 360);
        for (int k = 2; k <= 5; ++k) store->SetInt("Snake" + std::to_string(k), 1);
        store->SetInt("ButtonIndexShop", 3);
        store->SetFloat("MUSIC_VOLUME", 0.5f);
        store->SetString("TIME_START_REWARD", "639000000000000000");
        store->SetString("LINK_ADS_101", "https://example.com/app");
        store.reset();
        // Added after the store's own table, so its page lies behind the player's values. The
        // truncation case relies on that when it cuts the file where this page starts.
        Exec(File(), "CREATE TABLE games_scores(leaderboard TEXT NOT NULL, score INTEGER NOT NULL, "
                     "local_time INTEGER NOT NULL); INSERT INTO games_scores VALUES('best', 900, 1), ('best', 10815, 2)");
    }

    int ScoresRows() const {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM games_scores WHERE score IN (900, 10815)", -1, &stmt, nullptr);
        // -1 means that the query could not run, for instance because the table is missing. A case
        // that loses its scores expects 0, so the fresh save must still have the table, only
        // empty.
        const int rows = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return rows;
    }
};

TEST_P(PrefsStoreSalvageTest, EveryReadableValueSurvivesInAFreshSave) {
    GetParam().apply(File());

    std::string err;
    auto store = OpenDamaged(err);
    EXPECT_THAT(err, HasSubstr("kept " + std::to_string(GetParam().rowsKept) + " rows"));
    ASSERT_TRUE(store->IsPersistent());
    store.reset();

    testing::internal::CaptureStderr();
    store = PrefsStore::Open(dir.string());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the fresh save is sound";
    // One case holds a second copy of this key with 500; the higher value must win.
    EXPECT_EQ(store->GetInt("HightScore"), 10815);
    EXPECT_EQ(store->GetInt("GEMS"), 360);
    for (int k = 2; k <= 5; ++k) EXPECT_EQ(store->GetInt("Snake" + std::to_string(k)), 1) << k;
    EXPECT_EQ(store->GetInt("ButtonIndexShop"), 3);
    EXPECT_EQ(store->GetFloat("MUSIC_VOLUME"), 0.5f);
    EXPECT_EQ(store->GetString("TIME_START_REWARD"), "639000000000000000");
    EXPECT_EQ(store->GetString("LINK_ADS_101"), "https://example.com/app");
    EXPECT_EQ(ScoresRows(), GetParam().scoresKept ? 2 : 0);
}

// The key index only repeats keys whose rows live in the table, and the first 100 bytes are
// SQLite's file header, so losing either costs no row and 12 come back. Overwriting the scores'
// page, or cutting the file there, costs the two scores and leaves 10.
INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsStoreSalvageTest,
    testing::Values(
        Salvageable{"KeyIndexPage",
                    [](const fs::path& file) { Overwrite(file, (RootPage(file, "sqlite_autoindex_prefs_1") - 1) * kPage, kPage); },
                    12, true},
        Salvageable{"ScoresPage",
                    [](const fs::path& file) { Overwrite(file, (RootPage(file, "games_scores") - 1) * kPage, kPage); },
                    10, false},
        Salvageable{"Header", [](const fs::path& file) { Overwrite(file, 0, 100); }, 12, true},
        Salvageable{"TruncatedAfterTheValues",
                    [](const fs::path& file) { fs::resize_file(file, static_cast<std::uintmax_t>((RootPage(file, "games_scores") - 1) * kPage)); },
                    10, false},
        Salvageable{"AnotherTableLayoutWithALowerCopyOfTheBest",
                    [](const fs::path& file) {
                        // CREATE TABLE AS copies rows but not constraints, so a second HightScore
                        // fits in, and the kind column is left out. The table then has 11 rows;
                        // the two copies count as one, which gives 10 values plus 2 scores.
                        Exec(file, "CREATE TABLE old AS SELECT key, value FROM prefs; DROP TABLE prefs; "
                                   "ALTER TABLE old RENAME TO prefs; INSERT INTO prefs VALUES('HightScore', 500)");
                    },
                    12, true}),
    [](const testing::TestParamInfo<Salvageable>& info) { return info.param.name; });

// Something that stops a sound save from being opened. The undo step is a std::function because it
// has to capture what it removes.
struct Obstacle {
    const char* name;
    /// Puts something in the way of opening `file`; returns what takes it away again.
    std::function<std::function<void()>(const fs::path& file)> apply;
};

void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class PrefsStoreObstacleTest : public PrefsStoreTest, public testing::WithParamInterface<Obstacle> {};

TEST_P(PrefsStoreObstacleTest, HealthySaveIsLeftAsItIs) {
    PrefsStore::Open(dir.string())->SetInt("HightScore", 77);
    const std::function<void()> clear = GetParam().apply(File());

    testing::internal::CaptureStderr();
    auto store = PrefsStore::Open(dir.string());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, HasSubstr("left as it is"));
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_THAT(MovedAside(), testing::IsEmpty());
    // This goes to the session only; the 77 read at the end shows that it never reached the file.
    store->SetInt("HightScore", 3);
    // The store is closed before the way is cleared, so it has no chance to write once the file
    // can be used again.
    store.reset();

    clear();
    EXPECT_EQ(PrefsStore::Open(dir.string())->GetInt("HightScore"), 77);
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, PrefsStoreObstacleTest,
    testing::Values(
        Obstacle{"JournalIsAFolder",
                 [](const fs::path& file) {
                     // SQLite keeps its rollback journal under the database's name with this
                     // suffix, so a folder there stands in its way.
                     const fs::path journal = file.string() + "-journal";
                     fs::create_directory(journal);
                     // Makes the folder non-empty, so a plain remove cannot delete it; the undo
                     // step therefore uses remove_all.
                     fs::create_directory(journal / "inside");
                     return std::function<void()>([journal] { fs::remove_all(journal); });
                 }},
        Obstacle{"JournalIsALinkToAFolder",
                 [](const fs::path& file) {
                     const fs::path journal = file.string() + "-journal";
                     // The link points at the folder that holds the save itself. The undo step's
                     // fs::remove takes away the link and leaves its target alone.
                     fs::create_directory_symlink(file.parent_path(), journal);
                     return std::function<void()>([journal] { fs::remove(journal); });
                 }},
        Obstacle{"AnotherProgramHoldsItsLock",
                 [](const fs::path& file) {
                     // The connection has to outlive this lambda to keep the lock, so the undo
                     // step owns it. Closing it ends the open transaction and frees the file.
                     auto* other = new sqlite3*(nullptr);
                     EXPECT_EQ(sqlite3_open(file.c_str(), other), SQLITE_OK);
                     EXPECT_EQ(sqlite3_exec(*other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
                     return std::function<void()>([other] {
                         sqlite3_close(*other);
                         delete other;
                     });
                 }}),
    [](const testing::TestParamInfo<Obstacle>& info) { return info.param.name; });

TEST_F(PrefsStoreTest, StoredValuesThatDoNotFitTheirKindAreNamed) {
    PrefsStore::Open(dir.string())->SetInt("GEMS", 12);
    // Each row has a kind the table accepts but a value that does not suit it: 5000000000 is above
    // the 32-bit maximum, 1e300 is above the float maximum of about 3.4e38, 'yes' is no number,
    // and 7 is not text.
    Exec(File(), "INSERT INTO prefs VALUES('HightScore', 'int', 5000000000), ('MUSIC_VOLUME', 'float', 1e300), "
                 "('GUIDE_ITEM', 'int', 'yes'), ('LINK_ADS_101', 'string', 7)");
    testing::internal::CaptureStderr();
    auto store = PrefsStore::Open(dir.string());
    const std::string err = testing::internal::GetCapturedStderr();
    // One line for each of the four bad rows and none for GEMS, which is sound.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 4) << err;
    for (const char* key : {"'HightScore': '5000000000'", "'MUSIC_VOLUME'", "'GUIDE_ITEM': 'yes'", "'LINK_ADS_101'"})
        EXPECT_THAT(err, HasSubstr(key));
    // A value that does not fit is treated as absent, not clamped or cut down.
    EXPECT_FALSE(store->HasKey("HightScore"));
    EXPECT_EQ(store->GetInt("GEMS"), 12);
}

/// A child process that opens the store in `dir`, writes `first`, waits for a byte from the parent,
/// then writes `second` and exits.
class SecondProcess {
public:
    // Both pipes exist before the fork so that the two processes share them. The parent returns
    // from the constructor at once, while the child stays inside it and leaves only through _exit,
    // so it never runs the test's body.
    SecondProcess(const fs::path& dir, int first, int second) {
        EXPECT_EQ(pipe(toChild), 0);
        EXPECT_EQ(pipe(toParent), 0);
        pid = fork();
        if (pid != 0) return;
        auto store = PrefsStore::Open(dir.string());
        store->SetInt("HightScore", first);
        char byte = 1;
        // Reports that the first value is saved, then blocks until Finish sends its byte.
        if (write(toParent[1], &byte, 1) != 1 || read(toChild[0], &byte, 1) != 1) _exit(3);
        store->SetInt("HightScore", second);
        _exit(0);
    }
    /// Waits until the child has written its first value.
    void WaitForFirst() {
        char byte = 0;
        ASSERT_EQ(read(toParent[0], &byte, 1), 1);
    }
    /// Lets the child write its second value and end; returns its exit status.
    int Finish() {
        const char byte = 1;
        EXPECT_EQ(write(toChild[1], &byte, 1), 1);
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        // 0 means that both values were written, 3 that a pipe failed in the child, and -1 that
        // the child did not exit by itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // In both arrays element 0 is the end to read from and element 1 the end to write to.
    int toChild[2] = {-1, -1};
    int toParent[2] = {-1, -1};
    pid_t pid = -1;
};

TEST_F(PrefsStoreTest, ASecondGameNeverUndoesWhatTheFirstSaves) {
    SecondProcess first(dir, 100, 120);
    // Without this wait the store below could open first, and the child would then be the second
    // game.
    first.WaitForFirst();

    testing::internal::CaptureStderr();
    auto second = PrefsStore::Open(dir.string());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, HasSubstr("another game is running"));
    EXPECT_FALSE(second->IsPersistent());
    EXPECT_TRUE(second->IsHeldElsewhere()) << "the menu tells the player from this";
    EXPECT_EQ(second->GetInt("HightScore"), 100) << "it starts from the saves";
    second->SetInt("HightScore", 50);
    // The child saves 120 between the two writes here. Neither the 50 before it nor the 60 after
    // it may reach the file, even though the child has ended by the time of the second.
    EXPECT_EQ(first.Finish(), 0);
    second->SetInt("HightScore", 60);
    second.reset();

    auto next = PrefsStore::Open(dir.string());
    EXPECT_TRUE(next->IsPersistent()) << "the lock goes with the game that held it";
    EXPECT_FALSE(next->IsHeldElsewhere());
    EXPECT_EQ(next->GetInt("HightScore"), 120);
}

TEST_F(PrefsStoreTest, TheLockIsNeverTakenThroughALink) {
    const fs::path target = dir / "elsewhere";
    // The link's target does not exist, so an open that followed the link and was allowed to
    // create files would make it.
    fs::create_symlink(target, dir / PrefsStore::LockName);
    testing::internal::CaptureStderr();
    auto store = PrefsStore::Open(dir.string());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(target)) << "a dangling link made the game create its target";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, HasSubstr(PrefsStore::LockName));
    EXPECT_FALSE(store->IsPersistent());
    // A lock that cannot be taken at all is told apart from one that another game holds.
    EXPECT_FALSE(store->IsHeldElsewhere());
}

// A folder where the saves cannot be written says what it holds: saves to play from, or none.
TEST_F(PrefsStoreTest, AFolderThatCannotBeWrittenSaysWhetherItHoldsSaves) {
    // A folder in the lock's place stands for any folder the game cannot write to (root writes anywhere).
    fs::create_directory(dir / PrefsStore::LockName);
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved);
        if (saved) {
            // The second pass lifts the obstacle so that a store can save 40, then clears the
            // lock's name again and puts the folder back in its place.
            fs::remove(dir / PrefsStore::LockName);
            PrefsStore::Open(dir.string())->SetInt("HightScore", 40);
            fs::remove(dir / PrefsStore::LockName);
            fs::create_directory(dir / PrefsStore::LockName);
        }
        testing::internal::CaptureStderr();
        auto store = PrefsStore::Open(dir.string());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // Exactly one of the two phrases may appear: the first when there are saves, the second
        // when there are none.
        EXPECT_EQ(err.find("playing from its saves") != std::string::npos, saved) << err;
        EXPECT_EQ(err.find("holds no saves") != std::string::npos, !saved) << err;
        EXPECT_EQ(store->GetInt("HightScore"), saved ? 40 : 0);
    }
}

TEST_F(PrefsStoreTest, UnusableFolderFallsBackToMemory) {
    // The first path is a regular file where a folder should be, and the second lies below that
    // file. Neither can become a folder, even for root, whom permissions would not stop.
    const fs::path blocker = dir / "file";
    std::ofstream(blocker) << "not a folder";
    for (const fs::path& bad : {blocker, blocker / "snakeclimb"}) {
        testing::internal::CaptureStderr();
        auto store = PrefsStore::Open(bad.string());
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_THAT(err, HasSubstr(bad.string()));

        EXPECT_FALSE(store->IsPersistent());
        store->SetInt("GEMS", 5);
        store->SetString("LINK_ADS_101", "x");
        EXPECT_EQ(store->GetInt("GEMS"), 5);
        EXPECT_EQ(store->GetString("LINK_ADS_101"), "x");
    }
}

TEST_F(PrefsStoreTest, FailingWritesKeepValuesForTheSessionAndWarnOnce) {
    auto store = PrefsStore::Open(dir.string());
    store->SetInt("GEMS", 1);
    // With its folder gone the store cannot write its journal any more.
    fs::remove_all(dir);

    testing::internal::CaptureStderr();
    // Three writes with different keys and kinds fail here, yet one line is expected, so the
    // warning is not repeated for each of them.
    store->SetInt("GEMS", 2);
    store->SetFloat("MUSIC_VOLUME", 0.5f);
    store->SetString("LINK_ADS_101", "x");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, StartsWith("prefs: "));

    // Reads must give the new value 2, not the 1 that was saved before the folder went away.
    EXPECT_EQ(store->GetInt("GEMS"), 2);
    EXPECT_EQ(store->GetFloat("MUSIC_VOLUME"), 0.5f);
    EXPECT_EQ(store->GetString("LINK_ADS_101"), "x");
}

TEST(PrefsStoreInMemoryTest, KeepsValuesWithoutAFile) {
    auto store = PrefsStore::InMemory();
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_FALSE(store->HasKey("GUIDE_ITEM"));
    store->SetInt("GUIDE_ITEM", 1);
    EXPECT_TRUE(store->HasKey("GUIDE_ITEM"));
    EXPECT_EQ(store->GetInt("GUIDE_ITEM"), 1);
    // 1 is exact as a float, so the default 3.0 is not used; reading in another kind works without
    // a file too.
    EXPECT_EQ(store->GetFloat("GUIDE_ITEM", 3.0f), 1.0f) << "the same number, read in another kind";
}

}  // namespace
}  // namespace engine
