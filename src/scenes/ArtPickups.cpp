/*
 * Paints the things seen in the game's scenes, each on a canvas sized in world units and built up
 * from back to front. Magnet, Bolt and RocketItem go through PickupIcon, which lays down the disc
 * and then hands the painter to the icon; the round pictures go through Painted, which supplies
 * the centre and the width that their radii are fractions of. Noise and random numbers start from
 * fixed seeds, so a picture comes out the same each time.
 */
#include "scenes/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "scenes/ArtFrame.h"
#include "scenes/ArtIcons.h"
#include "scenes/ArtShapes.h"

namespace game::art {

namespace {

/// A round pickup disc: white rim, coloured face, glossy top.
void PickupDisc(PixelPainter& painter, Vec2 c, float r, Color face) {
    const auto disc = [=](Vec2 p) { return engine::CircleDistance(p, c, r); };
    Shadow(painter, disc, Around(c, r), r * 0.07f, r * 0.16f, 0.35f);
    // Three discs stacked by size: a dark edge 0.07 r wide, a pale rim 0.13 r wide and the face of
    // radius 0.8 r stay visible.
    painter.FillCircle(c, r, Darker(face, 0.45f));
    painter.FillCircle(c, r * 0.93f, Vertical(c.y - r, c.y + r, {{0.0f, kWhite}, {1.0f, Hex(0xC9D6EA)}}));
    // The gradient's centre sits 0.3 r above c, so the face's lowest point, 1.1 r away, gets the
    // last, darkest stop while its top stays light.
    painter.FillCircle(c, r * 0.8f,
                       engine::RadialGradient(c + Vec2{0.0f, -0.3f * r}, 1.1f * r,
                                              {{0.0f, Lighter(face, 0.3f)}, {0.6f, face}, {1.0f, Darker(face, 0.3f)}}));
    painter.StrokeCircle(c, r * 0.8f, r * 0.04f, Alpha(Darker(face, 0.4f), 0.6f));
}

/// The horseshoe magnet, turned a little, filling a circle of radius r.
void DrawMagnet(PixelPainter& painter, Vec2 c, float r) {
    const Frame f{c + Vec2{0.0f, 0.05f * r}, r, -0.5f};
    const float bend = 0.34f;
    const float half = 0.16f;
    const float legTop = -0.42f;
    // Distance to the U's centre line: two legs and the half circle joining them below.
    const auto shape = [=](Vec2 q, float grow) {
        float d = std::min(engine::SegmentDistance(q, {-bend, legTop}, {-bend, 0.0f}),
                           engine::SegmentDistance(q, {bend, legTop}, {bend, 0.0f}));
        if (q.y > 0.0f) d = std::min(d, std::abs(q.Length() - bend));
        // The second term cuts the legs' round ends off flat; grow moves the cut up as well, from
        // y = -0.42 to -0.48 for the ink outline.
        return std::max(d - half - grow, legTop - grow - q.y);
    };
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return shape(q, 0.0f); }, ShadowTint(0.3f), 0.2f * r);
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return shape(q, 0.06f); }, kInk);
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return shape(q, 0.0f); }, LocalPaint(f, [=](Vec2 q) {
            // Shade across the bar: bright along its inner edge side facing the light.
            const float along = q.y > 0.0f ? q.Length() : std::abs(q.x);
            return Cylinder(Hex(0xFF3B3B), (along - bend + half) / (2.0f * half));
        }));
    const float tipBottom = legTop + 0.22f;
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return std::max(shape(q, 0.0f), q.y - tipBottom); },
        LocalPaint(f, [=](Vec2 q) { return Cylinder(Hex(0xDCE3EE), (std::abs(q.x) - bend + half) / (2.0f * half)); }));
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return std::max(shape(q, 0.0f), std::abs(q.y - tipBottom) - 0.025f); }, kInk);
}

/// A pickup: a glossy coloured disc with its icon drawn over it by `icon(painter, centre, radius)`.
template <class Icon>
PixelImage PickupIcon(Color disc, Icon icon) {
    PixelImage image = Canvas(kPickupUnits);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float r = image.width * 0.46f;
    PickupDisc(painter, c, r, disc);
    // Gloss goes on before the icon, so it lies on the disc and does not veil the icon.
    DiscGloss(painter, c, r * 0.8f);
    icon(painter, c, r);
    return image;
}

}  // namespace

PixelImage Star() { return GoldStarPicture(Canvas(kStarUnits)); }

