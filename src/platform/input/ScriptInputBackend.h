#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input/InputBackend.h"

namespace engine {

/// Pointer events played back from a script: one JSON object per line,
///   {"frame": N, "type": "down"|"move"|"up", "x": PX, "y": PX, "id": FINGER, "device": "touch"|"mouse"}
/// with `id` (default 0; the button for the mouse) and `device` (default "touch") optional. Positions are
/// pixels of the screen with the origin at the top left. An event takes effect at the start of frame N
/// (the first frame is 1); events of one frame keep the order of the file. Blank lines are skipped.
class ScriptInputBackend : public InputBackend {
public:
    /// Reads the script at `path`; on failure returns nullptr and sets `error` to one line naming the
    /// file and, for a bad line, its number.
    static std::unique_ptr<ScriptInputBackend> Load(const std::string& path, std::string& error);
    /// Reads a script from `text`; `sourceName` stands for the file in error messages.
    static std::unique_ptr<ScriptInputBackend> Parse(const std::string& text, const std::string& sourceName,
                                                     std::string& error);

    void Poll(int frame, InputFrame& out) override;

    /// The frame of the last event, 0 for an empty script.
    int LastFrame() const { return events.empty() ? 0 : events.back().frame; }
    /// True once every event has been handed out.
    bool Finished() const { return next == events.size(); }

private:
    struct TimedEvent {
        int frame = 0;
        PointerEvent event;
    };

    ScriptInputBackend() = default;

    std::vector<TimedEvent> events;
    size_t next = 0;
};

}  // namespace engine
