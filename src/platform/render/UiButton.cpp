/*
 * Tracks presses on a button and runs its handler on a click, unless the press began inside the
 * guard time. That is decided on the way down and remembered by pointer id, so holding the press
 * past the guard does not make it count.
 */
#include "platform/render/UiButton.h"

#include <functional>

#include "platform/core/Engine.h"

namespace engine {

Color UiButton::DrawTint() const { return IsHeld() && interactable ? pressedTint : Color{}; }

void UiButton::Guard() { shownAt = GetEngine().GetTime().unscaledTime; }

bool UiButton::Guarding() const { return GetEngine().GetTime().unscaledTime - shownAt < appearGuardSeconds; }

void UiButton::OnEnable() { Guard(); }

void UiButton::OnPointerDown(const UiPointer& pointer) {
    ++held;
    // Forgets a mark left by an earlier press that ended without a click.
    std::erase(guardedPointers, pointer.id);
    if (Guarding()) guardedPointers.push_back(pointer.id);
}

void UiButton::OnPointerUp(const UiPointer&) {
    if (held > 0) --held;
}

void UiButton::OnPointerClick(const UiPointer& pointer) {
    if (std::erase(guardedPointers, pointer.id) > 0) return;
    if (!interactable || !onClick) return;
    const std::function<void()> call = onClick;  // the handler may replace onClick
    call();
}

void UiButton::OnDisable() {
    held = 0;
    guardedPointers.clear();
}

}  // namespace engine
