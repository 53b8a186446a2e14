#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class GameObject;

/// Drives an object's look from named parameters: the game sets bools, floats and triggers, and
/// `program`, run every frame in Update with the scaled frame time, reads them and changes the object
/// (scale, rotation, colour of its image or sprite). A trigger stays set until the program consumes it
/// or the game resets it. Unknown names read as false or 0. A program with nothing to do until a
/// parameter changes may call Rest(); the next change of a parameter wakes the animator.
class Animator : public ComponentOf<Animator> {
public:
    /// A parameter's name, looked up once among every name used so far: a program that reads a
    /// parameter every frame keeps one of these rather than passing the name's text each time.
    /// Names convert to it on the spot, so callers may pass text where speed does not matter.
    class Parameter {
    public:
        Parameter(std::string_view name);
        Parameter(const char* name) : Parameter(std::string_view(name)) {}
        Parameter(const std::string& name) : Parameter(std::string_view(name)) {}
        bool operator==(const Parameter&) const = default;

    private:
        int id;
    };

    /// Receives this animator, its object and the scaled frame time in seconds. Copied with the
    /// component, so keep per-object state in the parameters rather than in captured pointers.
    std::function<void(Animator&, GameObject&, float dt)> program;

    void SetBool(Parameter name, bool value);
    bool GetBool(Parameter name) const;
    void SetFloat(Parameter name, float value);
    float GetFloat(Parameter name) const;
    void SetTrigger(Parameter name);
    void ResetTrigger(Parameter name);
    /// True when the trigger was set; it is cleared either way.
    bool ConsumeTrigger(Parameter name);

    void Update() override;

private:
    // An animator has a handful of parameters, so a short list beats a table.
    std::vector<std::pair<Parameter, bool>> bools;
    std::vector<std::pair<Parameter, float>> floats;
    std::vector<Parameter> triggers;
};

}  // namespace engine
