#include "world/ObjectPools.h"

namespace game {

void ObjectPools::Awake() { isRegistered = RegisterOrDestroy(); }

void ObjectPools::Start() {
    if (isRegistered) BuildLists();
}

void ObjectPools::BuildLists() {
    if (isBuilt) return;
    isBuilt = true;
    listPool.assign(theObjectPrefabs.size(), {});
    for (std::size_t i = 0; i < theObjectPrefabs.size(); ++i) {
        const ObjectPrefabs& prefab = theObjectPrefabs[i];
        for (int n = 0; n < prefab.totalObject; ++n) {
            engine::GameObject* copy = GetEngine().Instantiate(*prefab.objectPool, {}, 0.0f);
            copy->SetActive(false);
            copy->SetParent(&Object());
            listPool[i].push_back(copy);
        }
    }
}

engine::GameObject* ObjectPools::GetPooledObject(PoolSlot index, engine::Vec3 position, float rotation) {
    // Users may ask before the pool's first frame; the lists are built on first need.
    BuildLists();
    const auto i = static_cast<std::size_t>(index);
    auto& list = listPool[i];
    for (engine::GameObject* instance : list) {
        if (instance->ActiveInHierarchy()) continue;
        instance->SetActive(true);
        instance->SetPosition(position);
        instance->SetRotation(rotation);
        if (onTake) onTake(index, instance);
        return instance;
    }
    engine::GameObject* copy =
        GetEngine().Instantiate(*theObjectPrefabs[i].objectPool, position, rotation);
    copy->SetParent(&Object());
    list.push_back(copy);
    if (onTake) onTake(index, copy);
    return copy;
}

void ObjectPools::Deactivate(engine::GameObject* oj) {
    if (oj) oj->SetActive(false);
}

void ObjectPools::DeactivateAll() {
    for (auto& list : listPool)
        for (engine::GameObject* instance : list) {
            instance->SetActive(false);
            instance->SetParent(&Object());
        }
}

void ObjectPools::OnSceneUnload() {
    if (isRegistered) DeactivateAll();
}

void ObjectPools::OnDestroy() {
    if (isRegistered) listPool.clear();
}

}  // namespace game
