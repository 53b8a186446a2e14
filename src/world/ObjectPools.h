#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/Singleton.h"
#include "platform/core/Math.h"
#include "world/PoolSlot.h"

namespace game {

/// One pool slot's configuration.
struct ObjectPrefabs {
    /// The template that instances are copied from; kept active.
    engine::GameObject* objectPool = nullptr;
    /// Instances made up front.
    std::int32_t totalObject = 0;
};

/// Every reusable object of the play scene, by slot. An instance is free while it is inactive;
/// callers return one simply by deactivating it. Lives across scene loads, and takes every instance back
/// when a scene is unloaded, so none goes with the scene it was used in.
class ObjectPools : public engine::ComponentOf<ObjectPools, Singleton<ObjectPools>> {
public:
    /// Indexed by slot number.
    std::vector<ObjectPrefabs> theObjectPrefabs;
    /// Every instance made, one list per slot, in the order they were made.
    std::vector<std::vector<engine::GameObject*>> listPool;
    /// Told of every instance handed out, for the trace.
    static inline std::function<void(PoolSlot slot, engine::GameObject*)> onTake;

    /// An active instance of slot `index` at `position` (world) and `rotation` (degrees).
    engine::GameObject* GetPooledObject(PoolSlot index, engine::Vec3 position, float rotation = 0.0f);
    /// Every instance of slot `index` made so far.
    const std::vector<engine::GameObject*>& Instances(PoolSlot index) const {
        return listPool[static_cast<std::size_t>(index)];
    }
    /// The instances of slot `index` active in the hierarchy now, in no set order: a reader of the world
    /// walks these instead of every instance, as the pools grow through a run.
    const std::vector<engine::GameObject*>& Active(PoolSlot index) const { return active[index]; }
    /// Returns an instance (or any object) by deactivating it; needs no live pools.
    static void Deactivate(engine::GameObject* oj);
    /// Deactivates every instance and puts it back under the pool.
    void DeactivateAll();

    void Awake() override;
    void Start() override;
    void OnSceneUnload() override;
    void OnDestroy() override;

private:
    friend class PooledInstance;
    /// A new instance of slot `i`, under the pool, active.
    engine::GameObject* MakeInstance(std::size_t i, engine::Vec3 position, float rotation);
    /// Told by an instance's PooledInstance when it comes into play and when it leaves.
    void Entered(PoolSlot slot, engine::GameObject& instance);
    void Left(PoolSlot slot, engine::GameObject& instance);
    void BuildLists();
    SlotTable<std::vector<engine::GameObject*>> active;
    bool isRegistered = false;
    bool isBuilt = false;
};

}  // namespace game
