#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Builds "ScenePlay": the chosen snake, the world generator with its first wall, and the play display.
void BuildPlayScene(engine::Engine& engine);

}  // namespace game
