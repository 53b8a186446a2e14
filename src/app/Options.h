#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/render/Renderer.h"

namespace game {

/// What the command line asks of one run of the program.
struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    /// Output size in pixels: --screen, else 540 x 960 for a window and 1080 x 1920 headless.
    int screenWidth = 0;
    int screenHeight = 0;
    /// Frames to run before quitting; no limit when absent.
    std::optional<int> frames;
    /// Seed of every random draw; time-based when absent.
    std::optional<std::uint32_t> seed;
    /// Folder of the saves; empty for the user's data folder.
    std::string dataDir;
    /// Settings file to read instead of settings.json in the data folder; empty for that one.
    std::string configFile;
    /// Scene to open; empty for the game's first scene. Checked against the registered scenes later.
    std::string scene;
    /// Scripted input (headless only); empty for none.
    std::string inputFile;
    std::string traceFile;
    bool traceSegments = false;
    std::string screenshotFile;
    bool bot = false;
    /// A recorded run to play back (--replay); empty for none.
    std::string replayFile;
    /// Where to write each run's replay as well (--record); empty for none.
    std::string recordFile;
    /// Which renderer a window draws with.
    engine::RendererKind renderer = engine::RendererKind::Auto;

    /// Parses the arguments after the program name. Returns the options, or a one-line error message
    /// (without the program name or a newline) for an unknown option or a bad or missing value.
    /// --help and --version end the parse at once with their flag set.
    /// Values follow their option as the next argument or after '=' (`--frames 10`, `--frames=10`).
    static std::variant<Options, std::string> Parse(const std::vector<std::string>& args);

    /// One option as --help and the manual page list it.
    struct Help {
        std::string name;   ///< "--frames"
        std::string value;  ///< Name of its value ("N"); empty for a flag.
        std::string text;   ///< What it does, in one line.
    };
    /// Every option, in the order --help lists them.
    static std::vector<Help> Table();

    /// The --help text: the program's name and version, then every option with its line.
    static std::string Usage();
};

}  // namespace game
