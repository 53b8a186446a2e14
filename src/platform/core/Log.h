#pragma once

#include <functional>
#include <string>

namespace engine {

/// Writes one diagnostic line (no trailing newline needed) to the log: the current sink, such as a trace
/// file. Without a sink the line is dropped, so diagnostics never reach a player's terminal.
/// Call from the game thread.
void LogLine(const std::string& line);

/// Writes one line a player must see (a save that cannot be used, a value that was ignored) to standard
/// error, and to the log as well. Call from the game thread.
void WarnLine(const std::string& line);

/// Replaces the sink every LogLine and WarnLine goes to; an empty function leaves the log without one.
void SetLogSink(std::function<void(const std::string&)> sink);

}  // namespace engine
