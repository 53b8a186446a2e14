#include <algorithm>
#include <chrono>
#include <vector>
#include <utility>

#include <benchmark/benchmark.h>

#include "Floors.h"
#include "GameFrames.h"
#include "app/BuildEngine.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BareWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "snake/Snake.h"

namespace {

using bench::kFrameSeconds;

/// Frames a run has gone before it is timed: the walls ahead are built and the body is laid out.
constexpr int kSettleFrames = 300;
/// Fresh copies of the play world stepped for the Box2D floor.
constexpr int kBareSamples = 41;

/// The game as `snakeclimb --headless --bot --screen 1080x1920` plays it, kept inside a run: between timed
/// frames, deaths and the menu are played through untimed.
class BotRun {
public:
    /// `segments`: the body is kept at about this many segments; 0 leaves it as the game has it.
    /// `ads`: the networks fill (the play scene shows its banner); without, no ad ever loads.
    BotRun(bool drawing, int segments, bool ads) : segments(segments) {
        game::EngineDef def = bench::GameDef("ScenePlay");
        def.bot = true;
        if (!ads) def.adNetworks.fillRate = 0.0f;
        modules = game::BuildEngine(engine, std::move(def));
        modules.render->drawing = drawing;
    }

    /// True while the timed frames are representative: a run under way with the body at its size.
    bool Ready() { return Playing() && game::Snake::Instance()->SegmentCount() >= segments * 9 / 10; }

    /// Plays undrawn until a run has gone kSettleFrames frames, topping the body up as it goes.
    void Settle() {
        const bool drawing = std::exchange(modules.render->drawing, false);
        for (int played = 0; played < kSettleFrames;) {
            if (segments > 0 && Playing()) {
                game::Snake* snake = game::Snake::Instance();
                snake->AddTail(segments - snake->SegmentCount());
            }
            engine.RunFrame(kFrameSeconds);
            played = Playing() ? played + 1 : 0;
        }
        modules.render->drawing = drawing;
    }

    /// Runs one frame; returns its seconds.
    double Frame() { return bench::TimedFrame(engine); }
    /// Seconds of one step of Box2D alone on a copy of the bodies in play now, each copy fresh, so that it
    /// finds its contacts in the step as a world of moving bodies does (a copy left to run would sleep).
    double BareStepSeconds() {
        std::vector<double> samples;
        for (int i = 0; i < kBareSamples; ++i) {
            engine::BareWorld bare(*engine.GetModule<engine::PhysicsWorld>());
            const auto start = std::chrono::steady_clock::now();
            bare.Step(kFrameSeconds);
            samples.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            bodies = bare.BodyCount();
        }
        std::nth_element(samples.begin(), samples.begin() + kBareSamples / 2, samples.end());
        return samples[kBareSamples / 2];
    }
    int bodies = 0;
    int SegmentCount() const { return game::Snake::Instance() ? game::Snake::Instance()->SegmentCount() : 0; }
    int Drawn() const { return modules.render->DrawnLastFrame(); }

private:
    bool Playing() {
        const game::Snake* snake = game::Snake::Instance();
        return engine.Scenes().ActiveScene() == "ScenePlay" && game::GameManager::gameState == game::GameState::Play &&
               snake && snake->stateSnake == game::StateSnake::Alive;
    }

    engine::Engine engine;
    game::GameModules modules;
    int segments;
};

/// Counters: `xCopy` is a frame's time over a memcpy of the frame, `xBox2D` over a step of Box2D alone on a
/// copy of the same bodies, both floors measured in this run.
void BM_PlayFrame(benchmark::State& state, bool drawing, int segments, bool ads) {
    BotRun run(drawing, segments, ads);
    run.Settle();
    double bodySegments = 0.0;
    double drawn = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        if (!run.Ready()) {
            state.PauseTiming();
            run.Settle();
            state.ResumeTiming();
        }
        seconds += run.Frame();
        bodySegments += run.SegmentCount();
        drawn += run.Drawn();
    }
    const double frame = seconds / static_cast<double>(state.iterations());
    state.counters["segments"] = benchmark::Counter(bodySegments, benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
    if (drawing)
        state.counters["xCopy"] = frame / bench::FrameCopySeconds();
    else
    {
        state.counters["xBox2D"] = frame / run.BareStepSeconds();
        state.counters["bodies"] = run.bodies;
    }
}

}  // namespace

// A run as the bot plays it; then a busy one, the body held at 200 segments; the busy one again without
// any ad, the banner included.
BENCHMARK_CAPTURE(BM_PlayFrame, Drawn, true, 0, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Undrawn, false, 0, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Busy200Drawn, true, 200, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Busy200Undrawn, false, 200, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Busy200DrawnWithoutAds, true, 200, false)->Unit(benchmark::kMicrosecond);
