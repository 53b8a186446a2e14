#pragma once

#include <string_view>

namespace engine {

/// The SDL keycode of a key named as scripts name keys, letter case aside: "Left", "Right", "Up", "Down",
/// "Space", "Enter" (or "Return"), "KeypadEnter", "Escape", "Tab", "Backspace", "A" to "Z", "0" to "9",
/// "F1" to "F12". 0 for any other name.
int KeyFromName(std::string_view name);

}  // namespace engine
