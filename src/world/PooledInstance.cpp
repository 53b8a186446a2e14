/*
 * Passes its object's switching on and off to the pool, or does nothing once the pool is gone.
 */
#include "world/PooledInstance.h"

#include "world/ObjectPools.h"

namespace game {

void PooledInstance::OnEnable() {
    if (ObjectPools* owner = pool.Get()) owner->Entered(slot, Object());
}

void PooledInstance::OnDisable() {
    if (ObjectPools* owner = pool.Get()) owner->Left(slot, Object());
}

}  // namespace game
