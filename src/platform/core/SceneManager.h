#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Engine;

/// A scene load running in the background: progress climbs to 0.9 and holds there until
/// allowSceneActivation is set; the change-over then happens at the end of that frame.
struct AsyncSceneLoad {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

/// Scenes registered by name with the function that builds their objects.
class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders.count(name) != 0; }
    /// Requests a change to `name` at the end of the current frame.
    void LoadScene(const std::string& name);
    /// Starts loading `name` over the next frames.
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& ActiveScene() const { return active; }
    /// The scene being changed to, from the modules' BeforeSceneChange to the end of its build; empty
    /// otherwise.
    const std::string& LoadingScene() const { return loading; }

    /// Called for every scene loaded, after it is built (the trace logs these).
    std::function<void(const std::string&)> onSceneLoaded;

private:
    friend class Engine;
    /// Advances a background load; returns the scene to change to this frame, or empty.
    std::string Pending();

    std::unordered_map<std::string, Builder> builders;
    std::string active;
    std::string loading;
    std::string immediate;
    std::string asyncName;
    std::shared_ptr<AsyncSceneLoad> async;
};

}  // namespace engine
