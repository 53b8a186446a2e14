#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PrefsModule.h"
#include "scenes/GameSetup.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"

namespace {

using engine::GameObject;

/// The real game content and play scene, climbing straight up without steering.
class PlayRunTest : public ::testing::Test {
protected:
    PlayRunTest() {
        game::ObjectPools::onTake = nullptr;
        engine.AddModule(std::make_unique<engine::PhysicsWorld>(engine));
        engine.AddModule(std::make_unique<engine::RenderModule>(nullptr));
        engine.AddModule(std::make_unique<engine::PrefsModule>(engine::PrefsStore::InMemory()));
        engine.AddModule(std::make_unique<engine::AudioModule>(std::make_unique<engine::RecordingAudioDevice>()));
        engine.GetRandom().Seed(2024);
        game::InstallGame(engine);
        Load("ScenePlay");
    }

    void Load(const char* scene) {
        engine.Scenes().LoadScene(scene);
        Frames(2);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
    std::size_t Instances() const {
        std::size_t n = 0;
        for (const auto& list : game::ObjectPools::Instance()->listPool) n += list.size();
        return n;
    }

    engine::Engine engine;
};

TEST_F(PlayRunTest, ClimbingRecyclesTheWorldAndTheNextGameReusesThePool) {
    game::ObjectPools* pools = game::ObjectPools::Instance();
    ASSERT_NE(pools, nullptr);
    ASSERT_EQ(pools->listPool.size(), 19u);
    game::Snake* snake = game::Snake::Instance();
    ASSERT_NE(snake, nullptr);
    ASSERT_EQ(snake->SegmentCount(), 2);
    // Power all the way: boxes and suns break on touch, so the run goes on until a black hole's map ends it.
    snake->isPower = true;
    snake->timePower = 1000.0f;

    // The tutorial hand would pause the run at the first affordable skill.
    engine.GetModule<engine::PrefsModule>()->Store().SetInt("GUIDE_ITEM", 1);
    game::GameManager::Instance()->TapToPlay();
    const engine::Ref<game::Snake> alive = engine::MakeRef(snake);
    const engine::Ref<game::ObjectGenerator> generator = engine::MakeRef(game::ObjectGenerator::Instance());
    const float row = generator->y_ObssetBox;
    const float startY = generator->Object().Position().y;
    float climbed = 0.0f;
    std::size_t warmedUp = 0;
    for (int frame = 0; frame < 60 * 30 && alive && snake->stateSnake == game::StateSnake::Alive; ++frame) {
        if (!generator->checkBlackHole) climbed = generator->Object().Position().y - startY;
        if (frame == 120) warmedUp = Instances();
        Frames(1);
    }
    EXPECT_GT(climbed, 3.0f * 12.0f * row) << "sections should be built";
    // Left-behind pieces come back, so the pool stays near its size after the first two seconds.
    EXPECT_LT(Instances(), warmedUp + 60);

    std::vector<GameObject*> instances;
    for (const auto& list : pools->listPool) instances.insert(instances.end(), list.begin(), list.end());
    std::vector<engine::Ref<GameObject>> refs;
    for (GameObject* instance : instances) refs.push_back(instance->GetRef());

    // A run that ended has gone to the menu already.
    if (game::GameManager* manager = game::GameManager::Instance()) manager->LoadSceneMenu();
    Frames(2);
    EXPECT_EQ(engine.Scenes().ActiveScene(), "SceneMenu");
    for (const auto& ref : refs) ASSERT_TRUE(ref) << "a pooled instance went with the play scene";
    Load("ScenePlay");
    EXPECT_EQ(game::ObjectPools::Instance(), pools);
    ASSERT_NE(game::Snake::Instance(), nullptr);
    EXPECT_EQ(game::Snake::Instance()->SegmentCount(), 2);
    Frames(30);
    for (const auto& ref : refs) ASSERT_TRUE(ref);
}

}  // namespace
