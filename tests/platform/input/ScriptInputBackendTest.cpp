/*
 * Checks the backend that plays input from a text of JSON lines, from parsing up to the touches
 * and clicks a game sees. Parse takes the text and Load a file; both return null and fill in a
 * one-line error naming the source when something is wrong. Poll then hands out the events due up
 * to a given frame, once each and in file order. The last test adds the backend to a real Input
 * module and lets engine frames drive it.
 */
#include "platform/input/ScriptInputBackend.h"

#include <SDL_keycode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Compares the four fields exactly, floats included, so expected positions should be numbers a
// float holds exactly, such as 1.5. With the empty description gmock words failures from the
// matcher's name and values.
MATCHER_P4(IsEvent, device, action, id, position, "") {
    return arg.device == device && arg.action == action && arg.id == id && arg.position == position;
}

// Starts from an empty frame, so the result holds what this one poll delivered. Key events are
// dropped; tests of keys call Poll themselves.
std::vector<PointerEvent> PollFrame(ScriptInputBackend& script, int frame) {
    InputFrame out;
    script.Poll(frame, out);
    return out.pointers;
}

TEST(ScriptInputBackendTest, HandsOutEachFramesEventsInFileOrder) {
    std::string error;
    // Mixes both line endings and blank lines, which are skipped. A line without "device" is a
    // touch and one without "id" has id 0, as the expected events show.
    auto script = ScriptInputBackend::Parse(
        "{\"frame\": 2, \"type\": \"down\", \"x\": 10, \"y\": 20}\n"
        "\n"
        "  \r\n"
        "{\"frame\": 2, \"type\": \"move\", \"x\": 11, \"y\": 20, \"device\": \"touch\"}\n"
        "{\"frame\": 2, \"type\": \"down\", \"x\": 5, \"y\": 6, \"id\": 1, \"device\": \"mouse\"}\n"
        "{\"frame\": 4, \"type\": \"up\", \"x\": 1.5, \"y\": 2, \"id\": 3}\r\n",
        "taps.jsonl", error);
    ASSERT_NE(script, nullptr) << error;
    EXPECT_EQ(script->LastFrame(), 4);

    EXPECT_THAT(PollFrame(*script, 1), testing::IsEmpty());
    EXPECT_THAT(PollFrame(*script, 2),
                testing::ElementsAre(IsEvent(PointerDevice::Touch, PointerAction::Down, 0, Vec2{10, 20}),
                                     IsEvent(PointerDevice::Touch, PointerAction::Move, 0, Vec2{11, 20}),
                                     IsEvent(PointerDevice::Mouse, PointerAction::Down, 1, Vec2{5, 6})));
    EXPECT_THAT(PollFrame(*script, 2), testing::IsEmpty()) << "each event is handed out once";
    // The event of frame 4 has not been handed out yet.
    EXPECT_FALSE(script->Finished());
    EXPECT_THAT(PollFrame(*script, 5), testing::ElementsAre(IsEvent(PointerDevice::Touch, PointerAction::Up, 3,
                                                                    Vec2{1.5f, 2})))
        << "a frame that was skipped still delivers its events";
    EXPECT_TRUE(script->Finished());
}

TEST(ScriptInputBackendTest, KeyLinesPressAndReleaseNamedKeys) {
    std::string error;
    // Key lines name a key and say whether it goes down; they carry no position.
    auto script = ScriptInputBackend::Parse(
        "{\"frame\": 1, \"type\": \"key\", \"key\": \"Left\", \"down\": true}\n"
        "{\"frame\": 1, \"type\": \"down\", \"x\": 10, \"y\": 20}\n"
        "{\"frame\": 3, \"type\": \"key\", \"key\": \"Left\", \"down\": false}\n"
        "{\"frame\": 3, \"type\": \"key\", \"key\": \"escape\", \"down\": true}\n",
        "keys.jsonl", error);
    ASSERT_NE(script, nullptr) << error;
    InputFrame first;
    script->Poll(1, first);
    ASSERT_EQ(first.keys.size(), 1u);
    EXPECT_EQ(first.keys[0].key, SDLK_LEFT);
    EXPECT_TRUE(first.keys[0].down);
    EXPECT_EQ(first.pointers.size(), 1u) << "a key line is no pointer event";
    InputFrame third;
    script->Poll(3, third);
    // Both lines of frame 3 come in one poll, the release of Left before the press of Escape, as
    // in the file.
    ASSERT_EQ(third.keys.size(), 2u);
    EXPECT_EQ(third.keys[0].key, SDLK_LEFT);
    EXPECT_FALSE(third.keys[0].down);
    EXPECT_EQ(third.keys[1].key, SDLK_ESCAPE) << "names are read whatever their letter case";
    EXPECT_TRUE(third.pointers.empty());
}

