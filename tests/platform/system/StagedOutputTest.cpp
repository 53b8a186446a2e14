/*
 * Checks that StagedOutput collects new content at a path of its own and changes the target only
 * on Commit. Each case writes through Path(), commits or lets the object go out of scope, then
 * looks at the target and counts what is left in the folder. A device is the exception: it is
 * written to directly.
 */
#include "platform/system/StagedOutput.h"

#include "platform/system/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using engine::StagedOutput;
using testsupport::ScopedTempDir;

// A file that cannot be opened yields an empty string, so a missing target compares equal to
// `value_or("")`.
std::string Content(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Entries(const ScopedTempDir& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++n;
    return n;
}

// The target holds either what it held or the whole new file, and no temporary file stays beside it.
TEST(StagedOutputTest, TheTargetChangesOnlyWhenTheWholeFileIsCommitted) {
    struct Case {
        const char* label;
        std::optional<std::string> before;  // nullopt: no file there yet
        bool committed;
    };
    for (const Case& c : {Case{"new, written", std::nullopt, true}, Case{"new, failed", std::nullopt, false},
                          Case{"replaced, written", "old", true}, Case{"replaced, failed", "old", false}}) {
        SCOPED_TRACE(c.label);
        ScopedTempDir dir;
        const std::string target = dir / "shot.png";
        if (c.before) std::ofstream(target) << *c.before;
        {
            // The inner block matters: a case that does not commit relies on the destructor to
            // discard the staged file before the checks below.
            StagedOutput output(target);
            EXPECT_NE(output.Path(), target);
            std::ofstream(output.Path()) << "new, but cut";
            EXPECT_EQ(Content(target), c.before.value_or("")) << "nothing reaches the target while it is written";
            // Opening again truncates, so only "new" is left to commit.
            std::ofstream(output.Path()) << "new";
            std::string problem;
            if (c.committed) {
                EXPECT_TRUE(output.Commit(problem)) << problem;
            }
        }
        EXPECT_EQ(std::filesystem::exists(target), c.committed || c.before.has_value());
        if (std::filesystem::exists(target)) {
            EXPECT_EQ(Content(target), c.committed ? "new" : *c.before);
        }
        // A staged file left behind would make this one higher.
        EXPECT_EQ(Entries(dir), std::filesystem::exists(target) ? 1 : 0);
    }
}

TEST(StagedOutputTest, ADeviceIsWrittenToDirectlyAndNeverReplaced) {
    StagedOutput output("/dev/null");
    EXPECT_EQ(output.Path(), "/dev/null");
    std::string problem;
    EXPECT_TRUE(output.Commit(problem));
    EXPECT_FALSE(std::filesystem::is_regular_file("/dev/null"));
}

}  // namespace
