#pragma once

#include <cstdint>
#include <string>

#include "core/Singleton.h"

namespace engine {
class GamesClient;
}

namespace game {

/// The bridge to the games service: signs the player in, reports the best score to the game's
/// leaderboard and opens the leaderboard. Lives across scene loads; a duplicate destroys itself.
/// Every failure is silent: the sequence simply ends.
class PlayGameServices : public engine::ComponentOf<PlayGameServices, Singleton<PlayGameServices>> {
public:
    /// Signs in, then reports `HightScore` and opens the leaderboard.
    void SignIn(int HightScore);
    /// Reports `score` to the leaderboard; on success opens the leaderboard screen.
    static void AddSocreToLeaderboard(const std::string& leaderboardId, std::int64_t score);
    static void ShowLeaderboardUI();
    /// Reports full progress on the achievement; the outcome is ignored.
    static void UnlockAchievement(const std::string& id);
    static void IncrementAchievement(const std::string&, int) {}
    static void ShowAchievementSui();
    /// True while the games service shows one of its screens over the game; CloseScreen takes it away.
    static bool IsScreenShown();
    static void CloseScreen();

    void Awake() override;
    /// Sets the client up: default configuration, debug logging on, active.
    void Start() override;

private:
    static engine::GamesClient* Client();
};

}  // namespace game
