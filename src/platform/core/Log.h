#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one diagnostic line (no trailing newline needed) to the current sink; stderr by default.
/// Call from the game thread.
void LogLine(const std::string& line);

/// Replaces the sink every LogLine goes to; an empty function restores the stderr sink.
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
