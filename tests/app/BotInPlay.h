#pragma once

#include <utility>

#include "app/BuildEngine.h"
#include "platform/core/Engine.h"

namespace apptest {

/// Builds `engine` with the whole game, the bot playing with seed 7 from the play scene; false when the
/// scene is not found.
inline bool StartBotInPlay(engine::Engine& engine) {
    game::EngineDef def;
    def.seed = 7;
    def.bot = true;
    def.scene = "ScenePlay";
    return game::BuildEngine(engine, std::move(def)).sceneFound;
}

}  // namespace apptest
