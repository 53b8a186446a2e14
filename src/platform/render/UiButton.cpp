#include "platform/render/UiButton.h"

#include <functional>

namespace engine {

Color UiButton::DrawTint() const { return IsHeld() && interactable ? pressedTint : Color{}; }

void UiButton::OnPointerDown(const UiPointer&) { ++held; }

void UiButton::OnPointerUp(const UiPointer&) {
    if (held > 0) --held;
}

void UiButton::OnPointerClick(const UiPointer&) {
    if (!interactable || !onClick) return;
    const std::function<void()> call = onClick;  // the handler may replace onClick
    call();
}

void UiButton::OnDisable() { held = 0; }

}  // namespace engine
