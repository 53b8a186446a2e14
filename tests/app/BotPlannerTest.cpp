#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/BotInPlay.h"
#include "app/BotPlanner.h"
#include "platform/core/Engine.h"
#include "snake/Snake.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
/// World units a second the steering finger carries the head, as on a 1080 x 1920 screen.
constexpr float kSlide = 27.0f;

// The bot plays; every frame of its runs a planner that has chosen in every frame before, keeping what it
// found of the runs between rows and of the rows past the first, must choose exactly what a new planner
// chooses and value every way alike: as the head climbs, boxes break, suns slide, and power now and then
// quickens the climb and lets the head through the suns near it.
TEST(BotPlannerTest, APlannerThatHasChosenBeforeChoosesWhatANewOneChoosesEveryFrame) {
    engine::Engine engine;
    ASSERT_TRUE(apptest::StartBotInPlay(engine));
    game::BotPlanner kept;
    int planned = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        engine.RunFrame(kFrame);
        game::Snake* snake = game::Snake::Instance();
        if (!snake || snake->stateSnake != game::StateSnake::Alive) continue;
        if (frame % 500 == 250) {
            snake->isPower = true;
            snake->timePower = 3.0f;
        }
        game::BotPlanner fresh;
        const auto a = kept.Choose(*snake, kSlide);
        const auto b = fresh.Choose(*snake, kSlide);
        ASSERT_EQ(a.x, b.x) << "frame " << frame;
        ASSERT_EQ(a.move, b.move) << "frame " << frame;
        ASSERT_EQ(a.feasible, b.feasible) << "frame " << frame;
        ASSERT_EQ(kept.Values(), fresh.Values()) << "frame " << frame;
        // Only the pairs of rows this plan asked about are kept.
        ASSERT_EQ(kept.KeptPairs(), fresh.KeptPairs()) << "frame " << frame;
        ++planned;
    }
    EXPECT_GT(planned, 3000);
}

// A piece's column: what std::lround gives, clamped to the lanes, for halves, both sides of them and far out.
TEST(BotPlannerTest, APieceIsInTheColumnLroundGivesIt) {
    for (const float v : {0.0f, -0.0f, 0.49999997f, 0.5f, -0.5f, -0.49999997f, 1.4999999f, 1.5f, -1.5f, -1.5000001f,
                          2.5f, -2.5f, 0.97f, -1.03f, 3.2f, -7.0f, 1.0e6f, -1.0e6f}) {
        const int lround = std::clamp(static_cast<int>(std::lround(v)) + 2, 0, game::BotPlanner::kColumns - 1);
        EXPECT_EQ(game::BotPlanner::LaneAt(v), lround) << v;
    }
}

}  // namespace
