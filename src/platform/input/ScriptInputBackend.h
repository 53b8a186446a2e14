#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/InputBackend.h"
#include "platform/input/ScriptReader.h"

namespace engine {

/// Pointer and key events played back from a script: one JSON object per line, in frame order,
///   {"frame": N, "type": "down"|"move"|"up", "x": PX, "y": PX, "id": FINGER, "device": "touch"|"mouse"}
/// with `id` (default 0; the button for the mouse) and `device` (default "touch") optional, or
///   {"frame": N, "type": "key", "key": NAME, "down": true|false}
/// with a key name as KeyFromName reads them ("Left", "Space", "Escape", ...). Positions are
/// pixels of the screen with the origin at the top left. An event takes effect at the start of frame N
/// (the first frame is 1); events of one frame keep the order of the file. Blank lines are skipped.
/// The script is read as it plays, one line at a time, so its size does not matter.
class ScriptInputBackend : public InputBackend {
public:
    /// Reads the script at `path` through once to check every line, then opens it again for playing.
    /// On failure returns nullptr and sets `error` to one line naming the file and, for a bad line,
    /// its number.
    static std::unique_ptr<ScriptInputBackend> Load(const std::string& path, std::string& error);
    /// Reads a script from `text`; `sourceName` stands for the file in error messages.
    static std::unique_ptr<ScriptInputBackend> Parse(const std::string& text, const std::string& sourceName,
                                                     std::string& error);

    void Poll(int frame, InputFrame& out) override;

    /// The frame of the last event, 0 for an empty script.
    int LastFrame() const { return lastFrame; }
    /// True once every event has been handed out.
    bool Finished() const { return !pending; }
    /// Empty unless the file changed after it was checked and a line read while playing was bad; the
    /// events from that line on are dropped.
    const std::string& Error() const { return reader->Error(); }

private:
    ScriptInputBackend() = default;
    /// Checks every line of `stream`, then rewinds it and reads the first event; false with `error` set
    /// when a line is bad or the stream cannot be rewound.
    bool Start(std::unique_ptr<std::istream> stream, const std::string& sourceName, std::string& error);

    std::unique_ptr<std::istream> stream;
    std::unique_ptr<ScriptReader> reader;
    /// The next event to hand out; empty once the script is played through.
    std::optional<ScriptEvent> pending;
    int lastFrame = 0;
};

}  // namespace engine
