/*
 * Turns a key's written name into an SDL keycode, whatever its letter case. The name is lowered
 * once, then tried as a single letter or digit, as an entry of a fixed table and as a function
 * key, in that order; the first match wins, and 0 means that none did.
 */
#include "platform/input/KeyNames.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

namespace {

struct NamedKey {
    std::string_view name;  ///< lower case
    int key;
};

constexpr NamedKey kNamedKeys[] = {
    {"left", SDLK_LEFT},     {"right", SDLK_RIGHT},         {"up", SDLK_UP},         {"down", SDLK_DOWN},
    {"space", SDLK_SPACE},   {"enter", SDLK_RETURN},        {"return", SDLK_RETURN}, {"keypadenter", SDLK_KP_ENTER},
    {"escape", SDLK_ESCAPE}, {"tab", SDLK_TAB},             {"backspace", SDLK_BACKSPACE},
};

std::string Lower(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

int KeyFromName(std::string_view name) {
    const std::string lower = Lower(name);
    // Letters and digits are their own (lower-case) characters in SDL's keycodes.
    if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) return lower[0];
    for (const NamedKey& named : kNamedKeys)
        if (named.name == lower) return named.key;
    // The length limit leaves std::stoi one or two digits, so it cannot overflow. "f12" gives
    // SDLK_F1 + 11, while "f0" and "f13" fall through to 0.
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::all_of(lower.begin() + 1, lower.end(), [](unsigned char c) { return std::isdigit(c); })) {
        const int n = std::stoi(lower.substr(1));  // F1 to F12 follow each other in SDL's keycodes
        if (n >= 1 && n <= 12) return SDLK_F1 + (n - 1);
    }
    return 0;
}

}  // namespace engine
