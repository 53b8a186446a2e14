/*
 * Draws a sprite or a plain rectangle in the widget's colour times the inherited tint. Draw
 * settles the rectangle first, shrinking it if the aspect is kept, then picks a renderer call by
 * fill method; whole pictures with a border go through DrawSliced as up to nine parts. Nothing is
 * drawn for a zero alpha, fill or size.
 */
#include "platform/render/UiImage.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace engine {

// NaN is caught first because std::clamp would let it through: its comparisons are all false.
void UiImage::SetFillAmount(float amount) { fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

// Judges only the widget's own colour; a caller must also check the inherited tint. A usable
// texture rules it out, whatever its pixels are.
bool UiImage::PaintsRectOpaque() const {
    const bool plain = !sprite || !sprite->texture || sprite->texture->Empty();
    return plain && fillMethod == UiFillMethod::None && color.a >= 1.0f;
}

void UiImage::Draw(const UiDrawArgs& args) const {
    const Color tint{color.r * args.tint.r, color.g * args.tint.g, color.b * args.tint.b, color.a * args.tint.a};
    if (tint.a <= 0.0f) return;
    const Texture* texture = sprite && sprite->texture && !sprite->texture->Empty() ? sprite->texture.get() : nullptr;
    FRect r = args.rect;
    if (preserveAspect && texture && r.w > 0.0f && r.h > 0.0f) {
        const float aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
        // A square picture in a 200 x 100 rectangle gets w = min(200, 100) = 100 and h = min(100,
        // 200) = 100, then moves right by 50 to be centred.
        const float w = std::min(r.w, r.h * aspect), h = std::min(r.h, r.w / aspect);
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    const float fill = fillMethod == UiFillMethod::None ? 1.0f : fillAmount;
    if (fill <= 0.0f || r.w <= 0.0f || r.h <= 0.0f) return;
    Renderer& renderer = args.renderer;
    switch (fillMethod) {
        case UiFillMethod::None:
            if (texture && sliceBorder > 0.0f)
                DrawSliced(args, *texture, r, tint);
            else if (texture)
                renderer.DrawTexture(*texture, r.x + r.w * args.pivot.x, r.y + r.h * args.pivot.y, r.w, r.h, args.angle,
                                     tint, args.pivot);
            else
                renderer.FillRect(r.x, r.y, r.w, r.h, tint);
            break;
        case UiFillMethod::Horizontal:
            if (texture)
                renderer.DrawTexturePart(*texture, {0.0f, 0.0f, fill, 1.0f}, {r.x, r.y, r.w * fill, r.h}, tint);
            else
                renderer.FillRect(r.x, r.y, r.w * fill, r.h, tint);
            break;
        case UiFillMethod::Vertical: {
            // Screen y grows downward, so a fill of 0.25 on a height of 100 starts 75 down. The
            // source part starts at 0.75 too, which keeps the picture from being squeezed.
            const float top = r.y + r.h * (1.0f - fill);
            if (texture)
                renderer.DrawTexturePart(*texture, {0.0f, 1.0f - fill, 1.0f, fill}, {r.x, top, r.w, r.h * fill}, tint);
            else
                renderer.FillRect(r.x, top, r.w, r.h * fill, tint);
            break;
        }
        case UiFillMethod::Radial360:
            // The white texture stands in for a missing sprite, so the tint alone gives the
            // colour.
            renderer.DrawRadial(texture ? *texture : args.white, r, fill, tint);
            break;
    }
}

void UiImage::DrawSliced(const UiDrawArgs& args, const Texture& texture, FRect r, Color tint) const {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Border as a share of the picture (leaving at least one middle pixel) and its size on screen (at most
    // half the rectangle).
    const float u = std::min(sliceBorder, tw * 0.5f - 0.5f) / tw, v = std::min(sliceBorder, th * 0.5f - 0.5f) / th;
    // u * tw is the border in picture pixels again. At 2 pixels per unit a border of 16 becomes
    // 32, but a rectangle 50 wide caps it at 25, so that the two sides meet instead of
    // overlapping.
    const float bx = std::min(u * tw * args.pixelsPerUnit, r.w * 0.5f);
    const float by = std::min(v * th * args.pixelsPerUnit, r.h * 0.5f);
    const float srcX[4] = {0.0f, u, 1.0f - u, 1.0f}, srcY[4] = {0.0f, v, 1.0f - v, 1.0f};
    const float dstX[4] = {r.x, r.x + bx, r.x + r.w - bx, r.x + r.w};
    const float dstY[4] = {r.y, r.y + by, r.y + r.h - by, r.y + r.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Neighbouring parts take their edges from the same array entries, so they join
            // without gaps.
            const FRect dst{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
            // The middle has no size once the borders use up the rectangle, and the borders have
            // none when the picture is one pixel wide or high.
            if (dst.w <= 0.0f || dst.h <= 0.0f) continue;
            args.renderer.DrawTexturePart(
                texture, {srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]}, dst, tint);
        }
}

}  // namespace engine
