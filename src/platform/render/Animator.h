#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Component.h"

namespace engine {

class GameObject;

/// Drives an object's look from named parameters: the game sets bools, floats and triggers, and
/// `program`, run every frame in Update with the scaled frame time, reads them and changes the object
/// (scale, rotation, colour of its image or sprite). A trigger stays set until the program consumes it
/// or the game resets it. Unknown names read as false or 0.
class Animator : public ComponentOf<Animator> {
public:
    /// Receives this animator, its object and the scaled frame time in seconds. Copied with the
    /// component, so keep per-object state in the parameters rather than in captured pointers.
    std::function<void(Animator&, GameObject&, float dt)> program;

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// True when the trigger was set; it is cleared either way.
    bool ConsumeTrigger(const std::string& name);

    void Update() override;

private:
    std::unordered_map<std::string, bool> bools;
    std::unordered_map<std::string, float> floats;
    std::unordered_set<std::string> triggers;
};

}  // namespace engine
