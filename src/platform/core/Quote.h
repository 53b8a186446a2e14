#pragma once

#include <string>
#include <string_view>

namespace engine {

/// `text` in single quotes for a one-line message: a quote, a backslash and every control byte are
/// escaped (\' \\ \n \t \xNN), and text longer than `maxBytes` is cut, saying how long it was.
std::string Quote(std::string_view text, std::size_t maxBytes = 200);

}  // namespace engine
