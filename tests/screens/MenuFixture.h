#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/BuildEngine.h"
#include "platform/core/Engine.h"
#include "platform/system/Os.h"
#include "platform/system/TestSupport.h"

namespace game {
class GameMenu;
class LevelGame;
}  // namespace game

namespace menutest {

/// The whole game opened on the menu, over saves in a folder of its own that outlive a "restart", with
/// the local clock in the test's hands and the log lines and gem changes it sees.
class MenuFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kSecond = 10'000'000;
    static constexpr std::int64_t kHour = 3600 * kSecond;

    MenuFixture();
    ~MenuFixture() override;

    /// Starts the game in `scene` (the menu unless told), as a launch would; any engine before is closed.
    void Launch(const std::string& scene = "SceneMenu");
    /// Loads the menu again within the running game, as the end of a run does.
    void ReturnToMenu(int score, bool finishedRun);
    void Frames(int n);
    /// Presses and releases on the named interface object, as a player does on purpose: once the tap
    /// guard of a button that just showed is over. False when it is not shown.
    bool Tap(const std::string& name);
    /// Presses and releases at once, guard or not, as the second tap of a double tap does.
    bool QuickTap(const std::string& name);
    engine::GameObject* Find(const std::string& name) const;
    bool Shown(const std::string& name) const;
    game::GameMenu& Menu() const;
    game::LevelGame& Level() const;
    engine::PrefsStore& Store() const { return *modules.prefs; }
    /// Sounds started since the last launch.
    std::vector<std::string> Sounds() const;
    void SetClock(const engine::LocalDateTime& moment) { now = engine::TicksFromDateTime(moment); }

    testsupport::ScopedTempDir dir;
    std::unique_ptr<engine::Engine> engine;
    game::GameModules modules;
    engine::GamesClientDef games;
    /// Networks that always fill at once and play one-second videos.
    engine::AdNetworkSettings adNetworks{0.05f, 1.0f, 0.0f, true, 1.0f, 3.0f};
    std::int64_t now = engine::TicksFromDateTime({2026, 12, 5, 12, 0, 0, 6});
    std::vector<std::string> logLines;
    std::vector<std::string> sounds;
    /// Every change of the balance: {amount, balance}.
    std::vector<std::pair<int, int>> gemChanges;
};

}  // namespace menutest
