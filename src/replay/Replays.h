#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "replay/ReplayRecorder.h"
#include "replay/ReplayRun.h"
#include "replay/ReplayStandIn.h"

namespace engine {
class PrefsStore;
struct InputFrame;
}  // namespace engine

namespace game {

struct AdHookReport;

/// Records every run of the play scene, from the press of Play to the scene's end, and plays a recorded
/// run back in the play scene. A run draws its random numbers from a seed of its own and starts with the
/// engine's frame history forgotten, so its input, the ads' hooks and its seed are all it takes to run
/// it again. While a replay plays, the ads stand down (the recorded ones answer for them), the saves are
/// a throwaway copy and the last run's score and the game-over count are put back afterwards: nothing of
/// it is stored. Add it after every other module, so that its frame start comes last.
class Replays : public engine::EngineModule {
public:
    struct Def {
        /// Where the best and the last run are kept (ending in '/'); empty keeps none.
        std::string folder;
        /// Also writes each run here (--record); empty for none.
        std::string recordPath;
        /// Makes snake `index` (0-based) the chosen one in a live LevelGame.
        std::function<void(int index)> chooseSnake;
    };

    static constexpr const char* kBestName = "best.screplay";
    static constexpr const char* kLastName = "last.screplay";

    /// `engine` must outlive the module, and its Input module be added already.
    Replays(engine::Engine& engine, Def def);
    ~Replays() override;

    /// The module of `engine`, or nullptr.
    static Replays* Of(const engine::Engine& engine);

    /// Plays `run` when the play scene next opens. `fromMenu`: a tap or Escape ends it early, and at its
    /// end the menu opens again; otherwise it ends when its frames have run and Finished() says so.
    void Play(ReplayRun run, bool fromMenu);
    /// Opens the play scene at the end of this frame to play the best run; false with one line in
    /// `problem` when there is no best run or it cannot be played.
    bool WatchBest(std::string& problem);
    /// The best run kept, when its file reads; otherwise nullopt and `problem` set (empty: no file).
    std::optional<ReplayRun> BestRun(std::string& problem) const;

    /// True from the play scene's opening for a replay to its end.
    bool Playing() const { return playing.has_value(); }
    /// True once a replay that was not started from the menu has run its frames, was ended by a tap or
    /// left the play scene.
    bool Finished() const { return finished; }
    /// The run waiting to play, playing or last played, its frames run so far and the first frame that began with the
    /// snake dead (0: none yet).
    const ReplayRun* Played() const { return played ? &*played : nullptr; }
    int PlayedFrames() const { return playedFrames; }
    int PlayedDeathFrame() const { return playedDeath; }
    /// The replayed run's score: the play scene's while it is open, else the one it ended with.
    int PlayedScore() const;

    /// Ends the run being recorded as the program stops in the middle of it.
    void Finish();

    /// Called for each run kept: "best", "last" or "record", the file, the run's score.
    std::function<void(const std::string& which, const std::string& path, int score)> onKept;
    /// Problems writing a replay, one line each (default: standard error).
    std::function<void(const std::string& line)> onProblem;

    /// While a replay plays: whether the recorded ads take a pointer event or cover a point (pixels,
    /// origin top left). The pointer routing asks these instead of the ads.
    bool StandInTakes(int phase, engine::Vec2 px) const { return standIn.Takes(phase, px); }
    bool StandInCovers(engine::Vec2 px) const { return standIn.Covers(px); }

    void BeforeSceneChange() override;
    void BeginFrame() override;

private:
    struct Recording {
        ReplayRecorder recorder;
        int startFrame = 0;
        int deathFrame = 0;
        bool started = false;
    };
    struct Playback {
        ReplayRun run;
        bool fromMenu = false;
        int startFrame = 0;
        /// First event not yet given to the input and to the frame start.
        std::size_t inputCursor = 0;
        std::size_t frameCursor = 0;
        bool stopAsked = false;
        /// What the replay put aside, to put back at its end.
        std::unique_ptr<engine::PrefsStore> saves;
        int lastScore = 0;
        bool bonusDue = false;
        bool showHightScore = false;
        int gameOvers = 0;
        bool banner = false;
    };

    int RunFrame(int startFrame) const;
    void Gathered(engine::InputFrame& frame);
    void Hooked(const AdHookReport& report);
    void StartRecording();
    void EndRecording();
    void Keep(const ReplayRun& run);
    void StartPlayback();
    void EndPlayback();
    void FeedInput(engine::InputFrame& frame);
    void PlayFrameStart();
    /// The first frame that began with the snake dead, once seen.
    int DeathSeen(int frame, int seen) const;
    std::unique_ptr<engine::PrefsStore> ReplaySaves(const ReplayRun& run) const;

    engine::Engine& engine;
    Def def;
    std::optional<Recording> recording;
    std::optional<Playback> playing;
    /// A replay waiting for the play scene to open, and whether it came from the menu.
    std::optional<ReplayRun> queued;
    bool queuedFromMenu = false;
    std::optional<ReplayRun> played;
    int playedFrames = 0;
    int playedDeath = 0;
    int playedScore = 0;
    bool finished = false;
    /// True from the input's gathering to this module's frame start: hooks called then are replayed there.
    bool inFrameStart = false;
    ReplayStandIn standIn;
    /// The hook observer this module's own passes the reports on to, and gives back when it goes.
    std::function<void(const AdHookReport&)> hooksBefore;
};

}  // namespace game
