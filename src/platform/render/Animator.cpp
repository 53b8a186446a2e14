#include "platform/render/Animator.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/core/Engine.h"

namespace engine {

namespace {
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

template <class List>
auto Find(List& list, Animator::Parameter name) -> decltype(&list.front().second) {
    for (auto& [key, value] : list)
        if (key == name) return &value;
    return nullptr;
}

template <class Value>
void Put(std::vector<std::pair<Animator::Parameter, Value>>& list, Animator::Parameter name, Value value) {
    if (Value* found = Find(list, name))
        *found = value;
    else
        list.emplace_back(name, value);
}
}  // namespace

Animator::Parameter::Parameter(std::string_view name) {
    // Every engine and thread shares one numbering, so a parameter made once serves any animator.
    static std::mutex guard;
    static std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = ids.find(name);
    if (it == ids.end()) it = ids.emplace(std::string(name), static_cast<int>(ids.size())).first;
    id = it->second;
}

void Animator::SetBool(Parameter name, bool value) { Put(bools, name, value); }

bool Animator::GetBool(Parameter name) const {
    const bool* found = Find(bools, name);
    return found && *found;
}

void Animator::SetFloat(Parameter name, float value) { Put(floats, name, value); }

float Animator::GetFloat(Parameter name) const {
    const float* found = Find(floats, name);
    return found ? *found : 0.0f;
}

void Animator::SetTrigger(Parameter name) {
    if (std::find(triggers.begin(), triggers.end(), name) == triggers.end()) triggers.push_back(name);
}

void Animator::ResetTrigger(Parameter name) { std::erase(triggers, name); }

bool Animator::ConsumeTrigger(Parameter name) { return std::erase(triggers, name) > 0; }

void Animator::Update() {
    if (program) program(*this, Object(), GetEngine().GetTime().deltaTime);
}

}  // namespace engine
