#pragma once

#include "platform/core/Component.h"

namespace game {

/// The deadly sun; the generator's suns slide between the outer columns until the snake passes them.
class SunController : public engine::ComponentOf<SunController> {
public:
    /// World units per second; the sign gives the direction.
    float speed = 2.0f;
    float currentDistance = 0.0f;
    float maxDistance = 0.0f;
    bool isMoving = false;

    void Reset();
    void Update() override;
    void OnDisable() override;
};

}  // namespace game
