#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PrefsModule.h"
#include "play/GameManager.h"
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
    /// A reference to every instance the pool holds, to tell later whether any was destroyed.
    std::vector<engine::Ref<GameObject>> PooledRefs() const {
        std::vector<engine::Ref<GameObject>> refs;
        for (const auto& list : game::ObjectPools::Instance()->listPool)
            for (GameObject* instance : list) refs.push_back(instance->GetRef());
        return refs;
    }
    /// Starts the run with power all the way: boxes and suns break on touch, so only a black hole's map ends it.
    void StartPoweredClimb() {
        game::Snake* snake = game::Snake::Instance();
        snake->isPower = true;
        snake->timePower = 1000.0f;
        // The tutorial hand would pause the run at the first affordable skill.
        engine.GetModule<engine::PrefsModule>()->Store().SetInt("GUIDE_ITEM", 1);
        game::GameManager::Instance()->TapToPlay();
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
    StartPoweredClimb();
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

    const std::vector<engine::Ref<GameObject>> refs = PooledRefs();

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

TEST_F(PlayRunTest, WhatIsTakenAfterLeavingMidClimbStaysInThePool) {
    StartPoweredClimb();
    Frames(120);
    game::Snake* snake = game::Snake::Instance();
    game::ObjectGenerator* generator = game::ObjectGenerator::Instance();
    ASSERT_EQ(snake->stateSnake, game::StateSnake::Alive);
    ASSERT_FALSE(generator->checkBlackHole);

    // The menu button, and then a section comes due in the frames before the change-over.
    game::GameManager::Instance()->BackMenu();
    const engine::Vec3 at = generator->Object().Position();
    generator->Object().SetPosition({at.x, snake->FrontLine() - 1.0f, at.z});
    std::vector<engine::Ref<GameObject>> taken;
    game::ObjectPools::onTake = [&](game::PoolSlot, GameObject* instance) { taken.push_back(instance->GetRef()); };
    Frames(2);
    game::ObjectPools::onTake = nullptr;
    ASSERT_EQ(engine.Scenes().ActiveScene(), "SceneMenu");
    ASSERT_FALSE(taken.empty()) << "no section was built before the change-over";
    for (const auto& ref : taken) EXPECT_TRUE(ref) << "an instance taken after leaving went with the play scene";

    // Every slot hands out one of its own instances again, without growing where it had some.
    game::ObjectPools* pools = game::ObjectPools::Instance();
    const std::vector<engine::Ref<GameObject>> refs = PooledRefs();
    for (std::size_t i = 0; i < game::kPoolSlotCount; ++i) {
        const auto slot = static_cast<game::PoolSlot>(i);
        const std::vector<GameObject*> before = pools->Instances(slot);
        GameObject* again = pools->GetPooledObject(slot, {});
        if (!before.empty()) {
            EXPECT_NE(std::find(before.begin(), before.end(), again), before.end()) << "slot " << i;
        }
    }
    for (const auto& ref : refs) EXPECT_TRUE(ref);
}

}  // namespace
