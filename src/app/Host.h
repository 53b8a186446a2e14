#pragma once

#include "app/Options.h"

namespace game {

/// The program around the game: builds the engine with its modules for the window or the headless
/// backend, installs the game, runs its frames and reports the run.
class Host {
public:
    explicit Host(Options options);

    /// Runs until the window closes, the game asks to quit (Escape in the menu), SIGINT/SIGTERM arrives or
    /// --frames have run; then writes the --screenshot and prints the one-line JSON summary
    /// `{"frames": N, "seconds": S, "lateFrames": L, "score": X, "best": Y}` on stdout (`seconds`: wall-clock
    /// time of the frames; `lateFrames`: window frames more than 20 ms after the one before, 0 headless).
    /// Problems are one line on stderr. Returns the exit status: 0, 1 when there is no display or
    /// a file cannot be written, 2 for an unknown --scene or a bad --input script. Call once.
    int Run();

private:
    Options options;
};

}  // namespace game
