#pragma once

#include "platform/core/Component.h"

namespace game {

/// The play camera: keeps the lane's full width on narrow screens and follows the snake up.
class CameraController1 : public engine::ComponentOf<CameraController1> {
public:
    /// World units the camera stays above the snake.
    float followOffset = 4.0f;

    void Start() override;
    void LateUpdate() override;
};

/// Half-height that shows a 9:16 screen's width on a screen of w x h pixels.
float FittedHalfHeight(float halfHeight, float w, float h);

}  // namespace game
