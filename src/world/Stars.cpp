/*
 * Pulls a star to the snake's head once the magnet catches it, and returns it to the pool when
 * left behind. Both happen only while the snake is alive. The two flags and the body's simulation
 * are reset together on enable, so a reused star starts fresh.
 */
#include "world/Stars.h"

#include <algorithm>
#include <cmath>

#include "core/SnakeView.h"
#include "platform/core/Engine.h"
#include "platform/physics/Body2D.h"
#include "world/LeftBehind.h"
#include "world/ObjectPools.h"

namespace game {

void Stars::FlyToCounter() {
    isMovingTop = true;
    // A flying star moved its proxy every step (most of the broadphase's work) for contacts nobody takes.
    if (auto* body = Object().GetComponent<engine::Body2D>()) body->SetSimulated(false);
}

void Stars::Reset() {
    isMovingTop = false;
    checkMovingSnake = false;
    if (auto* body = Object().GetComponent<engine::Body2D>()) body->SetSimulated(true);
}

void Stars::OnEnable() { Reset(); }

void Stars::Update() {
    SnakeView* snake = SnakeView::Instance();
    if (!snake || snake->State() != StateSnake::Alive) return;
    const engine::Vec3 head = snake->Object().Position();
    engine::Vec3 p = Object().Position();
    // Only height is compared, and the catch holds: the star keeps following even after the magnet
    // ends.
    if (snake->Magnetic() && !isMovingTop && std::fabs(p.y - head.y) <= 3.0f) checkMovingSnake = true;
    if (checkMovingSnake) {
        // At speed 15 and 60 frames a second the star covers a quarter of the remaining gap per
        // frame. The cap stops a long frame from carrying it past the head.
        const float t = std::min(1.0f, speed * GetEngine().GetTime().deltaTime);
        Object().SetPosition(engine::Lerp(p, head, t));
    }
    if (IsLeftBehind(Object())) ObjectPools::Deactivate(&Object());
}

}  // namespace game
