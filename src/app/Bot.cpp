#include "app/Bot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/GameManager.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiRect.h"
#include "screens/Guide.h"
#include "snake/ImageButtonSkill.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"

namespace game {

namespace {

constexpr int kColumns = 5;
constexpr int kSteerFinger = 0;
constexpr int kTapFinger = 1;
/// How far ahead the bot looks, world units.
constexpr float kLookAhead = 12.0f;
/// Most pixels the steering finger moves in one frame: quick, but a hand's speed.
constexpr float kMaxFingerStep = 45.0f;

engine::Vec2 CentreOf(const engine::UiRect& rect) {
    const engine::FRect r = rect.ScreenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool Shown(const engine::GameObject* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

Bot::Bot(engine::Engine& e, engine::InjectedInputBackend& backend) : engine(e), input(backend) {}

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
    }
    if (pendingUp >= 0) {
        input.Up(pendingUp, pendingUpAt);
        pendingUp = -1;
        return;
    }
    if (tapCooldown > 0) --tapCooldown;
    if (scene == "ScenePlay")
        PlayRun();
    else
        PlayMenu();
}

void Bot::PlayMenu() {
    if (tapCooldown == 0 && TapWidget("Play")) tapCooldown = 60;
}

bool Bot::TapWidget(const std::string& name) {
    for (engine::GameObject* object : engine.AllObjects()) {
        if (object->name != name || !object->ActiveInHierarchy()) continue;
        auto* rect = object->GetComponent<engine::UiRect>();
        if (!rect) continue;
        pendingUpAt = CentreOf(*rect);
        input.Down(kTapFinger, pendingUpAt);
        pendingUp = kTapFinger;
        return true;
    }
    return false;
}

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
        if (tapCooldown == 0 && !fingerDown) {
            finger = ScreenCentre();
            input.Down(kSteerFinger, finger);
            fingerDown = true;
        }
        return;
    }
    if (snake->stateSnake != StateSnake::Alive) {
        LiftSteeringFinger();
        return;
    }

    // A skill button when the way ahead is blocked by a box too big to pay for, or the tutorial waits.
    ObjectGenerator* generator = ObjectGenerator::Instance();
    const bool inMap = generator && generator->checkBlackHole;
    for (ImageButtonSkill* button : manager->listImageButtonTypeSnake) {
        if (!button || !Shown(&button->Object()) || Shown(button->objectBlur)) continue;
        const bool stuck = snake->targetBox && snake->targetBox->ActiveInHierarchy() &&
                           snake->targetBox->GetComponent<BoxController>()->indext >=
                               static_cast<float>(snake->SegmentCount());
        if ((handShown || stuck) && !inMap && tapCooldown == 0) {
            pendingUpAt = CentreOf(*button->Object().GetComponent<engine::UiRect>());
            input.Down(kTapFinger, pendingUpAt);
            pendingUp = kTapFinger;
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
    Steer(ChooseTargetX());
}

float Bot::ChooseTargetX() const {
    Snake* snake = Snake::Instance();
    ObjectGenerator* generator = ObjectGenerator::Instance();
    const float width = generator && generator->x_ObssetBox > 0.0f ? generator->x_ObssetBox : 2.0f;
    const bool inMap = generator && generator->checkBlackHole;
    const engine::Vec3 head = snake->Object().Position();
    const float segments = static_cast<float>(snake->SegmentCount());
    auto columnOf = [&](float x) { return std::clamp(static_cast<int>(std::lround(x / width)) + 2, 0, kColumns - 1); };

    // The nearest box ahead in each column bounds what the snake can reach there.
    std::array<float, kColumns> wallY;
    std::array<float, kColumns> wallValue{};
    wallY.fill(std::numeric_limits<float>::max());
    std::array<float, kColumns> score{};
    std::vector<engine::GameObject*> ahead;
    for (engine::GameObject* object : engine.AllObjects()) {
        if (!object->ActiveInHierarchy() || object->tag.empty()) continue;
        const engine::Vec3 p = object->Position();
        if (p.y < head.y - 0.5f || p.y > head.y + kLookAhead) continue;
        ahead.push_back(object);
        if (object->tag == "Box") {
            const int c = columnOf(p.x);
            if (p.y < wallY[static_cast<std::size_t>(c)]) {
                wallY[static_cast<std::size_t>(c)] = p.y;
                wallValue[static_cast<std::size_t>(c)] = object->GetComponent<BoxController>()->indext;
            }
        }
    }
    for (int c = 0; c < kColumns; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (wallY[i] == std::numeric_limits<float>::max()) continue;
        const float v = wallValue[i];
        if (snake->isPower) score[i] -= 0.5f;
        else if (v < segments) score[i] -= v * 1.5f;
        else score[i] -= 1000.0f + v;
    }
    for (engine::GameObject* object : ahead) {
        const engine::Vec3 p = object->Position();
        const int c = columnOf(p.x);
        const auto i = static_cast<std::size_t>(c);
        const bool beforeWall = p.y <= wallY[i];
        const float near = 1.0f / (1.0f + std::max(0.0f, p.y - head.y) * 0.2f);
        const std::string& tag = object->tag;
        if (tag == "Food" && beforeWall) {
            score[i] += 4.0f * static_cast<float>(object->GetComponent<Food>()->index) * near;
        } else if (tag == "Stars" && beforeWall) {
            score[i] += (inMap ? 40.0f : 1.5f) * near;
        } else if ((tag == "Magnet" || tag == "Boomb" || tag == "Power" || tag == "RocketItem") && beforeWall) {
            score[i] += 5.0f * near;
        } else if (tag == "BlackHole" && p.y > head.y + 0.5f) {
            score[i] += inMap ? 4000.0f : 60.0f;
        } else if ((tag == "Sun" && (inMap || !snake->isPower)) || tag == "ItemBlackHole") {
            if (p.y - head.y < 7.0f && p.y > head.y - 0.5f) {
                // A sliding sun threatens the columns around it, not only its own.
                for (int k = 0; k < kColumns; ++k)
                    if (std::fabs(static_cast<float>(k - 2) * width - p.x) < width * 1.2f)
                        score[static_cast<std::size_t>(k)] -= 3000.0f * near;
            }
        }
    }
    // Sideways travel costs time; stay put unless another column is clearly better.
    const int here = columnOf(head.x);
    int best = here;
    float bestScore = -std::numeric_limits<float>::max();
    for (int c = 0; c < kColumns; ++c) {
        const float s = score[static_cast<std::size_t>(c)] - 0.6f * static_cast<float>(std::abs(c - here));
        if (s > bestScore + 0.01f) {
            bestScore = s;
            best = c;
        }
    }
    return static_cast<float>(best - 2) * width;
}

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
        LiftSteeringFinger();
        return;
    }
    finger.x += step;
    input.Move(kSteerFinger, finger);
}

}  // namespace game
