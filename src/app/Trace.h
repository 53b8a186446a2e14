#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TraceFrame.h"
#include "platform/system/StagedOutput.h"
#include "world/PoolSlot.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

/// Writes the --trace file: after each frame's work, the frame's events (sounds, scene loads, log lines,
/// objects taken from the pools, HTTP requests, server dialogs) and then one line for the frame itself, flushed at once so a crash
/// keeps every finished frame. Frames are numbered from 1, counting the frames since Attach.
class Trace {
public:
    /// Starts the file for `path` (under a temporary name beside it: StagedOutput) and takes the log sink at
    /// once, so lines logged before Attach reach the first frame's events; nullptr and `error` set to one
    /// line when it cannot be written.
    static std::unique_ptr<Trace> Open(const std::string& path, bool withSegments, std::string& error);
    /// Leaves the log sink and the pools' hook; the engine must not run frames any more.
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    /// Hooks into `engine` (end of frame, scene loads) and the pools. Call once, before the
    /// first frame; hooks already set on the engine keep running before the trace's.
    void Attach(engine::Engine& engine);
    /// Closes the file and, when every line reached it, puts it at its path; a run that fails or is cut
    /// short never replaces what the path held. Call once, after the last frame.
    void Close();
    /// Where the lines go until Close: a temporary name beside the path, which keeps every finished frame
    /// should the run be cut short.
    const std::string& WritingPath() const { return output->Path(); }
    /// Why a write to the file failed (the first failure), empty while every line reached it.
    const std::string& WriteProblem() const { return writeProblem; }
    /// Records a sound started in the current frame; the audio backend calls it.
    void Sound(const std::string& name);
    /// Records a run's replay kept in the current frame (see ReplayEventLine).
    void Replay(const std::string& kept, const std::string& path, int score);

    /// The state of `engine`'s scene as a trace line records it.
    static TraceFrame Capture(engine::Engine& engine, int frame, bool withSegments);

private:
    /// Makes an event's line once the frame's number is known, at the end of the frame.
    using PendingEvent = std::function<std::string(int frame)>;

    Trace(std::unique_ptr<engine::StagedOutput> output, std::FILE* file, bool withSegments);
    void EndFrame(engine::Engine& engine);
    void Write(const std::string& line);
    void Taken(PoolSlot slot, engine::GameObject* object);
    /// Hooks the finished HTTP requests and the menu's server dialogs.
    void AttachServices(engine::Engine& engine);

    std::unique_ptr<engine::StagedOutput> output;
    std::FILE* file;
    bool withSegments;
    int frame = 0;
    /// Events of the frame being run, in the order they happened.
    std::vector<PendingEvent> pending;
    std::string writeProblem;
};

}  // namespace game
