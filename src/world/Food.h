#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"

namespace engine {
class SpriteRenderer;
class TextMesh;
struct Sprite;
}  // namespace engine

namespace game {

/// Food: shows a number and gives the snake that many segments.
class Food : public engine::ComponentOf<Food> {
public:
    std::int32_t index = 1;
    engine::TextMesh* txtNumber = nullptr;
    engine::SpriteRenderer* theRenderer = nullptr;

    void SetSprite(const std::shared_ptr<const engine::Sprite>& sprite);
    void GetText();

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
