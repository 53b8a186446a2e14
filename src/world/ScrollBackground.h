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

    void Start() override;
    void Update() override;
};

}  // namespace game
