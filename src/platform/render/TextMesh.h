#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"

namespace engine {

/// One line of text in the world, centred on its object; follows the object's y scale, ignores its
/// rotation.
class TextMesh : public ComponentOf<TextMesh, Drawable> {
public:
    /// UTF-8; empty draws nothing.
    std::string text;
    /// Font size in world units (about 1.4 times the height of a capital letter).
    float height = 1.0f;
    Color color;
    Color outline{0.0f, 0.0f, 0.0f, 1.0f};
    /// Outline thickness in world units; 0 draws none.
    float outlineWidth = 0.0f;

    /// Covers an estimate of the text's extent (for culling), so it may be a little larger than the ink.
    bool GetBounds(WorldRect& out) const override;
    void Draw(Renderer& renderer, const Camera& camera) const override;
};

}  // namespace engine
