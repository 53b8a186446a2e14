#include "core/Controls.h"

#include <cmath>

#include "platform/input/Input.h"

namespace game {

namespace {

/// A stick at rest reads up to this far off centre.
constexpr float kStickDeadZone = 0.25f;

using engine::GamepadButton;
using engine::Input;

}  // namespace

float SteerDirection(const Input& input) {
    const bool left = input.KeyHeld(Input::kKeyLeft) || input.KeyHeld(Input::kKeyA) ||
                      input.GamepadButtonHeld(GamepadButton::DpadLeft);
    const bool right = input.KeyHeld(Input::kKeyRight) || input.KeyHeld(Input::kKeyD) ||
                       input.GamepadButtonHeld(GamepadButton::DpadRight);
    if (left != right) return right ? 1.0f : -1.0f;
    if (left) return 0.0f;
    const float stick = input.GamepadAxisValue(engine::GamepadAxis::LeftX);
    if (std::fabs(stick) <= kStickDeadZone) return 0.0f;
    // Past the dead zone the lean grows from 0 to 1, so a light push steers slowly.
    return std::copysign((std::fabs(stick) - kStickDeadZone) / (1.0f - kStickDeadZone), stick);
}

bool StartPressed(const Input& input) {
    return input.KeyPressed(Input::kKeySpace) || input.KeyPressed(Input::kKeyReturn) ||
           input.KeyPressed(Input::kKeyKeypadEnter) || input.GamepadButtonPressed(GamepadButton::A);
}

bool PausePressed(const Input& input) {
    return input.KeyPressed(Input::kKeyP) || input.GamepadButtonPressed(GamepadButton::Start);
}

bool BackPressed(const Input& input) { return input.KeyPressed(Input::kKeyEscape); }

}  // namespace game
