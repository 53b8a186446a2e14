/*
 * Exercises the engine's file helpers and its choice of data folder against a real disk, inside
 * temporary folders. Contents are written and read back through the helpers themselves, while a
 * direct listing of the folder shows whether a write left anything else behind. One test runs a
 * writer thread beside a reading loop, so that a half-replaced file would show up. The data folder
 * tests steer the result through HOME and XDG_DATA_HOME.
 */
#include "platform/system/FileSystem.h"

#include "platform/system/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

namespace {

using namespace engine;
using testsupport::ScopedEnv;
using testsupport::ScopedTempDir;

// The iterator gives names in no fixed order, so callers compare against a list of one name.
std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST(FileSystem, WrittenBytesReadBackExactly) {
    ScopedTempDir dir;
    const std::string file = dir / "data.bin";
    // Zeros at the start, middle and end would expose code that treats the content as a C string
    // and stops early.
    const std::vector<std::uint8_t> bytes = {0, 1, 255, 0, 'x', '\n', 0};

    ASSERT_TRUE(WriteAllBytes(file, bytes));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(DirectoryExists(file));
    EXPECT_EQ(ReadAllBytes(file), bytes);

    // A shorter content replaces the longer one entirely.
    ASSERT_TRUE(WriteAllBytes(file, {7}));
    EXPECT_EQ(ReadAllBytes(file), std::vector<std::uint8_t>{7});

    // An empty file is content, not a failure.
    ASSERT_TRUE(WriteAllBytes(file, {}));
    // The read returns an optional, so this equality needs a held, empty vector; nullopt would not
    // match.
    EXPECT_EQ(ReadAllBytes(file), std::vector<std::uint8_t>{});
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"data.bin"});
}

TEST(FileSystem, CreatesDirectoriesWithTheirParents) {
    ScopedTempDir dir;
    const std::string nested = dir / "a/b/c";

    EXPECT_TRUE(CreateDirectory(nested));
    EXPECT_TRUE(DirectoryExists(nested));
    EXPECT_FALSE(FileExists(nested));
    EXPECT_TRUE(CreateDirectory(nested)) << "an existing directory counts as made";

    ASSERT_TRUE(WriteAllBytes(dir / "file", {1}));
    EXPECT_FALSE(CreateDirectory(dir / "file"));
    EXPECT_FALSE(CreateDirectory(dir / "file/below"));
    EXPECT_FALSE(CreateDirectory(""));
}

TEST(FileSystem, MissingOrUnreadablePathsFail) {
    ScopedTempDir dir;
    EXPECT_FALSE(FileExists(dir / "missing"));
    EXPECT_FALSE(DirectoryExists(dir / "missing"));
    EXPECT_EQ(ReadAllBytes(dir / "missing"), std::nullopt);
    // On Linux a directory can be opened for reading and fails at the read itself, so a successful
    // open is not proof enough.
    EXPECT_EQ(ReadAllBytes(dir.Path()), std::nullopt) << "a directory is not a file";
    EXPECT_FALSE(WriteAllBytes(dir / "no-such-folder/file", {1}));
    // The refused write must not have made the missing parent folder on its way.
    EXPECT_FALSE(DirectoryExists(dir / "no-such-folder"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(WriteAllBytes("", {1}));
}

TEST(FileSystem, RefusingLinksNeitherFindsNorReadsThroughThem) {
    ScopedTempDir dir;
    ASSERT_TRUE(WriteAllBytes(dir / "real", {4, 2}));
    std::filesystem::create_symlink(dir / "real", dir / "link");

    EXPECT_TRUE(FileExists(dir / "link"));
    EXPECT_EQ(ReadAllBytes(dir / "link"), (std::vector<std::uint8_t>{4, 2}));
    EXPECT_FALSE(FileExists(dir / "link", Links::Refuse));
    EXPECT_EQ(ReadAllBytes(dir / "link", Links::Refuse), std::nullopt);
    // The same call on the plain file succeeds, which ties the refusals above to the link and not
    // to the mode.
    EXPECT_TRUE(FileExists(dir / "real", Links::Refuse));
    EXPECT_EQ(ReadAllBytes(dir / "real", Links::Refuse), (std::vector<std::uint8_t>{4, 2}));
}

TEST(FileSystem, FailedReplaceLeavesNoTemporaryFile) {
    ScopedTempDir dir;
    // A folder that is not empty occupies the target name, so no file can be moved into its place.
    ASSERT_TRUE(CreateDirectory(dir / "taken/inner"));
    EXPECT_FALSE(WriteAllBytes(dir / "taken", {1, 2, 3}));
    EXPECT_TRUE(DirectoryExists(dir / "taken/inner"));
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"taken"});
}

TEST(FileSystem, ReadersNeverSeePartOfAWrite) {
    ScopedTempDir dir;
    const std::string file = dir / "swap.bin";
    const std::vector<std::uint8_t> first(256 * 1024, 'a');
    // Length and letter both differ, so a mixture matches neither: 192 KiB of 'b' followed by 64
    // KiB of 'a' has the first length but not its bytes.
    const std::vector<std::uint8_t> second(192 * 1024, 'b');
    ASSERT_TRUE(WriteAllBytes(file, first));

    std::atomic<bool> writing{true};
    std::thread writer([&] {
        // The file starts as `first`, so i = 0 writes `second` and each later pass swaps the
        // content again.
        for (int i = 0; i < 100; ++i) WriteAllBytes(file, i % 2 == 0 ? second : first);
        writing = false;
    });
    int torn = 0;
    int reads = 0;
    // The second condition guarantees one read even if the writer finishes before this loop
    // begins.
    while (writing || reads == 0) {
        auto seen = ReadAllBytes(file);
        ++reads;
        // A failed read counts as torn too, because the file must exist at each moment of a
        // replacement.
        if (!seen || (*seen != first && *seen != second)) ++torn;
    }
    // Nothing between the thread's start and this join may return early, since destroying a
    // joinable std::thread ends the program.
    writer.join();
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"swap.bin"});
}

TEST(DataFolder, OverrideIsReturnedAsGiven) {
    EXPECT_EQ(DataFolder("/some/where"), "/some/where");
    EXPECT_EQ(DataFolder("relative/dir/"), "relative/dir/");
}

TEST(DataFolder, FollowsXdgDataHomeElseTheHomeFolder) {
    ScopedTempDir dir;
    const std::string xdg = dir / "xdg";
    const std::string home = dir / "home";
    struct Case {
        const char* label;
        std::optional<std::string> xdgDataHome;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"xdg set", xdg, xdg + "/snakeclimb/"},
        {"xdg with trailing slash", xdg + "/", xdg + "/snakeclimb/"},
        {"xdg unset", std::nullopt, home + "/.local/share/snakeclimb/"},
        {"xdg empty", std::string(), home + "/.local/share/snakeclimb/"},
        {"xdg relative", std::string("relative/data"), home + "/.local/share/snakeclimb/"},
    };
    // Pointing HOME into the temporary folder keeps the fallback cases out of the real home
    // folder.
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgDataHome);
        const std::string folder = DataFolder("");
        EXPECT_EQ(folder, c.expected);
        EXPECT_TRUE(DirectoryExists(folder));
        // Several cases expect the same path, so a leftover folder would let the next existence
        // check pass without DataFolder making anything.
        std::filesystem::remove_all(folder);
    }
    // The relative XDG value must be ignored, not created under the working directory.
    EXPECT_FALSE(DirectoryExists("relative"));
}

} // namespace
