#include <sys/resource.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include <benchmark/benchmark.h>

#include "Floors.h"
#include "GameFrames.h"
#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"

namespace {

/// The value of `sorted` (ascending) that `fraction` of it lies at or below.
double Quantile(const std::vector<double>& sorted, double fraction) {
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

/// A session as `snakeclimb --headless --bot --screen 1080x1920` plays it from the first scene, drawn: loading,
/// the menu with its gifts and video ads, runs, deaths. Counters, in memcpys of the frame measured in this
/// run: the median frame (`p50`), the 99th percentile (`p99`) and the slowest (`max`); `late` counts frames
/// over a 60 Hz frame's time. Memory, in MB: the most the renderer held beside the pictures (`heldMB`:
/// copies and rendered strings) against the pictures it uploaded (`picturesMB`, the floor), and the
/// process's peak (`peakMB`, meaningful when this benchmark runs alone).
void BM_BotSessionDrawn(benchmark::State& state) {
    const auto frames = static_cast<std::size_t>(state.range(0));
    std::vector<double> seconds;
    seconds.reserve(frames);
    std::size_t mostHeld = 0, pictures = 0;
    for (auto _ : state) {
        engine::Engine engine;
        game::EngineDef def = bench::GameDef("");
        def.bot = true;
        const engine::Renderer& renderer = *game::BuildEngine(engine, std::move(def)).render->GetRenderer();
        seconds.clear();
        for (std::size_t i = 0; i < frames; ++i) {
            seconds.push_back(bench::TimedFrame(engine));
            const engine::Renderer::HeldBytes held = renderer.Held();
            mostHeld = std::max(mostHeld, held.copies + held.text);
            pictures = std::max(pictures, held.uploads);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    const double copy = bench::FrameCopySeconds();
    state.counters["p50"] = Quantile(seconds, 0.5) / copy;
    state.counters["p99"] = Quantile(seconds, 0.99) / copy;
    state.counters["max"] = seconds.back() / copy;
    state.counters["late"] = static_cast<double>(
        std::count_if(seconds.begin(), seconds.end(), [](double s) { return s > bench::kFrameSeconds; }));
    constexpr double kMB = 1024.0 * 1024.0;
    state.counters["heldMB"] = static_cast<double>(mostHeld) / kMB;
    state.counters["picturesMB"] = static_cast<double>(pictures) / kMB;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMB"] = static_cast<double>(usage.ru_maxrss) * 1024.0 / kMB;
}

}  // namespace

// Four minutes of play at 60 frames a second.
BENCHMARK(BM_BotSessionDrawn)->Arg(14400)->Iterations(1)->Unit(benchmark::kSecond);
