/*
 * Measures the slide by distance travelled, not by position, so the caller must keep both speed
 * and currentDistance between frames.
 */
#include "world/SlideBounce.h"

#include <cmath>

namespace game {

float SlideBounceStep(float& speed, float& currentDistance, float maxDistance, float dt) {
    currentDistance += std::fabs(speed * dt);
    if (currentDistance >= maxDistance) {
        currentDistance = 0.0f;
        speed = -speed;
    }
    return speed * dt;
}

}  // namespace game
