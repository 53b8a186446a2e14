#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "scenes/GameContent.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;

/// The peak resident memory, in MB, of the game's program run with `args` in a process of its own (so nothing
/// this benchmark binary did counts); 0 when it cannot be run or fails.
double ProgramPeakMB(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string program = SC_GAME_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> own = args;
    for (std::string& arg : own) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Quiet: the game prints its summary line.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0) return 0.0;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0.0;
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / kMB;
}

/// The bytes the game's pictures (every level of each) and sounds hold once made: what any run keeps.
double ContentMB() {
    engine::Engine engine;
    game::GameContent content(engine, 0);
    std::size_t bytes = 0;
    for (const auto& sprite : content.pictures)
        for (int level = 0; level < sprite->texture->LevelCount(); ++level) bytes += sprite->texture->Level(level).rgba.size();
    bytes += content.music->samples.size() * sizeof(std::int16_t);
    for (const auto& clip : content.effects) bytes += clip->samples.size() * sizeof(std::int16_t);
    return static_cast<double>(bytes) / kMB;
}

/// The peak memory of `snakeclimb --headless --bot --seed 7 --frames N` from an empty data folder, which draws
/// nothing: the peak comes at start-up, while the pictures and sounds are made. Counters in MB: `peakMB`, beside
/// two floors measured in this run, `programMB` (the same program's peak printing its version: its code and
/// libraries) and `contentMB` (the pictures' and sounds' own bytes); `xFloor` is the peak over their sum.
void BM_HeadlessPeak(benchmark::State& state) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("sc_bench_peak_" + std::to_string(::getpid()));
    double peak = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        peak = ProgramPeakMB({"--headless", "--bot", "--seed", "7", "--frames", std::to_string(state.range(0)),
                              "--data-dir", data.string()});
    }
    std::filesystem::remove_all(data);
    const double program = ProgramPeakMB({"--version"});
    const double content = ContentMB();
    if (peak <= 0.0 || program <= 0.0) state.SkipWithError("the game's program did not run");
    state.counters["peakMB"] = peak;
    state.counters["programMB"] = program;
    state.counters["contentMB"] = content;
    state.counters["xFloor"] = peak / (program + content);
}

}  // namespace

// Ten seconds of play: the peak of an hour's run comes in its first frames.
BENCHMARK(BM_HeadlessPeak)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);
