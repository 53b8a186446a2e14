#pragma once

#include "platform/core/Component.h"

namespace game {

/// The +N popup of the score bonus; its Animator plays the appear animation, whose end hides it.
class ImgAddGem_Score : public engine::ComponentOf<ImgAddGem_Score> {
public:
    /// The Animator trigger that starts the appear animation.
    static constexpr const char* kAppearTrigger = "Appear";

    /// Writes "+" and `Score` into the popup's text and starts the appear animation.
    void ActivateOj(int Score);
    /// Hides the popup; the end of the appear animation calls it.
    void DeactivateOj();
};

}  // namespace game
