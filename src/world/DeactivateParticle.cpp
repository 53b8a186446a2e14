/*
 * Each enable starts a coroutine that counts the particles, children included, every half second
 * and switches the object off at zero.
 */
#include "world/DeactivateParticle.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void DeactivateParticle::OnEnable() { StartCoroutine(WatchParticles()); }

engine::Routine DeactivateParticle::WatchParticles() {
    while (ps) {
        // Waiting before the first count gives the effect time to emit.
        co_await engine::WaitSeconds{0.5f};
        if (ps->ParticleCountWithChildren() == 0) {
            Object().SetActive(false);
            co_return;
        }
    }
}

void DeactivateParticle::RemapReferences(const engine::CloneMap& map) { map.Fix(ps); }

}  // namespace game
