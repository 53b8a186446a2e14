#include "app/Host.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "app/BuildEngine.h"
#include "app/OutputPaths.h"
#include "app/Settings.h"
#include "app/Trace.h"
#include "app/TracedAudioDevice.h"
#include "core/Common.h"
#include "core/Config.h"
#include "core/LevelGame.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Quote.h"
#include "platform/core/StderrCapture.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptInputBackend.h"
#include "platform/input/SdlInputBackend.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/FileSystem.h"
#include "play/GameManager.h"
#include "replay/ReplayFile.h"
#include "replay/Replays.h"

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

/// Every frame, headless or in the window, runs this long in the game: a run then repeats exactly from its
/// input, wherever it is played.
constexpr float kFrameSeconds = 1.0f / 60.0f;
/// A window frame that took longer than this from the last one counts as late in the summary.
constexpr float kLateFrameSeconds = 0.020f;
/// Frames the window may run undrawn in a row to catch up with the clock; beyond them the game slows.
constexpr int kMostCatchUpFrames = 4;

volatile std::sig_atomic_t stopRequested = 0;
volatile std::sig_atomic_t framesRunning = 0;

// Once frames run, the frame loop ends the run and reports; before, nothing is under way that a stop must
// wait for (every saved value is on disk already), so the signal ends the program as it would by default.
void RequestStop(int signal) {
    if (!framesRunning) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    stopRequested = 1;
}

void Fail(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

/// The settings file of the run: --config, else settings.json in the data folder; empty for none.
std::string SettingsPath(const Options& options, const std::string& dataFolder) {
    if (!options.configFile.empty()) return options.configFile;
    if (dataFolder.empty()) return {};
    const std::string separator = dataFolder.back() == '/' ? "" : "/";
    return dataFolder + separator + "settings.json";
}

/// Reads the settings file; each problem is one line, and play goes on.
void ReadSettings(const Options& options, const std::string& dataFolder, engine::AdNetworkSettings& networks,
                  engine::GamesClientDef& games) {
    const std::string path = SettingsPath(options, dataFolder);
    if (path.empty()) return;
    const bool named = !options.configFile.empty();
    for (const std::string& line : LoadSettingsFile(path, named, SettingRows(networks, games))) Fail("snakeclimb: " + line);
}

/// Refuses --trace and --screenshot paths that are the saves, a file the run reads, or not writable.
std::string CheckOutputs(const Options& options, const std::string& dataFolder) {
    std::vector<std::filesystem::path> own;
    if (!dataFolder.empty()) own = engine::PrefsStore::Files(dataFolder);
    for (const std::string& read : {SettingsPath(options, dataFolder), options.inputFile, options.replayFile})
        own.emplace_back(read);
    for (const auto& [option, path] : {std::pair{"--trace", &options.traceFile}, {"--screenshot", &options.screenshotFile},
                                       {"--record", &options.recordFile}}) {
        if (path->empty()) continue;
        if (std::string problem = CheckOutputPath(option, *path, own); !problem.empty()) return problem;
    }
    return {};
}

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

/// Runs `open` with standard error caught: what the libraries say meanwhile goes to the log, each line
/// after `what`; their number goes to `caughtLines` when given.
template <class Open>
auto Quietly(const char* what, const Open& open, int* caughtLines = nullptr) {
    engine::StderrCapture capture;
    auto opened = open();
    const std::vector<std::string> lines = capture.Finish();
    for (const std::string& line : lines) engine::LogLine(std::string(what) + ": " + line);
    if (caughtLines) *caughtLines = static_cast<int>(lines.size());
    return opened;
}

/// The window's sound card. A machine without one still plays, silently, after one line saying so.
std::unique_ptr<engine::AudioDevice> OpenSoundCard() {
    int caught = 0;
    std::unique_ptr<engine::AudioDevice> card =
        Quietly("sound", [] { return engine::MixerAudioDevice::Create(); }, &caught);
    if (!card) {
        std::string why = engine::MixerAudioDevice::LastError();
        std::replace(why.begin(), why.end(), '\n', ' ');
        Fail("snakeclimb: playing without sound: " + why +
             (caught == 1 ? " (the sound library's one line goes to the --trace log)"
              : caught ? " (the sound library's " + std::to_string(caught) + " lines go to the --trace log)" : ""));
    }
    return card;
}

/// The score to report: the replay's, else the running play scene's, else the last run's.
int CurrentScore(const Replays* replays) {
    if (replays && replays->Played()) return replays->PlayedScore();
    if (const GameManager* manager = GameManager::Instance()) return manager->score;
    if (const LevelGame* level = LevelGame::Instance()) return level->score;
    return 0;
}

}  // namespace

