#pragma once

namespace engine {
class Engine;
}

namespace game {

/// Builds "SceneMenu": the best and last scores and the Play button.
void BuildMenuScene(engine::Engine& engine);

}  // namespace game
