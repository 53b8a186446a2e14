#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

/// The menu camera: the same screen fitting as the play camera, and the banner's share of extra screen height.
/// When the window changes size it fits again from its design size and measures the band afresh (0 on
/// windows of 9:16 or wider, which have no band above the field).
class CameraMenu : public engine::ComponentOf<CameraMenu> {
public:
    void Start() override;
    void Update() override;

private:
    float designHalfHeight = 0.0f;
    engine::Vec2 fittedFor;
};

}  // namespace game
