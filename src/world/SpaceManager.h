#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace game {

enum class ScrollDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1, DownToUp = 2, UpToDown = 3 };

/// The space backdrop's settings: the direction it drifts in, fixed for the scene's life.
class SpaceManager : public engine::ComponentOf<SpaceManager> {
public:
    /// The live settings, registered before their first frame; nullptr when none.
    static inline SpaceManager* instance = nullptr;

    ScrollDirection scrollDirection = ScrollDirection::DownToUp;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ScrollDirection remembered = ScrollDirection::DownToUp;
};

}  // namespace game
