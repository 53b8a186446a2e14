/*
 * Hands out instances by slot and makes more when a slot runs out. Being inactive is the whole
 * record of being free: GetPooledObject takes the first inactive instance in listPool, so
 * switching one off anywhere returns it. The reports from PooledInstance keep the separate active
 * lists in step through Entered and Left. A pool that failed to register in Awake skips the build
 * in Start and the clean-up at unload and destruction.
 */
#include "world/ObjectPools.h"

#include <algorithm>

#include "world/PooledInstance.h"

namespace game {

void ObjectPools::Awake() { isRegistered = RegisterOrDestroy(); }

void ObjectPools::Start() {
    if (isRegistered) BuildLists();
}

void ObjectPools::BuildLists() {
    if (isBuilt) return;
    // Start and the first GetPooledObject may come in either order; whichever is second finds the
    // lists built and leaves them alone.
    isBuilt = true;
    listPool.assign(theObjectPrefabs.size(), {});
    for (std::size_t i = 0; i < theObjectPrefabs.size(); ++i) {
        const ObjectPrefabs& prefab = theObjectPrefabs[i];
        for (int n = 0; n < prefab.totalObject; ++n) {
            engine::GameObject* copy = MakeInstance(i, {}, 0.0f);
            // MakeInstance returns an active copy, which would count as taken if it were not
            // switched off here.
            copy->SetActive(false);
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
    // If a slot has two instances and both are in play, a third is made and stays in the list for
    // reuse.
    engine::GameObject* copy = MakeInstance(i, position, rotation);
    list.push_back(copy);
    if (onTake) onTake(index, copy);
    return copy;
}

engine::GameObject* ObjectPools::MakeInstance(std::size_t i, engine::Vec3 position, float rotation) {
    engine::GameObject* copy = GetEngine().Instantiate(*theObjectPrefabs[i].objectPool, position, rotation);
    copy->SetParent(&Object());
    copy->AddComponent<PooledInstance>(static_cast<PoolSlot>(i), engine::MakeRef(this));
    return copy;
}

void ObjectPools::Entered(PoolSlot slot, engine::GameObject& instance) { active[slot].push_back(&instance); }

// Removing A from [A, B, C] leaves [C, B]. A loop over an active list must therefore allow for it
// changing when an instance is switched off. An instance that is not listed is ignored.
void ObjectPools::Left(PoolSlot slot, engine::GameObject& instance) {
    // Order does not matter here: the last one takes the leaver's place.
    auto& list = active[slot];
    const auto at = std::find(list.begin(), list.end(), &instance);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
}

void ObjectPools::Deactivate(engine::GameObject* oj) {
    if (oj) oj->SetActive(false);
}

void ObjectPools::DeactivateAll() {
    // Walks listPool and not the active lists, because switching an instance off can remove it
    // from those through Left.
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
    if (!isRegistered) return;
    listPool.clear();
    for (auto& list : active) list.clear();
}

}  // namespace game
