#pragma once

#include <string>

#include "core/Singleton.h"
#include "platform/core/Routine.h"

namespace engine {
class UiSlider;
}

namespace game {

/// The loading scene's controller: shows the loading picture and a bar while the menu scene loads
/// in the background, and lets the menu take over once it is ready.
class GameStart : public engine::ComponentOf<GameStart, Singleton<GameStart>> {
public:
    /// 0 to 1.
    engine::UiSlider* loadingBar = nullptr;
    /// Hidden until the controller starts.
    engine::GameObject* loadingImage = nullptr;

    /// Loads `scene` in the background, one frame after it starts, following its progress on the bar
    /// and allowing the change-over once only the change-over is left.
    engine::Routine AsynchronousLoad(std::string scene);

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
