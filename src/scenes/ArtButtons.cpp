/*
 * Draws the round interface buttons at a requested pixel size. Most go through one path: the
 * raised disc is painted first and reports its face's centre and radius, a callback turns those
 * into a distance function for the glyph, and that function is filled twice, as shadow and in
 * white. Switches add a grey disc and a stroke when off. The skill buttons share the disc but
 * paint coloured icons on it instead of a white glyph. Glyph measures are fractions of the face's
 * radius, so they scale with the button.
 */
#include "scenes/Art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scenes/ArtIcons.h"
#include "scenes/ArtShapes.h"

namespace game::art {

namespace {

const Color kButtonBlue = Hex(0x2E9BFF);
const Color kButtonGreen = Hex(0x34C759);
const Color kButtonPurple = Hex(0x9B5CFF);
const Color kButtonOrange = Hex(0xFF9F1C);
const Color kButtonCoral = Hex(0xFF7A3D);
const Color kButtonOff = Hex(0x8791A3);

/// A raised round button: a darker lip below a glossy face. Returns the face's centre and radius.
std::pair<Vec2, float> RoundButton(PixelPainter& painter, int px, Color base) {
    // The face sits a little above the middle to leave room for the lip and shadow. At 100 pixels
    // the face spans y 1 to 93 and the lip reaches 96.5.
    const float r = px * 0.46f;
    const Vec2 face{px * 0.5f, px * 0.47f};
    const float lip = px * 0.035f;
    const auto disc = [=](Vec2 p) { return engine::CircleDistance(p, face + Vec2{0.0f, lip}, r); };
    Shadow(painter, disc, Around(face, r), px * 0.01f, px * 0.03f, 0.35f);
    painter.FillCircle(face + Vec2{0.0f, lip}, r, Darker(base, 0.55f));
    painter.FillCircle(face, r, Darker(base, 0.4f));
    // The dark disc beneath stays visible as a ring 0.03 of the button wide. The smaller radius is
    // the one returned, so glyphs are sized to the glossy part: 43 pixels for a 100 pixel button.
    const float inner = r - px * 0.03f;
    painter.FillCircle(face, inner,
                       Vertical(face.y - inner, face.y + inner,
                                {{0.0f, Lighter(base, 0.35f)}, {0.55f, base}, {1.0f, Darker(base, 0.2f)}}));
    DiscGloss(painter, face, inner);
    return {face, inner};
}

/// A white glyph with a soft drop shadow, within `size` pixels of `centre`; `distance` is in pixels.
template <class Distance>
void Glyph(PixelPainter& painter, const Distance& distance, Vec2 centre, float size) {
    // Both fills are limited to this area, so a glyph that reached further than `size` from the
    // centre would be cut off.
    const PixelRect near = Around(centre, size);
    painter.FillShape(
        [&](Vec2 p) {
            // Sampling the shape a little higher up moves its shadow down by the same amount.
            return distance(Vec2{p.x, p.y - size * 0.035f});
        },
        near, Color{0.0f, 0.0f, 0.1f, 0.35f}, size * 0.03f);
    painter.FillShape(distance, near, kWhite);
}

/// The red "off" stroke across a toggle.
void OffStroke(PixelPainter& painter, Vec2 c, float r) {
    // The ends lie about 0.78 r from the centre, inside the face. The red line is drawn over a
    // wider white one, leaving a white border of 0.055 r on either side.
    const Vec2 a = c + Vec2{-0.55f * r, -0.55f * r};
    const Vec2 b = c + Vec2{0.55f * r, 0.55f * r};
    painter.DrawLine(a, b, 0.24f * r, kWhite);
    painter.DrawLine(a, b, 0.13f * r, Hex(0xFF3B4E));
}

/// A round button of px x px pixels with a white glyph: `glyphAt(c, r)` gives the glyph's distance in
/// pixels for a face of radius r around c. `struckOut` adds the "off" stroke.
template <class GlyphAt>
PixelImage GlyphButton(int px, Color base, const GlyphAt& glyphAt, bool struckOut = false) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    // The disc has to come first, because the glyph's position and size come from its result and
    // the glyph is painted over it.
    const auto [c, r] = RoundButton(painter, image.width, base);
    // `glyphAt` runs once and returns a function that is called after its own locals are gone. The
    // functions it returns must therefore capture their points and sizes by value.
    Glyph(painter, glyphAt(c, r), c, r);
    if (struckOut) OffStroke(painter, c, r);
    return image;
}

/// A switch's button: its own colour while on, grey and struck out while off.
template <class GlyphAt>
PixelImage ToggleButton(int px, bool on, Color base, const GlyphAt& glyphAt) {
    return GlyphButton(px, on ? base : kButtonOff, glyphAt, !on);
}

}  // namespace

