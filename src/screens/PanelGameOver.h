#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace game {

/// The panel shown when a run ends: this run's score, the best score, a five-second countdown ring with
/// its digit and, after a second, the tap-to-continue button. Its sequences are run by the play-scene
/// controller, so that they go on while the panel is hidden.
class PanelGameOver : public engine::ComponentOf<PanelGameOver> {
public:
    engine::GameObject* bttnTapToContinue = nullptr;
    /// The countdown ring; its fill is the share of the countdown left.
    engine::UiImage* imageDelay = nullptr;
    engine::UiText* textDelay = nullptr;
    engine::UiText* textScore = nullptr;
    static constexpr const char* strBestScore = "Best Score: ";
    engine::UiText* textBestScore = nullptr;
    /// Seconds of the countdown.
    static constexpr float timeDelayGameOverDefault = 5.0f;

    void SetTextScore(int Score);
    /// The countdown, not started: shows the scores, counts down in scaled time and, at its end, returns
    /// to the menu if the snake is still dead. It stands still while a continue video is asked for, and
    /// waits for the video's outcome before it ends.
    engine::Routine DelayGameOver(std::int32_t Score);
    /// Waits a second of scaled time, then shows the tap-to-continue button; not started.
    engine::Routine DelayShowBttnTapToContinue();
    void ActivateBttnTapToContinue();
    void DeactivateBttnTapToContinue();
    /// Seconds the countdown has left, for tools; 0 once it ran out.
    float RemainingSeconds() const { return remainingSeconds > 0.0f ? remainingSeconds : 0.0f; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    /// True while the run waits for a continue video's outcome.
    static bool WaitingForVideo();
    /// Shows the ring and digit for `t` seconds left.
    void ShowCountdown(float t);

    float remainingSeconds = timeDelayGameOverDefault;
};

}  // namespace game
