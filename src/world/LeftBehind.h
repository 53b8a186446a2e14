#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// The left-behind test shared by the world's objects: y + 5 rows at or below the snake's front line.
bool IsLeftBehind(const engine::GameObject& object);

}  // namespace game
