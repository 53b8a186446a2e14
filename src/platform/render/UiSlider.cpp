/*
 * Turns a set value or a pointer position into a share from 0 to 1 and places the fill and handle
 * by it. Pointer events go through SetValue, which has SetValueWithoutNotify clamp, store and
 * refresh, then compares the stored value with the earlier one before calling the handler.
 */
#include "platform/render/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/UiRect.h"

namespace engine {

void UiSlider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    // Compared after clamping, so setting 1.5 on a slider at 1 stays silent.
    if (value != before && onValueChanged) {
        const std::function<void(float)> call = onValueChanged;  // the handler may replace it
        call(value);
    }
}

void UiSlider::SetValueWithoutNotify(float v) {
    value = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    Refresh();
}

void UiSlider::Refresh() {
    if (fillRect) fillRect->anchorMax.x = value;
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = value;
}

void UiSlider::SetFromPointer(const UiPointer& pointer) {
    const UiRect* rect = Object().GetComponent<UiRect>();
    if (!interactable || !rect) return;
    const FRect r = rect->ScreenRect();
    if (r.w <= 0.0f) return;
    // With r.x 100 and r.w 200, a pointer at 150 gives 0.25.
    SetValue((pointer.position.x - r.x) / r.w);
}

void UiSlider::OnPointerDown(const UiPointer& pointer) { SetFromPointer(pointer); }

void UiSlider::OnDrag(const UiPointer& pointer) { SetFromPointer(pointer); }

void UiSlider::Start() { Refresh(); }

void UiSlider::RemapReferences(const CloneMap& map) {
    map.Fix(fillRect);
    map.Fix(handleRect);
}

}  // namespace engine
