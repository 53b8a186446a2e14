#include "platform/render/Animator.h"

#include "platform/core/Engine.h"

namespace engine {

void Animator::SetBool(const std::string& name, bool value) { bools[name] = value; }

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

void Animator::SetFloat(const std::string& name, float value) { floats[name] = value; }

float Animator::GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(const std::string& name) { triggers.insert(name); }

void Animator::ResetTrigger(const std::string& name) { triggers.erase(name); }

bool Animator::ConsumeTrigger(const std::string& name) { return triggers.erase(name) > 0; }

void Animator::Update() {
    if (program) program(*this, Object(), GetEngine().GetTime().deltaTime);
}

}  // namespace engine
