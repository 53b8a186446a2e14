/*
 * Fits an orthographic camera to the screen's shape and moves it up with the living snake. Start
 * decides once whether the view is refitted at all; LateUpdate then recomputes the size only when
 * the screen differs from the last one fitted, and keeps the camera's x and z.
 */
#include "world/CameraController1.h"

#include "core/SnakeView.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace game {

namespace {
/// The play camera's half-height on a 9:16 screen, world units.
constexpr float kDesignHalfHeight = 9.6f;
}  // namespace

// Below 9:16 the height grows so the width stays: 9.6 on 1080 x 2400 gives 9.6 * 9 * 2400 / (1080
// * 16) = 12.
float FittedHalfHeight(float halfHeight, float w, float h) {
    return w / h < 0.5625f ? halfHeight * 9.0f * h / (w * 16.0f) : halfHeight;
}

engine::Camera* CameraController1::Own() {
    if (!camera) camera = Object().GetComponent<engine::Camera>();
    return camera;
}

void CameraController1::Start() {
    engine::Camera* view = Own();
    if (!view) return;
    const engine::Vec2 screen = view->ScreenSize();
    fittedFor = screen;
    // Only the design size is refitted, so a camera set up otherwise keeps its view.
    refits = view->orthographicSize == kDesignHalfHeight;
    if (refits && screen.y > 0.0f)
        view->orthographicSize = FittedHalfHeight(view->orthographicSize, screen.x, screen.y);
}

void CameraController1::LateUpdate() {
    engine::Camera* view = Own();
    const engine::Vec2 screen = view ? view->ScreenSize() : fittedFor;
    if (refits && screen.y > 0.0f && (screen.x != fittedFor.x || screen.y != fittedFor.y)) {
        fittedFor = screen;
        // Starts from the design size rather than the current one, so repeated resizes do not
        // compound.
        view->orthographicSize = FittedHalfHeight(kDesignHalfHeight, screen.x, screen.y);
    }
    SnakeView* snake = SnakeView::Instance();
    if (!snake || snake->State() != StateSnake::Alive) return;
    engine::Vec3 p = Object().Position();
    Object().SetPosition({p.x, snake->Object().Position().y + followOffset, p.z});
}

void CameraController1::RemapReferences(const engine::CloneMap& map) { map.Fix(camera); }

}  // namespace game
