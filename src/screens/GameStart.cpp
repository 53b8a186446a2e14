#include "screens/GameStart.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/render/UiSlider.h"

namespace game {

namespace {
/// A background load holds here until its change-over is allowed.
constexpr float kHeldProgress = 0.9f;
}  // namespace

void GameStart::Start() {
    if (loadingImage) loadingImage->SetActive(true);
    StartCoroutine(AsynchronousLoad("SceneMenu"));
}

engine::Routine GameStart::AsynchronousLoad(std::string scene) {
    // The picture is drawn before the load begins.
    co_await engine::NextFrame{};
    const auto load = GetEngine().Scenes().LoadSceneAsync(scene);
    load->allowSceneActivation = false;
    while (!load->isDone) {
        // The last tenth is the switch itself, which the bar never gets to show.
        if (loadingBar) loadingBar->SetValue(std::min(load->progress, kHeldProgress));
        if (std::fabs(load->progress - kHeldProgress) <= std::numeric_limits<float>::epsilon())
            load->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

void GameStart::RemapReferences(const engine::CloneMap& map) {
    map.Fix(loadingBar);
    map.Fix(loadingImage);
}

}  // namespace game
