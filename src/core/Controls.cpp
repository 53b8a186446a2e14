#include "core/Controls.h"

#include <cmath>

#include "platform/input/Input.h"

namespace game {

namespace {

/// A stick at rest reads up to this far off centre.
constexpr float kStickDeadZone = 0.25f;

using engine::GamepadButton;
using engine::Input;

/// The keys and pad buttons of the skills, in the order of StyleBttnSKill.
struct SkillKey {
    StyleBttnSKill skill;
    const int& key;
    GamepadButton pad;
    const char* caption;
};

const SkillKey kSkillKeys[] = {
    {StyleBttnSKill::Rocket, Input::kKey1, GamepadButton::X, "1 / pad X"},
    {StyleBttnSKill::Boomb, Input::kKey2, GamepadButton::Y, "2 / pad Y"},
    {StyleBttnSKill::Power, Input::kKey3, GamepadButton::B, "3 / pad B"},
};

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

std::optional<StyleBttnSKill> SkillPressed(const Input& input) {
    for (const SkillKey& k : kSkillKeys)
        if (input.KeyPressed(k.key) || input.GamepadButtonPressed(k.pad)) return k.skill;
    return std::nullopt;
}

std::string SkillKeyCaption(StyleBttnSKill skill) {
    for (const SkillKey& k : kSkillKeys)
        if (k.skill == skill) return k.caption;
    return {};
}

bool BackPressed(const Input& input) { return input.KeyPressed(Input::kKeyEscape); }

}  // namespace game
