/*
 * Paints the heads and body segments of the snakes, in plain and power form. Both pictures get
 * their colours from one table by type and draw the ball through SnakeBall; a head then adds its
 * eyes and smile on top with the same radius. Sizes follow from the canvas side s, so face and
 * ball keep their proportions.
 */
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

struct SnakeLook {
    std::uint32_t body;
    std::uint32_t band;
};
// One row for each snake type in order, with type 1 first.
const std::array<SnakeLook, kSnakeTypeCount> kSnakeLooks{SnakeLook{0x4CD964, 0xE2F86A},
                                                         {0x3A8DFF, 0x8FF1FF},
                                                         {0xFF8F2B, 0xFFE15A},
                                                         {0xFF4557, 0xFFE0E6},
                                                         {0xA35BFF, 0xFF8FE0}};
const Color kGold = Hex(0xFFCC1F);
const Color kGoldRim = Hex(0xC24E00);

// Types count from 1 and rows from 0. A type out of range takes the nearest row, so 0 gives the
// first snake's colours.
const SnakeLook& LookOf(int type) { return kSnakeLooks[std::clamp(type, 1, kSnakeTypeCount) - 1]; }

/// The golden halo around the snake in power mode, reaching `radius`.
void PowerAura(PixelPainter& painter, Vec2 c, float radius) {
    painter.Glow(c, radius, Hex(0xFFB300, 0.9f), 1.2f);
    painter.Glow(c, radius * 0.92f, Hex(0xFFF6C0, 0.9f), 2.0f);
}

/// The ball of a head or a segment: golden in a halo in power mode, else in the snake's colours.
/// `band` draws the snake's stripe across it (in the snake's colour over gold in power mode).
void SnakeBall(PixelPainter& painter, const SnakeLook& look, Vec2 c, float s, float r, bool power, bool band) {
    const Color body = Hex(look.body);
    if (power) {
        PowerAura(painter, c, s * 0.5f);
        // Shadow alpha 0 leaves out the dark shadow, which would otherwise dirty the halo painted
        // just before.
        Ball(painter, c, r, {kGold, band ? body : kClear, kGoldRim, 0.0f});
    } else {
        Ball(painter, c, r, {body, band ? Hex(look.band) : kClear, Darker(body, 0.5f)});
    }
}

/// Both eyes and their blush, for a head of radius r around c.
void Eyes(PixelPainter& painter, Vec2 c, float r) {
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 eye = c + Vec2{side * 0.36f * r, -0.22f * r};
        painter.FillShape(
            [=](Vec2 p) {
                return engine::EllipseDistance(p, c + Vec2{side * 0.6f * r, 0.2f * r}, {0.16f * r, 0.1f * r});
            },
            Around(c, r), Hex(0xFF5C8A, 0.55f), 0.05f * r);
        painter.FillCircle(eye, 0.3f * r, kInk);
        painter.FillCircle(eye, 0.245f * r,
                           Vertical(eye.y - 0.25f * r, eye.y + 0.25f * r, {{0.0f, kWhite}, {1.0f, Hex(0xD6DEEE)}}));
        // The pupil sits a little above the eye's centre, so the face looks up.
        const Vec2 pupil = eye + Vec2{0.0f, -0.07f * r};
        painter.FillCircle(pupil, 0.15f * r, kInk);
        painter.FillCircle(pupil + Vec2{-0.05f * r, -0.05f * r}, 0.055f * r, kWhite);
        painter.FillCircle(pupil + Vec2{0.055f * r, 0.05f * r}, 0.025f * r, kWhite);
    }
}

void Smile(PixelPainter& painter, Vec2 c, float r) {
    std::vector<Vec2> smile;
    for (int i = 0; i <= 10; ++i) {
        // Eleven points from 36 to 144 degrees. With y growing downwards the sine is positive
        // there, so the arc hangs below its centre and the ends turn up.
        const float angle = kPi * (0.2f + 0.6f * i / 10.0f);
        smile.push_back(c + Vec2{std::cos(angle) * 0.2f * r, 0.08f * r + std::sin(angle) * 0.2f * r});
    }
    painter.DrawPolyline(smile, 0.075f * r, kInk);
}

}  // namespace

Color32 SnakeColor(int type) { return ToColor32(Hex(LookOf(type).body)); }

PixelImage SnakeSegment(int type, bool power) {
    return Painted(Canvas(kSegmentUnits), [&](PixelPainter& painter, Vec2 c, float s) {
        // The power ball is smaller because the halo reaches s * 0.5: a radius of 0.39 s leaves
        // 0.11 s of glow around it.
        SnakeBall(painter, LookOf(type), c, s, power ? s * 0.39f : s * 0.44f, power, true);
    });
}

PixelImage SnakeHead(int type, bool power) {
    return Painted(Canvas(kHeadUnits), [&](PixelPainter& painter, Vec2 c, float s) {
        const float r = power ? s * 0.4f : s * 0.44f;
        SnakeBall(painter, LookOf(type), c, s, r, power, false);
        Eyes(painter, c, r);
        Smile(painter, c, r);
    });
}

}  // namespace game::art
