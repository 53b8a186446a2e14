/*
 * Tells whether the recorded ads would have taken a pointer event: a full-screen ad takes them
 * all, a banner just a touch that begins on it.
 */
#include "replay/ReplayStandIn.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace game {

bool ReplayStandIn::Takes(int phase, engine::Vec2 px) const {
    if (fullScreen) return true;
    return static_cast<engine::TouchPhase>(phase) == engine::TouchPhase::Began && Covers(px);
}

bool ReplayStandIn::Covers(engine::Vec2 px) const {
    if (fullScreen) return true;
    return std::any_of(banners.begin(), banners.end(), [px](const engine::FRect& r) { return r.Contains(px); });
}

}  // namespace game
