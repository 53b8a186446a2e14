/*
 * Runs the shared left-behind test every frame and pools the object once it passes.
 */
#include "world/DeactivateBecame.h"

#include "platform/core/GameObject.h"
#include "world/LeftBehind.h"
#include "world/ObjectPools.h"

namespace game {

void DeactivateBecame::Update() {
    if (IsLeftBehind(Object())) ObjectPools::Deactivate(&Object());
}

}  // namespace game
