#include "platform/core/SceneManager.h"

#include <algorithm>
#include <utility>

namespace engine {

void SceneManager::Register(const std::string& name, Builder builder) { builders[name] = std::move(builder); }

void SceneManager::LoadScene(const std::string& name) { immediate = name; }

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    asyncName = name;
    async = std::make_shared<AsyncSceneLoad>();
    return async;
}

std::string SceneManager::Pending() {
    if (!immediate.empty()) {
        if (async) async->isDone = true;
        async.reset();
        return std::exchange(immediate, {});
    }
    if (!async) return {};
    // Building a scene is quick here; the load still takes a few frames so a loading screen can show it.
    async->progress = std::min(0.9f, async->progress + 0.3f);
    if (async->progress < 0.9f || !async->allowSceneActivation) return {};
    async->progress = 1.0f;
    async->isDone = true;
    async.reset();
    return std::exchange(asyncName, {});
}

}  // namespace engine
