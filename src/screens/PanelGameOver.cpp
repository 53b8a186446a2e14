/*
 * Shows the scores of an ended run and counts down to the menu. DelayGameOver drives the countdown
 * frame by frame through ShowCountdown and asks PlayController whether a video is pending; the tap
 * button has a separate sequence of its own.
 */
#include "screens/PanelGameOver.h"

#include <cmath>
#include <string>

#include "core/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiText.h"
#include "snake/Snake.h"

namespace game {

void PanelGameOver::SetTextScore(int Score) {
    if (textScore) textScore->text = std::to_string(Score);
}

void PanelGameOver::ShowCountdown(float t) {
    // The last step can take `t` below zero; RemainingSeconds reports that as 0.
    remainingSeconds = t;
    if (imageDelay) imageDelay->SetFillAmount(t / timeDelayGameOverDefault);
    // Rounding up keeps each digit for its whole second: 4.2 seconds left show 5, and 0.3 still
    // show 1.
    const int digit = static_cast<int>(std::ceil(5.0f * t / timeDelayGameOverDefault));
    if (textDelay) textDelay->text = std::to_string(digit);
}

bool PanelGameOver::WaitingForVideo() {
    const PlayController* manager = PlayController::Instance();
    return manager && manager->IsWaitingForVideo();
}

engine::Routine PanelGameOver::DelayGameOver(std::int32_t Score) {
    SetTextScore(Score);
    const PlayController* manager = PlayController::Instance();
    const std::int32_t stored = manager ? manager->hightScore : 0;
    // The stored best may not include this run yet, so the larger is shown: 120 against a stored
    // 90 gives 120.
    if (textBestScore) textBestScore->text = strBestScore + std::to_string(Score > stored ? Score : stored);
    float t = timeDelayGameOverDefault;
    while (t > 0.0f) {
        // While a video is pending the loop still runs each frame, but `t` keeps its value.
        if (!WaitingForVideo()) t -= GetEngine().GetTime().deltaTime;
        ShowCountdown(t);
        co_await engine::NextFrame{};
    }
    // A press on the countdown's last frame still counts: the video's outcome decides.
    while (WaitingForVideo()) co_await engine::NextFrame{};
    // Looked up only after the waiting, because the snake may be alive again by now. A missing
    // snake counts as dead.
    const Snake* snake = Snake::Instance();
    if (!snake || snake->stateSnake != StateSnake::Alive)
        if (PlayController* owner = PlayController::Instance()) owner->LoadSceneMenu();
}

engine::Routine PanelGameOver::DelayShowBttnTapToContinue() {
    co_await engine::WaitSeconds{1.0f};
    ActivateBttnTapToContinue();
}

void PanelGameOver::ActivateBttnTapToContinue() {
    if (bttnTapToContinue) bttnTapToContinue->SetActive(true);
}

void PanelGameOver::DeactivateBttnTapToContinue() {
    if (bttnTapToContinue) bttnTapToContinue->SetActive(false);
}

void PanelGameOver::RemapReferences(const engine::CloneMap& map) {
    map.Fix(bttnTapToContinue);
    map.Fix(imageDelay);
    map.Fix(textDelay);
    map.Fix(textScore);
    map.Fix(textBestScore);
}

}  // namespace game
