/*
 * Sets up a fixed-seed bot run for scene tests, which then step the frames themselves.
 */
#include "scenes/BotPlay.h"

#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"

namespace scenetest {

game::GameModules StartBotPlay(engine::Engine& engine, int width, int height) {
    game::EngineDef def;
    def.renderer = engine::Renderer::CreateHeadless(width, height);
    // Without a renderer nothing is built: `engine` stays untouched and the result is empty.
    if (!def.renderer) return {};
    def.seed = 7;
    def.bot = true;
    def.scene = "ScenePlay";
    game::GameModules modules = game::BuildEngine(engine, std::move(def));
    // The render module is known only once the build returns it.
    if (modules.render) modules.render->drawing = false;
    return modules;
}

}  // namespace scenetest
