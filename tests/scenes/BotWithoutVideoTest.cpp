#include <gtest/gtest.h>

#include <string>

#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "snake/Snake.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// How the networks fail to give a video.
struct NoVideo {
    const char* name;
    float fillRate;
    float failRate;
};

void PrintTo(const NoVideo& ads, std::ostream* out) { *out << ads.name; }

class BotWithoutVideoTest : public ::testing::TestWithParam<NoVideo> {
protected:
    BotWithoutVideoTest() { engine::SetLogSink([](const std::string&) {}); }
    ~BotWithoutVideoTest() override { engine::SetLogSink(nullptr); }

    /// Runs frames until `scene` is the active one; false when `frames` pass first.
    bool RunUntil(const std::string& scene, int frames) {
        for (int f = 0; f < frames; ++f) {
            if (engine.Scenes().ActiveScene() == scene) return true;
            engine.RunFrame(kFrame);
        }
        return false;
    }

    engine::Engine engine;
};

// With no video to be had, the bot tries the video gift once a menu visit and goes on to play; at a game
// over it taps to continue, and plays again.
TEST_P(BotWithoutVideoTest, LeavesTheMenuToPlayAndTapsToContinue) {
    game::EngineDef def;
    def.seed = 7;
    def.bot = true;
    def.scene = "SceneMenu";
    def.adNetworks.fillRate = GetParam().fillRate;
    def.adNetworks.failRate = GetParam().failRate;
    def.adNetworks.loadSeconds = 0.5f;
    ASSERT_TRUE(game::BuildEngine(engine, std::move(def)).sceneFound);
    ASSERT_TRUE(RunUntil("ScenePlay", 1200)) << "stuck in the menu";
    for (int run = 0; run < 2; ++run) {
        engine.RunFrame(kFrame);
        ASSERT_TRUE(game::Snake::Instance());
        game::Snake::Instance()->Deactivate_GameOver();
        ASSERT_TRUE(RunUntil("SceneMenu", 900)) << "stuck at the game over";
        ASSERT_TRUE(RunUntil("ScenePlay", 1200)) << "stuck in the menu after a run";
    }
}

INSTANTIATE_TEST_SUITE_P(Ads, BotWithoutVideoTest,
                         ::testing::Values(NoVideo{"NoFill", 0.0f, 0.0f}, NoVideo{"AllFail", 0.9f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
