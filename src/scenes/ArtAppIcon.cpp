#include "scenes/Art.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "scenes/ArtPaint.h"

namespace game::art {

namespace {

/// The side of the picture the icon is composed on: its parts are the game's own pictures at their size.
constexpr int kIconMaster = 512;
constexpr float kIconCorner = 0.2f;  ///< of the side, the rounding of the tile's corners
constexpr int kIconBand = 2;         ///< the box's band: the middle colour of the five
constexpr int kIconSnake = 1;

/// The tile: the lane's night blue, lit from the top, with the five columns hinted.
void IconTile(PixelPainter& painter, float s) {
    painter.FillRoundRect({0.0f, 0.0f, s, s}, s * kIconCorner,
                          Vertical(0.0f, s, {{0.0f, Hex(0x1E6A86)}, {0.7f, Hex(0x0C2439)}, {1.0f, Hex(0x081A2B)}}));
    for (int column = 1; column < 5; column += 2)
        painter.FillRoundRect({s * column / 5.0f, 0.0f, s * (column + 1) / 5.0f, s}, 0.0f, Hex(0x1B4A63, 0.25f));
}

/// The snake pressing up into a cracked box, its body trailing down out of the tile.
void IconScene(PixelPainter& painter, float s) {
    const PixelImage box = Box(kIconBand, 1);
    const PixelImage head = SnakeHead(kIconSnake, false);
    const PixelImage segment = SnakeSegment(kIconSnake, false);
    const auto place = [&](const PixelImage& picture, Vec2 centre) {
        painter.DrawImage(picture, static_cast<int>(centre.x - picture.width * 0.5f),
                          static_cast<int>(centre.y - picture.height * 0.5f));
    };
    const float boxBottom = s * 0.08f + box.height;
    place(box, {s * 0.5f, boxBottom - box.height * 0.5f});
    const Vec2 headAt{s * 0.5f, boxBottom + head.height * 0.36f};
    painter.Glow(headAt, head.width * 0.9f, Hex(0xE2F86A, 0.35f));
    // Drawn tail first, so each segment lies under the one ahead of it.
    for (int i = 2; i >= 1; --i) {
        const float along = static_cast<float>(i) * segment.height * 0.78f;
        place(segment, headAt + Vec2{std::sin(i * 1.1f) * s * 0.07f, along});
    }
    place(head, headAt);
}

/// Keeps only what lies on the rounded tile, with an anti-aliased edge.
void CutToTile(PixelImage& image) {
    const float s = static_cast<float>(image.width);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float d = engine::RoundRectDistance({x + 0.5f, y + 0.5f}, {0.0f, 0.0f, s, s}, s * kIconCorner);
            std::uint8_t& alpha = image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
            alpha = static_cast<std::uint8_t>(std::lround(alpha * std::clamp(0.5f - d, 0.0f, 1.0f)));
        }
}

/// The source pixels under [from, from + step) along one side, each with the share of it the span covers.
std::vector<std::pair<int, double>> Covered(double from, double step, int limit) {
    std::vector<std::pair<int, double>> cells;
    for (int i = static_cast<int>(from); i < std::min(limit, static_cast<int>(std::ceil(from + step))); ++i)
        cells.emplace_back(i, std::min<double>(i + 1, from + step) - std::max<double>(i, from));
    return cells;
}

/// `source` (square) shrunk to px x px by averaging the area under each new pixel, weighted by alpha.
PixelImage Shrunk(const PixelImage& source, int px) {
    PixelImage out = Square(px);
    const double step = static_cast<double>(source.width) / px;
    for (int y = 0; y < px; ++y)
        for (int x = 0; x < px; ++x) {
            double sum[4] = {0.0, 0.0, 0.0, 0.0};
            double area = 0.0;
            for (const auto& [sy, wy] : Covered(y * step, step, source.height))
                for (const auto& [sx, wx] : Covered(x * step, step, source.width)) {
                    const Color32 c = source.At(sx, sy);
                    const double weight = wx * wy * c.a;
                    sum[0] += weight * c.r;
                    sum[1] += weight * c.g;
                    sum[2] += weight * c.b;
                    sum[3] += weight;
                    area += wx * wy;
                }
            std::uint8_t* d = &out.rgba[(static_cast<std::size_t>(y) * px + x) * 4];
            for (int k = 0; k < 3; ++k) d[k] = sum[3] > 0.0 ? static_cast<std::uint8_t>(std::lround(sum[k] / sum[3])) : 0;
            d[3] = static_cast<std::uint8_t>(std::lround(sum[3] / area));
        }
    return out;
}

}  // namespace

PixelImage AppIcon(int px) {
    PixelImage image = Square(kIconMaster);
    PixelPainter painter(image);
    const float s = static_cast<float>(kIconMaster);
    IconTile(painter, s);
    IconScene(painter, s);
    CutToTile(image);
    return px == kIconMaster ? image : Shrunk(image, std::max(px, 1));
}

}  // namespace game::art
