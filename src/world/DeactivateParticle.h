#pragma once

#include "platform/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Switches its object off once its particle effect has no live particles left.
class DeactivateParticle : public engine::ComponentOf<DeactivateParticle> {
public:
    engine::ParticleSystem* ps = nullptr;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine WatchParticles();
};

}  // namespace game
