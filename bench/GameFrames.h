#pragma once

#include "app/BuildEngine.h"

namespace engine {
class Engine;
}

namespace bench {

/// Seconds of game time in one frame.
inline constexpr float kFrameSeconds = 1.0f / 60.0f;

/// The game as the benchmarks build it: headless at the frame size they draw, seed 7, opening `scene`.
game::EngineDef GameDef(const char* scene);

/// Runs one frame of `engine`; returns its seconds.
double TimedFrame(engine::Engine& engine);

}  // namespace bench