Host::Host(Options given) : options(std::move(given)) {}

Host::~Host() = default;

int Host::Run() {
    // Installed before SDL starts, so SDL keeps these instead of its own.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);

    dataFolder = engine::DataFolder(options.dataDir);
    if (std::string error = OpenFiles(); !error.empty()) {
        Fail(error);
        return 2;
    }
    std::unique_ptr<engine::Renderer> renderer =
        options.headless ? engine::Renderer::CreateHeadless(options.screenWidth, options.screenHeight)
                         : Quietly("window", [this] {
                               return engine::Renderer::CreateWindowed("Snake Climb", options.screenWidth,
                                                                       options.screenHeight, options.renderer);
                           });
    if (!renderer) {
        Fail(options.headless ? "cannot create the off-screen renderer: " + engine::Renderer::LastError()
                              : "no display found: run headless with ./play --headless --frames 600 --screenshot shot.png");
        return 1;
    }
    engine::Renderer& screen = *renderer;

    engine::Engine engine;
    const GameModules modules = BuildEngine(engine, MakeEngineDef(std::move(renderer)));
    if (!modules.sceneFound) {
        Fail("--scene: the game has no scene named " + engine::Quote(options.scene));
        return 2;
    }
    if (trace) {
        trace->Attach(engine);
        modules.replays->onKept = [t = trace.get()](const std::string& which, const std::string& path, int score) {
            t->Replay(which, path, score);
        };
    }
    framesRunning = 1;
    const FrameCount count = RunFrames(engine, modules, screen);
    modules.replays->Finish();
    return Report(count, screen, modules);
}

std::string Host::OpenFiles() {
    std::string error = CheckOutputs(options, dataFolder);
    if (!error.empty()) return error;
    if (!options.inputFile.empty() && !(script = engine::ScriptInputBackend::Load(options.inputFile, error)))
        return error;
    if (!options.replayFile.empty()) {
        auto loaded = ReplayFile::Load(options.replayFile, Config::VERSION);
        if (auto* problem = std::get_if<std::string>(&loaded)) return "--replay: " + *problem;
        replay = std::get<ReplayRun>(std::move(loaded));
    }
    if (!options.traceFile.empty() && !(trace = Trace::Open(options.traceFile, options.traceSegments, error)))
        return error;
    playedScript = script.get();
    return {};
}

EngineDef Host::MakeEngineDef(std::unique_ptr<engine::Renderer> renderer) {
    EngineDef def;
    def.seed = options.seed ? *options.seed : ClockSeed();
    def.bot = options.bot;
    if (options.headless) {
        if (script) def.inputs.push_back(std::move(script));
    } else {
        // While the bot plays, the window still closes and toggles fullscreen but its pointer is ignored.
        auto window = std::make_unique<engine::SdlInputBackend>(renderer->Window());
        window->readPointers = !options.bot;
        def.inputs.push_back(std::move(window));
    }
    if (!options.headless) def.audio = OpenSoundCard();
    if (!def.audio) def.audio = std::make_unique<engine::RecordingAudioDevice>(engine::RecordingAudioDevice::Keep::ThisFrame);
    if (trace) {
        def.audio = std::make_unique<TracedAudioDevice>(std::move(def.audio),
                                                        [t = trace.get()](const std::string& name) { t->Sound(name); });
    }
    ReadSettings(options, dataFolder, def.adNetworks, def.games);
    // A replay stores nothing, so it never opens the saves.
    def.prefs = replay ? engine::PrefsStore::InMemory() : engine::PrefsStore::Open(dataFolder);
    // The games service keeps its record beside the saves, and the replays too, when they reach the disk.
    if (def.prefs->IsPersistent()) {
        def.games.storePath = dataFolder + "/" + engine::PrefsStore::FileName;
        def.replaysFolder = dataFolder + (dataFolder.back() == '/' ? "" : "/") + "Replays/";
    }
    def.recordPath = options.recordFile;
    def.replay = std::move(replay);
    replay.reset();
    def.dataFolder = dataFolder;
    def.renderer = std::move(renderer);
    def.scene = options.scene;
    return def;
}

