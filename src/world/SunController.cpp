/*
 * Slides a sun sideways while isMoving is set, ends the slide by comparing its height with the
 * snake's, and returns it to its pool once left behind.
 */
#include "world/SunController.h"

#include "core/SnakeView.h"
#include "platform/core/Engine.h"
#include "world/LeftBehind.h"
#include "world/ObjectPools.h"
#include "world/SlideBounce.h"

namespace game {

void SunController::Reset() {
    isMoving = false;
    currentDistance = 0.0f;
    maxDistance = 0.0f;
}

void SunController::OnDisable() { Reset(); }

void SunController::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    SnakeView* snake = SnakeView::Instance();
    if (isMoving && snake) {
        // With a spacing of 0.5 the slide ends once the sun is half a unit below the snake; this
        // frame's step is still taken.
        if (Object().Position().y + 1.0f <= snake->Object().Position().y + snake->SegmentSpacing()) isMoving = false;
        const float dx = SlideBounceStep(speed, currentDistance, maxDistance, dt);
        const engine::Vec3 p = Object().Position();
        Object().SetPosition({p.x + dx, p.y, p.z});
    }
    if (IsLeftBehind(Object())) {
        ObjectPools::Deactivate(&Object());
        Reset();
    }
}

}  // namespace game
