#include <cstring>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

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
    explicit GlidingShop(bool drawing, bool open = true) {
        game::EngineDef def;
        def.renderer = engine::Renderer::CreateHeadless(1080, 1920);
        def.seed = 7;
        def.scene = "SceneMenu";
        modules = game::BuildEngine(engine, std::move(def));
        modules.render->drawing = drawing;
        for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
        if (open) game::GameMenu::Instance()->ShowShop();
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

void BM_MenuShopFrame(benchmark::State& state, bool drawing) {
    GlidingShop shop(drawing);
    shop.Release();
    for (auto _ : state) {
        if (!shop.Gliding()) {
            state.PauseTiming();
            shop.Release();
            state.ResumeTiming();
        }
        shop.Frame();
    }
}

void BM_MenuIdleFrame(benchmark::State& state) {
    GlidingShop shop(true, false);
    for (auto _ : state) shop.Frame();
}
BENCHMARK(BM_MenuIdleFrame)->Unit(benchmark::kMicrosecond);

/// The floor: copying one 1080 x 1920 RGBA frame.
void BM_FrameCopyFloor(benchmark::State& state) {
    std::vector<unsigned char> from(1080 * 1920 * 4, 7), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_MenuShopFrame, Drawn, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MenuShopFrame, Undrawn, false)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCopyFloor)->Unit(benchmark::kMicrosecond);
