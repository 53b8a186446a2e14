/*
 * Stores an animator's parameters in short unsorted lists and runs its program from Update. Names
 * become integers through one table shared by the whole process, so a lookup compares numbers, not
 * text. Setters call Wake only when a list really changed, so writing the same value again leaves
 * a resting program at rest.
 */
#include "platform/render/Animator.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace engine {

namespace {
// The is_transparent tag, together with equal_to<> in the map, lets find take a string_view
// without building a std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The pointer leads into the vector, so adding an entry to that list may invalidate it.
template <class List>
auto Find(List& list, Animator::Parameter name) -> decltype(&list.front().second) {
    for (auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

/// True when the list changed.
template <class Value>
bool Put(std::vector<std::pair<Animator::Parameter, Value>>& list, Animator::Parameter name, Value value) {
    Value* found = Find(list, name);
    // A first write counts as a change even if it stores the default: SetBool(name, false) on an
    // unknown name adds an entry and wakes.
    if (!found) {
        list.emplace_back(name, value);
        return true;
    }
    // Bit for bit, so that a resting program wakes for a -0 written over a 0 as it would have seen it.
    if (std::memcmp(found, &value, sizeof value) == 0) return false;
    *found = value;
    return true;
}
}  // namespace

Animator::Parameter::Parameter(std::string_view name) {
    // Every engine and thread shares one numbering, so a parameter made once serves any animator.
    static std::mutex guard;
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = ids.find(name);
    // The size is read before the insertion, so the first name gets 0 and the second 1; names are
    // never erased, so no id is given twice.
    if (it == ids.end()) it = ids.emplace(std::string(name), static_cast<int>(ids.size())).first;
    id = it->second;
}

void Animator::SetBool(Parameter name, bool value) {
    if (Put(bools, name, value)) Wake();
}

bool Animator::GetBool(Parameter name) const {
    const bool* found = Find(bools, name);
    return found && *found;
}

void Animator::SetFloat(Parameter name, float value) {
    if (Put(floats, name, value)) Wake();
}

float Animator::GetFloat(Parameter name) const {
    const float* found = Find(floats, name);
    return found ? *found : 0.0f;
}

void Animator::SetTrigger(Parameter name) {
    // Keeps each trigger in the list at most once; setting it again before it is consumed neither
    // queues a second firing nor wakes.
    if (std::find(triggers.begin(), triggers.end(), name) != triggers.end()) return;
    triggers.push_back(name);
    Wake();
}

void Animator::ResetTrigger(Parameter name) {
    if (std::erase(triggers, name) > 0) Wake();
}

bool Animator::ConsumeTrigger(Parameter name) {
    if (std::erase(triggers, name) == 0) return false;
    Wake();
    return true;
}

void Animator::Update() {
    if (program) program(*this, Object(), GetEngine().GetTime().deltaTime);
}

}  // namespace engine
