#include "scenes/MenuScene.h"

#include <string>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/PrefsModule.h"
#include "scenes/CommonScene.h"
#include "scenes/GameContent.h"
#include "scenes/UiBuilder.h"
#include "screens/AudioManager.h"
#include "world/CameraController1.h"
#include "world/CameraMenu.h"

namespace game {

void BuildMenuScene(engine::Engine& engine) {
    const GameContent& content = GameContent::Of(engine);
    const auto& s = content.sprites;
    BuildLevelGame(engine, content);
    BuildAudio(engine, content);

    engine::GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->background = {0.03f, 0.04f, 0.10f, 1.0f};
    cameraObject->AddComponent<CameraMenu>();
    engine::GameObject* backdrop = engine.CreateObject("Background", cameraObject);
    backdrop->SetLocalPosition({0.0f, 0.0f, 30.0f});
    auto* renderer = backdrop->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = s.backgroundBlackHole;
    renderer->drawSize = {s.backgroundBlackHole->size.x * 1.4f, s.backgroundBlackHole->size.y * 1.4f};
    renderer->sortingOrder = -100;

    auto* prefs = engine.GetModule<engine::PrefsModule>();
    const int best = prefs ? prefs->Store().GetInt(Common::STR_HIGHTSCORE, 0) : 0;
    LevelGame* level = LevelGame::Instance();

    engine::GameObject* canvas = ui::Fill(engine, nullptr, "Menu");
    ui::Text(engine, canvas, "Title", {{0.5f, 0.5f}, {0.0f, 520.0f}, {1000.0f, 180.0f}}, "SNAKE CLIMB", 120.0f,
             {1.0f, 0.86f, 0.3f, 1.0f});
    ui::Text(engine, canvas, "Best", {{0.5f, 0.5f}, {0.0f, 250.0f}, {900.0f, 100.0f}},
             std::string(Common::STR_BEST) + ": " + std::to_string(best), 80.0f);
    // The last run's score, once there has been one (the game may have opened straight into play).
    if (level && (level->isShowHightScore || LevelGame::numberAdsInterstitial > 0))
        ui::Text(engine, canvas, "Last", {{0.5f, 0.5f}, {0.0f, 130.0f}, {900.0f, 90.0f}},
                 "SCORE: " + std::to_string(level->score), 64.0f, {0.8f, 0.9f, 1.0f, 1.0f});
    ui::Button(engine, canvas, "Play", {{0.5f, 0.5f}, {0.0f, -200.0f}, {560.0f, 190.0f}}, s.uiButtonGreen, [&engine] {
        if (AudioManager* audio = AudioManager::Instance()) audio->Play("ClickButton");
        if (LevelGame* holder = LevelGame::Instance()) holder->isShowHightScore = true;
        engine.Scenes().LoadScene("ScenePlay");
    });
    ui::Text(engine, canvas, "PlayLabel", {{0.5f, 0.5f}, {0.0f, -200.0f}, {560.0f, 190.0f}}, "PLAY", 90.0f);
}

}  // namespace game
