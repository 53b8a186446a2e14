#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace game {

class GameContent;

/// The cross-scene holder; in a later scene the copy made here gives way to the first one.
void BuildLevelGame(engine::Engine& engine, const GameContent& content);
/// The audio manager with its effects and the looping music.
void BuildAudio(engine::Engine& engine, const GameContent& content);
/// The games-service bridge and the ads manager, kept across loads; set up before the menu or play calls them.
void BuildServices(engine::Engine& engine);
/// The scene's way back on Escape; `onEmpty` answers it when no shop, dialog or panel is open.
void BuildBackStack(engine::Engine& engine, std::function<void()> onEmpty);

}  // namespace game
