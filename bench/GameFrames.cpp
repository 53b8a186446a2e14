#include "GameFrames.h"

#include <chrono>

#include "Floors.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace bench {

game::EngineDef GameDef(const char* scene) {
    game::EngineDef def;
    def.renderer = engine::Renderer::CreateHeadless(kFrameWidth, kFrameHeight);
    def.seed = 7;
    def.scene = scene;
    return def;
}

double TimedFrame(engine::Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(kFrameSeconds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
