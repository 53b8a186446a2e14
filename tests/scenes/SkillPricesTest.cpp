/*
 * Builds the play scene without a window, presses one skill button per test and compares the star
 * balance and the three cooldown timers with a table. Each row carries a member pointer to the
 * timer its skill should start, so one test body covers every skill and can also check that the
 * other timers stay still.
 */
#include <gtest/gtest.h>

#include "app/BuildEngine.h"
#include "core/GameTypes.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "play/GameManager.h"
#include "snake/ImageButtonSkill.h"
#include "snake/Snake.h"

namespace game {
namespace {

struct SkillPrice {
    const char* name;
    StyleBttnSKill style;
    int stars;
    float cooldownSeconds;
    float Snake::* cooldownLeft;
};

class SkillPricesTest : public ::testing::TestWithParam<SkillPrice> {};

// The play scene as built: each skill's button costs its stars once and starts that skill's own cooldown.
TEST_P(SkillPricesTest, APressPaysTheSkillsStarsAndStartsItsCooldown) {
    engine::Engine engine;
    EngineDef def;
    def.renderer = engine::Renderer::CreateHeadless(540, 960);
    ASSERT_TRUE(def.renderer);
    def.scene = "ScenePlay";
    GameModules modules = BuildEngine(engine, std::move(def));
    ASSERT_TRUE(modules.sceneFound);
    modules.render->drawing = false;
    // The scene gets two frames to start up before its instances are fetched.
    for (int i = 0; i < 2; ++i) engine.RunFrame(1.0f / 60.0f);
    GameManager* manager = GameManager::Instance();
    Snake* snake = Snake::Instance();
    ASSERT_TRUE(manager);
    ASSERT_TRUE(snake);
    // The style's numeric value is used as the index, so the list must keep the enum's order.
    ImageButtonSkill* button = manager->listImageButtonTypeSnake[static_cast<std::size_t>(GetParam().style)];
    ASSERT_TRUE(button);

    // Enough for the dearest skill at 8 stars; a Rocket press leaves 20 - 5 = 15.
    manager->stars = 20;
    button->ClickSkill();
    EXPECT_EQ(manager->stars, 20 - GetParam().stars);
    // Read with no frame run since the press, so the timer still holds its full value.
    EXPECT_FLOAT_EQ(snake->*GetParam().cooldownLeft, GetParam().cooldownSeconds);
    for (float Snake::* other : {&Snake::timeDelayRocket, &Snake::timeDelayBoomb, &Snake::timeDelayPower}) {
        if (other == GetParam().cooldownLeft) continue;
        EXPECT_LE(snake->*other, 0.0f) << "only the pressed skill cools down";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Skills, SkillPricesTest,
    ::testing::Values(SkillPrice{"Rocket", StyleBttnSKill::Rocket, 5, 12.0f, &Snake::timeDelayRocket},
                      SkillPrice{"Bomb", StyleBttnSKill::Boomb, 8, 15.0f, &Snake::timeDelayBoomb},
                      SkillPrice{"Power", StyleBttnSKill::Power, 6, 15.0f, &Snake::timeDelayPower}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
