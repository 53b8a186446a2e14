#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace game {

/// What the ads held of the screen in a recorded run, answering for them while it plays back: a
/// full-screen ad takes every pointer event, a banner the presses on it. Pixels, origin top left.
struct ReplayStandIn {
    bool fullScreen = false;
    std::vector<engine::FRect> banners;

    /// True when the recorded ads would have taken the event (phase as engine::TouchPhase).
    bool Takes(int phase, engine::Vec2 px) const;
    bool Covers(engine::Vec2 px) const;
};

}  // namespace game
