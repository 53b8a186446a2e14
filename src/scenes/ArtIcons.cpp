/*
 * Paints a rocket, a bomb and a lightning bolt onto a picture the caller already holds. Each is
 * built from distance functions filled from back to front: glow or flame, shadow, dark outline,
 * body, then highlights, with small departures where one part must hide another. The rocket is
 * described in the units of a frame, so it can be turned and scaled, while the bomb and bolt work
 * in pixels as fractions of a radius.
 */
#include "scenes/ArtIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "scenes/ArtShapes.h"

namespace game::art {

namespace {

/// The rocket's flame, `flameLength` units of teardrops in three heats hanging from the nozzle.
void RocketFlame(PixelPainter& painter, const Frame& f, float flameLength) {
    painter.Glow(f.ToPixel({0.0f, 0.46f + flameLength * 0.4f}), flameLength * 0.8f * f.scale, Hex(0xFF8A2E, 0.6f));
    // `grow` widens and lengthens the teardrop for the outer layers.
    const auto flame = [flameLength](Vec2 q, float grow) {
        // `t` runs from 0 at the nozzle to 1 at the tip, and dividing by the length requires it to
        // be above zero. The half width starts at a quarter of its factor, swells to about 0.9 of
        // it near t = 0.3 and closes to nothing at the tip.
        const float t = std::clamp((q.y - 0.42f) / (flameLength * (1.0f + grow)), 0.0f, 1.0f);
        const float width = (0.17f + grow * 0.5f) * (std::sqrt(t) * (1.0f - t) * 1.9f + 0.25f * (1.0f - t));
        return std::max({std::abs(q.x) - width, 0.42f - q.y, q.y - 0.42f - flameLength * (1.0f + grow)});
    };
    // Leaves room for the longest layer, which ends at 0.42 + 1.12 times the length: for 0.28 that
    // is 0.73, against a reach of 0.84.
    const float reach = 0.5f + flameLength * 1.2f;
    FillLocal(
        painter, f, reach, [&](Vec2 q) { return flame(q, 0.12f); }, Hex(0xFF4A1C, 0.85f), 2.5f);
    FillLocal(
        painter, f, reach, [&](Vec2 q) { return flame(q, 0.0f); }, Hex(0xFFA61F), 2.0f);
    // A negative `grow` gives the hot core: 0.8 of the length, with a width factor of 0.07 instead
    // of 0.17.
    FillLocal(
        painter, f, reach, [&](Vec2 q) { return flame(q, -0.2f); }, Hex(0xFFF4C2), 2.0f);
}

/// The round window on the rocket's hull: rim, blue glass and a glint.
void RocketWindow(PixelPainter& painter, const Frame& f) {
    const auto disc = [](Vec2 centre, float radius) {
        return [=](Vec2 q) { return engine::CircleDistance(q, centre, radius); };
    };
    FillLocal(painter, f, 0.6f, disc({0.0f, 0.05f}, 0.105f), kInk);
    FillLocal(painter, f, 0.6f, disc({0.0f, 0.05f}, 0.075f), LocalPaint(f, [](Vec2 q) {
                  return MixColor(Hex(0x9BEBFF), Hex(0x1F6FD0), (q.y + 0.03f) / 0.16f);
              }));
    FillLocal(painter, f, 0.6f, disc({-0.025f, 0.025f}, 0.026f), Alpha(kWhite, 0.9f));
}

}  // namespace

void DrawRocket(PixelPainter& painter, const Frame& f, float flameLength) {
    const Color red = Hex(0xFF3D4F);
    const Color redDark = Hex(0xA3142A);
    // Lens shaped hull: two big circles overlapping, cut flat at the bottom.
    const auto hull = [](Vec2 q) {
        // The circles overlap in a lens whose tip is at about y = -0.40 and whose half width is
        // 0.9 - 0.71 = 0.19 at y = 0.15. The hull's shading divides by that full width of 0.38, so
        // the two must change together.
        return std::max({engine::CircleDistance(q, {0.71f, 0.15f}, 0.9f),
                         engine::CircleDistance(q, {-0.71f, 0.15f}, 0.9f), q.y - 0.38f});
    };
    const std::array<Vec2, 4> leftFin{Vec2{-0.13f, 0.02f}, {-0.32f, 0.28f}, {-0.32f, 0.46f}, {-0.12f, 0.35f}};
    const std::array<Vec2, 4> rightFin{Vec2{0.13f, 0.02f}, {0.32f, 0.28f}, {0.32f, 0.46f}, {0.12f, 0.35f}};
    const auto fins = [&](Vec2 q) {
        return std::min(engine::PolygonDistance(q, leftFin), engine::PolygonDistance(q, rightFin)) - 0.02f;
    };
    const auto nozzle = [](Vec2 q) { return engine::RoundRectDistance(q, {-0.12f, 0.33f, 0.12f, 0.46f}, 0.03f); };
    const auto keel = [](Vec2 q) { return engine::RoundRectDistance(q, {-0.04f, 0.2f, 0.04f, 0.5f}, 0.04f); };
    const auto across = [](Color base) { return [base](Vec2 q) { return Cylinder(base, (q.x + 0.19f) / 0.38f); }; };
    const auto fill = [&](const auto& distance, const engine::Paint& paint) {
        FillLocal(painter, f, 0.6f, distance, paint);
    };

    // Drawn first so that the nozzle covers the top of the flame. The test also keeps a zero
    // length away from the division in the flame's shape.
    if (flameLength > 0.0f) RocketFlame(painter, f, flameLength);
    // One joined outline serves both the shadow and the ink, so no dark lines appear where the
    // parts meet.
    const auto all = [&](Vec2 q) { return std::min({hull(q), fins(q), nozzle(q), keel(q)}); };
    // `all` measures in frame units, while the shadow works on pixels, hence the conversion of the
    // point and the multiplication of the distance.
    Shadow(
        painter, [&](Vec2 p) { return all(f.ToLocal(p)) * f.scale; }, f.Reach(0.6f), 0.025f * f.scale, 0.05f * f.scale,
        0.3f);
    fill([&](Vec2 q) { return all(q) - 0.035f; }, kInk);
    fill(nozzle, LocalPaint(f, [](Vec2 q) { return Cylinder(Hex(0x7D8899), (q.x + 0.12f) / 0.24f); }));
    fill(fins, LocalPaint(f, [=](Vec2 q) { return MixColor(red, redDark, (q.y - 0.05f) / 0.45f); }));
    fill(hull, LocalPaint(f, across(Hex(0xEEF2F8))));
    // The red nose and the red band round the hull, with a dark seam under the nose.
    fill([&](Vec2 q) { return std::max(hull(q), q.y + 0.13f); }, LocalPaint(f, across(red)));
    // Taking the larger distance with a horizontal strip keeps only the hull between y = 0.235 and
    // 0.305, so the band follows the curved sides.
    fill([&](Vec2 q) { return std::max(hull(q), std::abs(q.y - 0.27f) - 0.035f); }, LocalPaint(f, across(red)));
    fill([&](Vec2 q) { return std::max(hull(q) + 0.004f, std::abs(q.y + 0.13f) - 0.012f); }, Alpha(redDark, 0.6f));
    fill(keel, LocalPaint(f, [=](Vec2 q) { return MixColor(red, redDark, (q.y - 0.2f) / 0.3f); }));
    RocketWindow(painter, f);
}

void DrawBomb(PixelPainter& painter, Vec2 c, float r) {
    const Vec2 ball = c + Vec2{-0.06f * r, 0.12f * r};
    const float radius = 0.7f * r;
    const Vec2 up = Vec2{0.62f, -0.78f};
    const Vec2 capBase = ball + up * (radius * 0.92f);
    const Vec2 capTop = ball + up * (radius * 1.12f);
    // Fuse: a short curve out of the cap.
    std::vector<Vec2> fuse;
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.0f;
        // The sine is zero at both ends, so it arches the fuse without moving its start on the cap
        // or its end at the spark.
        fuse.push_back(capTop + Vec2{t * 0.28f * r, -t * 0.22f * r - std::sin(t * kPi) * 0.1f * r});
    }
    const auto capShape = [=](Vec2 p) {
        // Turns the point so that the direction `up` becomes straight up, which lets the tilted
        // cap be measured as an upright rectangle.
        const Vec2 q = Rotate(p - (capBase + capTop) * 0.5f, -std::atan2(up.y, up.x) - kPi * 0.5f);
        return engine::RoundRectDistance(q, {-0.22f * r, -0.14f * r, 0.22f * r, 0.14f * r}, 0.05f * r);
    };
    Shadow(
        painter, [=](Vec2 p) { return engine::CircleDistance(p, ball, radius); }, Around(ball, radius), 0.06f * r,
        0.14f * r, 0.35f);
    painter.DrawPolyline(fuse, 0.13f * r, kInk);
    painter.DrawPolyline(fuse, 0.07f * r, Hex(0xE3B77A));
    painter.FillShape([&](Vec2 p) { return capShape(p) - 0.035f * r; }, Around(capBase, 0.4f * r), kInk);
    painter.FillShape(capShape, Around(capBase, 0.4f * r),
                      engine::LinearGradient(capBase + Vec2{-0.2f * r, -0.1f * r}, capBase + Vec2{0.2f * r, 0.1f * r},
                                             {{0.0f, Hex(0xD9E0EA)}, {0.5f, Hex(0x8A95A6)}, {1.0f, Hex(0x4B5362)}}));
    // Painted after the cap, whose lower part reaches inside the ball's radius, so the ball hides
    // it and the cap appears to sit on the surface.
    Ball(painter, ball, radius, {Hex(0x3A4060), kClear, Hex(0x0C0E1C), 0.0f});
    const Vec2 spark = fuse.back();
    painter.Glow(spark, 0.4f * r, Hex(0xFFB02E, 0.8f));
    painter.FillPolygon(StarPoints(spark, 0.26f * r, 0.1f * r, 8, 0.2f), Hex(0xFF7A1A));
    painter.FillPolygon(StarPoints(spark, 0.16f * r, 0.07f * r, 8), Hex(0xFFE45C));
    painter.FillCircle(spark, 0.06f * r, kWhite);
}

