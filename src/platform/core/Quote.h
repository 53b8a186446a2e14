#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` with every control byte escaped (\n, \t, \xNN) and a backslash doubled, so that it stays on
/// one line of a message.
std::string Escaped(std::string_view text);

/// `text` in single quotes for a one-line message: escaped as Escaped does, a quote as \', and text
/// longer than `maxBytes` cut, saying how long it was.
std::string Quote(std::string_view text, std::size_t maxBytes = 200);

}  // namespace engine
