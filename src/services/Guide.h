#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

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
    /// Where the hand goes for the left and the right skill button and for the start, canvas units from
    /// its parent's centre; the scene sets them so that the fingertip lands on each button's centre.
    engine::Vec2 placeLeft;
    engine::Vec2 placeRight;
    engine::Vec2 placeStart;

    /// 1: the left skill button, 2: the right one, anything else: the start position.
    void Init(int index);
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
