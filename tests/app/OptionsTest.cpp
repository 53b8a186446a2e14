/*
 * Checks the command line parser from both sides. Options::Parse returns either the options or an
 * error text: the first tests unwrap the options through Good and look at the fields, while the
 * parameterized test at the end expects the error and checks its wording. The usage text is held
 * to the same option names.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/Options.h"
#include "app/Version.h"

namespace {

using game::Options;

// Unwraps a parse that should succeed. A rejection is recorded as a failure with the parser's
// message, and default options are returned so that the caller's checks still run instead of
// std::get throwing.
Options Good(const std::vector<std::string>& args) {
    auto parsed = Options::Parse(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) ADD_FAILURE() << "rejected: " << *error;
    return std::holds_alternative<Options>(parsed) ? std::get<Options>(parsed) : Options{};
}

TEST(OptionsTest, DefaultsDependOnTheBackend) {
    // The optional frames and seed are tested for being unset, which is different from holding
    // zero.
    const Options window = Good({});
    EXPECT_FALSE(window.headless);
    EXPECT_EQ(window.screenWidth, 540);
    EXPECT_EQ(window.screenHeight, 960);
    EXPECT_FALSE(window.frames);
    EXPECT_FALSE(window.seed);
    EXPECT_TRUE(window.scene.empty());

    const Options headless = Good({"--headless"});
    EXPECT_EQ(headless.screenWidth, 1080);
    EXPECT_EQ(headless.screenHeight, 1920);
}

TEST(OptionsTest, EveryOptionIsRead) {
    // Mixes the two ways to give a value, as the next argument and after '='. The seed 4294967295
    // is 2^32 - 1, the largest accepted: the rejected lines below include 4294967296.
    const Options o = Good({"--screen", "720x1280", "--frames", "120", "--seed=4294967295", "--data-dir", "/tmp/d",
                            "--scene", "ScenePlay", "--input", "in.jsonl", "--trace", "t.jsonl", "--trace-segments",
                            "--screenshot", "s.png", "--bot", "--headless"});
    EXPECT_TRUE(o.headless);
    // A size given before --headless still wins over the headless default.
    EXPECT_EQ(o.screenWidth, 720);
    EXPECT_EQ(o.screenHeight, 1280);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.scene, "ScenePlay");
    EXPECT_EQ(o.inputFile, "in.jsonl");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_TRUE(o.traceSegments);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_TRUE(o.bot);
    EXPECT_FALSE(o.help);
}

TEST(OptionsTest, RendererIsAutoUnlessChosen) {
    EXPECT_EQ(Good({}).renderer, engine::RendererKind::Auto);
    const std::pair<const char*, engine::RendererKind> kinds[] = {{"auto", engine::RendererKind::Auto},
                                                                  {"software", engine::RendererKind::Software},
                                                                  {"accelerated", engine::RendererKind::Accelerated}};
    // Each name goes in with the '=' form; the name is printed on failure because the loop shares
    // one line.
    for (const auto& [name, kind] : kinds) EXPECT_EQ(Good({std::string("--renderer=") + name}).renderer, kind) << name;
}

TEST(OptionsTest, HelpAndVersionStopTheParse) {
    EXPECT_TRUE(Good({"--help"}).help);
    // The unknown option after --help would be an error if parsing went on, so getting options
    // back shows that it stopped there.
    EXPECT_TRUE(Good({"--frames", "3", "--help", "--no-such-option"}).help);
    EXPECT_TRUE(Good({"--version"}).version);
    EXPECT_TRUE(Good({"--frames", "3", "--version", "--no-such-option"}).version);
    EXPECT_FALSE(Good({"--version"}).help);
    const std::string usage = Options::Usage();
    EXPECT_EQ(usage.substr(0, usage.find('\n')), std::string("snakeclimb ") + game::kVersion);
    // The two spaces before and the one after make the match a whole name: without the last,
    // "--trace" would also be found in "--trace-segments".
    for (const char* name : {"--help", "--version", "--headless", "--screen", "--frames", "--seed", "--data-dir", "--scene",
                             "--input", "--trace", "--trace-segments", "--screenshot", "--bot", "--renderer"})
        EXPECT_NE(usage.find(std::string("  ") + name + " "), std::string::npos) << name;
}

struct BadLine {
    std::vector<std::string> args;
    /// A piece the one-line message must contain.
    std::string says;
};

// GoogleTest finds this by its name and prints the parameter with it. The brackets keep an empty
// argument visible: {"--scene", ""} shows as [--scene][].
void PrintTo(const BadLine& line, std::ostream* out) {
    for (const std::string& arg : line.args) *out << '[' << arg << ']';
}

class OptionsRejectTest : public ::testing::TestWithParam<BadLine> {};

// The message must contain the expected piece and hold no line break, so that it takes one line on
// the terminal.
TEST_P(OptionsRejectTest, GivesOneClearLine) {
    auto parsed = Options::Parse(GetParam().args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    const std::string& error = std::get<std::string>(parsed);
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Some cases guard against a particular slip. "--frames --headless" must not take the next option
// as its value, and "12x" must not pass as 12. 4294967297 is 2^32 + 1, which would wrap to a valid
// 1 if cut to 32 bits. "--input in.jsonl" is well formed by itself and fails only because
// --headless is absent.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, OptionsRejectTest,
    ::testing::Values(BadLine{{"--fullscreen"}, "unknown option '--fullscreen'"},
                      BadLine{{"play"}, "unexpected argument 'play'"},
                      BadLine{{"--frames"}, "--frames needs a value"},
                      BadLine{{"--frames", "--headless"}, "--frames needs a value"},
                      BadLine{{"--frames="}, "--frames needs a value"},
                      BadLine{{"--frames", "0"}, "--frames: expected"},
                      BadLine{{"--frames", "-5"}, "--frames: expected"},
                      BadLine{{"--frames", "12x"}, "--frames: expected"},
                      BadLine{{"--frames", "99999999999"}, "--frames: expected"},
                      // A count past the limit is told the limit, not only the lower bound.
                      BadLine{{"--frames", "4294967297"}, "from 1 to 2147483647"},
                      BadLine{{"--seed", "-1"}, "--seed: expected"},
                      BadLine{{"--seed", "4294967296"}, "--seed: expected"},
                      BadLine{{"--screen", "540"}, "--screen: expected"},
                      BadLine{{"--screen", "540x"}, "--screen: expected"},
                      BadLine{{"--screen", "0x960"}, "--screen: expected"},
                      BadLine{{"--screen", "540x960x2"}, "--screen: expected"},
                      BadLine{{"--screen", "99999x960"}, "--screen: expected"},
                      BadLine{{"--headless=yes"}, "--headless takes no value"},
                      BadLine{{"--renderer", "opengl"}, "--renderer: expected auto, software or accelerated"},
                      BadLine{{"--scene", ""}, "--scene needs a value"},
                      BadLine{{"--input", "in.jsonl"}, "--input needs --headless"}));

}  // namespace