PixelImage UiPause(int px) {
    return GlyphButton(px, kButtonBlue, [](Vec2 c, float r) {
        return [c, r](Vec2 p) {
            // The smaller of two distances joins the shapes: two bars 0.26 r wide with a gap of
            // 0.2 r between them.
            return std::min(engine::RoundRectDistance(
                                p, {c.x - 0.36f * r, c.y - 0.4f * r, c.x - 0.1f * r, c.y + 0.4f * r}, 0.07f * r),
                            engine::RoundRectDistance(
                                p, {c.x + 0.1f * r, c.y - 0.4f * r, c.x + 0.36f * r, c.y + 0.4f * r}, 0.07f * r));
        };
    });
}

PixelImage UiPlay(int px) {
    return GlyphButton(px, kButtonGreen, [](Vec2 c, float r) {
        // The corners average to almost exactly the centre across, so the triangle looks balanced
        // although its tip reaches further right than its base reaches left. Subtracting 0.07 r
        // below rounds the corners and grows the shape by that much.
        const std::array<Vec2, 3> triangle{c + Vec2{-0.22f * r, -0.38f * r}, c + Vec2{0.42f * r, 0.0f},
                                           c + Vec2{-0.22f * r, 0.38f * r}};
        return [=](Vec2 p) { return engine::PolygonDistance(p, triangle) - 0.07f * r; };
    });
}

PixelImage UiMusic(int px, bool on) {
    return ToggleButton(px, on, kButtonPurple, [](Vec2 c, float r) {
        const Vec2 left = c + Vec2{-0.24f * r, 0.3f * r};
        const Vec2 right = c + Vec2{0.3f * r, 0.2f * r};
        const std::array<Vec2, 4> beam{c + Vec2{-0.14f * r, -0.38f * r}, c + Vec2{0.4f * r, -0.5f * r},
                                       c + Vec2{0.4f * r, -0.33f * r}, c + Vec2{-0.14f * r, -0.21f * r}};
        return [=](Vec2 p) {
            // Turning the sample point about each head's centre turns the ellipse the opposite
            // way, which lifts its right end.
            const float heads =
                std::min(engine::EllipseDistance(Rotate(p - left, 0.4f) + left, left, {0.17f * r, 0.12f * r}),
                         engine::EllipseDistance(Rotate(p - right, 0.4f) + right, right, {0.17f * r, 0.12f * r}));
            // The stems overlap both the heads and the ends of the beam, so the joined note has no
            // gaps. The left stem spans -0.16 r to -0.08 r, and the beam starts at -0.14 r.
            const float stems =
                std::min(engine::RoundRectDistance(p, {left.x + 0.08f * r, c.y - 0.36f * r, left.x + 0.16f * r, left.y},
                                                   0.02f * r),
                         engine::RoundRectDistance(
                             p, {right.x + 0.08f * r, c.y - 0.48f * r, right.x + 0.16f * r, right.y}, 0.02f * r));
            return std::min({heads, stems, engine::PolygonDistance(p, beam)});
        };
    });
}

PixelImage UiSound(int px, bool on) {
    return ToggleButton(px, on, kButtonOrange, [](Vec2 c, float r) {
        // The speaker is moved left to make room for the waves, whose outer edge reaches about
        // 0.54 r right of the centre.
        const Vec2 o = c + Vec2{-0.12f * r, 0.0f};
        const std::array<Vec2, 6> speaker{o + Vec2{-0.36f * r, -0.16f * r}, o + Vec2{-0.14f * r, -0.16f * r},
                                          o + Vec2{0.1f * r, -0.4f * r},    o + Vec2{0.1f * r, 0.4f * r},
                                          o + Vec2{-0.14f * r, 0.16f * r},  o + Vec2{-0.36f * r, 0.16f * r}};
        return [=](Vec2 p) {
            float d = engine::PolygonDistance(p, speaker) - 0.04f * r;
            const Vec2 q = p - (o + Vec2{0.1f * r, 0.0f});
            const float wedge = std::abs(q.y) - q.x * 1.1f;  // the waves only to the right, within about 50 degrees
            for (float radius : {0.28f * r, 0.5f * r}) {
                // The absolute value turns a circle into a ring 0.11 r thick, and the larger of
                // that and `wedge` keeps only the part in front of the speaker.
                d = std::min(d, std::max(std::abs(q.Length() - radius) - 0.055f * r, wedge));
            }
            return d;
        };
    });
}

