#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "app/BuildEngine.h"
#include "core/Common.h"
#include "core/Config.h"
#include "play/GameManager.h"
#include "core/SceneName.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PrefsStore.h"
#include "replay/ReplayFile.h"
#include "replay/Replays.h"
#include "snake/Snake.h"

namespace {

namespace fs = std::filesystem;

/// One frame of a run as the checks compare it.
struct Step {
    int segments = 0;
    int score = 0;
    bool operator==(const Step&) const = default;
};

struct Played {
    std::vector<Step> steps;
    int score = 0;
    int deathFrame = 0;
};

struct Case {
    std::uint32_t seed;
    int snake;
    int recordWidth, recordHeight;
    int playWidth, playHeight;
    int frames;
    /// The run must meet a death and a continue by video, the ad's outcome recorded with it.
    bool continues = false;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "seed " << c.seed << ", snake " << c.snake << ", " << c.recordWidth << "x" << c.recordHeight << " played on "
         << c.playWidth << "x" << c.playHeight;
}

/// Keeps each play-scene frame's segment count and score.
void Follow(engine::Engine& engine, std::vector<Step>& steps) {
    engine.onFrameEnd = [&engine, &steps] {
        const game::Snake* snake = game::Snake::Instance();
        const game::GameManager* manager = game::GameManager::Instance();
        if (engine.Scenes().ActiveScene() == game::kScenePlay && snake && manager)
            steps.push_back({snake->SegmentCount(), manager->score});
    };
}

engine::Renderer* Headless(game::EngineDef& def, int w, int h) {
    def.renderer = engine::Renderer::CreateHeadless(w, h);
    return def.renderer.get();
}

/// The bot plays the play scene for `c.frames` frames with snake `c.snake`; the run's replay goes to `file`.
Played Record(const Case& c, const fs::path& file) {
    Played out;
    engine::Engine engine;
    game::EngineDef def;
    if (!Headless(def, c.recordWidth, c.recordHeight)) return out;
    def.seed = c.seed;
    def.bot = true;
    def.scene = game::kScenePlay;
    def.prefs = engine::PrefsStore::InMemory();
    def.prefs->SetInt(game::Common::STR_BUTTON_INDEX_SHOP, c.snake);
    def.recordPath = file.string();
    // Short videos, so that a continue fits in a short run.
    def.adNetworks.videoSeconds = 2.0f;
    def.adNetworks.loadSeconds = 0.2f;
    def.adNetworks.fillRate = 1.0f;
    def.adNetworks.failRate = 0.0f;
    const game::GameModules modules = game::BuildEngine(engine, std::move(def));
    modules.render->drawing = false;
    Follow(engine, out.steps);
    for (int i = 0; i < c.frames && engine.Scenes().ActiveScene() != game::kSceneMenu; ++i) engine.RunFrame(1.0f / 60.0f);
    if (const game::GameManager* manager = game::GameManager::Instance()) out.score = manager->score;
    modules.replays->Finish();
    return out;
}

/// Plays `run` back on a `w` x `h` screen to its end.
Played PlayBack(game::ReplayRun run, int w, int h) {
    Played out;
    engine::Engine engine;
    game::EngineDef def;
    if (!Headless(def, w, h)) return out;
    def.replay = std::move(run);
    const game::GameModules modules = game::BuildEngine(engine, std::move(def));
    modules.render->drawing = false;
    Follow(engine, out.steps);
    while (!modules.replays->Finished()) engine.RunFrame(1.0f / 60.0f);
    out.score = modules.replays->PlayedScore();
    out.deathFrame = modules.replays->PlayedDeathFrame();
    return out;
}

class ReplayPlaybackTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        file = fs::temp_directory_path() / ("snakeclimb-replay-" + std::to_string(::getpid()) + ".screplay");
    }
    void TearDown() override { fs::remove(file); }
    fs::path file;
};

// A bot's run played back on another screen: the same score, the same death frame and the same segment
// count frame by frame.
TEST_P(ReplayPlaybackTest, PlaysBackExactlyOnAnyScreen) {
    const Case& c = GetParam();
    const Played recorded = Record(c, file);
    ASSERT_FALSE(recorded.steps.empty());
    auto loaded = game::ReplayFile::Load(file.string(), game::Config::VERSION);
    ASSERT_TRUE(std::holds_alternative<game::ReplayRun>(loaded)) << std::get<std::string>(loaded);
    const game::ReplayRun run = std::get<game::ReplayRun>(std::move(loaded));
    EXPECT_EQ(run.score, recorded.score);
    EXPECT_EQ(run.snake, c.snake);
    if (c.continues) {
        EXPECT_GT(run.deathFrame, 0);
        EXPECT_TRUE(std::any_of(run.events.begin(), run.events.end(), [](const game::ReplayEvent& e) {
            return e.kind == game::ReplayEvent::Kind::Hook && e.hook == 2 && e.finished;
        })) << "no finished continue video in the run";
    }

    const Played replayed = PlayBack(run, c.playWidth, c.playHeight);
    EXPECT_EQ(replayed.score, recorded.score);
    EXPECT_EQ(replayed.deathFrame, run.deathFrame);
    ASSERT_EQ(replayed.steps.size(), recorded.steps.size());
    for (std::size_t i = 0; i < recorded.steps.size(); ++i)
        ASSERT_EQ(replayed.steps[i], recorded.steps[i]) << "run frame " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(BotRuns, ReplayPlaybackTest,
                         ::testing::Values(Case{7, 0, 1080, 1920, 540, 960, 2400}, Case{3, 1, 540, 960, 1920, 1080, 3000, true},
                                           Case{21, 2, 1080, 2400, 1080, 1920, 2400},
                                           Case{5, 4, 720, 1280, 800, 800, 2400}));

}  // namespace
