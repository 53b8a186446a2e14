#pragma once

namespace engine {
class Engine;
}

namespace game {

/// The loading scene's name.
inline constexpr const char* kSceneLoading = "SceneLoading";

/// Builds the loading scene: the long-lived objects, the loading picture and its bar.
void BuildLoadingScene(engine::Engine& engine);

}  // namespace game
