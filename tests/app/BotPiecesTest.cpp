/*
 * Drives a running game's pools through a list of changes and, after each one, compares a
 * BotPieces that has lived through them all with one built on the spot. The steps share the pools,
 * the walls and the pointers captured by reference, so they run in the listed order and later ones
 * rely on what earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "app/BotInPlay.h"
#include "app/BotPieces.h"
#include "platform/core/Engine.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/StyleBoxFull.h"

namespace {

using engine::GameObject;
using game::BotPieces;
using game::ObjectPools;
using game::PoolSlot;

constexpr float kFrame = 1.0f / 60.0f;

// Tuples compare by pointer, kind and part, and the vector keeps the order, so a piece in the
// wrong place fails as surely as a missing one.
std::vector<std::tuple<const GameObject*, BotPieces::Kind, const engine::Component*>> Listed(
    const std::vector<BotPieces::Piece>& pieces) {
    std::vector<std::tuple<const GameObject*, BotPieces::Kind, const engine::Component*>> out;
    for (const BotPieces::Piece& piece : pieces) out.emplace_back(piece.object, piece.kind, piece.part);
    return out;
}

// Null when the slot has nothing live.
GameObject* FirstLive(PoolSlot slot) {
    const auto& live = ObjectPools::Instance()->Active(slot);
    return live.empty() ? nullptr : live.front();
}

// The kept pieces follow every way a piece comes, goes or changes walls, as pieces worked out afresh do;
// a frame where nothing came or went works nothing out again.
TEST(BotPiecesTest, KeptPiecesAreThoseWorkedOutAfreshAfterEveryChange) {
    engine::Engine engine;
    ASSERT_TRUE(apptest::StartBotInPlay(engine));
    // 120 frames of 1/60 s are two seconds of play, enough for a wall to be live below.
    for (int frame = 0; frame < 120; ++frame) engine.RunFrame(kFrame);
    ObjectPools& pools = *ObjectPools::Instance();
    const GameObject* firstWall = &game::ObjectGenerator::Instance()->styleBoxFull->Object();
    GameObject* wall = FirstLive(PoolSlot::Wall);
    ASSERT_NE(wall, nullptr);
    ASSERT_GE(wall->ChildCount(), 2);
    GameObject* other = pools.GetPooledObject(PoolSlot::Wall, {0.0f, 30.0f, 0.0f});
    BotPieces kept;
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"frames pass", [&] { engine.RunFrame(kFrame); }},
        {"a box taken", [&] { pools.GetPooledObject(PoolSlot::Box, {2.0f, 12.0f, 0.0f}); }},
        {"a star taken", [&] { pools.GetPooledObject(PoolSlot::Star, {0.0f, 14.0f, 0.0f}); }},
        {"a star returned", [&] { ObjectPools::Deactivate(FirstLive(PoolSlot::Star)); }},
        {"another star taken as one is returned", [&] {
             // The leaving star is picked before the new one is taken. Both changes fall between
             // two refreshes, so a count of live stars alone would not show them.
             GameObject* leaving = FirstLive(PoolSlot::Star);
             pools.GetPooledObject(PoolSlot::Star, {2.0f, 20.0f, 0.0f});
             ObjectPools::Deactivate(leaving);
         }},
        {"a wall's box switched off", [&] { wall->Child(0)->SetActive(false); }},
        {"a wall's box moved to another wall", [&] { wall->Child(1)->SetParent(other); }},
        {"a wall's box moved out of the walls", [&] { other->Child(0)->SetParent(&pools.Object()); }},
        {"a wall returned", [&] { ObjectPools::Deactivate(other); }},
        {"the first wall gone", [&] { firstWall = nullptr; }},
        {"the first wall back", [&] { firstWall = &game::ObjectGenerator::Instance()->styleBoxFull->Object(); }},
        {"an object made under a wall", [&] { engine.CreateObject("Made")->SetParent(wall); }},
        {"the pool grows", [&] {
             // Keeps taking food until the slot has more instances than before, which happens only
             // when the pool has to make one.
             const std::size_t made = pools.Instances(PoolSlot::Food).size();
             while (pools.Instances(PoolSlot::Food).size() == made)
                 pools.GetPooledObject(PoolSlot::Food, {0.0f, 18.0f, 0.0f});
         }},
        {"all returned", [&] { pools.DeactivateAll(); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        // A new object each time has nothing kept to lean on, so it serves as the reference.
        BotPieces fresh;
        EXPECT_EQ(Listed(kept.Refresh(pools, firstWall)), Listed(fresh.Refresh(pools, firstWall)))
            << "after the step \"" << name << "\"";
    }
    // The loop's last refresh already took in the final step, so one more with nothing changed
    // must leave the count alone.
    const std::size_t rebuilds = kept.Rebuilds();
    kept.Refresh(pools, firstWall);
    EXPECT_EQ(kept.Rebuilds(), rebuilds);
}

}  // namespace
