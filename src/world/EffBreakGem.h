#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// The box-break effect: two particle systems tinted with the box's band colour.
class EffBreakGem : public engine::ComponentOf<EffBreakGem> {
public:
    engine::ParticleSystem* ps1 = nullptr;
    engine::ParticleSystem* ps2 = nullptr;

    void SetColor(engine::Color color);
    void Awake() override;
};

}  // namespace game
