/*
 * Returns the object to the pool when it leaves the view, and clears the body's trigger flag there
 * and on disable, so reuse starts solid.
 */
#include "world/BlackHole.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Body2D.h"
#include "world/ObjectPools.h"

namespace game {

void BlackHole::OnBecameInvisible() {
    if (ObjectPools* pools = ObjectPools::Instance()) pools->Deactivate(&Object());
    if (auto* body = Object().GetComponent<engine::Body2D>()) body->SetTrigger(false);
}

void BlackHole::OnDisable() {
    if (auto* body = Object().GetComponent<engine::Body2D>()) body->SetTrigger(false);
}

}  // namespace game
