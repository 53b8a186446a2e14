#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

/// Longest message a reader may give: it names the problem, never repeats much of the input.
constexpr std::size_t kLongestMessage = 300;

/// Stops the run (libFuzzer keeps the input) when `held` is false.
inline void Require(bool held, const char* rule, const std::string& detail = {}) {
    if (held) return;
    std::fprintf(stderr, "broken: %s: %s\n", rule, detail.substr(0, 1000).c_str());
    std::abort();
}

/// A message the player reads: one short line.
inline void RequireOneLine(const std::string& message) {
    Require(!message.empty() && message.size() <= kLongestMessage, "a message is one short line", message);
    Require(message.find_first_of("\r\n") == std::string::npos, "a message is one line", message);
}

}  // namespace fuzz
