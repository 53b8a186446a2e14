#pragma once

#include "platform/core/Component.h"

namespace game {

/// Shows how to steer until the snake first moves sideways, then hides its object for the rest of the run.
/// While `heldBy` shows (the tutorial hand, which holds play), its parts stay hidden, so that only one hand
/// is on screen; they come back when it goes if the snake has still not steered.
class DragHint : public engine::ComponentOf<DragHint> {
public:
    /// Not owned; may be null.
    engine::GameObject* heldBy = nullptr;

    /// After every update, so the parts go in the very frame the hand shows.
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