void DrawBolt(PixelPainter& painter, Vec2 c, float r) {
    const std::array<Vec2, 6> unit{Vec2{0.18f, -1.0f}, {-0.6f, 0.12f}, {-0.06f, 0.12f},
                                   {-0.22f, 1.0f},     {0.6f, -0.16f}, {0.06f, -0.16f}};
    std::array<Vec2, 6> points{};
    // The corners must stay in order around the outline. The tips end 0.62 r from the centre in
    // height, which leaves space within `r` for the rounding and the dark border.
    for (std::size_t i = 0; i < unit.size(); ++i) points[i] = c + unit[i] * (0.62f * r);
    const auto bolt = [&](Vec2 p) { return engine::PolygonDistance(p, points) - 0.03f * r; };
    painter.Glow(c, 0.95f * r, Hex(0xFFE45C, 0.55f));
    Shadow(painter, bolt, Around(c, r), 0.05f * r, 0.1f * r, 0.35f);
    painter.FillShape([&](Vec2 p) { return bolt(p) - 0.07f * r; }, Around(c, r), Hex(0xB34A00));
    painter.FillShape(bolt, Around(c, r),
                      Vertical(c.y - 0.6f * r, c.y + 0.6f * r,
                               {{0.0f, Hex(0xFFF7A8)}, {0.5f, Hex(0xFFD21F)}, {1.0f, Hex(0xFF9E0D)}}));
    // The left faces catch the light.
    const std::array<Vec2, 4> lit{points[0], points[1], points[2], c + Vec2{-0.02f * r, -0.1f * r}};
    // Limiting the highlight to 0.05 r inside the bolt keeps a strip of the gradient visible along
    // the edge.
    painter.FillShape([&](Vec2 p) { return std::max(engine::PolygonDistance(p, lit), bolt(p) + 0.05f * r); },
                      Around(c, r), Alpha(kWhite, 0.45f));
}

}  // namespace game::art
