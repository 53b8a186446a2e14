#pragma once

#include "app/BuildEngine.h"

namespace scenetest {

/// Builds `engine` with the whole game on a headless `width` x `height` screen, the bot playing with
/// seed 7 from the play scene, frames undrawn as in a headless run. Check `sceneFound` of the result.
game::GameModules StartBotPlay(engine::Engine& engine, int width = 1080, int height = 1920);

}  // namespace scenetest
