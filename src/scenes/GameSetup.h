#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

/// Draws the game's pictures and sounds, builds its templates and registers its scenes on `engine`.
/// Call once, after the engine's modules are in place.
void InstallGame(engine::Engine& engine);

/// The scene the game opens with.
std::string FirstScene();

}  // namespace game
