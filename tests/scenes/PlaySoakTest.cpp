#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "play/GameManager.h"
#include "scenes/BotPlay.h"
#include "snake/Snake.h"
#include "world/ObjectPools.h"

namespace {

using engine::GameObject;

constexpr int kFrames = 36000;
/// A good bot seldom dies: every so often the run is left through the pause panel's menu button instead.
constexpr int kFramesPerRun = 4000;
constexpr std::size_t kSlotBound = 400;
/// The snake's own body stays out of its pool for the whole game; every other instance belongs to a stretch
/// of the world that the snake passes, or to a short effect, and must be back well within this much play.
constexpr int kLongestOutFrames = 30 * 60;

/// True for the pool object and every instance it holds.
bool UnderPool(const GameObject* object, const GameObject* pool) {
    for (; object; object = object->Parent())
        if (object == pool) return true;
    return false;
}

/// Adds a frame (when `playing`) to every instance that is out of its pool, clears it for those back in.
void CountFramesOut(const game::ObjectPools& pools, bool playing, std::vector<std::vector<int>>& out,
                    std::vector<int>& longest) {
    out.resize(pools.listPool.size());
    longest.resize(pools.listPool.size());
    for (std::size_t slot = 0; slot < pools.listPool.size(); ++slot) {
        const std::vector<GameObject*>& list = pools.listPool[slot];
        out[slot].resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            int& frames = out[slot][i];
            frames = list[i]->ActiveInHierarchy() ? frames + (playing ? 1 : 0) : 0;
            longest[slot] = std::max(longest[slot], frames);
        }
    }
}

/// The bot plays game after game for ten minutes of game time, undrawn as in a headless run; some games
/// end in death, some through the menu button, so both ways back to the menu are exercised.
TEST(PlaySoakTest, PoolsStayBoundedAndNoSceneObjectOutlivesItsGame) {
    engine::Engine engine;
    ASSERT_TRUE(scenetest::StartBotPlay(engine).sceneFound);

    // At each start of a run: objects outside the pools (the scene and what is kept across loads) and all.
    std::vector<std::size_t> sceneObjects;
    std::vector<std::size_t> allObjects;
    engine.Scenes().onSceneLoaded = [&](const std::string& name) {
        if (name != "ScenePlay") return;
        const GameObject* pool = game::ObjectPools::Instance() ? &game::ObjectPools::Instance()->Object() : nullptr;
        const std::vector<GameObject*> live = engine.AllObjects();
        sceneObjects.push_back(static_cast<std::size_t>(
            std::count_if(live.begin(), live.end(), [pool](const GameObject* o) { return !UnderPool(o, pool); })));
        allObjects.push_back(live.size());
    };

    std::vector<std::size_t> largest;
    // Per slot and instance: frames of play it has been out of the pool without a break; the longest seen.
    std::vector<std::vector<int>> out;
    std::vector<int> longestOut;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.RunFrame(1.0f / 60.0f);
        if (frame % kFramesPerRun == kFramesPerRun - 1 && engine.Scenes().ActiveScene() == "ScenePlay")
            if (game::GameManager* manager = game::GameManager::Instance()) {
                // As a player leaves: the pause button, then the panel's menu button.
                manager->Pause();
                manager->BackMenu();
            }
        if (const game::ObjectPools* pools = game::ObjectPools::Instance()) {
            largest.resize(std::max(largest.size(), pools->listPool.size()));
            for (std::size_t slot = 0; slot < pools->listPool.size(); ++slot)
                largest[slot] = std::max(largest[slot], pools->listPool[slot].size());
            const game::Snake* snake = game::Snake::Instance();
            CountFramesOut(*pools,
                           snake && snake->stateSnake == game::StateSnake::Alive &&
                               game::GameManager::gameState == game::GameState::Play,
                           out, longestOut);
        }
    }

    std::cout << "largest instances per pool slot:";
    for (std::size_t slot = 0; slot < largest.size(); ++slot) std::cout << ' ' << slot << ':' << largest[slot];
    std::cout << "\nruns started: " << sceneObjects.size() << ", live objects at the last start: "
              << (allObjects.empty() ? 0 : allObjects.back()) << '\n';

    std::cout << "longest time out of the pool per slot, frames of play:";
    for (std::size_t slot = 0; slot < longestOut.size(); ++slot) std::cout << ' ' << slot << ':' << longestOut[slot];
    std::cout << '\n';

    ASSERT_EQ(largest.size(), game::kPoolSlotCount);
    for (std::size_t slot = 0; slot < largest.size(); ++slot) EXPECT_LT(largest[slot], kSlotBound) << "slot " << slot;
    // An instance its recycler never reaches stays out for the rest of the game, and its slot grows all game long.
    for (std::size_t slot = 0; slot < longestOut.size(); ++slot) {
        if (static_cast<game::PoolSlot>(slot) == game::PoolSlot::Segment) continue;
        EXPECT_LT(longestOut[slot], kLongestOutFrames) << "slot " << slot;
    }

    // The scene loaded first plus the runs after each game over or menu visit.
    ASSERT_GE(sceneObjects.size(), 5u);
    for (std::size_t run = 1; run < sceneObjects.size(); ++run)
        EXPECT_EQ(sceneObjects[run], sceneObjects[0]) << "run " << run << " starts with another number of objects";
    // The pools grow to the busiest moment seen, then no more: the later half of the runs adds nothing.
    const std::size_t half = allObjects.size() / 2;
    const std::size_t warm = *std::max_element(allObjects.begin(), allObjects.begin() + half);
    EXPECT_LE(*std::max_element(allObjects.begin() + half, allObjects.end()), warm + warm / 10);
}

}  // namespace
