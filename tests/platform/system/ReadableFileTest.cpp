/*
 * Checks how ReadableFile, ReadCheckedFile and ReadAllBytes open and read files, and how
 * ReadableFileStream reads an open file as lines. A parameterized suite builds things that must be
 * refused, hands the path to all three readers and looks for a given word in the error text. Two
 * further tests cover the byte cap, also for a file that grows after opening, and rewinding a
 * stream that has hit its end. The tests use real FIFOs, sockets and links, made in a temporary
 * folder of their own.
 */
#include "platform/system/ReadableFile.h"

#include "platform/system/ReadableFileStream.h"
#include "platform/system/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace engine;
using testing::HasSubstr;
using testsupport::ScopedTempDir;

/// Something in a file's place that is not a regular file; every one of them would stall or mislead a
/// plain open-and-read.
struct NotAFile {
    // Becomes part of the test's name through the generator at the end of the suite, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    // Creates the thing inside `dir` and returns its path. "Device" ignores the folder, and
    // "Missing" creates nothing.
    std::function<std::string(const ScopedTempDir& dir)> make;
    // Text that the reported problem must contain.
    const char* said;
    Links links = Links::Follow;
};

// GoogleTest finds this by its name and argument type. Without it a failing case would be printed
// as raw bytes.
void PrintTo(const NotAFile& c, std::ostream* out) { *out << c.name; }

class ReadableFileRefusalTest : public testing::TestWithParam<NotAFile> {};

TEST_P(ReadableFileRefusalTest, IsRefusedAtOnceWithWhy) {
    ScopedTempDir dir;
    const std::string path = GetParam().make(dir);
    std::string problem;
    EXPECT_FALSE(ReadableFile::Open(path, GetParam().links, problem).has_value());
    EXPECT_THAT(problem, HasSubstr(GetParam().said));
    // Emptied so that the next check cannot pass on the text left by Open.
    problem.clear();
    EXPECT_FALSE(ReadCheckedFile(path, 1024, GetParam().links, problem).has_value());
    EXPECT_THAT(problem, HasSubstr(GetParam().said));
    EXPECT_FALSE(ReadAllBytes(path, GetParam().links).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Things, ReadableFileRefusalTest,
    testing::Values(
        // With no writer a FIFO's open for reading never returns unless it is asked not to wait.
        NotAFile{"Fifo",
                 [](const ScopedTempDir& dir) {
                     mkfifo((dir / "fifo").c_str(), 0600);
                     return dir / "fifo";
                 },
                 "FIFO"},
        NotAFile{"Folder", [](const ScopedTempDir& dir) { return dir.Path(); }, "folder"},
        NotAFile{"Device", [](const ScopedTempDir&) { return std::string("/dev/zero"); }, "device"},
        NotAFile{"Socket",
                 [](const ScopedTempDir& dir) {
                     // bind creates the socket's entry in the folder and close does not remove it,
                     // so the returned path still names a socket that nobody serves.
                     const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                     sockaddr_un address{};
                     address.sun_family = AF_UNIX;
                     const std::string path = dir / "socket";
                     // The address starts zeroed and the copy stops one byte short of the array,
                     // so the path stays terminated.
                     path.copy(address.sun_path, sizeof address.sun_path - 1);
                     bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
                     close(fd);
                     return path;
                 },
                 "socket"},
        NotAFile{"LinkToAFifo",
                 [](const ScopedTempDir& dir) {
                     // The link is followed here, so the refusal has to name what it leads to, not
                     // the link.
                     mkfifo((dir / "fifo").c_str(), 0600);
                     std::filesystem::create_symlink(dir / "fifo", dir / "link");
                     return dir / "link";
                 },
                 "FIFO"},
        NotAFile{"RefusedLink",
                 [](const ScopedTempDir& dir) {
                     // The target is a regular file, so with Links::Refuse only the link itself
                     // can be the reason.
                     std::ofstream(dir / "real") << "x";
                     std::filesystem::create_symlink(dir / "real", dir / "link");
                     return dir / "link";
                 },
                 "symbolic link", Links::Refuse},
        NotAFile{"Missing", [](const ScopedTempDir& dir) { return dir / "missing"; }, "No such file"}),
    [](const testing::TestParamInfo<NotAFile>& info) { return info.param.name; });

// The cap is inclusive: 1000 bytes pass a cap of 1000 and fail a cap of 999.
TEST(ReadableFileTest, ReadsUpToItsCapAndNotAByteMore) {
    ScopedTempDir dir;
    const std::string file = dir / "picture";
    std::ofstream(file, std::ios::binary) << std::string(1000, 'p');
    std::string problem;
    const auto exact = ReadCheckedFile(file, 1000, Links::Follow, problem);
    ASSERT_TRUE(exact.has_value()) << problem;
    EXPECT_EQ(exact->size(), 1000u);

    EXPECT_FALSE(ReadCheckedFile(file, 999, Links::Follow, problem).has_value());
    EXPECT_THAT(problem, HasSubstr("longer than 999 bytes"));

    // A file that grows past the cap after it was opened is still cut off there.
    std::optional<ReadableFile> opened = ReadableFile::Open(file, Links::Follow, problem);
    ASSERT_TRUE(opened.has_value());
    // The temporary stream closes at the end of the statement, so 6000 bytes are on disk before
    // ReadAll runs with its cap of 2000.
    std::ofstream(file, std::ios::binary | std::ios::app) << std::string(5000, 'q');
    problem.clear();
    EXPECT_FALSE(opened->ReadAll(2000, problem).has_value());
    EXPECT_THAT(problem, HasSubstr("longer than 2000 bytes"));
}

TEST(ReadableFileTest, StreamReadsLinesAndStartsAgainFromTheTop) {
    ScopedTempDir dir;
    const std::string file = dir / "script.jsonl";
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\n";  // beyond one buffer
    std::ofstream(file, std::ios::binary) << text;
    std::string problem;
    std::optional<ReadableFile> opened = ReadableFile::Open(file, Links::Follow, problem);
    ASSERT_TRUE(opened.has_value()) << problem;
    ReadableFileStream stream(std::move(*opened));
    std::string line, last;
    int lines = 0;
    // The read that ends the loop finds no more text, so `last` keeps the final line.
    for (; std::getline(stream, line); ++lines) last = line;
    EXPECT_EQ(lines, 20000);
    EXPECT_EQ(last, "line 19999");
    // The loop ended with the stream's fail bit set, and seekg does nothing until that is cleared.
    stream.clear();
    ASSERT_TRUE(stream.seekg(0));
    ASSERT_TRUE(std::getline(stream, line));
    EXPECT_EQ(line, "line 0");
}

}  // namespace
