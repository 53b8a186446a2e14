#include "world/CameraController1.h"

#include "core/SnakeView.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace game {

float FittedHalfHeight(float halfHeight, float w, float h) {
    return w / h < 0.5625f ? halfHeight * 9.0f * h / (w * 16.0f) : halfHeight;
}

void CameraController1::Start() {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vec2 screen = camera->ScreenSize();
    // Only the design size is refitted, so a camera set up otherwise keeps its view.
    if (camera->orthographicSize == 9.6f && screen.y > 0.0f)
        camera->orthographicSize = FittedHalfHeight(camera->orthographicSize, screen.x, screen.y);
}

void CameraController1::LateUpdate() {
    SnakeView* snake = SnakeView::Instance();
    if (!snake || snake->State() != StateSnake::Alive) return;
    engine::Vec3 p = Object().Position();
    Object().SetPosition({p.x, snake->Object().Position().y + followOffset, p.z});
}

}  // namespace game
