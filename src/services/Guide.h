#pragma once

#include "platform/core/Component.h"

namespace engine {
class Animator;
class UiText;
}  // namespace engine

namespace game {

/// The tutorial hand that points at a skill button the first time one is affordable.
class Guide : public engine::ComponentOf<Guide> {
public:
    engine::Animator* theAnimator = nullptr;
    /// The dimming overlay behind the hand.
    engine::GameObject* panel = nullptr;
    /// A line on the overlay: how to press the skill without the screen.
    engine::UiText* caption = nullptr;

    /// 1: the left skill button, 2: the right one, anything else: the start position.
    void Init(int index);
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
