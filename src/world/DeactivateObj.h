#pragma once

#include "platform/core/Component.h"

namespace game {

/// Switches its object off two seconds after its first start.
class DeactivateObj : public engine::ComponentOf<DeactivateObj> {
public:
    void DeactivateObject();
    void Start() override;

private:
    engine::Routine DelayedDeactivate();
};

}  // namespace game
