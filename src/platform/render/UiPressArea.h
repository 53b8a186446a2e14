#pragma once

#include <functional>

#include "platform/render/UiWidget.h"

namespace engine {

/// A widget that acts on the press itself rather than on release, so the same finger can go on to drag.
class UiPressArea : public ComponentOf<UiPressArea, UiWidget> {
public:
    std::function<void()> onPress;

    bool IsRaycastTarget() const override { return true; }
    bool HandlesPress() const override { return true; }
    void OnPointerDown(const UiPointer&) override {
        if (onPress) onPress();
    }
};

}  // namespace engine
