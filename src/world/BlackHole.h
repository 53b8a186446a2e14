#pragma once

#include "platform/core/Component.h"

namespace game {

/// A black hole; when the camera no longer sees it, it goes back to the pool, solid again.
class BlackHole : public engine::ComponentOf<BlackHole> {
public:
    void OnBecameInvisible() override;
    /// However it went back to the pool, it comes out solid.
    void OnDisable() override;
};

}  // namespace game
