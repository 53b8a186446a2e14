#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Floors.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace {

/// A backdrop's first frame at 1080 x 1920: a half-width picture repeated across the output, every other repeat
/// mirrored, so both copies of the repeat are made; each iteration draws a new texture of the same pixels. `xCopy`
/// is the frame over a memcpy of the frame, measured in this run.
void BM_MirroredRepeatFirstFrame(benchmark::State& state) {
    const auto renderer = engine::Renderer::CreateHeadless(bench::kFrameWidth, bench::kFrameHeight);
    engine::PixelImage image = engine::PixelImage::Create(bench::kFrameWidth / 2, bench::kFrameHeight);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 7 % 251);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    const engine::FRect output{0.0f, 0.0f, static_cast<float>(bench::kFrameWidth), static_cast<float>(bench::kFrameHeight)};
    double total = 0.0;
    for (auto _ : state) {
        const auto backdrop = engine::Texture::Create(engine::PixelImage(image));
        const auto start = std::chrono::steady_clock::now();
        renderer->BeginFrame();
        renderer->DrawTexturePart(*backdrop, {0.0f, 0.0f, 2.0f, 1.0f}, output, {1, 1, 1, 1}, 0.0f, true);
        renderer->EndFrame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double copy = bench::FrameCopySeconds();
    state.counters["copy_ms"] = copy * 1e3;
    state.counters["xCopy"] = total / static_cast<double>(state.iterations()) / copy;
}

}  // namespace

BENCHMARK(BM_MirroredRepeatFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
