#include "core/GameTypes.h"

namespace game {

const char* ToString(GameState v) { return v == GameState::Play ? "Play" : "Pause"; }

const char* ToString(StateSnake v) { return v == StateSnake::Death ? "Death" : "Alive"; }

}  // namespace game
