/*
 * Turns the height moved since Start into a vertical texture offset each frame, and can also widen
 * the picture to fill the view.
 */
#include "world/ScrollBackground.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void ScrollBackground::Start() {
    startY = Object().Position().y;
    theRenderer = Object().GetComponent<engine::SpriteRenderer>();
    // Read once, before WidenToView overwrites drawSize.x; measuring the widened picture later
    // would make the width compound.
    if (theRenderer && theRenderer->sprite)
        baseWidth = theRenderer->drawSize.x > 0.0f ? theRenderer->drawSize.x : theRenderer->sprite->size.x;
}

void ScrollBackground::Update() {
    offsetY = (Object().Position().y - startY) * speed;
    if (!theRenderer) return;
    const float offsetX = fillViewWidth ? WidenToView() : 0.0f;
    theRenderer->textureOffset = {offsetX, offsetY};
}

float ScrollBackground::WidenToView() {
    const engine::Camera* camera = engine::Camera::Main(GetEngine());
    if (!camera || !theRenderer->sprite || baseWidth <= 0.0f) return 0.0f;
    const engine::WorldRect view = camera->ViewBounds();
    const float repeats = std::max(1.0f, (view.max.x - view.min.x) / baseWidth);
    theRenderer->drawSize.x = baseWidth * repeats;
    theRenderer->repeat.x = repeats;
    theRenderer->mirroredRepeat = true;
    // A picture 4 units wide in a view of 10 gives 2.5 repeats and an offset of -0.75, which
    // leaves 0.75 of a repeat on each side of the middle one.
    return -(repeats - 1.0f) * 0.5f;
}

}  // namespace game
