/*
 * Awake looks up the particle systems on children 1 and 2, and SetColor sets their start colour,
 * skipping a system that was not found.
 */
#include "world/EffBreakGem.h"

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void EffBreakGem::Awake() {
    if (engine::GameObject* c = Object().Child(1)) ps1 = c->GetComponent<engine::ParticleSystem>();
    if (engine::GameObject* c = Object().Child(2)) ps2 = c->GetComponent<engine::ParticleSystem>();
}

void EffBreakGem::SetColor(engine::Color color) {
    if (ps1) ps1->SetStartColor(color);
    if (ps2) ps2->SetStartColor(color);
}

}  // namespace game
