#include "platform/render/UiText.h"

#include <cmath>

namespace engine {

void UiText::Draw(const UiDrawArgs& args) const {
    const Color tint{color.r * args.tint.r, color.g * args.tint.g, color.b * args.tint.b, color.a * args.tint.a};
    const int pixelSize = static_cast<int>(std::lround(fontSize * args.pixelsPerUnit));
    if (text.empty() || tint.a <= 0.0f || pixelSize < 1) return;
    const FRect& r = args.rect;
    const float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.w : r.x + r.w * 0.5f;
    const Color outline{outlineColor.r * args.tint.r, outlineColor.g * args.tint.g, outlineColor.b * args.tint.b,
                        outlineColor.a * args.tint.a};
    args.renderer.DrawText(text, x, r.y + r.h * 0.5f, pixelSize, tint, alignment, outlineWidth * args.pixelsPerUnit,
                           outline);
}

}  // namespace engine
