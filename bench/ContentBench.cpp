#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "scenes/GameContent.h"

namespace {

/// The pictures and sounds made at start-up, on one thread (the floor: as they were made one after
/// another) and on as many as the machine offers.
void BM_MakeContent(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        engine::Engine engine;
        game::GameContent content(engine, threads);
        benchmark::DoNotOptimize(content.pictures.data());
    }
}

}  // namespace

BENCHMARK(BM_MakeContent)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