TEST(KeyNames, NameTheKeysScriptsPress) {
    // 0 stands for a name that is no key. Enter and Return are two names for one key, single
    // letters work in either case, and function keys run from F1 to F12. The rest try near misses:
    // a known name with a letter too many, two letters, an empty name, and a number too large for
    // an int.
    const std::pair<const char*, int> cases[] = {
        {"Left", SDLK_LEFT},   {"Right", SDLK_RIGHT},   {"Space", SDLK_SPACE},  {"Enter", SDLK_RETURN},
        {"Return", SDLK_RETURN}, {"Escape", SDLK_ESCAPE}, {"A", SDLK_a},        {"d", SDLK_d},
        {"P", SDLK_p},         {"7", SDLK_7},           {"F11", SDLK_F11},      {"F1", SDLK_F1},
        {"F12", SDLK_F12},     {"F13", 0},              {"F0", 0},              {"F99999999999", 0},
        {"", 0},               {"Lefty", 0},            {"?", 0},               {"AB", 0},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(KeyFromName(name), key) << name;
}

TEST(ScriptInputBackendTest, BadLinesAreNamedWithTheirNumber) {
    // A good line and a blank one, so the bad line that follows is the third: blank lines count in
    // the numbering.
    const std::string good = "{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2}\n\n";
    // A bad line and a piece of the message it must cause.
    struct Case {
        std::string line;
        std::string problem;
    };
    // The numbers sit just past the limits. 2147483648 and -2147483649 are one beyond what a
    // 32-bit int holds. 1e39 and -3.5e38 fit a double but not a float, whose largest value is
    // about 3.4e38, so these errors can name the field. 1e400 is too large even for a double and
    // is refused wherever it stands, even inside a field the format does not know. A lone \r does
    // not end a line, so two objects joined by one are invalid JSON.
    const Case cases[] = {
        {"{\"frame\": 1, \"type\": \"down\", \"x\": 1,", "not valid JSON"},
        {"[1, 2]", "expected a JSON object"},
        {"{\"frame\": 1, \"type\": \"press\", \"x\": 1, \"y\": 2}", "unknown type \"press\""},
        {"{\"frame\": 1, \"type\": 7, \"x\": 1, \"y\": 2}", "unknown type 7"},
        {"{\"type\": \"down\", \"x\": 1, \"y\": 2}", "missing \"frame\""},
        {"{\"frame\": 1, \"x\": 1, \"y\": 2}", "missing \"type\""},
        {"{\"frame\": 1, \"type\": \"up\", \"y\": 2}", "missing \"x\""},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 2}", "missing \"y\""},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": \"2\", \"y\": 2}", "\"x\" must be a number"},
        {"{\"frame\": 0, \"type\": \"up\", \"x\": 1, \"y\": 2}", "\"frame\" must be a whole number from 1"},
        {"{\"frame\": 1.5, \"type\": \"up\", \"x\": 1, \"y\": 2}", "\"frame\" must be a whole number from 1"},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 2, \"id\": 0.5}", "\"id\" must be a whole number"},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 2, \"device\": \"pen\"}", "unknown device \"pen\""},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 2, \"finger\": 1}", "unknown field \"finger\""},
        // Numbers beyond what the fields hold, in every field.
        {"{\"frame\": 1e400, \"type\": \"down\", \"x\": 1, \"y\": 2}", "out of range"},
        {"{\"frame\": 1, \"type\": \"down\", \"x\": -1e400, \"y\": 2}", "out of range"},
        {"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2, \"id\": 1e400}", "out of range"},
        {"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2, \"pad\": [1e400]}", "out of range"},
        {"{\"frame\": 1, \"type\": \"down\", \"x\": 1e39, \"y\": 2}", "\"x\" is out of range"},
        {"{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": -3.5e38}", "\"y\" is out of range"},
        {"{\"frame\": 2147483648, \"type\": \"up\", \"x\": 1, \"y\": 2}", "\"frame\" must be a whole number"},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 2, \"id\": 18446744073709551615}",
         "\"id\" must be a whole number"},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 2, \"id\": -2147483649}", "\"id\" must be a whole number"},
        {"{\"frame\": 1, \"type\": \"\\n\", \"x\": 1, \"y\": 2}", "unknown type \"\\n\""},
        {"{\"frame\": 1, \"type\": \"up\", \"x\": 1, \"y\": 2}\r{\"frame\": 1}", "not valid JSON"},
        // Key lines.
        {"{\"frame\": 1, \"type\": \"key\", \"key\": \"Hyper\", \"down\": true}", "unknown key \"Hyper\""},
        {"{\"frame\": 1, \"type\": \"key\", \"key\": 37, \"down\": true}", "unknown key 37"},
        {"{\"frame\": 1, \"type\": \"key\", \"down\": true}", "missing \"key\""},
        {"{\"frame\": 1, \"type\": \"key\", \"key\": \"Left\"}", "missing \"down\""},
        {"{\"frame\": 1, \"type\": \"key\", \"key\": \"Left\", \"down\": 1}", "\"down\" must be true or false"},
        {"{\"frame\": 1, \"type\": \"key\", \"key\": \"Left\", \"down\": true, \"x\": 1}", "unknown field \"x\""},
    };
    for (const Case& c : cases) {
        std::string error;
        // Good lines stand on both sides, yet the result is null: one bad line refuses the whole
        // script.
        EXPECT_EQ(ScriptInputBackend::Parse(good + c.line + "\n" + good, "s.jsonl", error), nullptr) << c.line;
        EXPECT_THAT(error, StartsWith("s.jsonl:3: ")) << c.line;
        EXPECT_THAT(error, HasSubstr(c.problem)) << c.line;
        // Holds even for the type that contains a newline, because the message shows it escaped.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(ScriptInputBackendTest, LinesGoInFrameOrder) {
    std::string error;
    // Two lines may share frame 4; it is the step back to 3 that is refused, and the error names
    // both frames.
    EXPECT_EQ(ScriptInputBackend::Parse("{\"frame\": 4, \"type\": \"down\", \"x\": 1, \"y\": 2}\n"
                                        "{\"frame\": 4, \"type\": \"up\", \"x\": 1, \"y\": 2}\n"
                                        "{\"frame\": 3, \"type\": \"down\", \"x\": 1, \"y\": 2}\n",
                                        "s.jsonl", error),
              nullptr);
    EXPECT_EQ(error, "s.jsonl:3: frame 3 comes after frame 4; lines go in frame order");
}

