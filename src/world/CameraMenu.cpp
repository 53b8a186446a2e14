#include "world/CameraMenu.h"

#include "core/LevelGame.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "world/CameraController1.h"

namespace game {

void CameraMenu::Start() {
    auto* camera = Object().GetComponent<engine::Camera>();
    if (!camera) return;
    const engine::Vec2 screen = camera->ScreenSize();
    if (screen.y <= 0.0f || screen.x / screen.y >= 0.5625f) return;
    camera->orthographicSize = FittedHalfHeight(camera->orthographicSize, screen.x, screen.y);
    LevelGame::deltaYAdsBannel = (screen.y - 16.0f * screen.x / 9.0f) * 0.5f;
}

}  // namespace game
