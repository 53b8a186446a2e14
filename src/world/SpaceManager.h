#pragma once

#include <cstdint>

#include "core/Singleton.h"

namespace game {

enum class ScrollDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1, DownToUp = 2, UpToDown = 3 };

/// The space backdrop's settings: the direction it drifts in, fixed for the scene's life.
/// Registered in Awake, so `getInstance()` finds it before anyone's first frame; nullptr when none.
class SpaceManager : public engine::ComponentOf<SpaceManager, Singleton<SpaceManager>> {
public:
    ScrollDirection scrollDirection = ScrollDirection::DownToUp;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ScrollDirection remembered = ScrollDirection::DownToUp;
};

}  // namespace game
