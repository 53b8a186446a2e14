#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

/// The interface objects the bot presses, found by name, and the menu's flying gems it waits for. Every
/// object is walked only when objects were made since the last walk; in between, the objects of each name
/// asked for and the objects carrying a gem are kept, in the order the engine lists them, and dropped as
/// they are destroyed.
class BotWidgets {
public:
    explicit BotWidgets(engine::Engine& engine) : engine(engine) {}

    /// The first live, active object named `name` with an interface rectangle, in the order
    /// Engine::AllObjects lists them; nullptr when none shows.
    engine::GameObject* Shown(const std::string& name);
    /// Whether a live, active object carries an ImageGem, as Engine::FindObjectOfType<ImageGem> tells.
    /// Gems come on copies of their template: a gem added to an object already made is seen once another
    /// object is made.
    bool GemFlying();

private:
    /// Forgets what was found when objects were made since it was found.
    void ForgetIfMade();

    engine::Engine& engine;
    /// GameObject::MadeSoFar() when the objects below were found.
    std::uint64_t made = 0;
    std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> named;
    std::vector<engine::Ref<engine::GameObject>> gems;
    bool gemsFound = false;
};

}  // namespace game
