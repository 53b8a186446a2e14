/*
 * Drives the game with synthetic touches, one step per frame. BeginFrame is the only entry: it
 * sends a release still due, then gives the frame to a full-screen ad, the run or the menu, in
 * that order. Taps press in one frame and release in the next through pendingUp, while the
 * steering finger is held down across frames and dragged. In a run, Choose asks the planner for a
 * column and Steer turns the answer into finger movement.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InjectedInputBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiRect.h"
#include "play/GameManager.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuServices.h"
#include "services/Guide.h"
#include "snake/ImageButtonSkill.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/ObjectGenerator.h"

namespace game {

namespace {

// Differs from kTapFinger, so a skill button can be tapped while this finger stays on the glass.
constexpr int kSteerFinger = 0;
/// Most pixels the steering finger moves in one frame: a quick flick of the thumb.
constexpr float kMaxFingerStep = 90.0f;

bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

Bot::Bot(engine::Engine& e, engine::InjectedInputBackend& backend)
    : engine(e), input(backend), widgets(e), menuBot(e, backend, widgets) {}

// The resting place of the steering finger, 60% of the way down: 1080 x 1920 gives (540, 1152).
engine::Vec2 Bot::ScreenCentre() const {
    auto* render = engine.GetModule<engine::RenderModule>();
    const float w = render ? static_cast<float>(render->Width()) : 1080.0f;
    const float h = render ? static_cast<float>(render->Height()) : 1920.0f;
    return {w * 0.5f, h * 0.6f};
}

void Bot::BeginFrame() {
    const std::string& scene = engine.Scenes().ActiveScene();
    if (scene != lastScene) {
        lastScene = scene;
        LiftSteeringFinger();
        tapCooldown = 30;
        videoAsked = false;
    }
    // The release takes the whole frame, so no new tap can overwrite pendingUp before it is sent.
    // The cooldown does not count in this frame either: a tap that sets 20 allows the next one 21
    // frames later.
    if (pendingUp >= 0) {
        input.Up(pendingUp, pendingUpAt);
        pendingUp = -1;
        return;
    }
    if (tapCooldown > 0) --tapCooldown;
    if (PlayFullScreenAd()) return;
    if (scene == "ScenePlay")
        PlayRun();
    else
        PlayMenu();
}

void Bot::PlayMenu() {
    // tapCooldown holds back only the dialog taps here; menuBot keeps its own count and goes on
    // meanwhile.
    if (tapCooldown == 0 && CloseServerDialog()) {
        tapCooldown = 60;
        return;
    }
    menuBot.Frame();
}

bool Bot::CloseServerDialog() { return TapWidget(kCloseNoticeButton) || TapWidget(kClosePromotionButton); }

void Bot::Tap(engine::Vec2 px) {
    pendingUpAt = px;
    input.Down(kTapFinger, px);
    pendingUp = kTapFinger;
}

bool Bot::TapWidget(const std::string& name) {
    const engine::GameObject* object = widgets.Shown(name);
    if (!object) return false;
    Tap(object->GetComponent<engine::UiRect>()->ScreenCentre());
    return true;
}

// Does nothing when the finger is already up, so every change of state may call it freely.
void Bot::LiftSteeringFinger() {
    if (!fingerDown) return;
    input.Up(kSteerFinger, finger);
    fingerDown = false;
}

void Bot::PlayRun() {
    GameManager* manager = GameManager::Instance();
    Snake* snake = Snake::Instance();
    if (!manager || !snake) return;

    if (Shown(manager->panelPause)) {
        LiftSteeringFinger();
        if (tapCooldown == 0 && TapWidget("Resume")) tapCooldown = 20;
        return;
    }
    const bool handShown = manager->Hand && Shown(&manager->Hand->Object());
    if (Shown(manager->panelTaptoPlay)) {
        // The steering finger itself presses the overlay and stays down, so steering can carry on
        // from this touch.
        if (tapCooldown == 0 && !fingerDown) {
            finger = ScreenCentre();
            input.Down(kSteerFinger, finger);
            fingerDown = true;
        }
        return;
    }
    if (snake->stateSnake != StateSnake::Alive) {
        LiftSteeringFinger();
        PlayGameOver(*manager);
        return;
    }

    const BotPlanner::Choice choice = Choose();
    // A skill when the way ahead cannot be paid for, when a box straight ahead would cost much of
    // the body, or when the tutorial waits for one.
    ObjectGenerator* generator = ObjectGenerator::Instance();
    const bool inMap = generator && generator->checkBlackHole;
    // With 10 segments, a box of 5 is costly (5 * 2 >= 10) and a box of 4 is not.
    const bool costly = snake->targetBox && snake->targetBox->ActiveInHierarchy() &&
                        snake->targetBox->GetComponent<BoxController>()->indext * 2.0f >=
                            static_cast<float>(snake->SegmentCount());
    // Presses the first usable button only, then leaves the frame; the steering finger rests where
    // it is.
    for (ImageButtonSkill* button : manager->listImageButtonTypeSnake) {
        if (!button || !Shown(&button->Object()) || Shown(button->objectBlur)) continue;
        if ((handShown || !choice.feasible || costly) && !inMap && tapCooldown == 0) {
            Tap(button->Object().GetComponent<engine::UiRect>()->ScreenCentre());
            tapCooldown = 20;
            return;
        }
    }
    if (handShown) return;

    if (!fingerDown) {
        finger = ScreenCentre();
        input.Down(kSteerFinger, finger);
        fingerDown = true;
        return;
    }
    if (choice.move) Steer(choice.x);
}

// PlayRun has already checked that the snake exists. The fallback of 27 equals 90 * 60 / 200, a
// camera at 200 pixels a unit.
BotPlanner::Choice Bot::Choose() {
    engine::Camera* camera = engine::Camera::Main(engine);
    // World units a second that the finger's most sideways step per frame carries the head.
    const float slide = camera ? kMaxFingerStep * 60.0f / camera->PixelsPerUnit() : 27.0f;
    return planner.Choose(*Snake::Instance(), slide);
}

// Moves the finger by the head's remaining distance in pixels, capped per frame. At 200 pixels a
// unit, 0.3 units gives 60 pixels, while 1 unit gives 200, cut to 90. Distances under 0.05 units
// are ignored, so the finger rests once the head is close enough.
void Bot::Steer(float targetX) {
    engine::Camera* camera = engine::Camera::Main(engine);
    Snake* snake = Snake::Instance();
    if (!camera || !snake) return;
    const float dx = targetX - snake->Object().Position().x;
    if (std::fabs(dx) < 0.05f) return;
    const float step = std::clamp(dx * camera->PixelsPerUnit(), -kMaxFingerStep, kMaxFingerStep);
    const float width = camera->ScreenSize().x;
    // Out of room on the glass: lift and put the finger down again in the middle, as a thumb would.
    if (finger.x + step < 10.0f || finger.x + step > width - 10.0f) {
        // With fingerDown cleared, PlayRun presses again at ScreenCentre in a later frame and
        // steers from the frame after that.
        LiftSteeringFinger();
        return;
    }
    finger.x += step;
    input.Move(kSteerFinger, finger);
}

}  // namespace game
