/*
 * Paints the shared pieces of art as stacks of filled distance shapes, where a point with a
 * negative distance lies inside. Each painter lays its layers back to front straight onto the
 * painter, so the order of calls is the order of overlap. max() of two distances keeps only their
 * overlap, and adding to or subtracting from a distance shrinks or grows the shape. Sizes are
 * fractions of the radius passed in, which lets one painter serve several picture sizes.
 */
#include "scenes/ArtShapes.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>


namespace game::art {

void Ball(PixelPainter& painter, Vec2 c, float r, const BallStyle& style) {
    const auto disc = [=](Vec2 p) { return engine::CircleDistance(p, c, r); };
    Shadow(painter, disc, Around(c, r), r * 0.08f, r * 0.18f, style.shadowAlpha);
    painter.FillCircle(c, r, style.outline);
    const float inner = r * 0.9f;
    painter.FillCircle(
        c, inner,
        engine::RadialGradient(
            c + Vec2{-0.3f * r, -0.35f * r}, 1.5f * r,
            {{0.0f, Lighter(style.body, 0.35f)}, {0.5f, style.body}, {1.0f, Darker(style.body, 0.25f)}}));
    // The band goes on before the shade, rim and shine, so that those layers fall across it and it
    // looks part of the ball.
    if (style.band.a > 0.0f) {
        const float half = inner * 0.2f;
        painter.FillShape(
            [=](Vec2 p) {
                const float dx = (p.x - c.x) / inner;
                // The band's middle line is a parabola: 0.12 of inner below the centre at dx = 0,
                // and 0.08 above it at the edges, where 0.12 - 0.2 = -0.08.
                const float mid = c.y + inner * (0.12f - 0.2f * dx * dx);
                return std::max(std::abs(p.y - mid) - half, engine::CircleDistance(p, c, inner));
            },
            Around(c, inner + 1.0f),
            engine::RadialGradient(
                c + Vec2{-0.3f * r, -0.35f * r}, 1.5f * r,
                {{0.0f, Lighter(style.band, 0.3f)}, {0.55f, style.band}, {1.0f, Darker(style.band, 0.2f)}}));
    }
    // Shade the far side, then light the rim opposite the light.
    painter.FillCircle(c, inner,
                       engine::RadialGradient(c + Vec2{-0.25f * inner, -0.3f * inner}, 1.35f * inner,
                                              {{0.45f, Color{0, 0, 0.1f, 0.0f}}, {1.0f, Color{0, 0, 0.1f, 0.35f}}}));
    painter.FillShape(
        [=](Vec2 p) {
            // Inside one disc but outside the same disc moved up and left, which leaves a thin
            // crescent at the lower right.
            return std::max(engine::CircleDistance(p, c, inner * 0.96f),
                            -engine::CircleDistance(p, c + Vec2{-0.06f * r, -0.1f * r}, inner * 0.96f));
        },
        Around(c, r), Alpha(Lighter(style.body, 0.6f), 0.45f), 2.0f);
    const Vec2 shine = c + Vec2{-0.34f * r, -0.42f * r};
    painter.FillShape(
        [=](Vec2 p) {
            // Turning the point about the shine's centre tilts the ellipse, whose own axes stay
            // level.
            return engine::EllipseDistance(Rotate(p - shine, 0.6f) + shine, shine, {0.34f * r, 0.2f * r});
        },
        Around(shine, 0.4f * r),
        engine::RadialGradient(shine, 0.36f * r, {{0.0f, Alpha(kWhite, 0.85f)}, {1.0f, Alpha(kWhite, 0.1f)}}), 1.5f);
    painter.FillCircle(c + Vec2{0.18f * r, -0.6f * r}, 0.06f * r, Alpha(kWhite, 0.7f));
}

void Sparkle(PixelPainter& painter, Vec2 c, float r, Color color) {
    const auto points = StarPoints(c, r, r * 0.22f, 4);
    painter.Glow(c, r * 1.2f, Alpha(color, color.a * 0.35f));
    painter.FillPolygon(points, color);
}

void GoldStar(PixelPainter& painter, Vec2 c, float r) {
    const float round = r * 0.08f;
    // The corners are pulled in to make room for the rounding that star adds back: for r = 100,
    // round is 8 and the tips start at 87.2.
    const auto points = StarPoints(c, r - round * 1.6f, (r - round * 1.6f) * 0.5f, 5);
    const auto star = [&](Vec2 p) { return engine::PolygonDistance(p, points) - round; };
    painter.Glow(c, r * 1.1f, Hex(0xFFD54A, 0.35f));
    Shadow(painter, star, Around(c, r), r * 0.06f, r * 0.12f, 0.3f);
    painter.FillShape(star, Around(c, r), Hex(0xC25E00));
    const float outline = r * 0.085f;
    // The same star drawn in by the outline's width, so the dark star beneath shows as an even
    // rim.
    const auto body = [&](Vec2 p) { return star(p) + outline; };
    painter.FillShape(
        body, Around(c, r),
        Vertical(c.y - r, c.y + r, {{0.0f, Hex(0xFFF07A)}, {0.55f, Hex(0xFFC21A)}, {1.0f, Hex(0xFF9A00)}}));
    // Each arm has a lit half and a shaded half, as if folded along its ridge.
    const Vec2 light = Vec2{-0.6f, -0.8f};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        const Vec2 mid = (a + b) * 0.5f - c;
        const float len = std::max(mid.Length(), 1e-3f);
        // The cosine between the edge's direction from the centre and the light, as light has
        // length 1. At 0.5 the facet gets white at alpha 0.15, at -0.5 brown at 0.15.
        const float facing = (mid.x * light.x + mid.y * light.y) / len;
        const std::array<Vec2, 3> facet{c, a, b};
        const Color tone = facing > 0.0f ? Alpha(kWhite, 0.3f * facing) : Color{0.45f, 0.15f, 0.0f, -0.3f * facing};
        // Clipping to the body keeps the facets off the dark rim.
        painter.FillShape([&](Vec2 p) { return std::max(engine::PolygonDistance(p, facet), body(p)); },
                          Enclosing(c, a, b, 1.0f), tone);
    }
    Sparkle(painter, c + Vec2{-0.28f * r, -0.22f * r}, r * 0.2f, Alpha(kWhite, 0.9f));
}