TEST(ScriptInputBackendTest, LongLinesAreRefusedWithoutBeingRepeated) {
    // Far above the limit, so a message that repeated the line would be just as long.
    const std::string huge(10'000'000, 'A');
    // The first line has an oversized value. The second would be valid but for the spaces that
    // push it over the limit, so length alone refuses it.
    const std::string lines[] = {
        "{\"frame\": 1, \"type\": \"" + huge + "\", \"x\": 1, \"y\": 2}",
        "{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2" + std::string(ScriptReader::maxLineBytes, ' ') + "}",
    };
    for (const std::string& line : lines) {
        std::string error;
        // The newline in front makes the long line the second one.
        EXPECT_EQ(ScriptInputBackend::Parse("\n" + line + "\n", "s.jsonl", error), nullptr);
        EXPECT_EQ(error, "s.jsonl:2: longer than 4096 bytes");
    }
    // The longest line allowed still reads.
    std::string error;
    // Filled up with spaces to exactly maxLineBytes, so the limit itself is still allowed. The
    // text also ends without a newline, which the last line does not need.
    const std::string longest = "{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2}";
    EXPECT_NE(ScriptInputBackend::Parse(longest + std::string(ScriptReader::maxLineBytes - longest.size(), ' '), "s",
                                        error),
              nullptr)
        << error;
}

// Gives each test a new temporary folder and removes it with its contents afterwards.
class ScriptFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the six X's, so it needs a string it may
        // change, which then holds the path.
        std::string pattern = (fs::temp_directory_path() / "input-script-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports trouble there instead of throwing out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(ScriptFileTest, UnreadableFileNamesThePath) {
    // One path does not exist; the other exists but is a folder, which cannot be read as a script.
    for (const fs::path& path : {dir / "missing.jsonl", dir}) {
        std::string error;
        EXPECT_EQ(ScriptInputBackend::Load(path.string(), error), nullptr);
        EXPECT_THAT(error, StartsWith(path.string() + ": "));
    }
}

TEST_F(ScriptFileTest, PlaysThroughTheInputModuleOnEngineFrames) {
    const fs::path path = dir / "tap.jsonl";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Load opens it.
    std::ofstream(path) << "{\"frame\": 2, \"type\": \"down\", \"x\": 10, \"y\": 20, \"id\": 4}\n"
                           "{\"frame\": 2, \"type\": \"up\", \"x\": 10, \"y\": 20, \"id\": 4}\n"
                           "{\"frame\": 3, \"type\": \"down\", \"x\": 30, \"y\": 40, \"device\": \"mouse\"}\n";
    std::string error;
    auto script = ScriptInputBackend::Load(path.string(), error);
    ASSERT_NE(script, nullptr) << error;

    Engine engine;
    Input* input = engine.AddModule(std::make_unique<Input>(engine));
    input->SetScreenSize(100, 200);
    // Ownership passes to the input module, so `script` is empty from here on.
    input->AddBackend(std::move(script));

    // Script frames count from 1, as engine frames do, so this first one has no events.
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(input->TouchCount(), 0);
    engine.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->GetTouch(0).fingerId, 4);
    // Press and release both belong to frame 2, but the release is held back until frame 3.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{10, 180}));
    engine.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(input->TouchCount(), 1);
    // The delayed release and the mouse press written for frame 3 show up together.
    EXPECT_EQ(input->GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_EQ(input->MousePosition(), (Vec2{30, 160}));
}

}  // namespace
}  // namespace engine
