/*
 * Numbers the component classes for quick casts and passes coroutine, rest and wake requests on to
 * the engine.
 */
#include "platform/core/Component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace engine {

std::uint32_t ComponentKind(const std::type_info& kind) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    const std::lock_guard<std::mutex> lock(guard);
    // The size is read before the insertion, so the first class gets 1 and the next 2, while a
    // known class keeps its number; 0 stays free for not asked yet.
    return numbers.try_emplace(std::type_index(kind), static_cast<std::uint32_t>(numbers.size() + 1)).first->second;
}

Engine& Component::GetEngine() const { return owner->GetEngine(); }

bool Component::IsActive() const { return owner && owner->ActiveInHierarchy() && !owner->IsDestroying(); }

void Component::StartCoroutine(Routine routine) {
    Engine& e = GetEngine();
    e.GetScheduler().Start(*this, std::move(routine), e.GetTime().time, e.GetTime().frameCount);
}

void Component::Rest() { GetEngine().Rest(*this); }

void Component::Wake() {
    if (resting) GetEngine().Wake(*this);
}

}  // namespace engine
