#pragma once

#include "platform/core/Component.h"

namespace game {

/// A flying gem icon of the menu: it glides into `target` and pays GameMenu::kGemsPerIcon gems there.
class ImageGem : public engine::ComponentOf<ImageGem> {
public:
    /// Where the icon flies; set by its spawner.
    engine::GameObject* target = nullptr;
    /// Share of the remaining distance covered per second.
    float speed = 4.0f;

    void Update() override;
};

}  // namespace game
