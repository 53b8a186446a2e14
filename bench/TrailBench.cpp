#include <vector>

#include <benchmark/benchmark.h>

#include "snake/SnakeTrail.h"

namespace {

using engine::Vec3;

constexpr float kSpacing = 0.35f;
constexpr float kClimbPerFrame = 0.12f;

// Moves the head one frame up and records it, as the snake's frame handler does. A zigzag alternates
// straight climbs with sideways drags both ways.
void ClimbOneFrame(const game::SnakeTrail& trail, std::vector<Vec3>& path, Vec3& head, int frame, bool zigzag) {
    const float sideways[] = {0.0f, 0.1f, 0.0f, -0.1f};
    const float dx = zigzag ? sideways[(frame / 20) % 4] : 0.0f;
    head = head + Vec3{dx, kClimbPerFrame, 0.0f};
    trail.UpdateListPositionHeader(path, head, dx != 0.0f);
}

// Records a climbing head until the path holds the whole body.
std::vector<Vec3> RecordClimb(const game::SnakeTrail& trail, int segments, bool zigzag, Vec3& head) {
    const int frames = static_cast<int>(segments * kSpacing * 1.5f / kClimbPerFrame) + 10;
    head = {0.0f, 0.0f, 0.0f};
    std::vector<Vec3> path{head};
    for (int frame = 0; frame < frames; ++frame) ClimbOneFrame(trail, path, head, frame, zigzag);
    return path;
}

/// A body of `count` segments laid out once along a recorded climb. The first layout trims the path to the
/// body; the timed ones are the steady state of a frame.
struct LaidOutClimb {
    LaidOutClimb(int count, bool zigzag) : path(RecordClimb(trail, count, zigzag, head)), segments(count, head) {
        LayOut();
    }
    void LayOut() { trail.DrawAllSnake(path, segments, head); }

    game::SnakeTrail trail{kSpacing};
    Vec3 head;
    std::vector<Vec3> path;
    std::vector<Vec3> segments;
};

void BM_DrawAllSnake(benchmark::State& state, bool zigzag) {
    const int count = static_cast<int>(state.range(0));
    LaidOutClimb climb(count, zigzag);
    state.counters["pathPoints"] = static_cast<double>(climb.path.size());
    for (auto _ : state) {
        climb.LayOut();
        benchmark::DoNotOptimize(climb.segments.data());
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(count);
    state.SetItemsProcessed(state.iterations() * count);
}

// A frame of play: the head climbs on (sideways as the zigzag goes), is recorded, and the body is laid out,
// so the corners near the head change every frame.
void BM_ClimbAndLayOut(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    LaidOutClimb climb(count, true);
    int frame = 0;
    for (auto _ : state) {
        climb.LayOut();
        ClimbOneFrame(climb.trail, climb.path, climb.head, frame++, true);
        benchmark::DoNotOptimize(climb.segments.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_ClimbAndLayOut)->Arg(200)->Arg(1000);
BENCHMARK_CAPTURE(BM_DrawAllSnake, Straight, false)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(BM_DrawAllSnake, Zigzag, true)->RangeMultiplier(10)->Range(10, 1000)->Complexity(benchmark::oN);
