#include "scenes/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scenes/ArtPaint.h"
#include "scenes/ArtShapes.h"

namespace game::art {

namespace {

const std::array<std::uint32_t, kBandCount> kBandColors{0x3DDC68, 0x22B8F0, 0xFFB21E, 0xFF4F7B, 0xA45CFF};

/// A crack: a jagged line that wanders from `from` toward `to`, thinning as it goes, clipped to `clip`.
template <class Clip>
void Crack(PixelPainter& painter, std::uint32_t& random, Vec2 from, Vec2 to, float width, Color dark, Color light,
           const Clip& clip) {
    std::vector<Vec2> path{from};
    const int steps = 5;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const Vec2 along = from + (to - from) * t;
        const Vec2 side = Rotate(to - from, kPi * 0.5f) * (1.0f / std::max((to - from).Length(), 1.0f));
        path.push_back(i == steps ? to : along + side * RandomRange(random, -0.14f, 0.14f) * (to - from).Length());
    }
    for (int pass = 0; pass < 2; ++pass) {
        const Vec2 shift = pass == 0 ? Vec2{1.5f, 1.8f} : Vec2{0.0f, 0.0f};
        const Color color = pass == 0 ? light : dark;
        for (std::size_t i = 1; i < path.size(); ++i) {
            const float w =
                width * (1.0f - 0.8f * (i - 1) / static_cast<float>(path.size() - 1)) * (pass == 0 ? 0.8f : 1.0f);
            const Vec2 a = path[i - 1] + shift;
            const Vec2 b = path[i] + shift;
            painter.FillShape(
                [&](Vec2 p) { return std::max(engine::SegmentDistance(p, a, b) - w * 0.5f, clip(p)); },
                {std::min(a.x, b.x) - w, std::min(a.y, b.y) - w, std::max(a.x, b.x) + w, std::max(a.y, b.y) + w},
                color);
        }
    }
}

// The tile's measures, as fractions of the picture's side.
constexpr float kMargin = 0.035f;  // clear border around the tile
constexpr float kCorner = 0.15f;
constexpr float kRim = 0.025f;    // the dark outline's width
constexpr float kInset = 0.1f;    // the face's distance from the picture's edge

/// The tile's signed distance at every pixel of a picture `side` pixels square: a rounded square, with
/// chips knocked out of its edges at heavy damage (stage 2).
std::vector<float> BoxSilhouette(int side, int stage) {
    const float s = static_cast<float>(side);
    const float margin = s * kMargin;
    const PixelRect tile{margin, margin, s - margin, s - margin};
    const float corner = s * kCorner;
    // Chips, in fractions of the tile's size.
    std::vector<std::array<Vec2, 3>> chips;
    if (stage == 2) {
        chips = {{Vec2{0.76f, -0.02f}, {1.02f, -0.02f}, {1.02f, 0.23f}},
                 {Vec2{-0.02f, 0.48f}, {0.1f, 0.56f}, {-0.02f, 0.66f}},
                 {Vec2{0.28f, 1.02f}, {0.37f, 0.9f}, {0.47f, 1.02f}}};
        for (auto& chip : chips) {
            for (Vec2& v : chip) v = v * s;
        }
    }
    return DistanceSamples(side, side, [&](Vec2 p) {
        float d = engine::RoundRectDistance(p, tile, corner);
        for (const auto& chip : chips) {
            // A chip's edge only matters to the layers near it.
            const float reach = s * 0.3f;
            if (std::abs(p.x - chip[1].x) < reach && std::abs(p.y - chip[1].y) < reach) {
                d = std::max(d, -engine::PolygonDistance(p, chip));
            }
        }
        return d;
    });
}

/// The shadow, outline, bevel and recessed face of a tile of colour `base`; `outer` is the silhouette's
/// distance and `body` the distance inside the outline.
template <class Outer, class Body>
void BoxBevel(PixelPainter& painter, const Outer& outer, const Body& body, Color base) {
    const float s = static_cast<float>(painter.Width());
    const PixelRect all = Everywhere(painter);
    const float margin = s * kMargin;
    const float inset = s * kInset;
    const PixelRect faceRect{inset, inset, s - inset, s - inset * 1.1f};
    const auto face = [&](Vec2 p) {
        return std::max(engine::RoundRectDistance(p, faceRect, s * kCorner * 0.6f), body(p) + 2.0f);
    };
    // Layers that the next one covers are drawn only as far as they show, which halves the work.
    const auto hidden = [&](Vec2 p) { return -body(p) - 2.0f; };
    const float drop = std::round(s * 0.012f);  // whole pixels, so the shadow reads the field at pixel centres
    Shadow(
        painter,
        [&](Vec2 p) {
            return std::max(outer(p), hidden(Vec2{p.x, p.y + drop}));
        },
        all, drop, s * 0.02f, 0.45f);
    painter.FillShape([&](Vec2 p) { return std::max(outer(p), hidden(p)); }, all, Darker(base, 0.5f));
    painter.FillShape(
        body, all,
        Vertical(margin, s - margin, {{0.0f, Lighter(base, 0.45f)}, {0.45f, base}, {1.0f, Darker(base, 0.22f)}}));
    // A faint light line along the top of the bevel.
    painter.FillShape([&](Vec2 p) { return std::max(body(p), -body(p) - s * 0.012f); }, all,
                      Vertical(margin, s * 0.5f, {{0.0f, Alpha(kWhite, 0.7f)}, {1.0f, Alpha(kWhite, 0.0f)}}));
    // The recessed face: shaded from the top so the bevel reads as raised around it.
    painter.FillShape([&](Vec2 p) { return std::max(face(p) - 2.0f, -face(p) - 2.0f); }, all,
                      Vertical(inset, s - inset,
                               {{0.0f, Alpha(Darker(base, 0.35f), 0.7f)}, {1.0f, Alpha(Lighter(base, 0.6f), 0.8f)}}));
    painter.FillShape(face, all,
                      Vertical(inset, s - inset, {{0.0f, Darker(base, 0.06f)}, {1.0f, Lighter(base, 0.12f)}}));
}

/// The cracks of a damaged tile (stage 1 or 2), the same for every box of a band and stage.
template <class Body>
void BoxCracks(PixelPainter& painter, const Body& body, int band, int stage, Color base) {
    const float s = static_cast<float>(painter.Width());
    std::uint32_t random = RandomStart(static_cast<std::uint32_t>(band * 7 + stage * 101 + 3));
    const Color dark = Alpha(Darker(base, 0.6f), 0.95f);
    const Color light = Alpha(Lighter(base, 0.65f), 0.8f);
    // From and to of each crack, in fractions of the tile's size.
    std::vector<std::array<Vec2, 2>> lines{
        {Vec2{0.9f, 0.1f}, {0.68f, 0.33f}}, {Vec2{0.76f, 0.24f}, {0.83f, 0.4f}}, {Vec2{0.08f, 0.8f}, {0.3f, 0.66f}}};
    if (stage == 2) {
        lines[0][1] = {0.6f, 0.38f};
        lines.push_back({Vec2{0.1f, 0.57f}, {0.26f, 0.48f}});
        lines.push_back({Vec2{0.37f, 0.9f}, {0.44f, 0.74f}});
        lines.push_back({Vec2{0.93f, 0.64f}, {0.74f, 0.72f}});
        lines.push_back({Vec2{0.16f, 0.09f}, {0.3f, 0.22f}});
        lines.push_back({Vec2{0.22f, 0.7f}, {0.2f, 0.86f}});
    }
    for (const auto& [from, to] : lines) Crack(painter, random, from * s, to * s, s * 0.024f, dark, light, body);
}

/// The gloss over the upper part of the face, and a twinkle on its corner.
template <class Body>
void BoxGloss(PixelPainter& painter, const Body& body) {
    const float s = static_cast<float>(painter.Width());
    painter.FillShape(
        [&](Vec2 p) {
            return std::max(body(p) + s * 0.02f,
                            engine::EllipseDistance(p, {s * 0.5f, s * 0.12f}, {s * 0.62f, s * 0.34f}));
        },
        Everywhere(painter),
        Vertical(s * kMargin, s * 0.46f, {{0.0f, Alpha(kWhite, 0.42f)}, {1.0f, Alpha(kWhite, 0.04f)}}), 2.0f);
    Sparkle(painter, {s * 0.17f, s * 0.15f}, s * 0.05f, Alpha(kWhite, 0.85f));
}

}  // namespace

Color32 BandColor(int band) { return ToColor32(Hex(kBandColors[std::clamp(band, 0, kBandCount - 1)])); }

PixelImage Box(int band, int stage) {
    band = std::clamp(band, 0, kBandCount - 1);
    stage = std::clamp(stage, 0, kBoxStageCount - 1);
    PixelImage image = Canvas(kBoxUnits);
    PixelPainter painter(image);
    const Color base = Hex(kBandColors[band]);
    const std::vector<float> silhouette = BoxSilhouette(image.width, stage);
    const auto outer = [&](Vec2 p) { return SampleAt(silhouette, image.width, image.height, p); };
    const float rim = image.width * kRim;
    const auto body = [&](Vec2 p) { return outer(p) + rim; };
    BoxBevel(painter, outer, body, base);
    if (stage >= 1) BoxCracks(painter, body, band, stage, base);
    BoxGloss(painter, body);
    return image;
}

}  // namespace game::art
