/*
 * Builds the scene shown while the menu loads. The long-lived objects and the camera come first,
 * then a canvas with the hidden picture and the progress bar. Both are handed to a GameStart
 * controller, which is switched on only once it holds them.
 */
#include "scenes/LoadingScene.h"

#include "platform/render/Camera.h"
#include "platform/render/UiSlider.h"
#include "scenes/CommonScene.h"
#include "scenes/GameContent.h"
#include "scenes/LoadingLayout.h"
#include "scenes/UiBuilder.h"
#include "scenes/UiColors.h"
#include "screens/GameStart.h"

namespace game {

namespace {

using ui::kGold;

constexpr const LoadingLayout& kLayout = kLoadingLayout;
/// The bar's empty part, faint over the space.
constexpr engine::Color kTrack{1.0f, 1.0f, 1.0f, 0.18f};

/// The picture shown while the menu loads: the title over the first snake's head.
engine::GameObject* BuildPicture(engine::Engine& engine, const GameContent& content, engine::GameObject* canvas) {
    const auto& s = content.sprites;
    engine::GameObject* picture = ui::Fill(engine, canvas, "LoadingImage");
    // The glow and the head share a centre: 700 units against 360 leaves 170 of glow on each side.
    ui::Image(engine, picture, "Glow", kLayout.glow, s.flash, ui::Glow(0.4f));
    ui::Image(engine, picture, "Snake", kLayout.snake, s.heads[0][0]);
    ui::Text(engine, picture, "Title", kLayout.title, "SNAKE CLIMB", kLayout.titleFont, kGold);
    ui::Text(engine, picture, "Loading", kLayout.loading, "LOADING", kLayout.loadingFont, ui::kPale);
    // Left hidden; the caller passes it to the controller as loadingImage.
    picture->SetActive(false);
    return picture;
}

engine::UiSlider* BuildBar(engine::Engine& engine, const GameContent& content, engine::GameObject* canvas) {
    const auto& s = content.sprites;
    engine::UiImage* track = ui::Image(engine, canvas, "LoadingBar", kLayout.bar, s.uiWhite, kTrack);
    // The fill is a child of the track and is stretched over it, so its size follows the track's
    // and needs no place of its own in the layout.
    engine::UiImage* fill = ui::Image(engine, &track->Object(), "Fill", {}, s.uiWhite, kGold);
    fill->Object().GetComponent<engine::UiRect>()->Stretch();
    auto* slider = track->Object().AddComponent<engine::UiSlider>();
    slider->fillRect = fill->Object().GetComponent<engine::UiRect>();
    // The bar only displays progress, so the player cannot drag it.
    slider->interactable = false;
    return slider;
}

}  // namespace

void BuildLoadingScene(engine::Engine& engine) {
    const GameContent& content = GameContent::Of(engine);
    BuildLevelGame(engine, content);
    BuildServices(engine);
    engine.CreateObject("Main Camera")->AddComponent<engine::Camera>()->background = ui::kSpace;

    engine::GameObject* canvas = ui::Fill(engine, nullptr, "Loading");
    engine::GameObject* controllerObject = engine.CreateObject("GameStart");
    // Kept inactive while its fields are filled, so that the controller is never active with
    // loadingImage or loadingBar still unset. Activating it must stay the last step.
    controllerObject->SetActive(false);
    auto* controller = controllerObject->AddComponent<GameStart>();
    controller->loadingImage = BuildPicture(engine, content, canvas);
    controller->loadingBar = BuildBar(engine, content, canvas);
    controllerObject->SetActive(true);
}

}  // namespace game
