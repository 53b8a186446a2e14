#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiWidget.h"

namespace engine {

/// One line of text in the game's bold sans font, centred vertically in its UiRect and placed
/// horizontally by `alignment` (left edge, centre, right edge). Text may run outside the rectangle.
class UiText : public ComponentOf<UiText, UiWidget> {
public:
    /// UTF-8.
    std::string text;
    /// Height of the line in canvas units.
    float fontSize = 48.0f;
    Color color;
    TextAlign alignment = TextAlign::Center;
    /// Outline width in canvas units; 0 draws none.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// Labels let pointers through to what lies below unless this is set.
    bool raycastTarget = false;
    /// Breaks the text at spaces into lines no wider than the rectangle, drawn one under another as a
    /// block centred on the rectangle's middle; a word wider than the rectangle has a line of its own.
    bool wrap = false;

    void Draw(const UiDrawArgs& args) const override;
    bool IsRaycastTarget() const override { return raycastTarget; }
    bool DrawsInsideRect() const override { return false; }
};

}  // namespace engine
