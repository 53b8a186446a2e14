#pragma once

#include "platform/core/Component.h"

namespace game {

/// Returns its object to the pool once the snake has left it behind.
class DeactivateBecame : public engine::ComponentOf<DeactivateBecame> {
public:
    void Update() override;
};

}  // namespace game
