/*
 * Records a run of the play scene as a random seed plus events numbered by frame, and plays one
 * back by seeding the generator the same and feeding those events in again. BeforeSceneChange
 * starts and ends both; within a frame Gathered comes first and handles the input, then BeginFrame
 * handles ad state and hooks. Playback walks one event list with two cursors, one for each of
 * those steps. StartPlayback puts the live saves, score, ad count and banner aside and EndPlayback
 * gives them back, so the two must be changed together.
 */
#include "replay/Replays.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/Common.h"
#include "core/Config.h"
#include "core/LevelGame.h"
#include "core/SceneName.h"
#include "platform/ads/AdsModule.h"
#include "platform/core/Quote.h"
#include "platform/input/Input.h"
#include "platform/render/RenderModule.h"
#include "platform/storage/PrefsModule.h"
#include "platform/system/FileSystem.h"
#include "play/GameManager.h"
#include "replay/ReplayFile.h"
#include "services/AdsManager.h"
#include "snake/Snake.h"

namespace game {

namespace {

const std::vector<engine::FRect> kNoBanners;

/// ReplayEvent::hook of an AdHookReport's hook name; -1 for none.
int HookIndex(const char* name) {
    // The position in this list is the number stored in the replay, so "close" gives 1.
    // PlayFrameStart turns 0, 1 and 2 back into CallStart, CallClose and CallReward, so a new name
    // has to go at the end.
    for (int i = 0; const char* known : {"start", "close", "reward"}) {
        if (std::strcmp(name, known) == 0) return i;
        ++i;
    }
    return -1;
}

bool InputKind(ReplayEvent::Kind kind) {
    using Kind = ReplayEvent::Kind;
    return kind == Kind::Pointer || kind == Kind::Key || kind == Kind::Gamepad || kind == Kind::FocusLost ||
           kind == Kind::InputScreen || kind == Kind::View;
}

/// A tap or Escape on the live input, which ends a replay watched from the menu.
bool AsksToStop(const engine::InputFrame& live) {
    for (const engine::PointerEvent& p : live.pointers)
        if (p.action == engine::PointerAction::Down) return true;
    for (const engine::KeyEvent& k : live.keys)
        if (k.down && k.key == engine::Input::kKeyEscape) return true;
    return false;
}

/// Makes the game draw and lay out at `w` x `h` (0 x 0: the output's own size again).
void SetView(engine::Engine& engine, int w, int h) {
    auto* render = engine.GetModule<engine::RenderModule>();
    if (!render) return;
    if (engine::Renderer* renderer = render->GetRenderer())
        renderer->SetViewSize(w, h);
    else if (w > 0)
        render->SetScreenSize(w, h);
}

}  // namespace

Replays::Replays(engine::Engine& e, Def d) : engine(e), def(std::move(d)) {
    if (auto* input = engine.GetModule<engine::Input>())
        input->onGathered = [this](engine::InputFrame& frame) { Gathered(frame); };
    // The hook holds one observer, so the one set before is kept, called first on each report, and
    // put back by the destructor.
    hooksBefore = AdsManager::onHookReport;
    AdsManager::onHookReport = [this](const AdHookReport& report) {
        if (hooksBefore) hooksBefore(report);
        Hooked(report);
    };
    onProblem = [](const std::string& line) { std::fprintf(stderr, "snakeclimb: %s\n", line.c_str()); };
}

Replays::~Replays() {
    // The engine's modules go together with it and run no frame meanwhile, so the input's hook is left;
    // asking the engine for its modules now would read a table being taken apart.
    AdsManager::onHookReport = std::move(hooksBefore);
    AdsManager::standDown = false;
}

Replays* Replays::Of(const engine::Engine& engine) { return engine.GetModule<Replays>(); }

void Replays::Play(ReplayRun run, bool fromMenu) {
    // Copied before `run` is moved into the queue: playback consumes the queued one, and Played()
    // still needs a run to point to afterwards.
    played = run;
    playedFrames = playedDeath = playedScore = 0;
    queued = std::move(run);
    queuedFromMenu = fromMenu;
    finished = false;
}

std::optional<ReplayRun> Replays::BestRun(std::string& problem) const {
    problem.clear();
    if (def.folder.empty()) return std::nullopt;
    const std::string path = def.folder + kBestName;
    std::error_code error;
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file, which leaves `problem` empty.
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    auto result = ReplayFile::Load(path, Config::VERSION);
    if (auto* line = std::get_if<std::string>(&result)) {
        problem = *line;
        return std::nullopt;
    }
    return std::get<ReplayRun>(std::move(result));
}

bool Replays::WatchBest(std::string& problem) {
    std::optional<ReplayRun> best = BestRun(problem);
    if (!best) {
        if (problem.empty()) problem = "there is no best run to watch";
        return false;
    }
    Play(std::move(*best), true);
    engine.Scenes().LoadScene(kScenePlay);
    return true;
}

// Counts from the run's own start: begun at engine frame 500, a run is at 12 when the counter
// reads 512. Recording and playback both use it, which is what lines the events up.
int Replays::RunFrame(int startFrame) const { return engine.GetTime().frameCount - startFrame; }

void Replays::Finish() {
    if (recording) EndRecording();
}

void Replays::BeforeSceneChange() {
    const engine::SceneManager& scenes = engine.Scenes();
    // The run in the scene being left is closed before the next one starts, so reloading the play
    // scene from itself ends one run and begins another.
    if (scenes.ActiveScene() == kScenePlay) {
        if (recording) EndRecording();
        if (playing) EndPlayback();
    }
    if (scenes.LoadingScene() != kScenePlay) return;
    if (queued)
        StartPlayback();
    else
        StartRecording();
}

void Replays::BeginFrame() {
    // Closes the window that Gathered opened; Hooked records nothing after this until the next
    // frame's input.
    inFrameStart = false;
    if (playing) {
        PlayFrameStart();
        return;
    }
    if (!recording) return;
    const int frame = RunFrame(recording->startFrame);
    auto* ads = engine.GetModule<engine::AdsModule>();
    const AdsManager* manager = AdsManager::Instance();
    recording->recorder.Ads(frame, engine.GetTime().timeScale, manager && manager->IsShowingFullScreenAd(),
                            ads ? ads->Screen().BannerRects() : kNoBanners);
    recording->deathFrame = DeathSeen(frame, recording->deathFrame);
    // Stays true once the Play state was seen at a frame start; EndRecording drops runs that did
    // not get that far.
    recording->started = recording->started || GameManager::gameState == GameState::Play;
}

int Replays::DeathSeen(int frame, int seen) const {
    // The first frame found sticks: dead from frame 40 on, this gives 40 at frame 40 and still 40
    // at 41. 0 stands for no death yet, also while there is no snake.
    if (seen) return seen;
    const Snake* snake = Snake::Instance();
    return snake && snake->stateSnake != StateSnake::Alive ? frame : 0;
}

void Replays::Gathered(engine::InputFrame& frame) {
    // Opens the window for Hooked. While playing, the frame is rewritten in place; while
    // recording, it is read as it came.
    inFrameStart = true;
    if (playing) {
        FeedInput(frame);
        return;
    }
    if (!recording) return;
    const int n = RunFrame(recording->startFrame);
    recording->recorder.Input(n, frame);
    if (const auto* render = engine.GetModule<engine::RenderModule>())
        recording->recorder.View(n, render->Width(), render->Height());
}

void Replays::Hooked(const AdHookReport& report) {
    // A hook called in a frame's handlers (the ads manager's own time bound) comes again by itself.
    if (!recording || !inFrameStart) return;
    if (const int hook = HookIndex(report.hook); hook >= 0)
        recording->recorder.Hook(RunFrame(recording->startFrame), hook, report.type, report.isFinish);
}

void Replays::StartRecording() {
    ReplayRun header;
    header.gameVersion = Config::VERSION;
    // The seed is drawn from the generator's current state and then fed back to it, so the run
    // depends on the stored seed and no longer on what was drawn before.
    header.seed = static_cast<std::uint32_t>(engine.GetRandom().Range(0, INT32_MAX));
    engine.GetRandom().Seed(header.seed);
    engine.ForgetFrameHistory();
    const LevelGame* level = LevelGame::Instance();
    const engine::PrefsStore* saves = engine::PrefsModule::Find(engine);
    // indexSnake counts from 1 and the header from 0, so snake 3 is stored as 2. With no live
    // snake the saved shop choice, counted from 0 already, is used.
    if (level && level->snake)
        header.snake = level->snake->indexSnake - 1;
    else if (saves)
        header.snake = saves->GetInt(Common::STR_BUTTON_INDEX_SHOP, 0);
    if (const auto* render = engine.GetModule<engine::RenderModule>()) {
        header.width = render->Width();
        header.height = render->Height();
    }
    header.guideSeen = saves && saves->HasKey(Common::STR_GUIDE_ITEM);
    header.best = saves ? saves->GetInt(Common::STR_HIGHTSCORE, 0) : 0;
    recording.emplace(Recording{ReplayRecorder(std::move(header)), engine.GetTime().frameCount});
}

void Replays::EndRecording() {
    Recording ended = std::move(*recording);
    recording.reset();
    if (!ended.started) return;
    const GameManager* manager = GameManager::Instance();
    Keep(ended.recorder.Finish(RunFrame(ended.startFrame), manager ? manager->score : 0, ended.deathFrame));
}

void Replays::Keep(const ReplayRun& run) {
    auto save = [this, &run](const std::string& which, const std::string& path) {
        if (!ReplayFile::Save(path, run)) {
            onProblem("cannot write the replay " + engine::Quote(path));
            return;
        }
        if (onKept) onKept(which, path, run.score);
    };
    if (!def.folder.empty() && engine::CreateDirectory(def.folder)) {
        std::string problem;
        const std::optional<ReplayRun> best = BestRun(problem);
        // An equal score leaves the older best in place. A best file that does not load counts as
        // none and is replaced by this run; the problem text is dropped here.
        if (!best || run.score > best->score) save("best", def.folder + kBestName);
        save("last", def.folder + kLastName);
    }
    if (!def.recordPath.empty()) save("record", def.recordPath);
}

std::unique_ptr<engine::PrefsStore> Replays::ReplaySaves(const ReplayRun& run) const {
    auto saves = engine::PrefsStore::InMemory();
    // StartRecording tests this key with HasKey, so an unseen guide must leave it out; a stored 0
    // would read as seen.
    if (run.guideSeen) saves->SetInt(Common::STR_GUIDE_ITEM, 1);
    saves->SetInt(Common::STR_HIGHTSCORE, run.best);
    saves->SetInt(Common::STR_BUTTON_INDEX_SHOP, run.snake);
    return saves;
}

void Replays::StartPlayback() {
    if (recording) EndRecording();
    Playback p;
    p.run = std::move(*queued);
    // A moved-from optional still holds a value, so without this reset the next opening of the
    // play scene would try to play again instead of recording.
    queued.reset();
    p.fromMenu = queuedFromMenu;
    p.startFrame = engine.GetTime().frameCount;
    engine.GetRandom().Seed(p.run.seed);
    engine.ForgetFrameHistory();
    engine.GetTime().timeScale = 1.0f;
    if (auto* prefs = engine.GetModule<engine::PrefsModule>()) p.saves = prefs->Swap(ReplaySaves(p.run));
    if (LevelGame* level = LevelGame::Instance()) {
        p.lastScore = level->score;
        p.bonusDue = level->isBonusDue;
        p.showHightScore = level->isShowHightScore;
        if (def.chooseSnake) def.chooseSnake(p.run.snake);
    }
    p.gameOvers = LevelGame::numberAdsInterstitial;
    if (AdsManager* ads = AdsManager::Instance()) {
        p.banner = ads->isShowBanner;
        ads->HideBanner();
    }
    AdsManager::standDown = true;
    // Recorded pointer positions are pixels of the recorded screen, so they hit the same things
    // only at that size.
    if (auto* input = engine.GetModule<engine::Input>()) input->SetScreenSize(p.run.width, p.run.height);
    SetView(engine, p.run.width, p.run.height);
    standIn = {};
    playing = std::move(p);
}

int Replays::PlayedScore() const {
    const GameManager* manager = GameManager::Instance();
    return playing && manager ? manager->score : playedScore;
}

void Replays::EndPlayback() {
    if (const GameManager* manager = GameManager::Instance()) playedScore = manager->score;
    Playback p = std::move(*playing);
    playing.reset();
    standIn = {};
    SetView(engine, 0, 0);
    AdsManager::standDown = false;
    if (auto* prefs = engine.GetModule<engine::PrefsModule>(); prefs && p.saves) prefs->Swap(std::move(p.saves));
    if (LevelGame* level = LevelGame::Instance()) {
        level->score = p.lastScore;
        level->isBonusDue = p.bonusDue;
        level->isShowHightScore = p.showHightScore;
    }
    LevelGame::numberAdsInterstitial = p.gameOvers;
    if (AdsManager* ads = AdsManager::Instance(); ads && p.banner) ads->ShowBanner();
    // A run that leaves the play scene before its recorded end (another version's files, a damaged
    // one that slipped through) ends there.
    if (!p.fromMenu) finished = true;
}

void Replays::FeedInput(engine::InputFrame& frame) {
    Playback& p = *playing;
    // The live input is looked at before it is emptied below; PlayFrameStart acts on the request
    // at the frame start that follows.
    if (AsksToStop(frame)) p.stopAsked = true;
    frame.pointers.clear();
    frame.keys.clear();
    frame.gamepads.clear();
    frame.focusLost = false;
    frame.screenWidth = frame.screenHeight = 0;
    const int n = RunFrame(p.startFrame);
    const auto& events = p.run.events;
    using Kind = ReplayEvent::Kind;
    // Events must be ordered by frame. At frame 10 the loop passes over leftovers from 9 without
    // applying them, hands out those of 10 and stops at the first of 11. Hook and Ads events are
    // stepped over, since frameCursor reaches them separately.
    for (; p.inputCursor < events.size() && events[p.inputCursor].frame <= n; ++p.inputCursor) {
        const ReplayEvent& e = events[p.inputCursor];
        if (e.frame < n || !InputKind(e.kind)) continue;
        switch (e.kind) {
            case Kind::Pointer: frame.pointers.push_back(e.pointer); break;
            case Kind::Key: frame.keys.push_back(e.key); break;
            case Kind::Gamepad: frame.gamepads.push_back(e.gamepad); break;
            case Kind::FocusLost: frame.focusLost = true; break;
            case Kind::InputScreen:
                frame.screenWidth = e.width;
                frame.screenHeight = e.height;
                break;
            case Kind::View: SetView(engine, e.width, e.height); break;
            default: break;
        }
    }
}

void Replays::PlayFrameStart() {
    Playback& p = *playing;
    const int n = RunFrame(p.startFrame);
    const auto& events = p.run.events;
    AdsManager* ads = AdsManager::Instance();
    using Kind = ReplayEvent::Kind;
    // The same walk with a cursor of its own. Hooks and ad states are applied in their list order,
    // so a hook recorded before a change of ad state is called before it.
    for (; p.frameCursor < events.size() && events[p.frameCursor].frame <= n; ++p.frameCursor) {
        const ReplayEvent& e = events[p.frameCursor];
        if (e.frame < n) continue;
        if (e.kind == Kind::Hook && ads) {
            if (e.hook == 0) ads->CallStart(e.adType);
            if (e.hook == 1) ads->CallClose(e.adType);
            if (e.hook == 2) ads->CallReward(e.adType, e.finished);
        } else if (e.kind == Kind::Ads) {
            engine.GetTime().timeScale = e.timeScale;
            standIn.fullScreen = e.fullScreen;
            standIn.banners = e.banners;
            if (ads) e.fullScreen ? ads->FullScreenOpened() : ads->FullScreenClosed();
        }
    }
    // A full-screen ad answers the keys itself; nothing reaches the game behind it.
    if (standIn.fullScreen)
        if (auto* input = engine.GetModule<engine::Input>()) input->SwallowPresses();
    playedFrames = n;
    playedDeath = DeathSeen(n, playedDeath);
    // A run of 600 frames ends when n reaches 600. From the menu the scene load leads to
    // EndPlayback through BeforeSceneChange; otherwise playback stays on with `finished` set until
    // the scene is left.
    if (n < p.run.frames && !p.stopAsked) return;
    if (p.fromMenu)
        engine.Scenes().LoadScene(kSceneMenu);
    else
        finished = true;
}

}  // namespace game
