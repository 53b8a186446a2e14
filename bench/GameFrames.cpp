/*
 * Prepares the headless game definition that benchmarks build an engine from, and times single
 * frames of that engine by wall clock.
 */
#include "GameFrames.h"

#include <chrono>

#include "Floors.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/system/Heap.h"

namespace bench {

game::EngineDef GameDef(const char* scene) {
    // The allocator set up as the game's main sets it.
    engine::KeepHeapLean();
    game::EngineDef def;
    def.renderer = engine::Renderer::CreateHeadless(kFrameWidth, kFrameHeight);
    def.seed = 7;
    def.scene = scene;
    return def;
}

double TimedFrame(engine::Engine& engine) {
    // A steady clock never jumps when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame(kFrameSeconds);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bench
