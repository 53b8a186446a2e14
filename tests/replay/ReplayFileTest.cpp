#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "replay/ReplayFile.h"

namespace {

using game::ReplayEvent;
using game::ReplayFile;
using game::ReplayRun;

constexpr std::int32_t kVersion = 104;

/// A short run with one event of every kind, positions whole and not.
ReplayRun SmallRun() {
    ReplayRun run;
    run.gameVersion = kVersion;
    run.seed = 0xDEADBEEFu;
    run.snake = 2;
    run.width = 540;
    run.height = 960;
    run.guideSeen = true;
    run.best = 1234;
    run.frames = 300;
    run.score = 77;
    run.deathFrame = 250;
    auto add = [&run](int frame, ReplayEvent::Kind kind) -> ReplayEvent& {
        ReplayEvent& e = run.events.emplace_back();
        e.frame = frame;
        e.kind = kind;
        return e;
    };
    add(1, ReplayEvent::Kind::Pointer).pointer = {engine::PointerDevice::Mouse, engine::PointerAction::Down, 0, {270, 700}};
    add(1, ReplayEvent::Kind::Pointer).pointer = {engine::PointerDevice::Touch, engine::PointerAction::Move, 3, {-0.0f, 12.625f}};
    add(2, ReplayEvent::Kind::Key).key = {1073741904, true};
    ReplayEvent& pad = add(5, ReplayEvent::Kind::Gamepad);
    pad.gamepad = {engine::GamepadEvent::Kind::Axis, 7, 0, false, -0.75f};
    add(6, ReplayEvent::Kind::FocusLost);
    ReplayEvent& screen = add(9, ReplayEvent::Kind::InputScreen);
    screen.width = 600;
    screen.height = 900;
    ReplayEvent& hook = add(200, ReplayEvent::Kind::Hook);
    hook.hook = 2;
    hook.finished = true;
    ReplayEvent& ads = add(200, ReplayEvent::Kind::Ads);
    ads.timeScale = 0.0f;
    ads.fullScreen = true;
    ads.banners = {{0, 880, 540, 80}};
    add(300, ReplayEvent::Kind::Pointer).pointer = {engine::PointerDevice::Touch, engine::PointerAction::Up, 3, {271, 699}};
    return run;
}

std::string Problem(const std::vector<std::uint8_t>& bytes) {
    const auto result = ReplayFile::Decode(bytes, kVersion);
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
}

/// `bytes` with its last four bytes made the right checksum again, as a forger would.
std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> bytes) {
    const std::uint32_t crc = ReplayFile::Checksum(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

// Every field and every event comes back bit for bit, -0 and fractions of a pixel included.
TEST(ReplayFile, ARunReadsBackExactly) {
    const ReplayRun run = SmallRun();
    const auto result = ReplayFile::Decode(ReplayFile::Encode(run), kVersion);
    ASSERT_TRUE(std::holds_alternative<ReplayRun>(result)) << std::get<std::string>(result);
    const ReplayRun& back = std::get<ReplayRun>(result);
    EXPECT_EQ(ReplayFile::Encode(back), ReplayFile::Encode(run));
    ASSERT_EQ(back.events.size(), run.events.size());
    EXPECT_TRUE(std::signbit(back.events[1].pointer.position.x));
    EXPECT_EQ(back.events[1].pointer.position.y, 12.625f);
    EXPECT_EQ(back.events[8].pointer.position.x, 271.0f);
    EXPECT_EQ(back.deathFrame, 250);
    EXPECT_EQ(back.seed, 0xDEADBEEFu);
}

// A file cut short anywhere, or with any one byte changed, is refused in one line.
TEST(ReplayFile, EveryCutAndEveryChangedByteIsRefused) {
    const std::vector<std::uint8_t> bytes = ReplayFile::Encode(SmallRun());
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::string problem = Problem({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)});
        EXPECT_FALSE(problem.empty()) << "cut at " << size;
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::vector<std::uint8_t> changed = bytes;
        changed[at] ^= 0x10;
        EXPECT_FALSE(Problem(changed).empty()) << "byte " << at;
    }
}

struct Forgery {
    const char* what;
    /// Changes the run before it is written.
    void (*change)(ReplayRun&);
    /// Words the refusal must hold.
    const char* says;
};

// Files made to look right (the checksum sealed) but holding what no game writes are refused too.
class ReplayForgeryTest : public ::testing::TestWithParam<Forgery> {};

TEST_P(ReplayForgeryTest, IsRefusedInOneLine) {
    ReplayRun run = SmallRun();
    GetParam().change(run);
    const std::string problem = Problem(Sealed(ReplayFile::Encode(run)));
    EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
    EXPECT_LE(problem.size(), 120u);
}

INSTANTIATE_TEST_SUITE_P(
    Replays, ReplayForgeryTest,
    ::testing::Values(
        Forgery{"OtherVersion", [](ReplayRun& r) { r.gameVersion = 103; }, "version 103"},
        Forgery{"HugeScreen", [](ReplayRun& r) { r.width = 100000; }, "screen size"},
        Forgery{"EventAfterTheEnd", [](ReplayRun& r) { r.frames = 100; r.deathFrame = 0; }, "an event"},
        Forgery{"DeathAfterTheEnd", [](ReplayRun& r) { r.deathFrame = 301; }, "death frame"},
        Forgery{"EndlessRun", [](ReplayRun& r) { r.frames = ReplayFile::kLongestRun + 1; }, "length"},
        Forgery{"NotANumber", [](ReplayRun& r) { r.events[1].pointer.position.y = NAN; }, "finite"},
        Forgery{"FarPointer", [](ReplayRun& r) { r.events[1].pointer.position.y = 3e9f; }, "out of range"},
        Forgery{"TooManyBanners",
                [](ReplayRun& r) { r.events[7].banners.assign(ReplayFile::kMostBanners + 1, engine::FRect{}); },
                "banner count"},
        Forgery{"UnknownHook", [](ReplayRun& r) { r.events[6].hook = 9; }, "hook"}),
    [](const ::testing::TestParamInfo<Forgery>& info) { return std::string(info.param.what); });

// An event count far beyond what the file could hold is refused before anything is set aside for it.
TEST(ReplayFile, ACountTheFileCannotHoldIsRefused) {
    ReplayRun run = SmallRun();
    run.events.clear();
    std::vector<std::uint8_t> bytes = ReplayFile::Encode(run);
    // The count is the last varint before the checksum: 0 events becomes 2^35.
    bytes.erase(bytes.end() - 5);
    for (std::uint8_t b : {0x80, 0x80, 0x80, 0x80, 0x80}) bytes.insert(bytes.end() - 4, b);
    bytes.insert(bytes.end() - 4, 0x01);
    EXPECT_NE(Problem(Sealed(bytes)).find("event count"), std::string::npos);
}

TEST(ReplayFile, WhatIsNoReplayIsSaidToBeNone) {
    const std::string text = "{\"frame\": 1}";
    EXPECT_NE(Problem({text.begin(), text.end()}).find("not a replay"), std::string::npos);
}

}  // namespace
