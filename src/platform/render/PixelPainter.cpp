/*
 * Paints shapes, gradients, glows and pictures into a target image. Most shapes are described by a
 * signed distance, negative inside and positive outside, which goes to FillShape together with a
 * box around the shape and a paint. A paint made here is a function from a position to a colour
 * and owns its gradient stops. Glow and DrawImage work without a distance: they go over the pixels
 * themselves, keep to the target's bounds and call Blend for each pixel they touch.
 */
#include "platform/render/PixelPainter.h"

namespace engine {

namespace {

PixelRect Around(Vec2 centre, float reach) {
    return {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
}

// Needs at least one point, because the box starts from the first; FillPolygon and DrawPolyline
// return early on too few.
PixelRect Around(std::span<const Vec2> points, float reach) {
    PixelRect box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 p : points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return {box.left - reach, box.top - reach, box.right + reach, box.bottom + reach};
}

}  // namespace

// The stops must be in ascending order of `at`. Before the first and after the last the end
// colours carry on, and no stops at all give a default Color.
Color SampleGradient(std::span<const GradientStop> stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            // Getting to this pair means t lies past stop i - 1. With stops at 0.2 and 0.6, a t of
            // 0.3 mixes at 0.1 / 0.4 = 0.25. Two stops at one position make a hard edge: t exactly
            // there takes the earlier colour, anything beyond starts from the later one.
            const float span = stops[i].at - stops[i - 1].at;
            return MixColor(stops[i - 1].color, stops[i].color, span > 0.0f ? (t - stops[i - 1].at) / span : 1.0f);
        }
    }
    return stops.back().color;
}

Paint LinearGradient(Vec2 from, Vec2 to, std::vector<GradientStop> stops) {
    const Vec2 axis = to - from;
    // The floor avoids a division by zero when both ends coincide; the axis is then zero too, so t
    // is 0 everywhere.
    const float lengthSquared = std::max(axis.x * axis.x + axis.y * axis.y, 1e-6f);
    return Paint([from, axis, lengthSquared, stops = std::move(stops)](float x, float y) {
        // Projects the point onto the axis, so the colour is constant across it. From (0, 0) to
        // (10, 0), a point at x 2.5 gives 25 / 100 = 0.25 whatever its y.
        const float t = ((x - from.x) * axis.x + (y - from.y) * axis.y) / lengthSquared;
        return SampleGradient(stops, t);
    });
}

Paint RadialGradient(Vec2 centre, float radius, std::vector<GradientStop> stops) {
    // A radius of zero or less is treated as 0.001, so the division stays finite.
    const float inverseRadius = 1.0f / std::max(radius, 1e-3f);
    return Paint([centre, inverseRadius, stops = std::move(stops)](float x, float y) {
        return SampleGradient(stops, (Vec2{x, y} - centre).Length() * inverseRadius);
    });
}

