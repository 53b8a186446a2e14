#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "world/PoolSlot.h"

namespace engine {
class Camera;
}

namespace game {
class ObjectGenerator;
class ObjectPools;
class Snake;
class StyleBoxFull;

/// Slots print as their numbers in failure messages.
inline std::ostream& operator<<(std::ostream& out, PoolSlot slot) { return out << static_cast<int>(slot); }
}  // namespace game

namespace worldtest {

/// A small play world on a 1080 x 1920 headless screen: physics, drawing and in-memory storage; a camera
/// at (0, 4) with half-height 9.6; plain templates for the 19 pool slots (boxes 1.2 units square); the
/// pool; a snake whose front line is its own y (it never moves: the game state stays Pause); a first wall
/// at y = 10 with the generator 4 units above it, so nothing is generated while the snake stays below 14.
class WorldFixture : public ::testing::Test {
public:
    static constexpr float kBox = 1.2f;
    static constexpr float kFirstWallY = 10.0f;

protected:
    WorldFixture();
    ~WorldFixture() override;

    /// Runs `count` frames of `seconds` each.
    void Frames(int count, float seconds = 1.0f / 60.0f);
    /// Puts the snake's front line at `y` (the head and its reference point move together).
    void SetFrontLine(float y);
    /// Gives the snake exactly `count` body segments.
    void SetSegments(int count);
    /// Picture of band `band` (0 to 4), damage stage `stage` (0 to 2), as the box templates carry them.
    static std::shared_ptr<const engine::Sprite> BoxSprite(int band, int stage);

    engine::Engine engine;
    game::SlotTable<engine::GameObject*> slots;
    engine::GameObject* boxTemplate = nullptr;
    engine::Camera* camera = nullptr;
    game::ObjectPools* pools = nullptr;
    game::Snake* snake = nullptr;
    game::StyleBoxFull* firstWall = nullptr;
    game::ObjectGenerator* generator = nullptr;
    engine::GameObject* background = nullptr;

private:
    void BuildTemplates();
};

}  // namespace worldtest