Host::FrameCount Host::RunFrames(engine::Engine& engine, const GameModules& modules, engine::Renderer& screen) {
    engine::Input& input = *modules.input;
    engine::RenderModule& render = *modules.render;
    FrameCount count;
    const Clock::time_point start = Clock::now();
    Clock::time_point frameStart = start;
    Clock::time_point deadline = start;
    int catchUps = 0;
    // A replay's last frame: its own frames after the one that opens the play scene.
    const ReplayRun* replayed = modules.replays->Played();
    std::optional<int> lastFrame = options.frames;
    if (!lastFrame && replayed) lastFrame = replayed->frames + 1;
    while (!stopRequested) {
        const engine::Time& time = engine.GetTime();
        const std::chrono::duration<float> period(time.targetFrameRate > 0 ? 1.0f / time.targetFrameRate : 0.0f);
        if (!options.headless) {
            const Clock::time_point now = Clock::now();
            if (count.frames > 0) count.lateFrames += std::chrono::duration<float>(now - frameStart).count() > kLateFrameSeconds;
            frameStart = now;
        }
        // Headless, only a picture that will be kept is worth drawing: the last frame's, for the screenshot.
        if (options.headless)
            render.drawing = !lastFrame || (!options.screenshotFile.empty() && count.frames + 1 >= *lastFrame);
        engine.RunFrame(kFrameSeconds);
        ++count.frames;
        if (options.frames && count.frames >= *options.frames) break;
        if (input.QuitRequested() || modules.replays->Finished()) break;
        if (input.KeyPressed(engine::Input::kKeyF11)) screen.ToggleFullscreen();
        if (options.headless) continue;
        // Sleep to the next frame's slot. Behind it, the next frames run undrawn to catch up; after a
        // long stall the game slows instead and counts afresh from now.
        deadline += std::chrono::duration_cast<Clock::duration>(period);
        const Clock::time_point now = Clock::now();
        const bool behind = deadline <= now && catchUps < kMostCatchUpFrames;
        if (deadline > now)
            std::this_thread::sleep_until(deadline);
        else if (!behind)
            deadline = now;
        catchUps = behind ? catchUps + 1 : 0;
        render.drawing = !behind;
    }
    count.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return count;
}

int Host::Report(const FrameCount& count, engine::Renderer& screen, const GameModules& modules) {
    int status = 0;
    if (playedScript && !playedScript->Error().empty()) {
        Fail(playedScript->Error());
        status = 2;
    }
    if (trace) trace->Close();
    if (trace && !trace->WriteProblem().empty()) {
        Fail("cannot write the trace file " + engine::Quote(options.traceFile) + ": " + trace->WriteProblem());
        status = 1;
    }
    if (!options.screenshotFile.empty() && !screen.SaveScreenshot(options.screenshotFile)) {
        Fail("cannot write the screenshot " + engine::Quote(options.screenshotFile) + ": " + engine::Renderer::LastError());
        status = 1;
    }
    std::string replayed;
    if (const ReplayRun* run = modules.replays->Played()) {
        replayed = ", \"recordedScore\": " + std::to_string(run->score) + ", \"deathFrame\": " +
                   std::to_string(modules.replays->PlayedDeathFrame()) +
                   ", \"recordedDeathFrame\": " + std::to_string(run->deathFrame);
    }
    std::printf("{\"frames\": %d, \"seconds\": %.3f, \"lateFrames\": %d, \"score\": %d, \"best\": %d%s}\n",
                count.frames, count.seconds, count.lateFrames, CurrentScore(modules.replays),
                modules.prefs->GetInt(Common::STR_HIGHTSCORE, 0), replayed.c_str());
    std::fflush(stdout);
    return status;
}

}  // namespace game
