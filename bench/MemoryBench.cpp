#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "scenes/GameContent.h"

namespace {

constexpr double kMB = 1024.0 * 1024.0;

/// The peak resident memory, in MB, of the game's program run with `args`, as `/usr/bin/time` reports it (the
/// figure the memory goal is set in); 0 when it cannot be run or fails. The measuring is left to time: a
/// process forked from this one starts out counting this process's pages as its own.
double ProgramPeakMB(const std::vector<std::string>& args) {
    const std::filesystem::path report =
        std::filesystem::temp_directory_path() / ("sc_bench_peak_" + std::to_string(::getpid()) + ".txt");
    std::vector<std::string> words{"/usr/bin/time", "-f", "%M", "-o", report.string(), SC_GAME_PROGRAM};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Quiet: the game prints its summary lines.
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0 || dup2(quiet, STDERR_FILENO) < 0) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0.0;
    std::ifstream in(report);
    double kilobytes = 0.0;
    in >> kilobytes;
    std::filesystem::remove(report);
    return kilobytes * 1024.0 / kMB;
}

/// The bytes the game's pictures (every level of each, packed) and sounds hold once made: what any run keeps.
double ContentMB() {
    engine::Engine engine;
    game::GameContent content(engine, 0);
    std::size_t bytes = 0;
    for (const auto& sprite : content.pictures)
        for (int level = 0; level < sprite->texture->LevelCount(); ++level) bytes += sprite->texture->Level(level).Bytes();
    bytes += content.music->Samples().size() * sizeof(std::int16_t);
    for (const auto& clip : content.effects) bytes += clip->Samples().size() * sizeof(std::int16_t);
    return static_cast<double>(bytes) / kMB;
}

/// The peak memory of `snakeclimb --headless --bot --seed 7 --frames N` from an empty data folder, which draws
/// and plays nothing, so it paints no picture and mixes no sound. Counters in MB: `peakMB`, beside the floor
/// measured in this run, `programMB` (the same program's peak printing its version: its code and libraries);
/// `xFloor` is the peak over it. `contentMB` (the pictures' and sounds' own bytes, once made) is what a drawn
/// and heard run holds on top.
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
    if (peak <= 0.0 || program <= 0.0) state.SkipWithError("the game's program did not run under /usr/bin/time");
    state.counters["peakMB"] = peak;
    state.counters["programMB"] = program;
    state.counters["contentMB"] = content;
    state.counters["xFloor"] = peak / program;
}

}  // namespace

// Ten seconds of play: the peak of an hour's run comes in its first frames.
BENCHMARK(BM_HeadlessPeak)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);
