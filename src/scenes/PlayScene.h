#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The mark shown over a recorded run playing back.
inline constexpr const char* kReplayBadge = "ReplayBadge";

/// Builds "ScenePlay": the chosen snake, the world generator with its first wall, and the play display.
void BuildPlayScene(engine::Engine& engine);

}  // namespace game
