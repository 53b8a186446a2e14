#pragma once

#include "platform/core/Component.h"

namespace game {

/// The menu camera: the same screen fitting as the play camera, and the banner's share of extra screen height.
class CameraMenu : public engine::ComponentOf<CameraMenu> {
public:
    void Start() override;
};

}  // namespace game
