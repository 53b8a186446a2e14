#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Floors.h"
#include "GameFrames.h"
#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"

namespace {

/// From nothing to the first frame drawn: the engine built, the game installed and the first scene's first
/// frame drawn at 1080 x 1920. The engine's end (which waits for pictures still being drawn) is not timed.
/// `xCopy` is the start over a memcpy of the frame, measured in this run.
void BM_StartToFirstFrame(benchmark::State& state) {
    const double copy = bench::FrameCopySeconds();
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto engine = std::make_unique<engine::Engine>();
        const game::GameModules modules = game::BuildEngine(*engine, bench::GameDef(""));
        modules.render->drawing = true;
        engine->RunFrame(bench::kFrameSeconds);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        engine.reset();
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["xCopy"] = mean / copy;
}

}  // namespace

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