float PolygonDistance(Vec2 p, std::span<const Vec2> points) {
    // Fewer than three points enclose nothing, and the huge positive distance reads as far
    // outside.
    if (points.size() < 3) return 1e9f;
    float nearest = 1e9f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included without repeating
    // the first point.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[j];
        const Vec2 b = points[i];
        nearest = std::min(nearest, SegmentDistance(p, a, b));
        // Counts the edges crossed by a ray towards +x; an odd number means inside, whichever way
        // the points wind. Comparing with > at both ends counts a shared corner once and skips
        // level edges, so the division never meets a zero. In a square from (0, 0) to (10, 10),
        // the point (5, 4) crosses only the right edge and gets -4.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

void PixelPainter::FillCircle(Vec2 centre, float radius, const Paint& paint) {
    FillShape([=](Vec2 p) { return CircleDistance(p, centre, radius); }, Around(centre, radius + 1.0f), paint);
}

void PixelPainter::StrokeCircle(Vec2 centre, float radius, float width, const Paint& paint) {
    const float half = width * 0.5f;
    // Folding the distance at the circle centres the band on it: radius 10 and width 4 cover 8 to
    // 12 from the centre, hence the extra half width in the box.
    FillShape([=](Vec2 p) { return std::abs(CircleDistance(p, centre, radius)) - half; },
              Around(centre, radius + half + 1.0f), paint);
}

void PixelPainter::FillEllipse(Vec2 centre, Vec2 radii, const Paint& paint) {
    FillShape(
        [=](Vec2 p) { return EllipseDistance(p, centre, radii); },
        {centre.x - radii.x - 1.0f, centre.y - radii.y - 1.0f, centre.x + radii.x + 1.0f, centre.y + radii.y + 1.0f},
        paint);
}

void PixelPainter::FillRoundRect(PixelRect rect, float cornerRadius, const Paint& paint) {
    FillShape([=](Vec2 p) { return RoundRectDistance(p, rect, cornerRadius); },
              {rect.left - 1.0f, rect.top - 1.0f, rect.right + 1.0f, rect.bottom + 1.0f}, paint);
}

void PixelPainter::StrokeRoundRect(PixelRect rect, float cornerRadius, float width, const Paint& paint) {
    const auto band = [=](Vec2 p) {
        const float d = RoundRectDistance(p, rect, cornerRadius);
        // Keeps the band inside the rectangle's edge, unlike StrokeCircle. With width 3, a depth
        // of 1 gives max(-1, -2) = -1, inside, and a depth of 5 gives max(-5, 2) = 2, outside.
        return std::max(d, -d - width);
    };
    // Four strips along the edges, not overlapping, so a large frame skips its empty middle.
    const float reach = std::max(cornerRadius, width) + 2.0f;
    const PixelRect outer{rect.left - 1.0f, rect.top - 1.0f, rect.right + 1.0f, rect.bottom + 1.0f};
    // The inner borders fall on whole pixels so that no pixel belongs to two strips and gets
    // painted twice. A rectangle from 0 to 100 with corner 8 and width 2 has borders at 9 and 91.
    // In a small one `bottom` is held at `top`, which leaves the side strips empty.
    const float top = std::floor(std::min(outer.top + reach, outer.bottom));
    const float bottom = std::max(std::ceil(outer.bottom - reach), top);
    const float left = std::floor(std::min(outer.left + reach, outer.right));
    const float right = std::max(std::ceil(outer.right - reach), left);
    FillShape(band, {outer.left, outer.top, outer.right, top}, paint);
    FillShape(band, {outer.left, bottom, outer.right, outer.bottom}, paint);
    FillShape(band, {outer.left, top, left, bottom}, paint);
    FillShape(band, {right, top, outer.right, bottom}, paint);
}

void PixelPainter::FillPolygon(std::span<const Vec2> points, const Paint& paint) {
    if (points.size() < 3) return;
    // The distance function holds a view of the points, not a copy, so they must stay alive while
    // it is in use.
    FillShape([=](Vec2 p) { return PolygonDistance(p, points); }, Around(points, 1.0f), paint);
}

void PixelPainter::DrawLine(Vec2 from, Vec2 to, float width, const Paint& paint) {
    const Vec2 ends[] = {from, to};
    DrawPolyline(ends, width, paint);
}

void PixelPainter::DrawPolyline(std::span<const Vec2> points, float width, const Paint& paint) {
    if (points.empty()) return;
    const float half = width * 0.5f;
    FillShape(
        [=](Vec2 p) {
            // Starting from the first point makes a single point a round dot of diameter `width`.
            // Taking the nearest of all segments turns the whole line into one shape, so joints
            // are not painted once per segment.
            float d = (p - points[0]).Length();
            for (std::size_t i = 1; i < points.size(); ++i)
                d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
            return d - half;
        },
        Around(points, half + 1.0f), paint);
}

void PixelPainter::Glow(Vec2 centre, float radius, Color color, float sharpness) {
    // Also keeps the division by the radius below away from zero.
    if (radius <= 0.0f) return;
    const PixelRect bounds = Around(centre, radius);
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.top)));
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(bounds.right)));
    const int y1 = std::min(target.height, static_cast<int>(std::ceil(bounds.bottom)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Measured from the pixel's centre: 1 at the middle of the glow, 0 at its radius. At
            // half the radius a sharpness of 2 gives 0.5 squared, a strength of 0.25.
            const float t = 1.0f - (Vec2{x + 0.5f, y + 0.5f} - centre).Length() / radius;
            if (t > 0.0f) Blend(x, y, color, std::pow(t, sharpness));
        }
    }
}

void PixelPainter::DrawImage(const PixelImage& source, int x, int y, float opacity) {
    for (int sy = 0; sy < source.height; ++sy) {
        for (int sx = 0; sx < source.width; ++sx) {
            // Tested per pixel, so a picture may hang over any side of the target, negative x and
            // y included.
            if (!target.Contains(x + sx, y + sy)) continue;
            const Color32 c = source.At(sx, sy);
            if (c.a != 0) Blend(x + sx, y + sy, c.ToColor(), opacity);
        }
    }
}

}  // namespace engine
