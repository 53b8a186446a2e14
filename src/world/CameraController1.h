#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

/// The play camera: keeps the lane's full width on narrow screens and follows the snake up.
class CameraController1 : public engine::ComponentOf<CameraController1> {
public:
    /// World units the camera stays above the snake.
    float followOffset = 4.0f;

    void Start() override;
    /// Follows the snake, and fits the view again when the window changes size.
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// The camera on this object, found once: components stay on their object for its life.
    engine::Camera* Own();
    engine::Camera* camera = nullptr;
    bool refits = false;
    engine::Vec2 fittedFor;
};

/// Half-height that shows a 9:16 screen's width on a screen of w x h pixels.
float FittedHalfHeight(float halfHeight, float w, float h);

}  // namespace game
