#pragma once

#include <optional>
#include <string>

#include "core/GameTypes.h"

namespace engine {
class Input;
}

namespace game {

/// The desktop's keys and a gamepad, read as the game's own controls. Left / Right, A / D, the d-pad
/// and the left stick steer; Space, Enter and the pad's A start a run; P and the pad's Start pause;
/// 1, 2, 3 and the pad's X, Y, B ask for the rocket, the bomb and the power; Escape goes back (see
/// BackStack).

/// Sideways steering from -1 (left) to 1 (right): keys and the d-pad give a whole 1, the left stick
/// its lean beyond a small dead zone; 0 when nothing steers or both ways are held.
float SteerDirection(const engine::Input& input);
/// Space, Enter or the pad's A pressed this frame.
bool StartPressed(const engine::Input& input);
/// P or the pad's Start pressed this frame.
bool PausePressed(const engine::Input& input);
/// The skill whose key or pad button was pressed this frame; none when no such press came.
std::optional<StyleBttnSKill> SkillPressed(const engine::Input& input);
/// How `skill` is asked for without the screen, as the tutorial hand's caption says it: "1 / pad X".
std::string SkillKeyCaption(StyleBttnSKill skill);
/// Escape pressed this frame.
bool BackPressed(const engine::Input& input);

}  // namespace game
