#include "platform/storage/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 300;
constexpr int kKeys = 40;

/// What write number `n` leaves in key `k`: the last write that touched it, -1 when none has yet.
int LastWriteOf(int key, int n) {
    if (n <= 0) return -1;
    const int last = n - 1 - ((n - 1 - key) % kKeys + kKeys) % kKeys;
    return last >= 0 ? last : -1;
}

/// Writes forever from where the store stands: write n sets "count" to n + 1, key n % kKeys to n, and
/// "float" to n, as one transaction; then "done" to n + 1 on its own. Reports the count it opened with
/// and each count it saved on `ack`.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int ack) {
    auto store = PrefsStore::Open(dir.string());
    const int opened = store->GetInt("count");
    if (write(ack, &opened, sizeof opened) != sizeof opened) _exit(3);
    for (int n = opened;; ++n) {
        store->Transaction([&] {
            store->SetInt("count", n + 1);
            store->SetString("key" + std::to_string(n % kKeys), std::to_string(n));
            store->SetFloat("float", static_cast<float>(n));
        });
        const int count = n + 1;
        if (write(ack, &count, sizeof count) != sizeof count) _exit(3);
        store->SetInt("done", count);
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return verdict;
}

/// Kills a writing child at random moments, hundreds of times: after each kill the file is whole,
/// holds every write that was reported done and no half of a transaction.
TEST(PrefsStoreKillTest, KillsAtRandomMomentsLoseNothingCommitted) {
    std::string pattern = (fs::temp_directory_path() / "prefs-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int acknowledged = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        int ack[2];
        ASSERT_EQ(pipe(ack), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ack[0]);
            WriteUntilKilled(dir, ack[1]);
        }
        close(ack[1]);
        // One kill in four may come while the store is still opening, one once it is open, the others
        // once it has saved a first transaction.
        for (int wait = 0; wait < std::min(kill % 4, 2); ++wait) {
            ASSERT_EQ(read(ack[0], &acknowledged, sizeof acknowledged), static_cast<ssize_t>(sizeof acknowledged));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the writer ended by itself";
        for (int count = 0; read(ack[0], &count, sizeof count) == sizeof count;) acknowledged = count;
        close(ack[0]);

        SCOPED_TRACE(testing::Message() << "kill " << kill << " after count " << acknowledged);
        // A kill before the store made its file leaves none.
        if (fs::exists(dir / PrefsStore::FileName)) {
            ASSERT_EQ(IntegrityCheck(dir / PrefsStore::FileName), "ok");
        }
        testing::internal::CaptureStderr();
        auto store = PrefsStore::Open(dir.string());
        ASSERT_EQ(testing::internal::GetCapturedStderr(), "");
        const int count = store->GetInt("count");
        ASSERT_TRUE(count == acknowledged || count == acknowledged + 1) << count;
        for (int key = 0; key < kKeys; ++key) {
            const int last = LastWriteOf(key, count);
            const std::string name = "key" + std::to_string(key);
            ASSERT_EQ(store->GetString(name, "none"), last < 0 ? "none" : std::to_string(last)) << name;
        }
        if (count > 0) {
            ASSERT_EQ(store->GetFloat("float"), static_cast<float>(count - 1));
            ASSERT_LE(store->GetInt("done"), count) << "a later write never lands before an earlier one";
        }
    }
    EXPECT_GE(acknowledged, kKills / 2) << "half the kills come after a saved transaction";
    std::printf("%d kills, %d transactions saved\n", kKills, acknowledged);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace engine