PixelImage Sun() {
    return Painted(Canvas(kSunUnits), [](PixelPainter& painter, Vec2 c, float s) {
        painter.Glow(c, s * 0.5f, Hex(0xFF5A00, 0.75f), 1.5f);
        const auto outerRays = StarPoints(c, s * 0.49f, s * 0.3f, 12);
        painter.FillPolygon(outerRays, engine::RadialGradient(c, s * 0.49f, {{0.55f, Hex(0xFFB21E)},
                                                                          {0.8f, Hex(0xFF6A00)},
                                                                          {1.0f, Hex(0xE8300A)}}));
        // Turned by half the 30 degrees between tips, so the inner rays fill the gaps of the outer
        // ones.
        const auto innerRays = StarPoints(c, s * 0.42f, s * 0.29f, 12, kPi / 12.0f);
        painter.FillPolygon(innerRays,
                            engine::RadialGradient(c, s * 0.42f, {{0.6f, Hex(0xFFE14A)}, {1.0f, Hex(0xFF8A00)}}));
        painter.FillCircle(c, s * 0.31f, Hex(0xD9420F));
        const float core = s * 0.29f;
        painter.FillCircle(c, core, Paint([=](float x, float y) {
                               const std::array<GradientStop, 4> stops{GradientStop{0.0f, Hex(0xFFFBE0)},
                                                                       {0.45f, Hex(0xFFE14A)},
                                                                       {0.8f, Hex(0xFF9A1A)},
                                                                       {1.0f, Hex(0xFF6A00)}};
                               const Color heat = engine::SampleGradient(stops, (Vec2{x, y} - c).Length() / core);
                               // The weights add up to 1, so once 0.5 is taken off, grain lies
                               // between -0.5 and 0.5. The period of 1 << 20 cells is far larger
                               // than the picture, so no repeat shows.
                               const float grain = TiledNoise(x, y, s * 0.07f, 1 << 20, 5) * 0.6f +
                                                   TiledNoise(x, y, s * 0.035f, 1 << 20, 6) * 0.4f - 0.5f;
                               return grain > 0.0f ? Lighter(heat, grain * 0.6f) : Darker(heat, -grain * 0.3f);
                           }));
        painter.StrokeCircle(c, core - s * 0.01f, s * 0.02f, Hex(0xFFF3B0, 0.55f));
    });
}

PixelImage BlackHole() {
    return Painted(Canvas(kBlackHoleUnits), [](PixelPainter& painter, Vec2 c, float s) {
        painter.Glow(c, s * 0.5f, Hex(0x7B3CFF, 0.65f), 1.6f);
        const float horizon = s * 0.19f;
        const Color hole = Hex(0x05030C);
        painter.FillCircle(c, s * 0.48f, Paint([=](float x, float y) {
                               const Vec2 d = Vec2{x, y} - c;
                               const float rr = d.Length() / s;
                               const float angle = std::atan2(d.y, d.x);
                               // Three spiral arms: the angle's factor must be whole, so that the
                               // jump of atan2 from pi to -pi leaves no seam, and the logarithm
                               // winds the arms tighter toward the centre. The floor of 0.01
                               // avoids the logarithm of 0 in the middle.
                               const float swirl =
                                   0.5f + 0.5f * std::sin(3.0f * angle + 14.0f * std::log(std::max(rr, 0.01f)));
                               const float hot = Smooth(0.34f, 0.19f, rr);
                               // Reaches 0 exactly at the disc's radius of 0.48, so the swirl has
                               // no hard rim.
                               const float fade = Smooth(0.48f, 0.3f, rr);
                               Color color = MixColor(Hex(0x2A1B8F), Hex(0xC04BFF), swirl);
                               color = MixColor(color, Hex(0xFFD9FF), hot * 0.8f);
                               return Alpha(color, fade * (0.45f + 0.55f * swirl));
                           }));
        painter.StrokeCircle(c, s * 0.26f, s * 0.006f, Alpha(kWhite, 0.25f));
        painter.Glow(c, horizon * 1.35f, Alpha(hole, 0.9f), 1.0f);
        // The hole drawn next is 0.012 s smaller, so this disc shows only as a thin bright ring.
        painter.FillCircle(c, horizon, Hex(0xF2E0FF));
        painter.FillCircle(c, horizon - s * 0.012f, hole);
        std::uint32_t random = RandomStart(17);
        for (int i = 0; i < 7; ++i) {
            // Angle, distance and size come from one sequence, so adding or reordering a draw
            // moves the sparkles after it. Distances from 0.24 up keep their centres outside the
            // horizon at 0.19.
            const float angle = RandomRange(random, 0.0f, 2.0f * kPi);
            const float at = RandomRange(random, 0.24f, 0.4f) * s;
            const float size = RandomRange(random, 0.02f, 0.035f) * s;
            Sparkle(painter, c + Vec2{std::cos(angle) * at, std::sin(angle) * at}, size, Alpha(kWhite, 0.8f));
        }
    });
}

