#pragma once

#include "platform/core/Component.h"

namespace engine {
class UiRect;
class UiText;
}  // namespace engine

namespace game {

/// Sizes a dialog's panel to its body text. The body's box grows with the text's lines, from minTextHeight up to
/// what the panel's parent (the dialog's layer, clear of the banner) leaves once the rest of the panel and a
/// margin at the top and bottom are counted; a text
/// longer than that ends with an ellipsis. What the panel holds above and below the body is anchored to the
/// panel's top and bottom edges and moves with them, so nothing is drawn outside the panel or the screen.
class DialogFrame : public engine::ComponentOf<DialogFrame> {
public:
    /// The panel, centred in the canvas; `body` is its child, anchored at its centre.
    engine::UiRect* panel = nullptr;
    engine::UiText* body = nullptr;
    /// Canvas units of the panel above the body (its title) and below it (its buttons).
    float above = 0.0f;
    float below = 0.0f;
    /// The body's height while its text is short, canvas units.
    float minTextHeight = 0.0f;
    /// Canvas units kept clear between the panel and the top and bottom edges of the rectangle it is centred in.
    float margin = 40.0f;

    /// Fits the panel to the text as it is now; LateUpdate does it every frame the dialog shows, from the
    /// body's kept layout, so it costs a layout only when the text or the screen changes.
    void Fit();

    void LateUpdate() override { Fit(); }
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
