#include <chrono>
#include <utility>

#include <benchmark/benchmark.h>

#include "Floors.h"
#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiRect.h"
#include "screens/GameMenu.h"
#include "screens/Scrollview.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The menu with the shop open and the carousel always gliding: whenever it comes to rest it is let go
/// again between two entries, untimed.
class GlidingShop {
public:
    explicit GlidingShop(bool drawing) {
        game::EngineDef def;
        def.renderer = engine::Renderer::CreateHeadless(bench::kFrameWidth, bench::kFrameHeight);
        def.seed = 7;
        def.scene = "SceneMenu";
        modules = game::BuildEngine(engine, std::move(def));
        modules.render->drawing = drawing;
        for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
        game::GameMenu::Instance()->ShowShop();
        engine.RunFrame(kFrame);
    }

    bool Gliding() const { return game::Scrollview::Instance()->CentredEntry() < 0; }

    /// Lets the strip go a third of the way past an entry, so that it glides back.
    void Release() {
        game::Scrollview& carousel = *game::Scrollview::Instance();
        carousel.StartDrag();
        entry = (entry + 1) % static_cast<int>(carousel.bttn.size());
        carousel.panel->anchoredPosition.x = -static_cast<float>(carousel.bttnDistance) * (static_cast<float>(entry) + 0.35f);
        engine.RunFrame(kFrame);
        carousel.EndDrag();
    }

    void Frame() { engine.RunFrame(kFrame); }

private:
    engine::Engine engine;
    game::GameModules modules;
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
        const auto start = std::chrono::steady_clock::now();
        shop.Frame();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (drawing) state.counters["xCopy"] = seconds / static_cast<double>(state.iterations()) / bench::FrameCopySeconds();
}

}  // namespace

BENCHMARK_CAPTURE(BM_MenuShopFrame, Drawn, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuShopFrame, Undrawn, false)->Unit(benchmark::kMicrosecond);
