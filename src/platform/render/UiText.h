#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiWidget.h"

namespace engine {

/// Text in the game's bold sans font, kept inside its UiRect's width: centred vertically in the rectangle and
/// placed horizontally by `alignment` (left edge, centre, right edge). Text too wide for the rectangle shrinks
/// (down to minFontScale), then is cut with an ellipsis. The layout is kept until the text, its size or the
/// rectangle changes, so a long text costs its layout once, not every frame.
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
    /// Breaks the text into lines no wider than the rectangle (at spaces, else between characters), drawn one
    /// under another as a block centred on the rectangle's middle; the lines that do not fit its height are
    /// left out and the last one shown ends with an ellipsis.
    bool wrap = false;
    /// Smallest share of fontSize the text shrinks to so that it fits its rectangle; 1 keeps the size.
    float minFontScale = 0.6f;

    /// The rectangle the text needs at the canvas's scale, in canvas units: `width` across and as high as its
    /// lines, at most `maxHeight`. Without a renderer, one line's height.
    Vec2 PreferredSize(float width, float maxHeight) const;

    void Draw(const UiDrawArgs& args) const override;
    bool IsRaycastTarget() const override { return raycastTarget; }
    bool DrawsInsideRect() const override { return false; }

private:
    const FittedText& Fitted(Renderer& renderer, const TextBox& box) const;

    /// A layout and what it was made for.
    struct Kept {
        std::string text;
        TextBox box;
        FittedText fitted;
        bool valid = false;
    };
    /// The last two layouts: a frame may ask for the size a box needs and then draw in the box it got.
    mutable Kept kept[2];
    mutable int older = 0;
};

}  // namespace engine
