/*
 * Measures how long a plain memcpy and memset of one full frame take, as the yardstick other
 * benchmarks divide their times by. Copy and Fill work on one shared pair of buffers and serve
 * both the registered benchmarks and the median timings.
 */
#include "Floors.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

namespace {

constexpr std::size_t kFrameBytes = static_cast<std::size_t>(kFrameWidth) * kFrameHeight * 4;
// Odd, so the median is one real sample: index 20, with 20 on either side.
constexpr int kSamples = 41;

}  // namespace

double MedianSeconds(const std::function<void()>& work) {
    std::vector<double> samples;
    work();  // warms the caches and commits the pages
    for (int i = 0; i < kSamples; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the middle element needs its sorted place, so a full sort is spared.
    std::nth_element(samples.begin(), samples.begin() + kSamples / 2, samples.end());
    return samples[kSamples / 2];
}

namespace {

struct Frames {
    std::vector<std::uint8_t> from = std::vector<std::uint8_t>(kFrameBytes, 1);
    std::vector<std::uint8_t> to = std::vector<std::uint8_t>(kFrameBytes, 2);
};

// Built on the first call, which in MedianSeconds falls in the untimed run.
Frames& Buffers() {
    static Frames frames;
    return frames;
}

void Copy() {
    std::memcpy(Buffers().to.data(), Buffers().from.data(), kFrameBytes);
    // Makes the written bytes count as observed; otherwise the compiler could drop a copy nobody
    // reads.
    benchmark::ClobberMemory();
}

void Fill() {
    std::memset(Buffers().to.data(), 3, kFrameBytes);
    benchmark::ClobberMemory();
}

void BM_FrameCopy(benchmark::State& state) {
    for (auto _ : state) Copy();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBytes));
}

void BM_FrameFill(benchmark::State& state) {
    for (auto _ : state) Fill();
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kFrameBytes));
}

}  // namespace

double FrameCopySeconds() { return MedianSeconds(Copy); }
double FrameFillSeconds() { return MedianSeconds(Fill); }

}  // namespace bench

// The floor of a drawn frame: a full 1080 x 1920 frame copied and filled.
BENCHMARK(bench::BM_FrameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(bench::BM_FrameFill)->Unit(benchmark::kMicrosecond);
