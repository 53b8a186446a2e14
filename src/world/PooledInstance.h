#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "world/PoolSlot.h"

namespace game {

class ObjectPools;

/// Put on each instance by the pool that made it: tells the pool when the instance comes into play (becomes
/// active in the hierarchy) and when it leaves, however it is switched off, so that what reads the world
/// walks the live instances only. Has no frame handlers.
class PooledInstance : public engine::ComponentOf<PooledInstance> {
public:
    PooledInstance(PoolSlot slot, engine::Ref<ObjectPools> pool) : slot(slot), pool(std::move(pool)) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    PoolSlot slot;
    /// Empty once the pool is gone: an instance may be switched off after it, as the engine shuts down.
    engine::Ref<ObjectPools> pool;
};

}  // namespace game
