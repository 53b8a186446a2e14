/*
 * Runs a real engine with a trace attached and reads the JSON lines back from disk. On frame 2 a
 * component plays a sound, logs and reports a pool take, which reach the trace through the
 * wrapping audio device, the log and ObjectPools::onTake. The fixture opens the trace, and each
 * test must attach it before the engine runs. Lines collect at WritingPath until Close puts the
 * whole trace at the requested path. The remaining tests cover dropping the hooks on destruction
 * and the error text of a failed open.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/Trace.h"
#include "app/TracedAudioDevice.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "world/ObjectPools.h"

namespace {

namespace fs = std::filesystem;

/// Does on frame 2 what the game does during a frame: plays a sound, logs, takes an object from a pool
/// and moves it before the frame ends.
class Busy : public engine::ComponentOf<Busy> {
public:
    // Not owned. The scene builder sets it right after AddComponent, and Update uses it on frame 2
    // without a null check.
    engine::AudioDevice* device = nullptr;
    // Set only between Update and LateUpdate of frame 2, so the move happens once.
    engine::GameObject* taken = nullptr;

    void Update() override {
        if (GetEngine().GetTime().frameCount != 2) return;
        device->PlayOneShot(std::make_shared<engine::AudioClip>("Eat"), 1.0f);
        engine::LogLine("counted");
        taken = GetEngine().CreateObject("box");
        taken->SetPosition({1.0f, 2.0f, 0.0f});
        // Calls the hook directly without going through a pool, so it relies on Attach having set
        // it. The object stands at (1, 2) now and at (1.5, 4) after LateUpdate.
        game::ObjectPools::onTake(game::PoolSlot::Explosion, taken);
    }
    void LateUpdate() override {
        if (taken) taken->SetPosition({1.5f, 4.0f, 0.0f});
        taken = nullptr;
    }
};

std::vector<nlohmann::json> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    // parse throws on malformed JSON, so a half-written line fails the test.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from sharing one file.
        path = fs::temp_directory_path() / ("snakeclimb-trace-" + std::to_string(::getpid()) + ".jsonl");
        std::string error;
        trace = game::Trace::Open(path.string(), false, error);
        // A fatal failure in SetUp skips the test body, so the tests can use trace without
        // checking it.
        ASSERT_TRUE(trace) << error;
    }
    void TearDown() override {
        // The trace goes first so that it is finished with its files before path is removed.
        trace.reset();
        fs::remove(path);
    }

    fs::path path;
    std::unique_ptr<game::Trace> trace;
};

TEST_F(TraceTest, EventsComeBeforeTheirFrameAndEveryFrameIsOnDisk) {
    engine::Engine engine;
    int earlierHookRuns = 0;
    // Set before Attach, which must chain to this hook and not replace it; three frames have to
    // give three runs.
    engine.onFrameEnd = [&] { ++earlierHookRuns; };
    auto played = std::make_unique<engine::RecordingAudioDevice>();
    // Taken before the move below. The pointer changes owner but the object stays where it is, so
    // the reference remains valid as long as the traced device lives.
    const engine::RecordingAudioDevice& heard = *played;
    game::TracedAudioDevice device(std::move(played), [t = trace.get()](const std::string& name) { t->Sound(name); });
    engine.Scenes().Register("Level", [&device](engine::Engine& e) {
        engine::LogLine("built");
        e.CreateObject("busy")->AddComponent<Busy>()->device = &device;
    });
    // Attached before the scene is loaded, so the builder's "built" line and the scene event are
    // caught in frame 1.
    trace->Attach(engine);
    engine.Scenes().LoadScene("Level");

    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(earlierHookRuns, 3);
    ASSERT_EQ(heard.OneShots().size(), 1u);  // the traced device still plays through the one it wraps

    const auto lines = ReadLines(trace->WritingPath());  // read while the trace is still open: flushed per frame
    std::vector<std::string> kinds;
    // Frame lines have no event key and fall back to "frame", giving labels such as "sound@2" and
    // "frame@2".
    for (const auto& line : lines) kinds.push_back(line.value("event", "frame") + "@" + std::to_string(line["frame"].get<int>()));
    EXPECT_EQ(kinds, (std::vector<std::string>{"log@1", "scene@1", "frame@1", "sound@2", "log@2", "spawn@2", "frame@2",
                                               "frame@3"}));
    // Fatal, because the lines below index up to 6 and a shorter trace would be read out of range.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1]["name"], "Level");
    EXPECT_EQ(lines[2]["scene"], "Level");
    EXPECT_EQ(lines[3]["name"], "Eat");
    EXPECT_EQ(lines[4]["text"], "counted");
    // The spawn reports where the object stands at the end of its frame.
    EXPECT_EQ(lines[5]["slot"], 3) << "a slot is written as its number";
    EXPECT_EQ(lines[5]["x"], 1.5);
    EXPECT_EQ(lines[5]["y"], 4.0);
    EXPECT_FALSE(lines[5].contains("value"));
    EXPECT_FALSE(lines[6].contains("snake"));
    EXPECT_FALSE(std::filesystem::exists(path)) << "the path gets the trace once it is whole";
    trace->Close();
    EXPECT_EQ(ReadLines(path).size(), 8u);
    EXPECT_FALSE(std::filesystem::exists(trace->WritingPath()));
}

TEST_F(TraceTest, LeavesTheHooksItSetWhenGone) {
    {
        engine::Engine engine;
        trace->Attach(engine);
        EXPECT_TRUE(game::ObjectPools::onTake);
    }
    // The engine is already destroyed here, so the trace has to clean up without touching it.
    // onTake is static and would otherwise keep pointing at a trace that is gone.
    trace.reset();
    EXPECT_FALSE(game::ObjectPools::onTake);
    // Without the trace the log has no sink: diagnostics go nowhere, warnings still reach the terminal.
    testing::internal::CaptureStderr();
    engine::LogLine("after");
    engine::WarnLine("warned");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warned\n");
}

TEST(TraceOpenTest, AnUnwritablePathIsOneLine) {
    std::string error;
    EXPECT_FALSE(game::Trace::Open("/nonexistent-dir/t.jsonl", false, error));
    // The message must name the path that failed, and must fit on one line.
    EXPECT_NE(error.find("/nonexistent-dir/t.jsonl"), std::string::npos);
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
