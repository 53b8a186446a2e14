#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// A JSON value for a one-line message: written as JSON (a string in double quotes, escaped), an array
/// or an object by its kind only, and text longer than `maxBytes` cut, saying how long it was.
inline std::string ShownJson(const nlohmann::json& value, std::size_t maxBytes = 40) {
    if (value.is_array()) return "an array";
    if (value.is_object()) return "an object";
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= maxBytes) return text;
    const std::size_t size = text.size();
    text.resize(maxBytes);
    return text + "... (" + std::to_string(size) + " bytes)";
}

/// A key for a one-line message: as it stands when short and printable, else as ShownJson shows it.
inline std::string ShownKey(const std::string& key, std::size_t maxBytes = 40) {
    const bool plain = key.size() <= maxBytes && !key.empty() &&
                       std::all_of(key.begin(), key.end(), [](char c) { return c > ' ' && c < 0x7f; });
    return plain ? key : ShownJson(key, maxBytes);
}

}  // namespace engine
