#pragma once

#include <functional>
#include <vector>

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
    /// Seconds of unscaled time after the button shows (or Guard is called) in which a press that begins
    /// does not click: the second tap of a double tap, meant for what was there before, must not press
    /// what took its place. 0: every press counts.
    float appearGuardSeconds = 0.0f;

    /// Starts the guard again, for a button that changes meaning while it shows.
    void Guard();
    /// True while a press that begins now would not click.
    bool Guarding() const;

    /// True while a pointer that went down on the button is held.
    bool IsHeld() const { return held > 0; }

    Color DrawTint() const override;
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const UiPointer&) override;
    void OnPointerUp(const UiPointer&) override;
    void OnPointerClick(const UiPointer&) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int held = 0;
    /// Unscaled engine time when the button last showed or was guarded.
    double shownAt = 0.0;
    /// Pointers whose press began inside the guard; their click is dropped.
    std::vector<int> guardedPointers;
};

}  // namespace engine
