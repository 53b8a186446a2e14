#pragma once

#include <functional>

#include "platform/render/UiWidget.h"

namespace engine {

class UiRect;

/// A value from 0 (left) to 1 (right) shown by a fill and a handle, and set by pressing or dragging
/// across the slider's own rectangle.
class UiSlider : public ComponentOf<UiSlider, UiWidget> {
public:
    /// Stretched from the left of its parent to the value (its right anchor follows the value); may be nullptr.
    UiRect* fillRect = nullptr;
    /// Placed at the value along its parent (both its x anchors follow the value); may be nullptr.
    UiRect* handleRect = nullptr;
    /// Called with the new value whenever the value changes through SetValue or the pointer.
    std::function<void(float)> onValueChanged;
    /// A slider that is not interactable ignores pointers.
    bool interactable = true;

    float Value() const { return value; }
    /// Sets the value (kept within 0..1), moves fill and handle, and tells onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const UiPointer& pointer) override;
    void OnDrag(const UiPointer& pointer) override;
    void Start() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void SetFromPointer(const UiPointer& pointer);
    void Refresh();

    float value = 0.0f;
};

}  // namespace engine
