#pragma once

#include "platform/core/Component.h"

namespace game {

/// Shows how to steer until the snake first moves sideways, then hides its object for the rest of the run.
class DragHint : public engine::ComponentOf<DragHint> {
public:
    void Update() override;
};

}  // namespace game
