#pragma once

#include "platform/core/Component.h"

namespace engine {
class Body2D;
}

namespace game {

/// The rocket: flies straight up, breaks the boxes, jambs and suns it meets and flies on; a black hole
/// (or a sun inside the black-hole map) switches it off. Destroyed once no camera sees it.
/// Its object needs a dynamic Body2D on a layer that does not collide with the snake's.
class RocketController : public engine::ComponentOf<RocketController> {
public:
    /// Upward speed, world units per second; set again every frame, whatever the contacts did.
    float speed = 20.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnBecameInvisible() override;

private:
    engine::Body2D* theBody = nullptr;
};

}  // namespace game
