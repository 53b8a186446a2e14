/*
 * Follows lines to where they end up: the log sink, the terminal, or a capture of standard error.
 * Both tests wrap their work in gtest's stderr capture, which plays the terminal, and compare what
 * got through to it with what the sink or StderrCapture took.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/StderrCapture.h"

namespace {

TEST(LogTest, DiagnosticsReachOnlyTheSinkAndWarningsTheTerminalToo) {
    std::vector<std::string> logged;
    engine::SetLogSink([&](const std::string& line) { logged.push_back(line); });
    testing::internal::CaptureStderr();
    engine::LogLine("3==========");
    engine::WarnLine("prefs: the save is damaged");
    // The sink refers to the local `logged`, so it goes before the test ends. A LogLine without a
    // sink then reaches neither place.
    engine::SetLogSink(nullptr);
    engine::LogLine("dropped");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "prefs: the save is damaged\n");
    EXPECT_EQ(logged, (std::vector<std::string>{"3==========", "prefs: the save is damaged"}));
}

// Libraries write to the descriptor, not through the program's streams, so both ways must be caught; once
// finished, standard error reaches the terminal (here, the test's own capture) again.
TEST(StderrCaptureTest, CatchesWritesToTheDescriptorUntilFinished) {
    testing::internal::CaptureStderr();
    std::vector<std::string> lines;
    {
        engine::StderrCapture capture;
        std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
        const char raw[] = "written past stdio\n\nno newline";
        // One byte less than the array, to leave out its closing null.
        ASSERT_EQ(::write(STDERR_FILENO, raw, sizeof raw - 1), static_cast<ssize_t>(sizeof raw - 1));
        lines = capture.Finish();
        EXPECT_TRUE(capture.Finish().empty());
    }
    std::fprintf(stderr, "after\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
    // The blank line is dropped, and the last piece counts as a line without its newline.
    EXPECT_EQ(lines, (std::vector<std::string>{"ALSA lib pcm.c: Unknown PCM default", "written past stdio", "no newline"}));
}

}  // namespace