void DiscGloss(PixelPainter& painter, Vec2 c, float r) {
    painter.FillShape(
        [=](Vec2 p) {
            // The ellipse ends just below the centre, at 0.05 r, where the gradient has already
            // faded out, so its lower edge does not show.
            return std::max(engine::CircleDistance(p, c, r),
                            engine::EllipseDistance(p, c + Vec2{0.0f, -0.45f * r}, {0.8f * r, 0.5f * r}));
        },
        Around(c, r), Vertical(c.y - r, c.y, {{0.0f, Alpha(kWhite, 0.38f)}, {1.0f, Alpha(kWhite, 0.0f)}}), 1.5f);
}

void RingBand(PixelPainter& painter, Vec2 c, float radius, float halfWidth, Color color, float feather) {
    painter.FillShape([=](Vec2 p) { return std::abs(engine::CircleDistance(p, c, radius)) - halfWidth; },
                      Everywhere(painter), color, feather);
}

PixelImage GoldStarPicture(PixelImage canvas) {
    return Painted(std::move(canvas), [](PixelPainter& painter, Vec2 c, float s) { GoldStar(painter, c, s * 0.47f); });
}

Color Cylinder(Color base, float t) {
    const std::array<GradientStop, 4> stops{
        GradientStop{0.0f, Darker(base, 0.1f)}, {0.3f, Lighter(base, 0.4f)}, {0.6f, base}, {1.0f, Darker(base, 0.35f)}};
    return engine::SampleGradient(stops, t);
}

}  // namespace game::art
