#include <gtest/gtest.h>

#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/system/TestSupport.h"
#include "play/GameManager.h"
#include "services/Guide.h"
#include "snake/ImageButtonSkill.h"

namespace {

/// Whether the drag hint's hand and words are on screen.
bool HintShows(engine::Engine& engine) {
    for (engine::GameObject* object : engine.AllObjects())
        if (object->name == "DragHint")
            return object->ActiveInHierarchy() && object->ChildCount() > 0 &&
                   object->Child(0)->ActiveInHierarchy() && object->Child(object->ChildCount() - 1)->ActiveInHierarchy();
    return false;
}

// A new player who has not steered yet earns a skill: the tutorial hand holds play over the skill, and the
// swaying drag hint makes way for it in that very frame, so one hand is on screen; once the skill is
// pressed and play goes on, the hint is back, as the snake has still not steered.
TEST(DragHintTest, MakesWayForTheTutorialHandAndComesBackAfterIt) {
    testsupport::ScopedTempDir dir;
    engine::Engine engine;
    game::EngineDef def;
    def.seed = 7;
    def.scene = "ScenePlay";
    def.dataFolder = dir.Path() + "/";
    game::GameModules modules = game::BuildEngine(engine, std::move(def));
    ASSERT_TRUE(modules.sceneFound);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    };
    frames(10);
    game::GameManager& manager = *game::GameManager::Instance();
    manager.TapToPlay();
    frames(10);
    ASSERT_TRUE(HintShows(engine)) << "the hint shows until the snake steers";

    manager.stars = 99;
    manager.GetStars();
    ASSERT_TRUE(manager.Hand->Object().ActiveInHierarchy()) << "the tutorial hand shows";
    frames(1);
    EXPECT_FALSE(HintShows(engine)) << "two hands on screen";
    frames(30);
    EXPECT_FALSE(HintShows(engine));

    game::ImageButtonSkill* skill = nullptr;
    for (game::ImageButtonSkill* button : manager.listImageButtonTypeSnake)
        if (button && button->Object().ActiveSelf()) skill = button;
    ASSERT_NE(skill, nullptr);
    skill->ClickSkill();
    ASSERT_FALSE(manager.Hand->Object().ActiveInHierarchy());
    frames(1);
    EXPECT_TRUE(HintShows(engine)) << "the hint is still owed";
}

}  // namespace
