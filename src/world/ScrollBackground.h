#pragma once

#include "platform/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// Scrolls its object's texture as the object moves, for a backdrop that drifts behind the play.
class ScrollBackground : public engine::ComponentOf<ScrollBackground> {
public:
    engine::SpriteRenderer* theRenderer = nullptr;
    float offsetY = 0.0f;
    float startY = 0.0f;
    /// Texture offset per world unit of movement.
    float speed = 0.02f;
    /// Widens the backdrop to the camera's view when the view is wider than the picture, repeating the
    /// picture mirrored on both sides of the middle one.
    bool fillViewWidth = false;

    void Start() override;
    void Update() override;

private:
    /// Repeats the picture across the view's width; the offset across keeps the middle repeat centred.
    float WidenToView();

    /// World units across one repeat: the width the scene drew the picture at.
    float baseWidth = 0.0f;
};

}  // namespace game
