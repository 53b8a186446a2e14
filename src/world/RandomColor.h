#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

/// Gives a backdrop sprite a random tint from `colors`, or hides it now and then.
class RandomColor : public engine::ComponentOf<RandomColor> {
public:
    engine::SpriteRenderer* theRenderer = nullptr;
    std::vector<engine::Color> colors;
    /// Chance in percent (0 to 100) that the sprite is hidden.
    int invisibleProbability = 30;

    /// Draws a new tint, or hides the sprite.
    void Generate();

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
