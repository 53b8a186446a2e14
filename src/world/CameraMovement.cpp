/*
 * Eases the camera along the scroll axis toward a target computed from accumulated time, and
 * scrolls upward when there is no SpaceManager.
 */
#include "world/CameraMovement.h"

#include "platform/core/Engine.h"
#include "world/SpaceManager.h"

namespace game {

namespace {
ScrollDirection Direction() {
    const SpaceManager* space = SpaceManager::getInstance();
    return space ? space->scrollDirection : ScrollDirection::DownToUp;
}
bool AlongX(ScrollDirection d) { return d == ScrollDirection::LeftToRight || d == ScrollDirection::RightToLeft; }
}  // namespace

void CameraMovement::Start() {
    if (cameraSpeed == 0.0f) return;
    const engine::Vec3 p = Object().Position();
    // Turns the starting coordinate into drift time: 16 at speed 8 starts at 2 seconds. The check
    // above keeps a speed of 0 out of this division.
    currentScrollPosition = (AlongX(Direction()) ? p.x : p.y) / cameraSpeed;
}

void CameraMovement::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    const ScrollDirection d = Direction();
    currentScrollPosition += dt;
    float target = cameraSpeed * currentScrollPosition;
    if (d == ScrollDirection::RightToLeft || d == ScrollDirection::UpToDown) target = -target;
    engine::Vec3 p = Object().Position();
    (AlongX(d) ? p.x : p.y) = engine::Lerp(AlongX(d) ? p.x : p.y, target, dt);
    Object().SetPosition(p);
}

}  // namespace game
