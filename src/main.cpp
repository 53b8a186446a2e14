#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "app/Host.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = game::Options::Parse(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "snakeclimb: %s\n", error->c_str());
        return 2;
    }
    const game::Options& options = std::get<game::Options>(parsed);
    if (options.help) {
        std::fputs(game::Options::Usage().c_str(), stdout);
        return 0;
    }
    return game::Host(options).Run();
}
