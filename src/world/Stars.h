#pragma once

#include "platform/core/Component.h"

namespace game {

/// A star pickup; the magnet pulls it to the snake, and once picked it flies to the star counter.
class Stars : public engine::ComponentOf<Stars> {
public:
    /// The magnet has caught the star.
    bool checkMovingSnake = false;
    /// Pull rate per second.
    float speed = 15.0f;
    /// Picked up and flying to the counter.
    bool isMovingTop = false;

    /// Picked up: it flies to the counter out of physics, since nothing it passes can take it again.
    void FlyToCounter();
    /// Unclaimed and back in physics.
    void Reset();
    /// A star comes out of the pool unclaimed, whatever it was doing when it went back.
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
