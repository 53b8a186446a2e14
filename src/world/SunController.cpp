#include "world/SunController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "snake/Snake.h"
#include "world/LeftBehind.h"
#include "world/ObjectPools.h"

namespace game {

void SunController::Reset() {
    isMoving = false;
    currentDistance = 0.0f;
    maxDistance = 0.0f;
}

void SunController::OnDisable() { Reset(); }

void SunController::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    Snake* snake = Snake::Instance();
    if (isMoving && snake) {
        if (Object().Position().y + 1.0f <= snake->Object().Position().y + snake->y_Offset) isMoving = false;
        currentDistance += std::fabs(speed * dt);
        if (currentDistance >= maxDistance) {
            currentDistance = 0.0f;
            speed = -speed;
        }
        engine::Vec3 p = Object().Position();
        Object().SetPosition({p.x + speed * dt, p.y, p.z});
    }
    if (IsLeftBehind(Object())) {
        ObjectPools::Instance()->Deactivate(&Object());
        Reset();
    }
}

}  // namespace game
