/*
 * Puts a game together inside an engine: it seeds the random draws, adds the modules, wires
 * pointer reports through ads, replays and interface, installs the game and asks for the opening
 * scene. The engine takes ownership of each module, and the caller gets plain pointers to those it
 * drives. Modules that need another one are made after it, and the pointer wiring waits until all
 * four it joins exist.
 */
#include "app/BuildEngine.h"

#include <utility>

#include "app/Bot.h"
#include "core/LevelGame.h"
#include "core/SceneName.h"
#include "platform/ads/AdsModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
#include "platform/core/BackgroundWork.h"
#include "platform/net/HttpModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiModule.h"
#include "platform/storage/PrefsModule.h"
#include "platform/system/DataFolderModule.h"
#include "replay/Replays.h"
#include "scenes/GameContent.h"
#include "scenes/GameSetup.h"
#include "snake/Snake.h"

namespace game {

namespace {

// Mixed into the run's seed by exclusive or, so the ads start from another seed than the engine's
// draws yet repeat with the run: seed 0 gives the ads 0xAD5.
constexpr std::uint32_t kAdsSeedSalt = 0xAD5u;

/// Hands the input module's pointer reports to the ads on screen first (while a replay plays, to the ads
/// as they were recorded), then to the user interface's buttons and drags.
void ConnectPointers(engine::Input& input, engine::UiModule& ui, engine::AdsModule& ads, const Replays& replays) {
    // The callbacks keep references to the three modules, so these must live for as long as input
    // may call them; the engine holds them all.
    input.pointerOverUi = [&ui, &ads, &replays](engine::Vec2 px) {
        return (replays.Playing() ? replays.StandInCovers(px) : ads.Covers(px)) || ui.IsPointerOverUi(px);
    };
    input.uiPointer = [&ui, &ads, &replays](int id, int phase, engine::Vec2 px) {
        // A report that is taken here ends here, so a press on an ad does not also press the
        // button beneath it.
        if (replays.Playing() ? replays.StandInTakes(phase, px) : ads.Pointer(id, phase, px)) return;
        switch (static_cast<engine::TouchPhase>(phase)) {
            case engine::TouchPhase::Began: ui.PointerDown(id, px); break;
            case engine::TouchPhase::Moved: ui.PointerMove(id, px); break;
            case engine::TouchPhase::Ended: ui.PointerUp(id, px); break;
            case engine::TouchPhase::Canceled: ui.PointerCancel(id); break;
            case engine::TouchPhase::Stationary: break;
        }
    };
}

Replays::Def ReplaysDef(engine::Engine& engine, const EngineDef& def) {
    Replays::Def replays;
    replays.folder = def.replaysFolder;
    replays.recordPath = def.recordPath;
    replays.chooseSnake = [&engine](int index) {
        LevelGame* level = LevelGame::Instance();
        // Without a level, or with an index outside the list, the snake stays as it was. The test
        // for negatives must come before the cast below, which would turn -1 into a huge index.
        if (!level || index < 0 || index >= GameContent::kSnakeTypes) return;
        level->snake = GameContent::Of(engine).snakes[static_cast<std::size_t>(index)]->GetComponent<Snake>();
    };
    return replays;
}

}  // namespace

GameModules BuildEngine(engine::Engine& engine, EngineDef def) {
    GameModules modules;
    // Seeded before any module is made or the game installed, so that draws made during the build
    // repeat with the seed too.
    engine.GetRandom().Seed(def.seed);

    // The bot's presses are queued before the input module reads them, so they count in the same frame.
    std::unique_ptr<engine::InjectedInputBackend> botFinger;
    if (def.bot) {
        botFinger = std::make_unique<engine::InjectedInputBackend>();
        // The bot keeps using this backend after input takes it over below: moving the unique_ptr
        // changes the owner, not the object's address.
        modules.bot = engine.AddModule(std::make_unique<Bot>(engine, *botFinger));
    }
    modules.input = engine.AddModule(std::make_unique<engine::Input>(engine));
    for (auto& backend : def.inputs) modules.input->AddBackend(std::move(backend));
    if (botFinger) modules.input->AddBackend(std::move(botFinger));
    engine.AddModule(std::make_unique<engine::PhysicsWorld>(engine));
    modules.render = engine.AddModule(std::make_unique<engine::RenderModule>(std::move(def.renderer)));
    // Input was added before the drawing module, so it learns the screen's size only here.
    modules.input->SetScreenSize(modules.render->Width(), modules.render->Height());
    modules.ui = engine.AddModule(std::make_unique<engine::UiModule>(*modules.render));
    // Added after the interface so that ads draw over it; its own draws keep apart from the game's.
    modules.ads = engine.AddModule(std::make_unique<engine::AdsModule>(engine, *modules.render, def.adNetworks,
                                                                       def.seed ^ kAdsSeedSalt));

    if (!def.audio) def.audio = std::make_unique<engine::RecordingAudioDevice>(engine::RecordingAudioDevice::Keep::ThisFrame);
    engine.AddModule(std::make_unique<engine::AudioModule>(std::move(def.audio)));
    if (!def.prefs) def.prefs = engine::PrefsStore::InMemory();
    // Points into the module's own store, so it is valid only while the engine keeps that module.
    modules.prefs = &engine.AddModule(std::make_unique<engine::PrefsModule>(std::move(def.prefs)))->Store();
    engine.AddModule(std::make_unique<engine::DataFolderModule>(std::move(def.dataFolder)));
    modules.http = engine.AddModule(std::make_unique<engine::HttpModule>(def.http));
    engine.AddModule(std::make_unique<engine::BackgroundWork>());

    engine.AddModule(std::make_unique<engine::GamesClient>(engine, std::move(def.games)));
    // Several parts of `def` have been moved out by now; ReplaysDef reads only the two paths,
    // which must stay untouched until here.
    modules.replays = engine.AddModule(std::make_unique<Replays>(engine, ReplaysDef(engine, def)));
    ConnectPointers(*modules.input, *modules.ui, *modules.ads, *modules.replays);

    InstallGame(engine);
    // A replay overrides whatever scene was asked for, and it is handed over before the scene is
    // requested below.
    if (def.replay) {
        modules.replays->Play(std::move(*def.replay), false);
        def.scene = kScenePlay;
    }
    const std::string scene = def.scene.empty() ? FirstScene() : def.scene;
    // Checked first so that an unknown name, which may come from the command line, is reported
    // through the flag; the modules are returned either way.
    modules.sceneFound = engine.Scenes().Has(scene);
    if (modules.sceneFound) engine.Scenes().LoadScene(scene);
    return modules;
}

}  // namespace game
