#pragma once

#include <cstdint>

#include "core/GameTypes.h"
#include "platform/core/Component.h"

namespace game {

/// A skill button of the play screen, with its star cost and the cover that dims it while unaffordable.
class ImageButtonSkill : public engine::ComponentOf<ImageButtonSkill> {
public:
    /// The button sits on the left of the screen; the tutorial hand points there.
    bool isLeft = false;
    StyleBttnSKill style = StyleBttnSKill::Rocket;
    /// The skill's cost in stars.
    std::int32_t stars_Activate = 5;
    engine::GameObject* objectBlur = nullptr;

    void Blur();
    void NotBlur();
    void SetStatus_Blur(float Stars, bool& IsGuideLeft, int& Number);
    /// Bound to the button.
    void ClickSkill();

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
