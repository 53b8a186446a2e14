#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdNetworkSettings.h"
#include "platform/audio/AudioDevice.h"
#include "platform/games/GamesClient.h"
#include "platform/input/InputBackend.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PrefsStore.h"
#include "replay/ReplayRun.h"

namespace engine {
class AdsModule;
class Engine;
class HttpModule;
class Input;
class RenderModule;
class UiModule;
}  // namespace engine

namespace game {

class Bot;
class Replays;

/// The parts a game engine is put together from; every part may be left empty.
struct EngineDef {
    /// Draws the frames; nullptr draws nothing and assumes a 1080 x 1920 screen.
    std::unique_ptr<engine::Renderer> renderer;
    /// Seed of every random draw.
    std::uint32_t seed = 0;
    /// Adds the bot, which plays through an input backend of its own, read after `inputs`.
    bool bot = false;
    /// Input backends (window, script), read each frame in this order.
    std::vector<std::unique_ptr<engine::InputBackend>> inputs;
    /// Where sounds go; nullptr records them (engine::RecordingAudioDevice).
    std::unique_ptr<engine::AudioDevice> audio;
    /// The saves; nullptr keeps them in memory for the engine's life.
    std::unique_ptr<engine::PrefsStore> prefs;
    /// The games service's deployment values.
    engine::GamesClientDef games;
    /// The scene to open; empty for the game's first scene.
    std::string scene;
    /// How the ad networks serve, from the settings file.
    engine::AdNetworkSettings adNetworks;
    /// The app's persistent data folder (ending in '/'); empty keeps no files but the saves' own.
    std::string dataFolder;
    /// Time-outs and caps of the game's HTTP requests.
    engine::HttpClient::Settings http;
    /// A recorded run to play in the play scene instead of the first scene; nothing of it is stored.
    std::optional<ReplayRun> replay;
    /// Where the best and the last run are kept (ending in '/'); empty keeps none.
    std::string replaysFolder;
    /// Also writes each run's replay here; empty for none.
    std::string recordPath;
};

/// The modules of a built engine that its owner drives; they live as long as the engine.
struct GameModules {
    engine::Input* input = nullptr;
    engine::RenderModule* render = nullptr;
    engine::UiModule* ui = nullptr;
    engine::AdsModule* ads = nullptr;
    engine::PrefsStore* prefs = nullptr;
    engine::HttpModule* http = nullptr;
    /// nullptr without EngineDef::bot.
    Bot* bot = nullptr;
    Replays* replays = nullptr;
    /// False when the game has no scene named EngineDef::scene: nothing was loaded then.
    bool sceneFound = false;
};

/// Adds the game's modules to `engine` in frame order (bot, input, physics, drawing, interface, audio,
/// saves, games service, data folder, HTTP, replays), installs the game and asks for `def.scene` (the play
/// scene for a replay), which opens at the end of the first frame.
/// Call once, on a new engine, before its first frame.
GameModules BuildEngine(engine::Engine& engine, EngineDef def);

}  // namespace game
