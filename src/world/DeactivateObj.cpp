/*
 * Start launches a coroutine that waits two seconds and then switches the object off through
 * DeactivateObject.
 */
#include "world/DeactivateObj.h"

#include "platform/core/GameObject.h"

namespace game {

void DeactivateObj::DeactivateObject() { Object().SetActive(false); }

void DeactivateObj::Start() { StartCoroutine(DelayedDeactivate()); }

engine::Routine DeactivateObj::DelayedDeactivate() {
    co_await engine::WaitSeconds{2.0f};
    DeactivateObject();
}

}  // namespace game
