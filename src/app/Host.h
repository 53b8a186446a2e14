#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/BuildEngine.h"
#include "app/Options.h"
#include "replay/ReplayRun.h"

namespace engine {
class Engine;
class Input;
class PrefsStore;
class RenderModule;
class Renderer;
class ScriptInputBackend;
}  // namespace engine

namespace game {

class Trace;

/// The program around the game: builds the engine with its modules for the window or the headless
/// backend, installs the game, runs its frames and reports the run.
class Host {
public:
    explicit Host(Options options);
    ~Host();

    /// Runs until the window closes, the game asks to quit (Escape in the menu), SIGINT/SIGTERM arrives,
    /// --frames have run or a --replay has played; then writes the --screenshot and prints the one-line JSON
    /// summary `{"frames": N, "seconds": S, "lateFrames": L, "score": X, "best": Y}` on stdout (`seconds`:
    /// wall-clock time of the frames; `lateFrames`: window frames more than 20 ms after the one before, 0
    /// headless; a replay adds `"recordedScore"`, `"deathFrame"` and `"recordedDeathFrame"`). The window
    /// runs frames of exactly 1/60 s too, paced to the clock, so that a run recorded there plays back
    /// exactly. Problems are one line on stderr. Returns the exit status: 0, 1 when there is no display or
    /// a file cannot be written, 2 for an unknown --scene, a bad --input script or a --replay that cannot
    /// be played. Call once.
    int Run();

private:
    struct FrameCount {
        int frames = 0;
        int lateFrames = 0;
        /// Wall-clock seconds of the frames.
        double seconds = 0.0;
    };

    /// Checks the output paths and opens the input script and the trace; returns the problem, or "".
    std::string OpenFiles();
    /// The engine's parts for this run: inputs, audio, settings and saves; takes the script.
    EngineDef MakeEngineDef(std::unique_ptr<engine::Renderer> renderer);
    FrameCount RunFrames(engine::Engine& engine, const GameModules& modules, engine::Renderer& screen);
    /// Writes the screenshot, reports late problems and prints the summary; returns the exit status.
    int Report(const FrameCount& count, engine::Renderer& screen, const GameModules& modules);

    Options options;
    std::string dataFolder;
    std::unique_ptr<engine::ScriptInputBackend> script;
    /// The script as it plays, after the engine took it.
    const engine::ScriptInputBackend* playedScript = nullptr;
    /// Kept by the host, so that it outlives every handler the engine still runs as it closes.
    std::unique_ptr<Trace> trace;
    /// The --replay to play, until the engine takes it.
    std::optional<ReplayRun> replay;
};

}  // namespace game
