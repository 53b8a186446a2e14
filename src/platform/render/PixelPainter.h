#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"

namespace engine {

/// A rectangle in pixels, y down: left and top edges included, right and bottom excluded.
struct PixelRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

/// One colour of a gradient, placed at `at` (0 at the start of the gradient, 1 at its end).
struct GradientStop {
    float at = 0.0f;
    Color color;
};

/// How a shape is coloured: one colour, or a colour for every pixel centre (x, y in pixels).
struct Paint {
    Paint(Color color) : solid(color) {}
    template <class Shade>
    requires std::is_invocable_r_v<Color, const Shade&, float, float> Paint(Shade shade) : shade(std::move(shade)) {}

    Color At(float x, float y) const { return shade ? shade(x, y) : solid; }

    Color solid;
    std::function<Color(float x, float y)> shade;
};

/// Channel by channel blend from `a` (t = 0) to `b` (t = 1); t is clamped.
inline Color MixColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

/// The colour of `stops` (sorted by `at`) at t; before the first stop and after the last the end colours hold.
Color SampleGradient(std::span<const GradientStop> stops, float t);

/// Colours along the line from `from` to `to` (pixels): stops at 0 are at `from`, at 1 at `to`.
Paint LinearGradient(Vec2 from, Vec2 to, std::vector<GradientStop> stops);

/// Colours by distance from `centre` (pixels): stops at 0 are at the centre, at 1 at `radius`.
Paint RadialGradient(Vec2 centre, float radius, std::vector<GradientStop> stops);

// Signed distances in pixels from a point to a shape's edge: negative inside, positive outside.
// Combine them to build other shapes: union = min, intersection = max, a minus b = max(a, -b),
// grow or shrink by r = d - r or d + r.

inline float CircleDistance(Vec2 p, Vec2 centre, float radius) { return (p - centre).Length() - radius; }

/// Close to the true distance while the radii are within a factor of about three of each other.
inline float EllipseDistance(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (q.Length() - 1.0f) * std::min(radii.x, radii.y);
}

inline float RoundRectDistance(Vec2 p, PixelRect rect, float cornerRadius) {
    const float hx = (rect.right - rect.left) * 0.5f;
    const float hy = (rect.bottom - rect.top) * 0.5f;
    const float r = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
    const float qx = std::abs(p.x - (rect.left + hx)) - hx + r;
    const float qy = std::abs(p.y - (rect.top + hy)) - hy + r;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

/// Unsigned distance to the segment from `a` to `b`; subtract a half width to get a capsule.
inline float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const Vec2 ap = p - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    const float t = lengthSquared > 0.0f ? std::clamp((ap.x * ab.x + ap.y * ab.y) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).Length();
}

/// Distance to a closed polygon, convex or concave; inside is decided by the even-odd rule.
float PolygonDistance(Vec2 p, std::span<const Vec2> points);

/// Draws anti-aliased shapes into a PixelImage by compositing colour over what is there
/// (straight alpha "over"). Coordinates are pixels with y down; pixel (i, j) has its centre
/// at (i + 0.5, j + 0.5). Shapes may reach outside the picture: they are clipped.
class PixelPainter {
public:
    /// Paints into `target`, which must outlive the painter and keep its size meanwhile.
    explicit PixelPainter(PixelImage& target) : target(target) {}

    /// Fills the shape given by `distance` (a callable taking a Vec2 pixel point and returning its
    /// signed distance in pixels), visiting only the pixels inside `bounds`. `feather` is the width
    /// in pixels of the edge's fade: 1 gives a crisp anti-aliased edge, more gives a soft one.
    template <class Distance>
    requires std::is_invocable_r_v<float, const Distance&, Vec2>
    void FillShape(const Distance& distance, PixelRect bounds, const Paint& paint, float feather = 1.0f);

    void FillCircle(Vec2 centre, float radius, const Paint& paint);
    /// A ring of `width` pixels centred on the circle of `radius`.
    void StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint);
    void FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint);
    void FillRoundRect(PixelRect rect, float cornerRadius, const Paint& paint);
    /// A band of `width` pixels just inside the rounded rectangle's edge.
    void StrokeRoundRect(PixelRect rect, float cornerRadius, float width, const Paint& paint);
    /// A closed polygon, convex or concave (even-odd rule), of at least three points.
    void FillPolygon(std::span<const Vec2> points, const Paint& paint);
    /// A line of `width` pixels with round ends.
    void DrawLine(Vec2 from, Vec2 to, float width, const Paint& paint);
    /// Consecutive lines through `points`, with round joints.
    void DrawPolyline(std::span<const Vec2> points, float width, const Paint& paint);
    /// A soft light: `color` at the centre fading to nothing at `radius`; higher `sharpness` keeps it tighter.
    void Glow(Vec2 centre, float radius, Color color, float sharpness = 2.0f);
    /// Composites `source` with its top-left corner at pixel (x, y), its alpha scaled by `opacity`.
    void DrawImage(const PixelImage& source, int x, int y, float opacity = 1.0f);
    /// Composites `color`, its alpha scaled by `coverage` (0 to 1), over pixel (x, y); pixels outside are ignored.
    void Blend(int x, int y, Color color, float coverage);

    int Width() const { return target.width; }
    int Height() const { return target.height; }

private:
    static void BlendInside(std::uint8_t* pixel, Color color, float coverage);

    PixelImage& target;
};

template <class Distance>
requires std::is_invocable_r_v<float, const Distance&, Vec2>
void PixelPainter::FillShape(const Distance& distance, PixelRect bounds, const Paint& paint, float feather) {
    const float inverseFeather = 1.0f / std::max(feather, 1e-3f);
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.top)));
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(bounds.right)));
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(bounds.bottom)));
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* row = target.rgba.data() + static_cast<std::size_t>(y) * target.width * 4;
        for (int x = x0; x < x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float coverage = std::min(0.5f - distance(p) * inverseFeather, 1.0f);
            if (coverage > 0.0f) BlendInside(row + x * 4, paint.At(p.x, p.y), coverage);
        }
    }
}

inline void PixelPainter::Blend(int x, int y, Color color, float coverage) {
    if (target.Contains(x, y))
        BlendInside(&target.rgba[(static_cast<std::size_t>(y) * target.width + x) * 4], color, coverage);
}

inline void PixelPainter::BlendInside(std::uint8_t* d, Color color, float coverage) {
    const float sourceAlpha = std::min(color.a * coverage, 1.0f);
    if (sourceAlpha <= 0.0f) return;
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f);
    };
    if (sourceAlpha >= 1.0f || d[3] == 0) {
        d[0] = channel(color.r);
        d[1] = channel(color.g);
        d[2] = channel(color.b);
        d[3] = channel(sourceAlpha);
        return;
    }
    const float keep = d[3] * (1.0f / 255.0f) * (1.0f - sourceAlpha);
    const float outAlpha = sourceAlpha + keep;
    const float sourceWeight = sourceAlpha / outAlpha;
    const float destWeight = keep / outAlpha * (1.0f / 255.0f);
    d[0] = channel(color.r * sourceWeight + d[0] * destWeight);
    d[1] = channel(color.g * sourceWeight + d[1] * destWeight);
    d[2] = channel(color.b * sourceWeight + d[2] * destWeight);
    d[3] = channel(outAlpha);
}

}  // namespace engine
