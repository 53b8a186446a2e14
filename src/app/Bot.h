#pragma once

#include <string>

#include "app/BotMenu.h"
#include "app/BotPlanner.h"
#include "app/BotWidgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace engine {
class InjectedInputBackend;
class UiRect;
}  // namespace engine

namespace game {

class GameManager;

/// Plays the game by itself through the player's own input path: it presses, drags and releases a
/// finger like a player would. It taps through the menu and the tap-to-play overlay, steers along the
/// way through the boxes that keeps the most segments, dodges suns and hazards, and presses skill
/// buttons when they help. At a game over it mostly continues by video (once a run) and watches the
/// video to its end, at times taps to continue or lets the countdown end; an interstitial it closes as
/// soon as its close button shows.
/// Add it to the engine before the Input module so that its events reach the same frame.
class Bot : public engine::EngineModule {
public:
    Bot(engine::Engine& engine, engine::InjectedInputBackend& input);

    void BeginFrame() override;

private:
    /// The finger that taps buttons; the steering finger is another.
    static constexpr int kTapFinger = 1;

    /// Watches a rewarded video to its end and closes any full-screen ad once it can; true while one shows.
    bool PlayFullScreenAd();
    /// The game-over panel: mostly a continue by video once a run, at times tap to continue or the
    /// countdown's end; true while it shows.
    bool PlayGameOver(GameManager& manager);
    /// Presses and releases at `px` (window pixels, origin top left).
    void Tap(engine::Vec2 px);
    void PlayMenu();
    /// Taps the close button of a server dialog that covers the menu; false when none shows.
    bool CloseServerDialog();
    void PlayRun();
    /// Presses and releases on the centre of the named interface rectangle; false when it is not shown.
    bool TapWidget(const std::string& name);
    /// Where to steer this frame, read afresh from the way ahead.
    BotPlanner::Choice Choose();
    void Steer(float targetX);
    void LiftSteeringFinger();
    engine::Vec2 ScreenCentre() const;

    engine::Engine& engine;
    engine::InjectedInputBackend& input;
    /// The steering finger, in window pixels with the origin at the top left.
    bool fingerDown = false;
    engine::Vec2 finger;
    /// Frames to wait before the next tap on a widget, so that a screen can settle.
    int tapCooldown = 30;
    int pendingUp = -1;
    engine::Vec2 pendingUpAt;
    std::string lastScene;
    /// A continue video was asked for in this run.
    bool videoAsked = false;
    /// Game-over panels met so far, and whether one shows now.
    int panelsSeen = 0;
    bool onPanel = false;
    BotWidgets widgets;
    BotMenu menuBot;
    BotPlanner planner;
};

}  // namespace game
