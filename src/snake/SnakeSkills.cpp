/*
 * Runs the three skill buttons: a click does nothing while its own cooldown is above zero, and
 * otherwise fires the rocket, arms the bomb or starts power and sets the cooldown that
 * RunCooldowns counts down.
 */
#include "core/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/render/UiImage.h"
#include "snake/Snake.h"

namespace game {

namespace {
/// Counts one cooldown down and shows what is left of it on its overlay; a ready skill leaves it alone.
void CountDown(float& left, float length, engine::UiImage* overlay, float dt) {
    if (left <= 0.0f) return;
    left -= dt;
    // The overlay shows the share still to wait: 9 s left of 12 s fills 0.75.
    if (overlay) overlay->SetFillAmount(left / length);
}
}  // namespace

// Leaves the cooldown alone, so a rocket pickup can fire while the button is still waiting.
void Snake::FireRocket() {
    if (!rocKet) return;
    GetEngine().Instantiate(*rocKet, positionFinal->Position() + engine::Vec3{0.0f, y_Offset, 0.0f}, 0.0f);
}

void Snake::ClickRocKet() {
    if (timeDelayRocket > 0.0f) return;
    FireRocket();
    timeDelayRocket = timeDelayRocketDefault;
}

void Snake::ClickBoomb() {
    if (timeDelayBoomb > 0.0f) return;
    isBoomb = true;
    timeDelayBoomb = timeDelayBoombDefault;
}

void Snake::ClickPower() {
    if (timeDelayPower > 0.0f) return;
    StartPower();
    timeDelayPower = timeDelayPowerDefault;
}

void Snake::RunCooldowns(float dt) {
    PlayController* manager = PlayController::Instance();
    CountDown(timeDelayRocket, timeDelayRocketDefault, manager ? manager->imageButtonRocket : nullptr, dt);
    CountDown(timeDelayBoomb, timeDelayBoombDefault, manager ? manager->imageButtonBoomb : nullptr, dt);
    CountDown(timeDelayPower, timeDelayPowerDefault, manager ? manager->imageButtonPower : nullptr, dt);
}

}  // namespace game
