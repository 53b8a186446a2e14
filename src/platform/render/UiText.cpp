/*
 * Fits a text to a box in pixels and draws the resulting lines. PreferredSize starts from canvas
 * units and converts by the UiModule's scale, while Draw is handed pixels; both fetch their layout
 * from Fitted, which keeps two, so measuring and then drawing in another box does not lay out
 * again each frame.
 */
#include "platform/render/UiText.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiModule.h"

namespace engine {

namespace {

/// The font's line height as a share of its size, for sizing without a renderer.
constexpr float kLineShare = 1.17f;

Color Tinted(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

}  // namespace

const FittedText& UiText::Fitted(Renderer& renderer, const TextBox& box) const {
    for (const Kept& k : kept)
        if (k.valid && k.box == box && k.text == text) return k.fitted;
    Kept& slot = kept[older];
    // The other slot is now the older: with A and B kept, a miss for C replaces A. A returned
    // reference holds until the second miss after it.
    older = 1 - older;
    slot = {text, box, FitText(renderer, text, box), true};
    return slot.fitted;
}

Vec2 UiText::PreferredSize(float width, float maxHeight) const {
    const auto* render = GetEngine().GetModule<RenderModule>();
    const auto* ui = GetEngine().GetModule<UiModule>();
    Renderer* renderer = render ? render->GetRenderer() : nullptr;
    // Without a UiModule this is 0, which takes the early return below, so `ui` is not null after
    // it.
    const int pixelSize = ui ? static_cast<int>(std::lround(fontSize * ui->Scale())) : 0;
    if (!renderer || pixelSize < 1 || text.empty()) return {width, std::min(maxHeight, fontSize * kLineShare)};
    const float scale = ui->Scale();
    const TextBox box{pixelSize, minFontScale, width * scale, maxHeight * scale, wrap, outlineWidth * scale};
    const FittedText& fitted = Fitted(*renderer, box);
    return {width, fitted.height / scale};
}

void UiText::Draw(const UiDrawArgs& args) const {
    const Color tint = Tinted(color, args.tint);
    const int pixelSize = static_cast<int>(std::lround(fontSize * args.pixelsPerUnit));
    if (text.empty() || tint.a <= 0.0f || pixelSize < 1) return;
    const FRect& r = args.rect;
    const float outlinePx = outlineWidth * args.pixelsPerUnit;
    const FittedText& fitted = Fitted(args.renderer, {pixelSize, minFontScale, r.w, r.h, wrap, outlinePx});
    const float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.w : r.x + r.w * 0.5f;
    const auto& lines = fitted.text.lines;
    if (lines.empty()) return;
    float y = r.y + r.h * 0.5f - fitted.lineHeight * static_cast<float>(lines.size() - 1) * 0.5f;
    // The outline sits inside the box too: the line starts (or ends) that far in.
    const float inset = alignment == TextAlign::Left ? outlinePx : alignment == TextAlign::Right ? -outlinePx : 0.0f;
    for (const std::string& line : lines) {
        args.renderer.DrawText(line, x + inset, y, fitted.pixelSize, tint, alignment, outlinePx,
                               Tinted(outlineColor, args.tint));
        y += fitted.lineHeight;
    }
}

}  // namespace engine
