/*
 * Checks how single-instance lookup behaves when scenes change. The fixture registers two scenes,
 * each building a SceneController and a LevelGame, and Load switches to one and runs a frame. A
 * SceneController goes with its scene, so the lookup has to find the next one, whereas the first
 * LevelGame stays and later ones destroy themselves. A separate test checks the colour lookup of
 * LevelGame without loading a scene.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/LevelGame.h"
#include "core/Singleton.h"
#include "platform/core/Engine.h"
#include "snake/Snake.h"

namespace {

using engine::GameObject;
using game::LevelGame;

/// A per-scene controller, found through the single-instance base.
class SceneController : public engine::ComponentOf<SceneController, game::Singleton<SceneController>> {
public:
    // 1 for the menu and 2 for play, so a test can tell whose controller it was given.
    int scene = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        snakeA = engine.CreateTemplate("SnakeA")->AddComponent<game::Snake>();
        snakeB = engine.CreateTemplate("SnakeB")->AddComponent<game::Snake>();
        // Every scene has its own controller and a LevelGame, as the menu and play scenes do.
        auto build = [this](int scene) {
            // scene is captured by value because the parameter of build is gone by the time the
            // engine calls the builder.
            return [this, scene](engine::Engine& e) {
                e.CreateObject("Controller")->AddComponent<SceneController>()->scene = scene;
                GameObject* object = e.CreateObject("LevelGame");
                // Kept inactive until snake is assigned and the reference recorded, so activation
                // finds the component fully set up.
                object->SetActive(false);
                auto* level = object->AddComponent<LevelGame>();
                level->snake = scene == 1 ? snakeA : snakeB;
                // Recorded before activation because a duplicate destroys its own object; the
                // reference then tests false.
                levels.push_back(object->GetRef());
                object->SetActive(true);
            };
        };
        engine.Scenes().Register("SceneMenu", build(1));
        engine.Scenes().Register("ScenePlay", build(2));
    }

    void Load(const char* scene) {
        engine.Scenes().LoadScene(scene);
        engine.RunFrame(1.0f / 60.0f);
    }

    // Declared before levels, so it is destroyed after the references to its objects.
    engine::Engine engine;
    game::Snake* snakeA = nullptr;
    game::Snake* snakeB = nullptr;
    std::vector<engine::Ref<GameObject>> levels;
};

TEST_F(SingletonTest, InstanceIsLookedUpAgainAfterASceneChange) {
    // With no scene loaded, the lookup returns null and does not create an instance.
    EXPECT_EQ(SceneController::Instance(), nullptr);
    Load("SceneMenu");
    SceneController* first = SceneController::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->scene, 1);
    EXPECT_EQ(SceneController::getInstance(), first);

    Load("ScenePlay");
    // Must come before the Instance call below: getInstance only returns what is stored, while
    // Instance searches and stores what it finds.
    EXPECT_EQ(SceneController::getInstance(), nullptr) << "the stored instance went with its scene";
    SceneController* second = SceneController::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->scene, 2);
}

TEST_F(SingletonTest, LevelGameDuplicateDestroysItselfAndTheChoiceAndScoreSurvive) {
    // Starts away from 60 so that the check after loading proves the scene changed it.
    engine.GetTime().targetFrameRate = 30;
    Load("SceneMenu");
    LevelGame* level = LevelGame::Instance();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(engine.GetTime().targetFrameRate, 60);
    level->score = 17;
    level->isShowHightScore = true;

    // Returning to SceneMenu shows that the survivor also wins in the scene it came from. Only the
    // ScenePlay rounds can expose a replaced snake, since the menu builder assigns snakeA as well.
    for (const char* scene : {"ScenePlay", "SceneMenu", "ScenePlay"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        engine.RunFrame(1.0f / 60.0f);
        EXPECT_FALSE(levels.back()) << "the newcomer should have destroyed its own object";
        EXPECT_EQ(LevelGame::Instance(), level);
        EXPECT_EQ(level->snake, snakeA);
        EXPECT_EQ(level->score, 17);
        EXPECT_TRUE(level->isShowHightScore);
    }
    int alive = 0;
    // Counts across all objects and not through Instance, which would hide a leftover duplicate.
    for (GameObject* object : engine.AllObjects())
        if (object->GetComponent<LevelGame>()) ++alive;
    EXPECT_EQ(alive, 1);
}

TEST(LevelGameTest, GetColorReadsEntriesOneToFourAndEntryZeroForEverythingElse) {
    engine::Engine engine;
    GameObject* object = engine.CreateObject("LevelGame");
    object->SetActive(false);
    auto* level = object->AddComponent<LevelGame>();
    for (int i = 0; i < 5; ++i)
        level->arrColor32[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(10 * i + 1), 2, 3, 255};
    struct Case {
        int n;
        int entry;
    };
    // Both sides of the range are covered: 4 is the last number with its own entry, while 5, -1
    // and 1000 must fall back to entry 0 and never be used as an index.
    for (const Case c : {Case{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}, {-1, 0}, {1000, 0}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(level->GetColor(c.n), level->arrColor32[static_cast<std::size_t>(c.entry)]);
    }
}

}  // namespace