PixelImage UiGift(int px) {
    return GlyphButton(px, kButtonPurple, [](Vec2 c, float r) {
        return [=](Vec2 p) {
            const float box = engine::RoundRectDistance(
                p, {c.x - 0.42f * r, c.y - 0.12f * r, c.x + 0.42f * r, c.y + 0.46f * r}, 0.05f * r);
            const float lid = engine::RoundRectDistance(
                p, {c.x - 0.5f * r, c.y - 0.34f * r, c.x + 0.5f * r, c.y - 0.14f * r}, 0.04f * r);
            const float bow = std::min(engine::CircleDistance(p, c + Vec2{-0.18f * r, -0.46f * r}, 0.14f * r),
                                       engine::CircleDistance(p, c + Vec2{0.18f * r, -0.46f * r}, 0.14f * r));
            const float ribbon = std::fabs(p.x - c.x) - 0.07f * r;
            // The larger of a shape and a negated shape cuts the second out of the first. The
            // ribbon is thus a slot 0.14 r wide through which the button's colour shows, not a
            // painted strip.
            return std::max(std::min({box, lid, bow}), -ribbon);
        };
    });
}

PixelImage UiVideo(int px) {
    return GlyphButton(px, kButtonOrange, [](Vec2 c, float r) {
        const std::array<Vec2, 3> play{c + Vec2{-0.12f * r, -0.18f * r}, c + Vec2{0.2f * r, 0.0f},
                                       c + Vec2{-0.12f * r, 0.18f * r}};
        return [=](Vec2 p) {
            const float screen = engine::RoundRectDistance(
                p, {c.x - 0.5f * r, c.y - 0.36f * r, c.x + 0.5f * r, c.y + 0.36f * r}, 0.1f * r);
            // The triangle is a hole in the screen, enlarged by 0.02 r to round its corners.
            return std::max(screen, -(engine::PolygonDistance(p, play) - 0.02f * r));
        };
    });
}

PixelImage UiHome(int px) {
    return GlyphButton(px, kButtonCoral, [](Vec2 c, float r) {
        const std::array<Vec2, 3> roof{c + Vec2{0.0f, -0.5f * r}, c + Vec2{0.52f * r, -0.04f * r},
                                       c + Vec2{-0.52f * r, -0.04f * r}};
        return [=](Vec2 p) {
            const float house =
                std::min({engine::PolygonDistance(p, roof) - 0.05f * r,
                          engine::RoundRectDistance(
                              p, {c.x - 0.34f * r, c.y - 0.12f * r, c.x + 0.34f * r, c.y + 0.44f * r}, 0.05f * r),
                          engine::RoundRectDistance(
                              p, {c.x + 0.18f * r, c.y - 0.46f * r, c.x + 0.32f * r, c.y - 0.15f * r}, 0.03f * r)});
            // The door runs down to 0.5 r, past the wall's end at 0.44 r, so the hole is open at
            // the bottom and its lower rounded corners never show.
            const float door = engine::RoundRectDistance(
                p, {c.x - 0.1f * r, c.y + 0.12f * r, c.x + 0.1f * r, c.y + 0.5f * r}, 0.05f * r);
            return std::max(house, -door);
        };
    });
}

PixelImage UiSkill(int px, int style) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const std::array<Color, 3> colors{kButtonBlue, kButtonOrange, kButtonPurple};
    // The clamp must precede the array lookup: a style of -1 becomes 0, and 7 becomes 2.
    style = std::clamp(style, 0, 2);
    const auto [c, r] = RoundButton(painter, image.width, colors[style]);
    // The quarter-pi turn points the nose to the upper right. Scale is pixels per unit, and the
    // flame's length of 0.28 is in those units.
    if (style == 0) DrawRocket(painter, {c + Vec2{-0.04f * r, 0.04f * r}, r * 1.15f, kPi * 0.25f}, 0.28f);
    if (style == 1) DrawBomb(painter, c + Vec2{-0.02f * r, 0.0f}, r * 0.78f);
    if (style == 2) DrawBolt(painter, c, r * 0.95f);
    return image;
}

}  // namespace game::art
