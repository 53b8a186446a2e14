/*
 * Forwards the game's calls to the engine's GamesClient module, which Client looks up afresh each
 * time; without an engine or that module the calls do nothing. SignIn starts a chain of callbacks:
 * authentication, then the score report, then the leaderboard screen, each step run only when the
 * one before it succeeded.
 */
#include "services/PlayGameServices.h"

#include "core/Config.h"
#include "platform/games/GamesClient.h"

namespace game {

// Uses Engine::Current because the static methods have no component to ask for its engine.
engine::GamesClient* PlayGameServices::Client() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetModule<engine::GamesClient>() : nullptr;
}

void PlayGameServices::Awake() { RegisterOrDestroy(); }

void PlayGameServices::Start() {
    engine::GamesClient* client = Client();
    if (!client) return;
    client->Initialize(engine::GamesClient::DefaultConfiguration());
    client->SetDebugLogging(true);
    client->Activate();
}

void PlayGameServices::SignIn(int HightScore) {
    engine::GamesClient* client = Client();
    if (!client) return;
    const auto score = static_cast<std::int64_t>(HightScore);
    // The score is captured by value and `this` not at all, so the callback depends neither on
    // SignIn's stack frame nor on this component still existing.
    client->Authenticate([score](bool success) {
        if (success) AddSocreToLeaderboard(Config::LEADERBOARD_ID, score);
    });
}

void PlayGameServices::AddSocreToLeaderboard(const std::string& leaderboardId, std::int64_t score) {
    if (engine::GamesClient* client = Client())
        client->ReportScore(leaderboardId, score, [](bool success) {
            if (success) ShowLeaderboardUI();
        });
}

void PlayGameServices::ShowLeaderboardUI() {
    if (engine::GamesClient* client = Client()) client->ShowLeaderboardUI();
}

void PlayGameServices::UnlockAchievement(const std::string& id) {
    if (engine::GamesClient* client = Client()) client->ReportProgress(id, 100.0, nullptr);
}

void PlayGameServices::ShowAchievementSui() {
    if (engine::GamesClient* client = Client()) client->ShowAchievementsUI();
}

bool PlayGameServices::IsScreenShown() {
    // A missing client counts as no screen shown.
    const engine::GamesClient* client = Client();
    return client && client->IsScreenShown();
}

void PlayGameServices::CloseScreen() {
    if (engine::GamesClient* client = Client()) client->CloseScreen();
}

}  // namespace game
