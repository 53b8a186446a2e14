#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>

#include "platform/input/InputBackend.h"

namespace engine {

/// One line of an input script: what happens, and the frame it happens in.
struct ScriptEvent {
    /// The first frame is 1.
    int frame = 0;
    PointerEvent pointer;
    /// Set for a key line, which has no pointer event.
    std::optional<KeyEvent> key;
};

/// Reads an input script line by line from a stream it does not own, holding one line at a time.
/// Lines are JSON objects in frame order; blank lines are skipped. The first bad line ends the
/// reading: Next returns false from then on and Error names the source, the line's number and what is
/// wrong, in one line that never repeats more than a short part of the input.
class ScriptReader {
public:
    /// Longest line read, in bytes without its line break; a longer one is an error.
    static constexpr std::size_t maxLineBytes = 4096;

    /// `in` must outlive the reader; `sourceName` stands for the stream in messages.
    ScriptReader(std::istream& in, std::string sourceName);

    /// Reads the next event into `out`; false at the end of the stream or at a bad line.
    bool Next(ScriptEvent& out);
    /// Empty unless a bad line (or a failing stream) ended the reading.
    const std::string& Error() const { return error; }

private:
    /// Reads one line into `line`; false at the end or when it is too long (then `error` is set).
    bool ReadLine(std::string& line);
    bool Fail(const std::string& problem);

    std::istream& in;
    std::string sourceName;
    std::string error;
    int lineNumber = 0;
    int lastFrame = 1;
};

}  // namespace engine
