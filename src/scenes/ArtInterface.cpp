/*
 * Draws the pictures of the user interface, each function making its own image and painting it in
 * layers from back to front, so a later layer hides what lies under it. Shapes are signed
 * distances, negative inside: the smaller of two joins them, the larger keeps their overlap, and
 * subtracting a number grows the shape by that much. Measures scale with the picture, and sizes
 * given below one pixel are raised to one.
 */
#include "scenes/Art.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "scenes/ArtFrame.h"
#include "scenes/ArtIcons.h"
#include "scenes/ArtShapes.h"

namespace game::art {

namespace {

/// A cartoon glove pointing up, in a frame whose units span the picture (0.5 = half the width).
void DrawHand(PixelPainter& painter, const Frame& f) {
    const auto finger = [](Vec2 q) { return engine::SegmentDistance(q, {0.0f, -0.36f}, {0.0f, 0.02f}) - 0.1f; };
    const auto knuckles = [](Vec2 q) {
        return std::min({engine::CircleDistance(q, {0.17f, 0.02f}, 0.1f),
                         engine::CircleDistance(q, {0.3f, 0.08f}, 0.09f),
                         engine::CircleDistance(q, {0.38f, 0.17f}, 0.075f)});
    };
    const auto palm = [](Vec2 q) { return engine::RoundRectDistance(q, {-0.14f, -0.02f, 0.43f, 0.38f}, 0.15f); };
    const auto thumb = [](Vec2 q) { return engine::SegmentDistance(q, {-0.08f, 0.24f}, {-0.23f, 0.1f}) - 0.085f; };
    const auto cuff = [](Vec2 q) { return engine::RoundRectDistance(q, {-0.12f, 0.34f, 0.42f, 0.47f}, 0.05f); };
    const auto glove = [&](Vec2 q) { return std::min({finger(q), knuckles(q), palm(q), thumb(q)}); };
    const auto all = [&](Vec2 q) { return std::min(glove(q), cuff(q)); };
    const Paint white = LocalPaint(f, [](Vec2 q) { return MixColor(kWhite, Hex(0xC8D2E4), (q.x + 0.3f) / 0.8f); });
    FillLocal(
        painter, f, 0.8f, [&](Vec2 q) { return all(q) - 0.02f; }, ShadowTint(0.35f), 0.08f * f.scale);
    // Grown by 0.035 and painted before cuff and glove, so what still shows around them is an even
    // ink outline.
    FillLocal(
        painter, f, 0.8f, [&](Vec2 q) { return all(q) - 0.035f; }, kInk);
    // The cuff goes under the glove: its top at y = 0.34 is covered by the palm, which reaches
    // down to 0.38.
    FillLocal(painter, f, 0.8f, cuff,
              LocalPaint(f, [](Vec2 q) { return MixColor(Hex(0x7FD8FF), Hex(0x2F86D8), (q.y - 0.34f) / 0.13f); }));
    FillLocal(painter, f, 0.8f, glove, white);
    // Creases between the folded fingers and along the thumb.
    const auto crease = [&](Vec2 a, Vec2 b) {
        FillLocal(
            painter, f, 0.8f, [=](Vec2 q) { return engine::SegmentDistance(q, a, b) - 0.012f; }, Alpha(kInk, 0.55f));
    };
    crease({0.09f, 0.05f}, {0.13f, 0.16f});
    crease({0.24f, 0.11f}, {0.27f, 0.2f});
    crease({0.34f, 0.22f}, {0.36f, 0.27f});
    crease({-0.08f, 0.24f}, {-0.01f, 0.31f});
    FillLocal(
        painter, f, 0.8f,
        [](Vec2 q) {
            return engine::EllipseDistance(q, {-0.03f, -0.26f}, {0.035f, 0.08f});
        },
        Alpha(kWhite, 0.9f));
}

}  // namespace

PixelImage UiButton(int w, int h, Color32 color) {
    PixelImage image = PixelImage::Create(std::max(w, 1), std::max(h, 1));
    PixelPainter painter(image);
    const Color base = color.ToColor();
    const float fw = static_cast<float>(image.width);
    const float fh = static_cast<float>(image.height);
    const float pad = std::max(1.0f, fh * 0.03f);
    const float lip = fh * 0.07f;
    // The face leaves room below for the lip: at a height of 100, pad is 3 and lip is 7, so the
    // face runs from y = 3 to 90 and the lip ends at 97.
    const PixelRect face{pad, pad, fw - pad, fh - pad - lip};
    // Half the width caps the radius, for buttons narrower than 0.6 of their height.
    const float corner = std::min(fh * 0.3f, fw * 0.5f);
    const auto faceShape = [&](Vec2 p) { return engine::RoundRectDistance(p, face, corner); };
    Shadow(painter, faceShape, Everywhere(painter), lip * 0.8f, pad, 0.35f);
    // The face's own shape moved down and darkened; the face then covers all but the strip that
    // gives the button its thickness.
    painter.FillRoundRect({face.left, face.top + lip, face.right, face.bottom + lip}, corner, Darker(base, 0.5f));
    painter.FillRoundRect(face, corner, Darker(base, 0.35f));
    const float border = std::max(2.0f, fh * 0.04f);
    const PixelRect inner{face.left + border, face.top + border, face.right - border, face.bottom - border};
    // Taking the border off the radius too keeps the corner arcs concentric, so the border is
    // equally wide all round.
    painter.FillRoundRect(
        inner, corner - border,
        Vertical(inner.top, inner.bottom, {{0.0f, Lighter(base, 0.35f)}, {0.55f, base}, {1.0f, Darker(base, 0.12f)}}));
    painter.FillShape(
        [&](Vec2 p) {
            // Cuts the inner shape off at 48% of its height, which leaves a gloss on the upper
            // part with the same rounded top corners.
            return std::max(engine::RoundRectDistance(p, inner, corner - border),
                            p.y - (inner.top + (inner.bottom - inner.top) * 0.48f));
        },
        Everywhere(painter),
        Vertical(inner.top, (inner.top + inner.bottom) * 0.5f,
                 {{0.0f, Alpha(kWhite, 0.4f)}, {1.0f, Alpha(kWhite, 0.12f)}}),
        1.5f);
    painter.FillEllipse({inner.left + corner * 0.75f, inner.top + (inner.bottom - inner.top) * 0.22f},
                        {corner * 0.28f, corner * 0.13f}, Alpha(kWhite, 0.6f));
    return image;
}

PixelImage UiPanel(int w, int h) {
    PixelImage image = PixelImage::Create(std::max(w, 1), std::max(h, 1));
    PixelPainter painter(image);
    const float fw = static_cast<float>(image.width);
    const float fh = static_cast<float>(image.height);
    const float corner = std::min(fw, fh) * 0.07f;
    const PixelRect box{2.0f, 2.0f, fw - 2.0f, fh - 2.0f};
    painter.FillRoundRect(box, corner,
                          Vertical(0.0f, fh, {{0.0f, Hex(0x17305A, 0.97f)}, {1.0f, Hex(0x0A1630, 0.95f)}}));
    const float border = std::max(2.0f, std::min(fw, fh) * 0.008f);
    painter.StrokeRoundRect(box, corner, border, Hex(0x5FD0FF, 0.85f));
    // At 400 x 300 the border is 2.4 pixels, so this line sits 6 pixels further in and its radius
    // drops from 21 to 15.
    const PixelRect inner{box.left + border * 2.5f, box.top + border * 2.5f, box.right - border * 2.5f,
                          box.bottom - border * 2.5f};
    painter.StrokeRoundRect(inner, corner - border * 2.5f, std::max(1.0f, border * 0.5f), Alpha(kWhite, 0.1f));
    return image;
}

PixelImage UiCircle(int px) {
    return Painted(Square(px), [](PixelPainter& painter, Vec2 c, float s) { painter.FillCircle(c, s * 0.5f, kWhite); });
}

PixelImage UiHand(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const float s = static_cast<float>(image.width);
    // Cuff to fingertip is 0.93 units, about 0.8 of the side at this scale, which leaves a margin
    // for the outline, the shadow and the tilt.
    DrawHand(painter, {{s * 0.45f, s * 0.49f}, s * 0.86f, -0.25f});
    return image;
}

// The same drawing as the Star picture, on a square of pixels instead of a canvas in world units.
PixelImage UiStar(int px) { return GoldStarPicture(Square(px)); }

PixelImage UiGem(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const float s = static_cast<float>(image.width);
    const Vec2 c = Middle(image) + Vec2{0.0f, 0.02f * s};
    // Turns fractions of the side, measured from c, into pixels: with s = 100, c is (50, 52) and
    // at(-0.44, -0.1) is (6, 42).
    const auto at = [&](float x, float y) { return c + Vec2{x, y} * s; };
    const Vec2 t1 = at(-0.22f, -0.3f), t2 = at(0.22f, -0.3f), m = at(0.0f, -0.3f);
    const Vec2 g1 = at(-0.44f, -0.1f), g2 = at(-0.15f, -0.1f), g3 = at(0.15f, -0.1f), g4 = at(0.44f, -0.1f);
    const Vec2 tip = at(0.0f, 0.42f);
    // The corners go round the edge in order, as a polygon needs. m lies on the top edge and g2
    // and g3 lie inside, so they are left out.
    const std::array<Vec2, 5> outline{t1, t2, g4, tip, g1};
    const auto gem = [&](Vec2 p) { return engine::PolygonDistance(p, outline) - 0.01f * s; };
    painter.Glow(c, s * 0.5f, Hex(0x7FE8FF, 0.35f));
    Shadow(painter, gem, Everywhere(painter), 0.03f * s, 0.05f * s, 0.35f);
    painter.FillShape([&](Vec2 p) { return gem(p) - 0.035f * s; }, Everywhere(painter), Hex(0x0B2A66));
    struct Facet {
        std::array<Vec2, 3> points;
        std::uint32_t color;
    };
    const std::array<Facet, 8> facets{
        Facet{{t1, g1, g2}, 0x7FE3FF}, {{t1, g2, m}, 0xC8F8FF},   {{m, g2, g3}, 0xE8FDFF},   {{m, g3, t2}, 0x9BEEFF},
        {{t2, g3, g4}, 0x3FBFF0},      {{g1, tip, g2}, 0x2A9BE8}, {{g2, tip, g3}, 0x5FD0FF}, {{g3, tip, g4}, 0x1668C8}};
    for (const Facet& facet : facets) {
        const auto& [a, b, d] = facet.points;
        // Each facet grows by 0.6 pixel so that neighbours overlap and no dark seam shows between
        // them; the larger distance clips it to the gem.
        painter.FillShape([&](Vec2 p) { return std::max(engine::PolygonDistance(p, facet.points) - 0.6f, gem(p)); },
                          Enclosing(a, b, d, 2.0f), Hex(facet.color));
    }
    // A named pair, not a structured binding: clang before 16 cannot capture bindings in a lambda.
    for (const auto& edge :
         std::array<std::pair<Vec2, Vec2>, 5>{{{g1, g4}, {g2, tip}, {g3, tip}, {t1, g2}, {t2, g3}}}) {
        painter.FillShape(
            [&](Vec2 p) { return std::max(engine::SegmentDistance(p, edge.first, edge.second) - 0.006f * s, gem(p)); },
            Everywhere(painter), Alpha(kWhite, 0.45f));
    }
    Sparkle(painter, at(-0.18f, -0.2f), 0.09f * s, Alpha(kWhite, 0.95f));
    return image;
}

PixelImage UiWhite() { return PixelImage::Create(4, 4, {255, 255, 255, 255}); }

}  // namespace game::art
