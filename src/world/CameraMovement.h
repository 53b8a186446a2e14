#pragma once

#include "platform/core/Component.h"

namespace game {

/// Lets a backdrop camera drift along the space backdrop's scroll direction (SpaceManager).
class CameraMovement : public engine::ComponentOf<CameraMovement> {
public:
    /// World units per second.
    float cameraSpeed = 8.0f;
    /// Elapsed drift, in seconds of drift.
    float currentScrollPosition = 0.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
