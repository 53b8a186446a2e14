/*
 * Draws one line of text centred on a world object and estimates its extent for culling. Both
 * methods take the font size as height times the absolute y scale, so an object mirrored by a
 * negative scale still gets a positive size.
 */
#include "platform/render/TextMesh.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

// Skips UTF-8 continuation bytes: "é" is the two bytes C3 A9 and counts as 1.
int CodePointCount(const std::string& utf8) {
    int count = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

bool TextMesh::GetBounds(WorldRect& out) const {
    if (text.empty() || color.a <= 0.0f) return false;
    const Vec3 position = Object().Position();
    const float size = height * std::abs(Object().LossyScale().y);
    // No bold sans glyph is wider than the font size, so this never culls visible text.
    const float halfWidth = 0.5f * size * static_cast<float>(CodePointCount(text)) + outlineWidth;
    const float halfHeight = 0.75f * size + outlineWidth;
    out = {{position.x - halfWidth, position.y - halfHeight}, {position.x + halfWidth, position.y + halfHeight}};
    return true;
}

void TextMesh::Draw(Renderer& renderer, const Camera& camera) const {
    const float ppu = camera.PixelsPerUnit();
    // The font size is a whole number of pixels; anything below half a pixel rounds to 0 and is
    // not drawn.
    const int pixelSize = static_cast<int>(std::lround(height * std::abs(Object().LossyScale().y) * ppu));
    if (pixelSize <= 0) return;
    const Vec2 at = camera.WorldToDrawPoint(Object().Position().XY());
    renderer.DrawText(text, at.x, at.y, pixelSize, color, TextAlign::Center, outlineWidth * ppu, outline);
}

}  // namespace engine
