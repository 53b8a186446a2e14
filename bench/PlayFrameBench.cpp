#include <algorithm>
#include <chrono>
#include <vector>
#include <utility>

#include <benchmark/benchmark.h>

#include "Floors.h"
#include "GameFrames.h"
#include "app/BuildEngine.h"
#include "platform/ads/AdsModule.h"
#include "platform/core/Engine.h"
#include "platform/physics/BareWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "play/GameManager.h"
#include "scenes/GameContent.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"

namespace {

using bench::kFrameSeconds;

/// Frames a run has gone before it is timed: the walls ahead are built and the body is laid out.
constexpr int kSettleFrames = 300;
/// An undrawn benchmark times one step of Box2D alone after every this many frames, inside the same loop,
/// so that the floor and the frames it divides meet the same load on a shared machine.
constexpr int kFramesPerBareStep = 4;
/// Copies stepped back to back after the frames for the older floor, warm from each other: steadier within
/// a run than between runs, kept beside the interleaved one so that figures can be followed across rounds.
constexpr int kWarmBareSteps = 41;

/// What a timed frame of play shows besides the run itself.
enum class Over {
    Nothing,
    /// A video ad over the whole screen, the run paused behind it.
    FullScreenAd,
    /// The bonus map behind a black hole: a trail of spinning stars, hazards and a block of suns.
    BonusMap,
};

/// One kind of timed play frame.
struct PlayCase {
    bool drawing = true;
    /// The body is kept at about this many segments; 0 leaves it as the game has it.
    int segments = 0;
    /// The networks fill (the play scene shows its banner); without, no ad ever loads.
    bool ads = true;
    Over over = Over::Nothing;
};

/// The middle of `samples` (not empty).
double Median(std::vector<double> samples) {
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

/// The game as `snakeclimb --headless --bot --screen 1080x1920` plays it, kept inside a run: between timed
/// frames, deaths and the menu are played through untimed.
class BotRun {
public:
    explicit BotRun(const PlayCase& c) : segments(c.segments), over(c.over) {
        game::EngineDef def = bench::GameDef("ScenePlay");
        def.bot = true;
        if (!c.ads) def.adNetworks.fillRate = 0.0f;
        modules = game::BuildEngine(engine, std::move(def));
        modules.render->drawing = c.drawing;
        // The game draws its first frame, which sets the pictures painting ahead; the timed frames find them made.
        if (c.drawing) engine.RunFrame(kFrameSeconds);
        game::GameContent::Of(engine);
    }

    /// True while the timed frames are representative: a run under way with the body at its size, and
    /// what the case puts over it still there.
    bool Ready() {
        if (!Playing() || game::Snake::Instance()->SegmentCount() < segments * 9 / 10) return false;
        if (over == Over::FullScreenAd) return modules.ads->Screen().Showing();
        if (over == Over::BonusMap) return game::ObjectGenerator::Instance()->checkBlackHole;
        return true;
    }

    /// Plays undrawn until a run has gone kSettleFrames frames, topping the body up as it goes, then puts
    /// up what the case shows over the run.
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
        if (over == Over::FullScreenAd) ShowFullScreenAd();
        if (over == Over::BonusMap) EnterBonusMap();
        // One frame undrawn, so that the timed frames start with the new picture laid out.
        engine.RunFrame(kFrameSeconds);
        modules.render->drawing = drawing;
    }
    /// Runs one frame; returns its seconds.
    double Frame() { return bench::TimedFrame(engine); }
    /// Seconds of one step of Box2D alone on a fresh copy of the bodies in play now, so that it finds its
    /// contacts in the step as a world of moving bodies does (a copy left to run would sleep).
    double BareStepSeconds() {
        engine::BareWorld bare(*engine.GetModule<engine::PhysicsWorld>());
        bodies = bare.BodyCount();
        const auto start = std::chrono::steady_clock::now();
        bare.Step(kFrameSeconds);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double WarmBareStepSeconds() {
        std::vector<double> samples;
        for (int i = 0; i < kWarmBareSteps; ++i) samples.push_back(BareStepSeconds());
        return Median(std::move(samples));
    }
    int bodies = 0;
    int SegmentCount() const { return game::Snake::Instance() ? game::Snake::Instance()->SegmentCount() : 0; }
    int Drawn() const { return modules.render->DrawnLastFrame(); }

private:
    /// A house ad as a video that plays far longer than any timing, so its close button never shows.
    void ShowFullScreenAd() {
        engine::AdAnswer answer;
        while (!answer.filled) answer = modules.ads->Answer(engine::AdRequest().AddTestDevice("bench"), "bench");
        engine::FullScreenAd ad = engine::AdsModule::FullScreen(answer, "bench");
        ad.videoSeconds = 1e6f;
        ad.closeAfterSeconds = 1e6f;
        modules.ads->Screen().Show(std::move(ad));
    }

    /// Takes the run through a black hole, as the snake touching one does.
    void EnterBonusMap() {
        game::ObjectGenerator* generator = game::ObjectGenerator::Instance();
        generator->checkBlackHole = true;
        generator->GeneratorMapBlackHole();
    }

    bool Playing() {
        const game::Snake* snake = game::Snake::Instance();
        return engine.Scenes().ActiveScene() == "ScenePlay" && game::GameManager::gameState == game::GameState::Play &&
               snake && snake->stateSnake == game::StateSnake::Alive;
    }

    engine::Engine engine;
    game::GameModules modules;
    int segments;
    Over over;
};

/// Counters: `xCopy` is a frame's time over a memcpy of the frame, measured after the frames. `xBox2D` is the
/// median frame over the median step of Box2D alone on a copy of the same bodies (`box2dUs`), stepped between
/// the frames; `xBox2DWarm` is the mean frame over such steps run back to back after the frames.
void BM_PlayFrame(benchmark::State& state, PlayCase c) {
    BotRun run(c);
    run.Settle();
    double bodySegments = 0.0;
    double drawn = 0.0;
    std::vector<double> frames, bareSteps;
    for (auto _ : state) {
        if (!run.Ready()) {
            state.PauseTiming();
            run.Settle();
            state.ResumeTiming();
        }
        frames.push_back(run.Frame());
        bodySegments += run.SegmentCount();
        drawn += run.Drawn();
        if (!c.drawing && frames.size() % kFramesPerBareStep == 0) {
            state.PauseTiming();
            bareSteps.push_back(run.BareStepSeconds());
            state.ResumeTiming();
        }
    }
    state.counters["segments"] = benchmark::Counter(bodySegments, benchmark::Counter::kAvgIterations);
    state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
    double seconds = 0.0;
    for (double frame : frames) seconds += frame;
    const double mean = seconds / static_cast<double>(frames.size());
    if (c.drawing) {
        state.counters["xCopy"] = mean / bench::FrameCopySeconds();
    } else if (!bareSteps.empty()) {
        const double step = Median(std::move(bareSteps));
        state.counters["xBox2D"] = Median(std::move(frames)) / step;
        state.counters["box2dUs"] = step * 1e6;
        state.counters["xBox2DWarm"] = mean / run.WarmBareStepSeconds();
        state.counters["bodies"] = run.bodies;
    }
}

/// The bonus map drawn, as the bot plays through it; counters as for BM_PlayFrame.
void BM_BonusMapDrawn(benchmark::State& state) { BM_PlayFrame(state, {true, 0, true, Over::BonusMap}); }

}  // namespace

// A run as the bot plays it; then a busy one, the body held at 200 segments; the busy one again without
// any ad, the banner included; a run paused under a full-screen video ad; the bonus map.
BENCHMARK_CAPTURE(BM_PlayFrame, Drawn, {true, 0, true})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Undrawn, {false, 0, true})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Busy200Drawn, {true, 200, true})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Busy200Undrawn, {false, 200, true})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, Busy200DrawnWithoutAds, {true, 200, false})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlayFrame, AdOverPlayDrawn, {true, 0, true, Over::FullScreenAd})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BonusMapDrawn)->Unit(benchmark::kMicrosecond);
