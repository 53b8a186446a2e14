#pragma once

#include "platform/core/Component.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Returns its object to the pool once the snake has left it behind.
class DeactivateBecame : public engine::ComponentOf<DeactivateBecame> {
public:
    void Update() override;
};

/// Switches its object off two seconds after its first start.
class DeactivateObj : public engine::ComponentOf<DeactivateObj> {
public:
    void DeactivateObject();
    void Start() override;

private:
    engine::Routine DelayedDeactivate();
};

/// Switches its object off once its particle effect has no live particles left.
class DeactivateParticle : public engine::ComponentOf<DeactivateParticle> {
public:
    engine::ParticleSystem* ps = nullptr;

    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine WatchParticles();
};

/// The left-behind test shared by the world's objects: y + 5 rows at or below the snake's front line.
bool IsLeftBehind(const engine::GameObject& object);

}  // namespace game
