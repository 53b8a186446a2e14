/*
 * Turns command-line arguments into an Options value, driven by one table of rows. Each row holds
 * an option's name, the name of its value, its help line and a function that checks and stores the
 * value. Parse finds the row for each argument, works out the value and calls that function,
 * stopping at the first error; rules between options and the default screen size wait until all
 * arguments are read. Table and Usage read the same rows, so a new row is parsed and documented at
 * once.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <limits>
#include <sstream>

#include "app/Version.h"
#include "platform/core/Quote.h"

namespace game {

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kHeadlessWidth = 1080;
constexpr int kHeadlessHeight = 1920;
// These limits are long long to match WholeNumber, which checks the range before anything is
// narrowed to int.
constexpr long long kMinSide = 16;
constexpr long long kMaxSide = 8192;

/// The whole of `text` as a decimal number within [low, high], else nullopt.
std::optional<long long> WholeNumber(const std::string& text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is not part of the number, so ptr must reach
    // the end: "600" passes, while "600x", " 600" and "+600" fail. A number too large for long
    // long sets ec and is refused as well.
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

struct OptionRow {
    const char* name;
    const char* value;  ///< Name of the value in the help text; nullptr for a flag.
    const char* help;
    /// Stores the value (empty for flags); returns an error message or "".
    std::function<std::string(Options&, const std::string&)> apply;
};

std::string Bad(const char* option, const std::string& value, const char* expected) {
    return std::string(option) + ": expected " + expected + ", got " + engine::Quote(value);
}

const std::vector<OptionRow>& Rows() {
    // Built on the first call and kept until the program ends, so the row pointers Parse takes
    // stay valid. The order here is the order of the help text and the manual page.
    static const std::vector<OptionRow> rows = {
        {"--help", nullptr, "show this list and exit", [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--version", nullptr, "print the version and exit", [](Options& o, const std::string&) {
             o.version = true;
             return std::string();
         }},
        {"--headless", nullptr, "no window or sound card; frames of exactly 1/60 s, as fast as possible",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--screen", "WxH", "screen size in pixels (window 540x960, headless 1080x1920)",
         [](Options& o, const std::string& v) {
             const auto x = v.find('x');
             // Splits at the first x: "540x960" gives 540 and 960, while "540x9x6" leaves "9x6"
             // for the height, which is not a whole number. Without an x both sides are absent and
             // the same error follows.
             const auto w = x == std::string::npos ? std::nullopt : WholeNumber(v.substr(0, x), kMinSide, kMaxSide);
             const auto h = x == std::string::npos ? std::nullopt : WholeNumber(v.substr(x + 1), kMinSide, kMaxSide);
             if (!w || !h) return Bad("--screen", v, "WIDTHxHEIGHT with sides from 16 to 8192, e.g. 540x960");
             o.screenWidth = static_cast<int>(*w);
             o.screenHeight = static_cast<int>(*h);
             return std::string();
         }},
        {"--frames", "N", "stop after N frames", [](Options& o, const std::string& v) {
             // The upper bound is the largest int, so the cast below cannot lose anything. Zero is
             // refused, since no limit is expressed by leaving the option out.
             const auto n = WholeNumber(v, 1, std::numeric_limits<int>::max());
             if (!n) return Bad("--frames", v, "a whole number from 1 to 2147483647");
             o.frames = static_cast<int>(*n);
             return std::string();
         }},
        {"--seed", "N", "seed of every random draw, 0 to 4294967295 (default: from the clock)",
         [](Options& o, const std::string& v) {
             // The full unsigned 32-bit range fits in long long, so a seed above 2147483647 is
             // accepted and a negative one is refused instead of wrapping.
             const auto n = WholeNumber(v, 0, std::numeric_limits<std::uint32_t>::max());
             if (!n) return Bad("--seed", v, "a whole number from 0 to 4294967295");
             o.seed = static_cast<std::uint32_t>(*n);
             return std::string();
         }},
        {"--data-dir", "DIR", "folder of the saves (default: the user's data folder)",
         [](Options& o, const std::string& v) {
             o.dataDir = v;
             return std::string();
         }},
        {"--config", "FILE", "settings file to read (default: settings.json in the data folder)",
         [](Options& o, const std::string& v) {
             o.configFile = v;
             return std::string();
         }},
        {"--scene", "NAME", "scene to start in (default: the game's first scene)",
         [](Options& o, const std::string& v) {
             o.scene = v;
             return std::string();
         }},
        {"--input", "FILE", "scripted input, one JSON object per line (headless only)",
         [](Options& o, const std::string& v) {
             o.inputFile = v;
             return std::string();
         }},
        {"--trace", "FILE", "write one JSON line per frame, events before their frame",
         [](Options& o, const std::string& v) {
             o.traceFile = v;
             return std::string();
         }},
        {"--trace-segments", nullptr, "add the body segment positions to each traced frame",
         [](Options& o, const std::string&) {
             o.traceSegments = true;
             return std::string();
         }},
        {"--screenshot", "FILE", "write a PNG of the last frame drawn on exit",
         [](Options& o, const std::string& v) {
             o.screenshotFile = v;
             return std::string();
         }},
        {"--bot", nullptr, "let the game play itself", [](Options& o, const std::string&) {
             o.bot = true;
             return std::string();
         }},
        {"--replay", "FILE", "play a recorded run in the play scene (headless: as fast as possible); stores nothing",
         [](Options& o, const std::string& v) {
             o.replayFile = v;
             return std::string();
         }},
        {"--record", "FILE", "also write each run's replay to FILE", [](Options& o, const std::string& v) {
             o.recordFile = v;
             return std::string();
         }},
        {"--renderer", "KIND",
         "what draws the window: auto, software or accelerated (auto: software where OpenGL runs on the CPU)",
         [](Options& o, const std::string& v) {
             const std::pair<const char*, engine::RendererKind> kinds[] = {
                 {"auto", engine::RendererKind::Auto},
                 {"software", engine::RendererKind::Software},
                 {"accelerated", engine::RendererKind::Accelerated}};
             // The word must match exactly, including case; anything else falls out of the loop to
             // the error.
             for (const auto& [name, kind] : kinds)
                 if (v == name) {
                     o.renderer = kind;
                     return std::string();
                 }
             return Bad("--renderer", v, "auto, software or accelerated");
         }},
    };
    return rows;
}

}  // namespace

std::variant<Options, std::string> Options::Parse(const std::vector<std::string>& args) {
    Options options;
    // Remembers an explicit --screen, so that the defaults chosen after the loop do not overwrite
    // it.
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto eq = arg.find('=');
        // Without an equals sign eq is npos and the name is the whole argument. Only the first
        // sign splits, so --data-dir=a=b gives the value "a=b".
        const std::string name = arg.substr(0, eq);
        const OptionRow* option = nullptr;
        for (const OptionRow& row : Rows())
            if (name == row.name) option = &row;
        if (!option) {
            if (arg.rfind("--", 0) == 0) return "unknown option " + engine::Quote(name) + " (see --help)";
            return "unexpected argument " + engine::Quote(arg) + " (see --help)";
        }
        std::string value;
        if (option->value) {
            if (eq != std::string::npos) {
                // The form with an equals sign takes whatever follows, even a value that begins
                // with two dashes.
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
                // Advancing i keeps the loop from reading the value as an option of its own. An
                // argument that begins with two dashes is not taken, so "--trace --bot" reports a
                // missing value instead of writing to a file called --bot. A single dash is taken:
                // "--seed -1" reaches the range check and fails there.
                value = args[++i];
            }
            // Catches both a missing value and an empty one such as "--trace=", so the functions
            // of options with a value never see an empty string.
            if (value.empty()) return name + " needs a value: " + name + " " + option->value;
        } else if (eq != std::string::npos) {
            return name + " takes no value";
        }
        // A repeated option is applied again, so the last value wins.
        if (std::string error = option->apply(options, value); !error.empty()) return error;
        // Returns before the checks below, so the screen size may still be 0 in these options, and
        // arguments after --help or --version are not looked at.
        if (options.help || options.version) return options;
        sizeGiven = sizeGiven || name == "--screen";
    }
    // Checked after the loop so that the order of the arguments does not matter: --headless may
    // come after --input.
    if (!options.inputFile.empty() && !options.headless) return std::string("--input needs --headless");
    if (!options.replayFile.empty()) {
        for (const auto& [given, name] : {std::pair{!options.inputFile.empty(), "--input"}, {options.bot, "--bot"},
                                          {!options.scene.empty(), "--scene"}})
            if (given) return std::string("--replay plays the recorded input: it cannot go with ") + name;
    }
    // Waits for the whole command line, because --headless decides which pair of defaults applies.
    if (!sizeGiven) {
        options.screenWidth = options.headless ? kHeadlessWidth : kWindowWidth;
        options.screenHeight = options.headless ? kHeadlessHeight : kWindowHeight;
    }
    return options;
}

std::vector<Options::Help> Options::Table() {
    std::vector<Help> table;
    // A flag has nullptr as its value name, which must become "" here because a std::string cannot
    // be built from a null pointer.
    for (const OptionRow& row : Rows()) table.push_back({row.name, row.value ? row.value : "", row.help});
    return table;
}

std::string Options::Usage() {
    std::ostringstream out;
    out << "snakeclimb " << kVersion << "\nusage: snakeclimb [options]\n";
    for (const Help& row : Table()) {
        std::string left = row.name + (row.value.empty() ? "" : " " + row.value);
        // Pads the left column to 24 characters, or to two more than its length when that is
        // longer, so the text never touches the name. "--seed N" has 8 characters and gets 16
        // spaces.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        out << "  " << left << row.text << '\n';
    }
    return out.str();
}

}  // namespace game
