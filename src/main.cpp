/*
 * Turns the command line into one run of the game and the outcome into an exit code: 2 for
 * arguments that do not parse, 0 for help or version, 1 when an exception escapes, and the host's
 * own result otherwise.
 */
#include <cstdio>
#include <exception>
#include <string>
#include <variant>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"
#include "app/Version.h"
#include "platform/core/Quote.h"
#include "platform/system/Heap.h"

namespace {

int Run(const std::vector<std::string>& args) {
    auto parsed = game::Options::Parse(args);
    // The error text must be ruled out before std::get below, which throws when the variant holds
    // another type.
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "snakeclimb: %s\n", error->c_str());
        return 2;
    }
    const game::Options& options = std::get<game::Options>(parsed);
    if (options.help) {
        std::fputs(game::Options::Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("snakeclimb %s\n", game::kVersion);
        return 0;
    }
    return game::Host(options).Run();
}

}  // namespace

int main(int argc, char** argv) {
    engine::KeepHeapLean();
    // Whatever escapes (memory running out included) ends the run with one line, never an abort.
    try {
        return Run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snakeclimb: stopped: %s\n", engine::Quote(e.what()).c_str());
    } catch (...) {
        std::fprintf(stderr, "snakeclimb: stopped by an unknown error\n");
    }
    return 1;
}
