#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Engine;
class InjectedInputBackend;
}  // namespace engine

namespace game {

class BotWidgets;
class GameMenu;
class Scrollview;

/// The bot's play of the menu, through a finger of its own: it takes the timed gift when ready and the
/// video gift once a day, waits for the gems to land, opens the shop
/// when it has something to do there, drags the carousel to the cheapest snake it can afford and buys
/// it, or else to the snake it has played least and selects it, and then presses Play, so that a long
/// run plays every snake. On destruction it says in one line what it bought, played and earned.
class BotMenu {
public:
    /// `widgets` finds what it taps; it must outlive the menu bot.
    BotMenu(engine::Engine& engine, engine::InjectedInputBackend& input, BotWidgets& widgets);
    ~BotMenu();
    BotMenu(const BotMenu&) = delete;
    BotMenu& operator=(const BotMenu&) = delete;

    /// One frame of the menu; call only while the menu scene is running.
    void Frame();

private:
    /// The shop position the bot wants to rest the carousel on.
    int Goal(const GameMenu& menu) const;
    bool Owned(const GameMenu& menu, int k) const;
    void ShopFrame(GameMenu& menu, Scrollview& carousel);
    /// Drags the carousel so that entry `goal` comes to the centre, over several frames.
    void StartDrag(const Scrollview& carousel, int goal);
    bool Tap(const std::string& name);
    void TapAt(engine::Vec2 px);
    void Count(GameMenu& menu);

    engine::Engine& engine;
    engine::InjectedInputBackend& input;
    BotWidgets& widgets;
    int cooldown = 30;
    bool fingerUpDue = false;
    engine::Vec2 fingerAt;
    /// Pixels still to drag, and the frames left to do it in.
    float dragLeft = 0.0f;
    int dragFrames = 0;
    bool shopDone = false;
    /// The gifts tried in this visit.
    bool timedGiftTried = false;
    bool videoGiftTried = false;
    /// The menu of this visit; expired once it is left.
    std::weak_ptr<const void> visit;
    /// Runs started with each snake type, by shop position; what was bought; gems added.
    std::array<int, 5> runs{};
    std::vector<int> bought;
    int earned = 0;
    int lastBalance = -1;
};

}  // namespace game
