/*
 * Switches used objects off by one of three signs: the snake has passed, a fixed time has run out,
 * or the particles have died.
 */
#include "world/Recyclers.h"

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"

namespace game {

bool IsLeftBehind(const engine::GameObject& object) {
    Snake* snake = Snake::Instance();
    ObjectGenerator* generator = ObjectGenerator::Instance();
    if (!snake || !generator) return false;
    // With rows 1 unit high, an object at y = 10 is left behind once the front line reaches 15.
    return object.Position().y + 5.0f * generator->y_ObssetBox <= snake->FrontLine();
}

void DeactivateBecame::Update() {
    if (IsLeftBehind(Object())) ObjectPools::Instance()->Deactivate(&Object());
}

void DeactivateObj::DeactivateObject() { Object().SetActive(false); }

void DeactivateObj::Start() { StartCoroutine(DelayedDeactivate()); }

engine::Routine DeactivateObj::DelayedDeactivate() {
    co_await engine::WaitSeconds{2.0f};
    DeactivateObject();
}

// Started on enable and not in Start, so that each reuse from a pool gets its own watch.
void DeactivateParticle::OnEnable() { StartCoroutine(WatchParticles()); }

engine::Routine DeactivateParticle::WatchParticles() {
    while (ps) {
        // Waiting before the first count gives the effect time to emit; an immediate count could
        // find zero and end it at once.
        co_await engine::WaitSeconds{0.5f};
        if (ps->ParticleCountWithChildren() == 0) {
            Object().SetActive(false);
            co_return;
        }
    }
}

void DeactivateParticle::RemapReferences(const engine::CloneMap& map) { map.Fix(ps); }

}  // namespace game
