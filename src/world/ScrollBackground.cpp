#include "world/ScrollBackground.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void ScrollBackground::Start() {
    startY = Object().Position().y;
    theRenderer = Object().GetComponent<engine::SpriteRenderer>();
}

void ScrollBackground::Update() {
    offsetY = (Object().Position().y - startY) * speed;
    if (theRenderer) theRenderer->textureOffset = {0.0f, offsetY};
}

}  // namespace game
