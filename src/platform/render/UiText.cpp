#include "platform/render/UiText.h"

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> WrapLines(Renderer& renderer, const std::string& text, float width, int pixelSize) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && renderer.MeasureText(longer, pixelSize).x > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

void UiText::Draw(const UiDrawArgs& args) const {
    const Color tint{color.r * args.tint.r, color.g * args.tint.g, color.b * args.tint.b, color.a * args.tint.a};
    const int pixelSize = static_cast<int>(std::lround(fontSize * args.pixelsPerUnit));
    if (text.empty() || tint.a <= 0.0f || pixelSize < 1) return;
    const FRect& r = args.rect;
    const float x = alignment == TextAlign::Left ? r.x : alignment == TextAlign::Right ? r.x + r.w : r.x + r.w * 0.5f;
    const Color outline{outlineColor.r * args.tint.r, outlineColor.g * args.tint.g, outlineColor.b * args.tint.b,
                        outlineColor.a * args.tint.a};
    const float outlinePx = outlineWidth * args.pixelsPerUnit;
    if (!wrap) {
        args.renderer.DrawText(text, x, r.y + r.h * 0.5f, pixelSize, tint, alignment, outlinePx, outline);
        return;
    }
    const std::vector<std::string> lines = WrapLines(args.renderer, text, r.w, pixelSize);
    const float lineHeight = args.renderer.MeasureText("", pixelSize).y;
    float y = r.y + r.h * 0.5f - lineHeight * static_cast<float>(lines.size() - 1) * 0.5f;
    for (const std::string& line : lines) {
        args.renderer.DrawText(line, x, y, pixelSize, tint, alignment, outlinePx, outline);
        y += lineHeight;
    }
}

}  // namespace engine
