#include "scenes/LoadingScene.h"

#include "platform/render/Camera.h"
#include "platform/render/UiSlider.h"
#include "scenes/CommonScene.h"
#include "scenes/GameContent.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiColors.h"
#include "screens/GameStart.h"

namespace game {

namespace {

using ui::kGold;

/// The picture shown while the menu loads: the title over the first snake's head.
engine::GameObject* BuildPicture(engine::Engine& engine, const GameContent& content, engine::GameObject* canvas) {
    const auto& s = content.sprites;
    engine::GameObject* picture = ui::Fill(engine, canvas, "LoadingImage");
    ui::Image(engine, picture, "Glow", {{0.5f, 0.5f}, {0.0f, 60.0f}, {700.0f, 700.0f}}, s.flash, {1.0f, 0.8f, 0.4f, 0.4f});
    ui::Image(engine, picture, "Snake", {{0.5f, 0.5f}, {0.0f, 60.0f}, {360.0f, 360.0f}}, s.heads[0][0]);
    ui::Text(engine, picture, "Title", {{0.5f, 0.5f}, {0.0f, 480.0f}, {1000.0f, 180.0f}}, "SNAKE CLIMB", 130.0f, kGold);
    ui::Text(engine, picture, "Loading", {{0.5f, 0.5f}, {0.0f, -330.0f}, {800.0f, 80.0f}}, "LOADING", 56.0f,
             {0.8f, 0.9f, 1.0f, 1.0f});
    picture->SetActive(false);
    return picture;
}

engine::UiSlider* BuildBar(engine::Engine& engine, const GameContent& content, engine::GameObject* canvas) {
    const auto& s = content.sprites;
    engine::UiImage* track = ui::Image(engine, canvas, "LoadingBar", {{0.5f, 0.5f}, {0.0f, -430.0f}, {760.0f, 56.0f}},
                                       s.uiWhite, {1.0f, 1.0f, 1.0f, 0.18f});
    engine::UiImage* fill = ui::Image(engine, &track->Object(), "Fill", {}, s.uiWhite, kGold);
    fill->Object().GetComponent<engine::UiRect>()->Stretch();
    auto* slider = track->Object().AddComponent<engine::UiSlider>();
    slider->fillRect = fill->Object().GetComponent<engine::UiRect>();
    slider->interactable = false;
    return slider;
}

}  // namespace

void BuildLoadingScene(engine::Engine& engine) {
    // The rest of the pictures are still being drawn while this screen shows.
    const GameContent& content = GameContent::Loading(engine);
    BuildLevelGame(engine, content);
    BuildServices(engine);
    engine.CreateObject("Main Camera")->AddComponent<engine::Camera>()->background = {0.03f, 0.04f, 0.10f, 1.0f};

    engine::GameObject* canvas = ui::Fill(engine, nullptr, "Loading");
    engine::GameObject* controllerObject = engine.CreateObject("GameStart");
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<GameStart>();
    controller->loadingImage = BuildPicture(engine, content, canvas);
    controller->loadingBar = BuildBar(engine, content, canvas);
    controllerObject->SetActive(true);
}

}  // namespace game
