#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class ScoreBook;

/// Deployment values of the games service.
struct GamesClientDef {
    /// Where the service keeps the player's record; empty keeps it for the session only.
    std::string storePath;
    /// How the service answers a sign-in: "ok", "refuse" or "cancel" (anything else counts as "ok").
    std::string signIn = "ok";
    /// The local clock in 100-ns ticks since 0001-01-01; empty uses the system's.
    std::function<std::int64_t()> clock;
};

/// A client set-up, built from DefaultConfiguration().
struct GamesClientConfig {
    bool debugLogging = false;
};

/// The games-service client: sign-in, leaderboard score reports, achievement progress and the
/// service's own leaderboard and achievements screens, drawn over the game. Set it up with
/// Initialize, then Activate; calls before that fail. Every completion runs on the game thread at
/// the start of a later frame, never inside the call that asked for it.
class GamesClient : public EngineModule {
public:
    using Done = std::function<void(bool success)>;

    GamesClient(Engine& engine, GamesClientDef def);
    ~GamesClient() override;

    static GamesClientConfig DefaultConfiguration() { return {}; }
    void Initialize(const GamesClientConfig& config);
    /// Debug lines go to stderr, one per request and answer.
    void SetDebugLogging(bool on);
    /// Makes this client the program's games platform; requires Initialize first.
    void Activate();
    bool IsActive() const { return active; }

    /// Signs the local player in; `done` learns whether it worked (a refusal or a cancel is false).
    void Authenticate(Done done);
    bool IsAuthenticated() const { return authenticated; }
    /// Reports `score` to `leaderboardId`; fails unless signed in.
    void ReportScore(const std::string& leaderboardId, std::int64_t score, Done done);
    /// Reports progress (0 to 100) on an achievement; fails unless signed in or out of range.
    void ReportProgress(const std::string& achievementId, double percent, Done done);
    /// Shows the leaderboard last reported to: its best scores with their dates, the player's own
    /// best highlighted. Nothing happens unless signed in.
    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    /// True while one of the service's screens is shown; CloseScreen takes it away.
    bool IsScreenShown() const { return static_cast<bool>(screen); }
    void CloseScreen();

    /// Delivers the completions due.
    void BeginFrame() override;

private:
    void Finish(Done done, bool success, const std::string& what);
    void Debug(const std::string& line) const;
    void Show(const std::string& title, const std::vector<std::string>& headings,
              std::vector<std::vector<std::string>> rows, int highlight);

    Engine& engine;
    GamesClientDef def;
    std::unique_ptr<ScoreBook> book;
    bool initialised = false;
    bool debugLogging = false;
    bool active = false;
    bool authenticated = false;
    std::string lastBoard;
    std::vector<std::function<void()>> due;
    Ref<GameObject> screen;
};

}  // namespace engine
