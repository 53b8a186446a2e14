#include <benchmark/benchmark.h>

#include "Floors.h"
#include "GameFrames.h"
#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiRect.h"
#include "screens/GameMenu.h"
#include "screens/Scrollview.h"

namespace {

using bench::kFrameSeconds;

/// The menu, `frames` frames after it opened.
class Menu {
public:
    Menu(bool drawing, int frames) {
        modules = game::BuildEngine(engine, bench::GameDef("SceneMenu"));
        modules.render->drawing = drawing;
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrameSeconds);
    }

    /// Runs one frame; returns its seconds.
    double Frame() { return bench::TimedFrame(engine); }

protected:
    engine::Engine engine;
    game::GameModules modules;
};

/// The menu with the shop open and the carousel always gliding: whenever it comes to rest it is let go
/// again between two entries, untimed.
class GlidingShop : public Menu {
public:
    explicit GlidingShop(bool drawing) : Menu(drawing, 10) {
        game::GameMenu::Instance()->ShowShop();
        engine.RunFrame(kFrameSeconds);
    }

    bool Gliding() const { return game::Scrollview::Instance()->CentredEntry() < 0; }

    /// Lets the strip go a third of the way past an entry, so that it glides back.
    void Release() {
        game::Scrollview& carousel = *game::Scrollview::Instance();
        carousel.StartDrag();
        entry = (entry + 1) % static_cast<int>(carousel.bttn.size());
        carousel.panel->anchoredPosition.x = -static_cast<float>(carousel.bttnDistance) * (static_cast<float>(entry) + 0.35f);
        engine.RunFrame(kFrameSeconds);
        carousel.EndDrag();
    }

private:
    int entry = 0;
};

/// `xCopy` (drawn) is a frame's time over a memcpy of the frame, measured in this run.
void BM_MenuShopFrame(benchmark::State& state, bool drawing) {
    GlidingShop shop(drawing);
    shop.Release();
    double seconds = 0.0;
    for (auto _ : state) {
        if (!shop.Gliding()) {
            state.PauseTiming();
            shop.Release();
            state.ResumeTiming();
        }
        seconds += shop.Frame();
    }
    if (drawing) state.counters["xCopy"] = seconds / static_cast<double>(state.iterations()) / bench::FrameCopySeconds();
}

/// The menu as it first shows, drawn; `xCopy` as for the shop.
void BM_MenuFrame(benchmark::State& state) {
    Menu menu(true, 60);
    double seconds = 0.0;
    for (auto _ : state) seconds += menu.Frame();
    state.counters["xCopy"] = seconds / static_cast<double>(state.iterations()) / bench::FrameCopySeconds();
}

}  // namespace

BENCHMARK_CAPTURE(BM_MenuShopFrame, Drawn, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuShopFrame, Undrawn, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
