#include "world/SpaceManager.h"

namespace game {

// Registered as soon as it exists, so that the backdrop's cameras find it before their first frame.
void SpaceManager::Awake() { instance = engine::MakeRef(this); }

void SpaceManager::Start() {
    instance = engine::MakeRef(this);
    remembered = scrollDirection;
}

void SpaceManager::Update() { scrollDirection = remembered; }

void SpaceManager::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

}  // namespace game
