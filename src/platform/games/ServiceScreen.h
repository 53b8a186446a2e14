#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class GameObject;

/// Builds the games service's screen, an opaque page over everything in the current scene: a title, a
/// table of `rows` under its column `headings` (up to three columns each; row `highlight` stands out, -1
/// for none, an empty table says so) and a close button that calls `onClose`. The screen belongs to the scene.
GameObject* BuildServiceScreen(Engine& engine, const std::string& title, const std::vector<std::string>& headings,
                               const std::vector<std::vector<std::string>>& rows, int highlight,
                               std::function<void()> onClose);

}  // namespace engine
