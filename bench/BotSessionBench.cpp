#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Floors.h"
#include "GameFrames.h"
#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"

namespace {

/// Slowest frames named on stderr after the run.
constexpr std::size_t kFramesNamed = 12;

/// One frame of the session: its cost and what it did.
struct FrameRecord {
    std::size_t number = 0;
    double wall = 0.0;
    /// The game thread's own CPU seconds: what the frame costs however loaded the machine is.
    double cpu = 0.0;
    std::string scene;
    bool sceneChanged = false;
    bool outputHidden = false;
    int drawCalls = 0;
    engine::Renderer::FrameWork made;
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

FrameRecord RunRecordedFrame(engine::Engine& engine, engine::RenderModule& render, std::size_t number,
                             const std::string& previousScene) {
    FrameRecord record;
    record.number = number;
    const double cpuStart = ThreadCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(bench::kFrameSeconds);
    record.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    record.cpu = ThreadCpuSeconds() - cpuStart;
    record.scene = engine.Scenes().ActiveScene();
    record.sceneChanged = record.scene != previousScene;
    for (const auto& overlay : render.overlays)
        record.outputHidden = record.outputHidden || (overlay.hidesOutput && overlay.hidesOutput());
    if (const engine::Renderer* renderer = render.GetRenderer()) {
        record.drawCalls = renderer->DrawCallCount();
        record.made = renderer->MadeThisFrame();
    }
    return record;
}

/// The process's resident bytes now, from /proc; 0 where that cannot be read.
double ResidentMB() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The value of `sorted` (ascending) that `fraction` of it lies at or below.
double Quantile(const std::vector<double>& sorted, double fraction) {
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

/// Sets `name`_p50, _p99 and _max from `seconds`, in memcpys of `copy` seconds.
void SetQuantiles(benchmark::State& state, const std::string& name, std::vector<double> seconds, double copy) {
    std::sort(seconds.begin(), seconds.end());
    state.counters[name + "p50"] = Quantile(seconds, 0.5) / copy;
    state.counters[name + "p99"] = Quantile(seconds, 0.99) / copy;
    state.counters[name + "max"] = seconds.back() / copy;
}

void NameSlowest(std::vector<FrameRecord> records, double copy) {
    const std::size_t named = std::min(kFramesNamed, records.size());
    std::partial_sort(records.begin(), records.begin() + static_cast<long>(named), records.end(),
                      [](const FrameRecord& a, const FrameRecord& b) { return a.cpu > b.cpu; });
    std::fprintf(stderr, "slowest frames by CPU, in memcpys of %.2f ms:\n", copy * 1e3);
    for (std::size_t i = 0; i < named; ++i) {
        const FrameRecord& r = records[i];
        std::fprintf(stderr,
                     "  frame %6zu  cpu %6.1f  wall %6.1f  %-14s%s%s draws %4d  made: %d uploads %d copies %d texts\n",
                     r.number, r.cpu / copy, r.wall / copy, r.scene.c_str(), r.sceneChanged ? " scene-load" : "",
                     r.outputHidden ? " full-screen" : "", r.drawCalls, r.made.uploads, r.made.copies, r.made.texts);
    }
}

/// A session as `snakeclimb --headless --bot --screen 1080x1920` plays it from the first scene, drawn: loading,
/// the menu with its gifts and video ads, runs, deaths. Counters, in memcpys of the frame measured in this
/// run: the median frame (`p50`), the 99th percentile (`p99`) and the slowest (`max`) in wall time, the same
/// in the game thread's CPU time (`cpu_`); `late` counts frames over a 60 Hz frame's wall time. Memory, in MB:
/// the most the renderer held beside the pictures (`heldMB`: copies and rendered strings) against the pictures
/// it uploaded (`picturesMB`, the floor), and the process's peak (`peakMB`, meaningful when this benchmark runs
/// alone) beside what it held before the game was built (`programMB`: code, libraries, the benchmark). The work the
/// caches' budgets cost shows as `copiesMade` and `stringsMade`: scaled or turned copies painted and strings
/// rendered over the session, again whenever one was let go. The slowest frames by CPU are named on stderr with what
/// they made for the first time; `uploadsMade` counts the pictures uploaded, again whenever an idle one was let go.
void BM_BotSessionDrawn(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    std::vector<FrameRecord> records;
    records.reserve(frames);
    std::size_t mostHeld = 0, pictures = 0;
    double program = 0.0;
    for (auto _ : state) {
        program = ResidentMB();
        engine::Engine engine;
        game::EngineDef def = bench::GameDef("");
        def.bot = true;
        const game::GameModules modules = game::BuildEngine(engine, std::move(def));
        const engine::Renderer& renderer = *modules.render->GetRenderer();
        records.clear();
        std::string scene;
        for (std::size_t i = 0; i < frames; ++i) {
            records.push_back(RunRecordedFrame(engine, *modules.render, i, scene));
            scene = records.back().scene;
            const engine::Renderer::HeldBytes held = renderer.Held();
            mostHeld = std::max(mostHeld, held.copies + held.text);
            pictures = std::max(pictures, held.uploads);
        }
    }
    const double copy = bench::FrameCopySeconds();
    std::vector<double> wall, cpu;
    for (const FrameRecord& r : records) {
        wall.push_back(r.wall);
        cpu.push_back(r.cpu);
    }
    SetQuantiles(state, "", wall, copy);
    SetQuantiles(state, "cpu_", cpu, copy);
    state.counters["late"] = static_cast<double>(
        std::count_if(wall.begin(), wall.end(), [](double s) { return s > bench::kFrameSeconds; }));
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["heldMB"] = static_cast<double>(mostHeld) / kMB;
    state.counters["picturesMB"] = static_cast<double>(pictures) / kMB;
    state.counters["programMB"] = program;
    double uploadsMade = 0.0, copiesMade = 0.0, stringsMade = 0.0;
    for (const FrameRecord& r : records) {
        uploadsMade += r.made.uploads;
        copiesMade += r.made.copies;
        stringsMade += r.made.texts;
    }
    state.counters["uploadsMade"] = uploadsMade;
    state.counters["copiesMade"] = copiesMade;
    state.counters["stringsMade"] = stringsMade;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / kMB;
    NameSlowest(std::move(records), copy);
}

/// Mean of `records`' game-thread CPU, in memcpys of `copy` seconds.
double MeanCpu(const std::vector<FrameRecord>& records, double copy) {
    double seconds = 0.0;
    for (const FrameRecord& r : records) seconds += r.cpu;
    return records.empty() ? 0.0 : seconds / static_cast<double>(records.size()) / copy;
}

/// The first frames of the first run, as a player meets them: the game from its first scene, drawn at 1080 x 1920 as
/// the bot plays, the menu played through until the play scene opens. Counters, in the game thread's CPU over a
/// memcpy of the frame measured in this run: the mean (`first`) and the slowest (`firstMax`) of the run's first
/// `frames` frames, against the mean of as many frames a few seconds on (`steady`); `uploads` and `copies` count
/// what those first frames made for the first time.
void BM_FirstPlayFrames(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    constexpr std::size_t kSteadyAfter = 600;
    constexpr std::size_t kMostMenuFrames = 20000;
    std::vector<FrameRecord> first, steady;
    for (auto _ : state) {
        engine::Engine engine;
        game::EngineDef def = bench::GameDef("");
        def.bot = true;
        const game::GameModules modules = game::BuildEngine(engine, std::move(def));
        first.clear();
        steady.clear();
        std::string scene;
        std::size_t number = 0;
        while (first.size() < frames && number < kMostMenuFrames) {
            FrameRecord record = RunRecordedFrame(engine, *modules.render, number++, scene);
            scene = record.scene;
            if (scene == "ScenePlay") first.push_back(std::move(record));
        }
        for (std::size_t i = frames; i < kSteadyAfter; ++i) RunRecordedFrame(engine, *modules.render, number++, scene);
        for (std::size_t i = 0; i < frames; ++i) steady.push_back(RunRecordedFrame(engine, *modules.render, number++, scene));
    }
    const double copy = bench::FrameCopySeconds();
    state.counters["first"] = MeanCpu(first, copy);
    state.counters["steady"] = MeanCpu(steady, copy);
    double slowest = 0.0, uploads = 0.0, copies = 0.0;
    for (const FrameRecord& r : first) {
        slowest = std::max(slowest, r.cpu);
        uploads += r.made.uploads;
        copies += r.made.copies;
    }
    state.counters["firstMax"] = slowest / copy;
    state.counters["uploads"] = uploads;
    state.counters["copies"] = copies;
    NameSlowest(std::move(first), copy);
}

}  // namespace

// Four minutes of play at 60 frames a second.
BENCHMARK(BM_BotSessionDrawn)->Arg(14400)->Iterations(1)->Unit(benchmark::kSecond);
// Two seconds of a first run.
BENCHMARK(BM_FirstPlayFrames)->Arg(120)->Iterations(1)->Unit(benchmark::kSecond);
