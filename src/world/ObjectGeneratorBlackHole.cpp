/*
 * Moves the snake into the black-hole map and back by placing an arrival hole, posting the warp to
 * it and moving the generator by the same reckoning. GeneratorMapBlackHole lays the star trail and
 * the sun block after that move, as both are placed from the new position. BackMapDefault shows
 * the backgrounds again and restarts ordinary sections from row 0. Either one returns before
 * changing anything when the pools or the snake are missing.
 */
#include "world/ObjectGenerator.h"

#include "core/PlayController.h"
#include "core/SnakeView.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body2D.h"
#include "world/ObjectPools.h"

namespace game {

namespace {

engine::GameObject* ArrivalHole(ObjectPools& pools, engine::Vec3 at) {
    engine::GameObject* hole = pools.GetPooledObject(PoolSlot::BlackHole, at);
    // The snake lands on it, so it must not collide until it is reused.
    if (auto* body = hole->GetComponent<engine::Body2D>()) body->SetTrigger(true);
    return hole;
}
}  // namespace

void ObjectGenerator::GeneratorMapBlackHole() {
    ObjectPools* pools = ObjectPools::Instance();
    if (!pools || !SnakeView::Instance()) return;
    const float row = y_ObssetBox;
    ClearGrid();
    for (engine::GameObject* background : backGrounds) background->SetActive(false);

    const engine::Vec3 arrival = ArrivalHole(*pools, Base() + engine::Vec3{0.0f, 15.0f * row, 0.0f})->Position();
    PlayController::Post(EventID::OnWarpHead, arrival.XY());

    const engine::Vec3 g = Object().Position();
    // The hole lies 15 rows above the old base and the generator 22 rows beyond it, which together
    // make the 37 rows added to the distance below.
    Object().SetPosition({g.x, arrival.y + deltaY.y + 22.0f * row, g.z});
    PlaceStarTrail(*pools);
    PlaceSunBlock(*pools);
    numberSnakeBlackHoleDistance += 37.0f * row;
}

void ObjectGenerator::PlaceStarTrail(ObjectPools& pools) {
    const engine::Vec3 g = Object().Position();
    const float row = y_ObssetBox;
    static constexpr int kSwing[8] = {0, 1, 2, 1, 0, -1, -2, -1};
    for (int b = 3; b <= 20; ++b) {
        // Rows run from 17.5 below the generator (b = 3) to 0.5 below it (b = 20).
        const float y = (static_cast<float>(b) - 20.5f) * row;
        // The star shifts one column per row, so the trail has no gaps: b = 3 to 10 gives columns
        // 0, 1, 2, 1, 0, -1, -2, -1, then repeats.
        const int starAt = kSwing[(b - 3) % 8];
        for (int i = -2; i <= 2; ++i) {
            const engine::Vec3 point{g.x + static_cast<float>(i) * x_ObssetBox, g.y + y, g.z};
            if (i == starAt)
                pools.GetPooledObject(PoolSlot::Star, point);
            else if (b <= 18 && RandomAB(0, 99) >= 61)
                pools.GetPooledObject(PoolSlot::Hazard, point);
        }
    }
}

void ObjectGenerator::PlaceSunBlock(ObjectPools& pools) {
    const engine::Vec3 base = Base();
    const int exitColumn = RandomAB(0, kLaneColumns - 1);
    for (int s = 0; s <= 5; ++s)
        for (int c = 0; c < kLaneColumns; ++c) {
            const engine::Vec3 point{base.x + static_cast<float>(c - 2) * x_ObssetBox,
                                     base.y + (static_cast<float>(s) + 0.5f) * y_ObssetBox, base.z};
            // Just the bottom row can hold the hole; the other 29 of the 30 cells become suns.
            pools.GetPooledObject(s == 0 && c == exitColumn ? PoolSlot::BlackHole : PoolSlot::Sun, point);
        }
}

void ObjectGenerator::BackMapDefault() {
    ObjectPools* pools = ObjectPools::Instance();
    const SnakeView* snake = SnakeView::Instance();
    if (!pools || !snake) return;
    const float row = y_ObssetBox;
    for (engine::GameObject* background : backGrounds) background->SetActive(true);

    const engine::Vec3 arrival = ArrivalHole(*pools, Base() + engine::Vec3{0.0f, 10.0f * row, 0.0f})->Position();
    const engine::Vec3 g = Object().Position();
    Object().SetPosition({g.x, arrival.y + deltaY.y + snake->HalfHeight(), g.z});
    PlayController::Post(EventID::OnWarpHead, arrival.XY());

    // The grid is emptied and the generator already moved before the section is filled, so nothing
    // from the black-hole map carries over into its placement.
    ClearGrid();
    isCheckJampMax = false;
    FillSection(0);
    numberSnakeBlackHoleDistance += 10.0f * row;
}

}  // namespace game