PixelImage Hazard() {
    return Painted(Canvas(kPickupUnits), [](PixelPainter& painter, Vec2 c, float s) {
        painter.Glow(c, s * 0.5f, Hex(0xFF2A2A, 0.6f), 1.6f);
        const auto spikes = StarPoints(c, s * 0.46f, s * 0.24f, 8, kPi / 8.0f);
        const auto spiky = [&](Vec2 p) { return engine::PolygonDistance(p, spikes) - s * 0.01f; };
        painter.FillShape([&](Vec2 p) { return spiky(p) - s * 0.025f; }, Everywhere(painter), kInk);
        const std::vector<GradientStop> steel{{0.55f, Hex(0x5A6070)}, {0.8f, Hex(0xB02030)}, {1.0f, Hex(0xFF5A3A)}};
        painter.FillShape(spiky, Everywhere(painter), engine::RadialGradient(c, s * 0.46f, steel));
        Ball(painter, c, s * 0.3f, {Hex(0x4A5064), kClear, Hex(0x15171F), 0.2f});
        for (int i = 0; i < 8; ++i) {
            // The same angles as the spike tips, so each rivet lines up with a spike.
            const float angle = kPi * 2.0f * i / 8.0f + kPi / 8.0f - kPi * 0.5f;
            const Vec2 rivet = c + Vec2{std::cos(angle), std::sin(angle)} * (s * 0.22f);
            painter.FillCircle(rivet, s * 0.022f, kInk);
            painter.FillCircle(rivet, s * 0.015f, Hex(0x9AA3B5));
        }
        painter.Glow(c, s * 0.2f, Hex(0xFF3030, 0.9f), 1.5f);
        painter.FillCircle(c, s * 0.1f, Hex(0x5A0A12));
        const std::vector<GradientStop> eye{{0.0f, Hex(0xFFE0D0)}, {0.4f, Hex(0xFF4A3A)}, {1.0f, Hex(0xB3121E)}};
        painter.FillCircle(c, s * 0.085f, engine::RadialGradient(c + Vec2{-0.02f * s, -0.02f * s}, s * 0.1f, eye));
    });
}

PixelImage Magnet() {
    return PickupIcon(Hex(0x3FA9FF), [](PixelPainter& painter, Vec2 c, float r) { DrawMagnet(painter, c, r * 0.95f); });
}

PixelImage Bomb() {
    PixelImage image = Canvas(kPickupUnits);
    PixelPainter painter(image);
    DrawBomb(painter, Middle(image), image.width * 0.5f);
    return image;
}

PixelImage Bolt() {
    return PickupIcon(Hex(0x8B4DFF), [](PixelPainter& painter, Vec2 c, float r) { DrawBolt(painter, c, r * 0.85f); });
}

PixelImage RocketItem() {
    return PickupIcon(Hex(0x1FC7A4), [](PixelPainter& painter, Vec2 c, float r) {
        // Nose to flame end is 0.42 + 0.46 + 0.28 = 1.16 units, about 1.22 r, which fits the
        // face's diameter of 1.6 r.
        DrawRocket(painter, {c + Vec2{-0.03f * r, 0.03f * r}, r * 1.05f, kPi * 0.25f}, 0.28f);
    });
}

PixelImage Rocket() {
    PixelImage image = Canvas(kRocketUnits);
    PixelPainter painter(image);
    // The fins are 0.68 units across, so they take 0.986 of the width.
    const float scale = image.width * 1.45f;
    // Puts the nose, 0.42 units above the frame's centre, 4 pixels below the top edge.
    DrawRocket(painter, {{image.width * 0.5f, 4.0f + 0.42f * scale}, scale, 0.0f}, 0.62f);
    return image;
}

PixelImage Jamb() {
    PixelImage image = Canvas(kJambUnits);
    PixelPainter painter(image);
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    const PixelRect bar{1.0f, 1.0f, w - 1.0f, h - 1.0f};
    const float corner = w * 0.45f;
    painter.FillRoundRect(bar, corner, Hex(0x262B36));
    painter.FillRoundRect({bar.left + 1.5f, bar.top + 1.5f, bar.right - 1.5f, bar.bottom - 1.5f}, corner - 1.5f,
                          engine::LinearGradient({bar.left, 0.0f}, {bar.right, 0.0f},
                                                 {{0.0f, Hex(0x5C6675)},
                                                  {0.25f, Hex(0xEEF3F9)},
                                                  {0.45f, Hex(0xA9B3C1)},
                                                  {0.75f, Hex(0x7C8696)},
                                                  {1.0f, Hex(0x434A58)}}));
    // One band near each end: at 40 x 200 they are centred on y = 36 and 164.
    for (float y : {w * 0.9f, h - w * 0.9f}) {
        painter.FillRoundRect({bar.left + 1.5f, y - w * 0.12f, bar.right - 1.5f, y + w * 0.12f}, 1.0f,
                              Hex(0x262B36, 0.55f));
    }
    // Starts and stops 1.3 w from the ends, clear of the bands, which reach to 1.02 w; the bar
    // must be taller than 2.6 w to show it.
    painter.FillRoundRect({w * 0.3f, w * 1.3f, w * 0.42f, h - w * 1.3f}, w * 0.06f, Alpha(kWhite, 0.55f));
    return image;
}

PixelImage FoodRing() {
    return Painted(Canvas(kPickupUnits), [](PixelPainter& painter, Vec2 c, float s) {
        // The three layers share the radius 0.4 s and go from broad and soft to a crisp line,
        // which reads as a glow.
        RingBand(painter, c, s * 0.4f, s * 0.02f, Hex(0xFFF1B8, 0.75f), s * 0.16f);
        RingBand(painter, c, s * 0.4f, s * 0.03f, Hex(0xFFFBE6, 0.8f), s * 0.04f);
        painter.StrokeCircle(c, s * 0.4f, s * 0.018f, kWhite);
    });
}

}  // namespace game::art
