#pragma once

#include "platform/core/Component.h"

namespace engine {
class UiRect;
}

namespace game {

/// Keeps its world object under the centre of an interface rectangle, so world things can fly to it.
class UiWorldAnchor : public engine::ComponentOf<UiWorldAnchor> {
public:
    engine::UiRect* target = nullptr;

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
