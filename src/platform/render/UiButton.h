#pragma once

#include <functional>

#include "platform/render/UiWidget.h"

namespace engine {

/// Calls onClick when a pointer goes down on the button (or on a part of it) and comes up on it again
/// with no drag begun in between. While held it darkens itself and what it carries. Needs a raycast
/// target (a UiImage, usually) on its object or below to be hit.
class UiButton : public ComponentOf<UiButton, UiWidget> {
public:
    /// Runs on the game thread from the UiModule's pointer handling; may hide or destroy the button.
    std::function<void()> onClick;
    /// A button that is not interactable takes presses but neither darkens nor clicks.
    bool interactable = true;
    /// Colour multiplied into the button while held.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};

    /// True while a pointer that went down on the button is held.
    bool IsHeld() const { return held > 0; }

    Color DrawTint() const override;
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const UiPointer&) override;
    void OnPointerUp(const UiPointer&) override;
    void OnPointerClick(const UiPointer&) override;
    void OnDisable() override;

private:
    int held = 0;
};

}  // namespace engine
