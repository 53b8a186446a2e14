/*
 * Fits the menu camera to the screen and publishes half the surplus height, in pixels, through a
 * static of LevelGame. Start must run first, since it stores the size Update refits from.
 */
#include "world/CameraMenu.h"

#include <algorithm>

#include "core/LevelGame.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "world/CameraController1.h"

namespace game {

void CameraMenu::Start() {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    designHalfHeight = camera->orthographicSize;
    const engine::Vec2 screen = camera->ScreenSize();
    fittedFor = screen;
    if (screen.y <= 0.0f || screen.x / screen.y >= 0.5625f) return;
    camera->orthographicSize = FittedHalfHeight(camera->orthographicSize, screen.x, screen.y);
    // On 1080 x 2400 the 9:16 field is 1920 high, which gives (2400 - 1920) / 2 = 240.
    LevelGame::deltaYAdsBannel = (screen.y - 16.0f * screen.x / 9.0f) * 0.5f;
}

void CameraMenu::Update() {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vec2 screen = camera->ScreenSize();
    if ((screen.x == fittedFor.x && screen.y == fittedFor.y) || screen.x <= 0.0f || screen.y <= 0.0f) return;
    fittedFor = screen;
    camera->orthographicSize = FittedHalfHeight(designHalfHeight, screen.x, screen.y);
    LevelGame::deltaYAdsBannel = std::max(0.0f, (screen.y - 16.0f * screen.x / 9.0f) * 0.5f);
}

}  // namespace game
