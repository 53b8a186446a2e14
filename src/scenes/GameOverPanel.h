#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class GameContent;
class PanelGameOver;

/// The game-over panel under `canvas`, hidden, its buttons bound to the play-scene controller.
PanelGameOver* BuildPanelGameOver(engine::Engine& engine, const GameContent& content, engine::GameObject* canvas);

}  // namespace game
