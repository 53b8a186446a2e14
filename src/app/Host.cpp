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

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
/// A window frame that took longer than this from the last one counts as late in the summary.
constexpr float kLateFrameSeconds = 0.020f;

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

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
    for (const std::string& read : {SettingsPath(options, dataFolder), options.inputFile}) own.emplace_back(read);
    for (const auto& [option, path] : {std::pair{"--trace", &options.traceFile}, {"--screenshot", &options.screenshotFile}}) {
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

/// The score to report: the running play scene's, else the last run's.
int CurrentScore() {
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
    if (trace) trace->Attach(engine);
    const FrameCount count = RunFrames(engine, *modules.input, *modules.render, screen);
    return Report(count, screen, *modules.prefs);
}

std::string Host::OpenFiles() {
    std::string error = CheckOutputs(options, dataFolder);
    if (!error.empty()) return error;
    if (!options.inputFile.empty() && !(script = engine::ScriptInputBackend::Load(options.inputFile, error)))
        return error;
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
    def.prefs = engine::PrefsStore::Open(dataFolder);
    // The games service keeps its record beside the saves, when they reach the disk.
    if (def.prefs->IsPersistent()) def.games.storePath = dataFolder + "/" + engine::PrefsStore::FileName;
    def.dataFolder = dataFolder;
    def.renderer = std::move(renderer);
    def.scene = options.scene;
    return def;
}

Host::FrameCount Host::RunFrames(engine::Engine& engine, engine::Input& input, engine::RenderModule& render,
                                 engine::Renderer& screen) {
    FrameCount count;
    const Clock::time_point start = Clock::now();
    Clock::time_point frameStart = start;
    Clock::time_point deadline = start;
    while (!stopRequested) {
        const engine::Time& time = engine.GetTime();
        const std::chrono::duration<float> period(time.targetFrameRate > 0 ? 1.0f / time.targetFrameRate : 0.0f);
        float seconds = kHeadlessFrameSeconds;
        if (!options.headless) {
            const Clock::time_point now = Clock::now();
            seconds = count.frames == 0 ? period.count() : std::chrono::duration<float>(now - frameStart).count();
            frameStart = now;
            count.lateFrames += seconds > kLateFrameSeconds;
        }
        // Headless, only a picture that will be kept is worth drawing: the last frame's, for the screenshot.
        if (options.headless)
            render.drawing = !options.frames || (!options.screenshotFile.empty() && count.frames + 1 >= *options.frames);
        engine.RunFrame(seconds);
        ++count.frames;
        if (options.frames && count.frames >= *options.frames) break;
        if (input.QuitRequested()) break;
        if (input.KeyPressed(engine::Input::kKeyF11)) screen.ToggleFullscreen();
        if (options.headless) continue;
        // Sleep to the next frame's slot; after a long stall start counting afresh rather than race.
        deadline += std::chrono::duration_cast<Clock::duration>(period);
        const Clock::time_point now = Clock::now();
        if (deadline > now)
            std::this_thread::sleep_until(deadline);
        else if (now - deadline > period)
            deadline = now;
    }
    count.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return count;
}

int Host::Report(const FrameCount& count, engine::Renderer& screen, const engine::PrefsStore& prefs) {
    int status = 0;
    if (playedScript && !playedScript->Error().empty()) {
        Fail(playedScript->Error());
        status = 2;
    }
    if (trace && !trace->WriteProblem().empty()) {
        Fail("cannot write the trace file " + engine::Quote(options.traceFile) + ": " + trace->WriteProblem());
        status = 1;
    }
    if (!options.screenshotFile.empty() && !screen.SaveScreenshot(options.screenshotFile)) {
        Fail("cannot write the screenshot " + engine::Quote(options.screenshotFile) + ": " + engine::Renderer::LastError());
        status = 1;
    }
    std::printf("{\"frames\": %d, \"seconds\": %.3f, \"lateFrames\": %d, \"score\": %d, \"best\": %d}\n",
                count.frames, count.seconds, count.lateFrames, CurrentScore(),
                prefs.GetInt(Common::STR_HIGHTSCORE, 0));
    std::fflush(stdout);
    return status;
}

}  // namespace game
