#include <gtest/gtest.h>

#include "app/BotCrossings.h"
#include "app/BotPlanner.h"
#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "snake/Snake.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// World units a second the steering finger carries the head, as on a 1080 x 1920 screen.
constexpr float kSlide = 27.0f;

// The bot plays; every frame of its runs a planner that keeps what it found of the runs between rows
// across frames must choose exactly what a planner starting afresh chooses: as the head climbs, boxes
// break, suns slide, and power now and then quickens the climb and lets the head through the suns near it.
TEST(BotPlannerTest, KeptCrossingsChooseWhatAFreshPlanChoosesEveryFrame) {
    engine::Engine engine;
    game::EngineDef def;
    def.seed = 7;
    def.bot = true;
    def.scene = "ScenePlay";
    ASSERT_TRUE(game::BuildEngine(engine, std::move(def)).sceneFound);
    game::BotCrossings kept;
    int planned = 0;
    for (int frame = 0; frame < 4800; ++frame) {
        engine.RunFrame(kFrame);
        game::Snake* snake = game::Snake::Instance();
        if (!snake || snake->stateSnake != game::StateSnake::Alive) continue;
        if (frame % 500 == 250) {
            snake->isPower = true;
            snake->timePower = 3.0f;
        }
        game::BotCrossings fresh;
        const auto a = game::BotPlanner(engine, *snake, kSlide, kept).Choose();
        const auto b = game::BotPlanner(engine, *snake, kSlide, fresh).Choose();
        ASSERT_EQ(a.x, b.x) << "frame " << frame;
        ASSERT_EQ(a.move, b.move) << "frame " << frame;
        ASSERT_EQ(a.feasible, b.feasible) << "frame " << frame;
        // Only the pairs of rows this plan asked about are kept.
        ASSERT_EQ(kept.Kept(), fresh.Kept()) << "frame " << frame;
        ++planned;
    }
    EXPECT_GT(planned, 2000);
}

}  // namespace
