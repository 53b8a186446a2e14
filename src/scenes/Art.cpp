/*
 * Paints the game's sprites, backgrounds and button pictures in code. A shape is a function giving
 * a point's signed distance in pixels, negative inside: min joins shapes, max intersects them, max
 * with a negated one cuts it out, and subtracting a number grows the shape. A picture function
 * creates an image, takes its centre and size from it, and lets PixelPainter fill one layer over
 * another, so the order of its calls is the stacking order. Shapes designed in their own units
 * pass through Frame. Random details start from fixed seeds and depend on the order of the draws.
 */
#include "scenes/Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

#include "platform/render/PixelPainter.h"

namespace game::art {

namespace {

using engine::Color;
using engine::Color32;
using engine::GradientStop;
using engine::MixColor;
using engine::Paint;
using engine::PixelImage;
using engine::PixelPainter;
using engine::PixelRect;
using engine::Vec2;

constexpr float kPi = std::numbers::pi_v<float>;

// Reads 0xRRGGBB: 0xFF8000 becomes 1.0, 128 / 255 = 0.50 and 0. The top byte is ignored, so
// opacity comes through `alpha` and not through the number.
Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Color Lighter(Color c, float t) { return MixColor(c, {1.0f, 1.0f, 1.0f, c.a}, t); }
Color Darker(Color c, float t) { return MixColor(c, {0.0f, 0.0f, 0.0f, c.a}, t); }
// Replaces the alpha instead of scaling it; a caller that wants to fade a colour multiplies first,
// as Sparkle does with color.a * 0.35.
Color Alpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Color32 ToColor32(Color c) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The
    // clamp comes first because casting a float that does not fit a byte is undefined.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kInk = Hex(0x1B1F3B);  // outlines of glyphs, eyes and the hand

// As y points down in pictures, a positive angle turns clockwise to the eye: (1, 0) turned by a
// quarter circle becomes (0, 1), from right to down.
Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

PixelRect Around(Vec2 centre, float reach) {
    return {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
}

PixelRect Everywhere(const PixelPainter& p) {
    return {0.0f, 0.0f, static_cast<float>(p.Width()), static_cast<float>(p.Height())};
}

/// Points of an n-pointed star, the first tip straight up (y down in pictures).
std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int tips, float turn = 0.0f) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        // Tips and notches take turns, so 5 tips make 10 points 36 degrees apart. Starting at
        // minus a quarter circle puts the first tip on top; a positive `turn` moves it on
        // clockwise.
        const float angle = turn - kPi * 0.5f + kPi * i / tips;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

float Smooth(float edge0, float edge1, float x) {
    // The edges may come in falling order, which turns the curve round: Smooth(0.34, 0.19, x) is 1
    // up to 0.19, 0.5 at 0.265 and 0 from 0.34. Equal edges would divide by zero.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// A small deterministic random sequence, so every start-up draws the same pictures: `state` is
/// the sequence's position, started with RandomStart.
std::uint32_t RandomStart(std::uint32_t seed) { return seed * 2654435761u + 1u; }

/// The next number of the sequence, from a to b.
float RandomRange(std::uint32_t& state, float a, float b) {
    // An xorshift step, under which a state of 0 would stay 0 for good. The + 1 in RandomStart
    // makes seed 0 start at 1.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits fit a float exactly and are divided by 2 to the 24th, so the fraction starts
    // at 0 and stays below 1.
    return a + (b - a) * ((state & 0xFFFFFF) / 16777216.0f);
}

float Hash(int x, int y, int seed) {
    // Keeps no state: a lattice corner gives the same number whichever of its cells asks, which is
    // what makes the noise continuous. Unsigned arithmetic wraps, so negative coordinates work
    // too.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

/// Smooth value noise on a lattice of `cell` pixels that repeats every `periodCells` cells down the picture.
float TiledNoise(float x, float y, float cell, int periodCells, int seed) {
    const float gx = x / cell;
    const float gy = y / cell;
    const int ix = static_cast<int>(std::floor(gx));
    const int iy = static_cast<int>(std::floor(gy));
    const float fx = Smooth(0.0f, 1.0f, gx - ix);
    const float fy = Smooth(0.0f, 1.0f, gy - iy);
    // % keeps the sign in C++, so the period is added before a second %: with 4 cells, row -1
    // gives -1 + 4 = 3. Rows wrap and columns do not, so the noise repeats downwards and not
    // sideways.
    const auto wrap = [periodCells](int v) { return ((v % periodCells) + periodCells) % periodCells; };
    const float a = Hash(ix, wrap(iy), seed);
    const float b = Hash(ix + 1, wrap(iy), seed);
    const float c = Hash(ix, wrap(iy + 1), seed);
    const float d = Hash(ix + 1, wrap(iy + 1), seed);
    return std::lerp(std::lerp(a, b, fx), std::lerp(c, d, fx), fy);
}

/// Layers of noise, every layer repeating over `height` pixels; about 0 to 1.
float TiledFractal(float x, float y, float height, int seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    int cells = 4;
    for (int octave = 0; octave < 4; ++octave) {
        // The cell size shrinks as the count grows, so 4, 8, 16 and 32 cells still span `height`
        // exactly; at 960 pixels the cells are 240, 120, 60 and 30 high. The seed moves by 31 to
        // keep the layers from repeating one another.
        sum += weight * TiledNoise(x, y, height / cells, cells, seed + octave * 31);
        weight *= 0.5f;
        cells *= 2;
    }
    // The weights add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, so this division brings the sum
    // back to the 0 to 1 range. Another number of octaves needs another divisor.
    return sum / 0.9375f;
}

PixelImage Canvas(float widthUnits, float heightUnits) {
    return PixelImage::Create(static_cast<int>(std::lround(widthUnits * kPixelsPerUnit)),
                              static_cast<int>(std::lround(heightUnits * kPixelsPerUnit)));
}

PixelImage Square(int px) { return PixelImage::Create(std::max(px, 1), std::max(px, 1)); }

Vec2 Middle(const PixelImage& image) { return {image.width * 0.5f, image.height * 0.5f}; }

/// Maps a shape drawn in its own units (origin at its centre, y down) onto the picture: `scale`
/// pixels per unit, turned by `angle` radians clockwise.
struct Frame {
    Vec2 origin;
    float scale = 1.0f;
    float angle = 0.0f;

    // Undoes ToPixel in reverse: shift, turn back, scale down. With origin (100, 100), scale 50
    // and no turn, pixel (125, 100) becomes (0.5, 0). `scale` must not be 0.
    Vec2 ToLocal(Vec2 p) const { return Rotate(p - origin, -angle) * (1.0f / scale); }
    Vec2 ToPixel(Vec2 q) const { return origin + Rotate(q * scale, angle); }
    /// Pixels that may hold something within `reach` units of the origin.
    PixelRect Reach(float reach) const { return Around(origin, reach * scale + 2.0f); }
};

/// Fills a shape given in a frame's units: `distance` takes and returns units.
template <class Distance>
void FillLocal(PixelPainter& painter, const Frame& f, float reach, const Distance& distance, const Paint& paint,
               float feather = 1.0f) {
    // The distance comes back in units and is multiplied by the scale, because the painter softens
    // edges in pixels: at scale 50, 0.02 units outside is 1 pixel outside.
    painter.FillShape([&](Vec2 p) { return distance(f.ToLocal(p)) * f.scale; }, f.Reach(reach), paint, feather);
}

/// A paint whose colour is chosen from the point in a frame's units.
template <class Shade>
Paint LocalPaint(const Frame& f, Shade shade) {
    return Paint([f, shade](float x, float y) { return shade(f.ToLocal({x, y})); });
}

Paint Vertical(float top, float bottom, std::vector<GradientStop> stops) {
    return engine::LinearGradient({0.0f, top}, {0.0f, bottom}, std::move(stops));
}

/// A soft shadow of a shape: the shape moved down by `drop` pixels and blurred over `blur` pixels.
template <class Distance>
void Shadow(PixelPainter& painter, const Distance& distance, PixelRect bounds, float drop, float blur,
            float alpha = 0.35f) {
    bounds.bottom += drop + blur;
    bounds.left -= blur;
    bounds.right += blur;
    painter.FillShape(
        [&](Vec2 p) {
            // Looking `drop` pixels higher moves the shape down: a point 5 below the edge reads
            // the edge itself when `drop` is 5.
            return distance(Vec2{p.x, p.y - drop});
        },
        bounds, Color{0.0f, 0.0f, 0.05f, alpha}, blur);
}

/// A shape's signed distance worked out once for every pixel centre, for shapes that many layers reuse.
template <class Distance>
std::vector<float> DistanceSamples(int width, int height, const Distance& distance) {
    // Stored row by row, so pixel (x, y) is at y * width + x, and SampleAt has to be given the
    // same width. The cast to size_t keeps the product from overflowing an int.
    std::vector<float> values(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            values[static_cast<std::size_t>(y) * width + x] = distance(Vec2{x + 0.5f, y + 0.5f});
    }
    return values;
}

/// The sample of the pixel holding p; far outside for points off the picture.
float SampleAt(const std::vector<float>& samples, int width, int height, Vec2 p) {
    // Tested before the casts, because a cast cuts towards zero: x = -0.5 would become column 0
    // and read a pixel of the picture. 1e6 counts as far outside, so nothing is painted there.
    if (p.x < 0.0f || p.y < 0.0f) return 1e6f;
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (x >= width || y >= height) return 1e6f;
    return samples[static_cast<std::size_t>(y) * width + x];
}

// Callers fill this with braces in field order: body, band, outline, shadow. A shadow of 0 is
// passed where the caller has painted a shadow or a halo of its own.
struct BallStyle {
    Color body;
    Color band{0.0f, 0.0f, 0.0f, 0.0f};  // transparent: no band
    Color outline;
    float shadowAlpha = 0.3f;
};

/// A shaded ball lit from the top left, with an optional curved band across its middle.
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
    if (style.band.a > 0.0f) {
        const float half = inner * 0.2f;
        painter.FillShape(
            [=](Vec2 p) {
                // `mid` is the band's centre line, a parabola: in the middle it lies 0.12 of the
                // inner radius below the ball's centre, at the edges (dx = 1) 0.12 - 0.2 = -0.08,
                // a little above it. That sag makes the band seem to wrap the ball; the max clips
                // it to the disc.
                const float dx = (p.x - c.x) / inner;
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
            // The disc minus the same disc moved up and to the left leaves a thin crescent at the
            // lower right.
            return std::max(engine::CircleDistance(p, c, inner * 0.96f),
                            -engine::CircleDistance(p, c + Vec2{-0.06f * r, -0.1f * r}, inner * 0.96f));
        },
        Around(c, r), Alpha(Lighter(style.body, 0.6f), 0.45f), 2.0f);
    const Vec2 shine = c + Vec2{-0.34f * r, -0.42f * r};
    painter.FillShape(
        [=](Vec2 p) {
            // Turning the sample point clockwise by 0.6 radians turns the ellipse the other way,
            // about 34 degrees, so its right end rises. The turn is about `shine`, hence the
            // subtraction and the addition.
            return engine::EllipseDistance(Rotate(p - shine, 0.6f) + shine, shine, {0.34f * r, 0.2f * r});
        },
        Around(shine, 0.4f * r),
        engine::RadialGradient(shine, 0.36f * r, {{0.0f, Alpha(kWhite, 0.85f)}, {1.0f, Alpha(kWhite, 0.1f)}}), 1.5f);
    painter.FillCircle(c + Vec2{0.18f * r, -0.6f * r}, 0.06f * r, Alpha(kWhite, 0.7f));
}

/// A four-pointed twinkle.
void Sparkle(PixelPainter& painter, Vec2 c, float r, Color color) {
    const auto points = StarPoints(c, r, r * 0.22f, 4);
    painter.Glow(c, r * 1.2f, Alpha(color, color.a * 0.35f));
    painter.FillPolygon(points, color);
}

/// The five-pointed golden star with faceted arms.
void GoldStar(PixelPainter& painter, Vec2 c, float r) {
    // The corners are set in first, since subtracting `round` from the distance pushes the edge
    // out again. At r = 100, `round` is 8, the tips are at 87.2 and the rounded star reaches 95.2,
    // inside the bounds of r.
    const float round = r * 0.08f;
    const auto points = StarPoints(c, r - round * 1.6f, (r - round * 1.6f) * 0.5f, 5);
    const auto star = [&](Vec2 p) { return engine::PolygonDistance(p, points) - round; };
    painter.Glow(c, r * 1.1f, Hex(0xFFD54A, 0.35f));
    Shadow(painter, star, Around(c, r), r * 0.06f, r * 0.12f, 0.3f);
    painter.FillShape(star, Around(c, r), Hex(0xC25E00));
    const float outline = r * 0.085f;
    const auto body = [&](Vec2 p) { return star(p) + outline; };
    painter.FillShape(
        body, Around(c, r),
        Vertical(c.y - r, c.y + r, {{0.0f, Hex(0xFFF07A)}, {0.55f, Hex(0xFFC21A)}, {1.0f, Hex(0xFF9A00)}}));
    // Each arm has a lit half and a shaded half, as if folded along its ridge.
    const Vec2 light = Vec2{-0.6f, -0.8f};
    // The ten triangles run from the centre to two neighbouring outline points. `facing` compares
    // the direction of the triangle's outer edge with the light, from -1 to 1: at 0.5 the facet
    // gets white at alpha 0.15, at -0.5 brown at alpha 0.15.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        const Vec2 mid = (a + b) * 0.5f - c;
        const float len = std::max(mid.Length(), 1e-3f);
        const float facing = (mid.x * light.x + mid.y * light.y) / len;
        const std::array<Vec2, 3> facet{c, a, b};
        const Color tone = facing > 0.0f ? Alpha(kWhite, 0.3f * facing) : Color{0.45f, 0.15f, 0.0f, -0.3f * facing};
        const PixelRect near{std::min({c.x, a.x, b.x}) - 1.0f, std::min({c.y, a.y, b.y}) - 1.0f,
                             std::max({c.x, a.x, b.x}) + 1.0f, std::max({c.y, a.y, b.y}) + 1.0f};
        painter.FillShape([&](Vec2 p) { return std::max(engine::PolygonDistance(p, facet), body(p)); }, near, tone);
    }
    Sparkle(painter, c + Vec2{-0.28f * r, -0.22f * r}, r * 0.2f, Alpha(kWhite, 0.9f));
}

/// A round pickup disc: white rim, coloured face, glossy top.
void PickupDisc(PixelPainter& painter, Vec2 c, float r, Color face) {
    const auto disc = [=](Vec2 p) { return engine::CircleDistance(p, c, r); };
    Shadow(painter, disc, Around(c, r), r * 0.07f, r * 0.16f, 0.35f);
    // Three discs, one over the other, make the rings: dark from 0.93 r to r, white from 0.8 r to
    // 0.93 r, and the coloured face inside. PickupIcon relies on the 0.8 for its gloss.
    painter.FillCircle(c, r, Darker(face, 0.45f));
    painter.FillCircle(c, r * 0.93f, Vertical(c.y - r, c.y + r, {{0.0f, kWhite}, {1.0f, Hex(0xC9D6EA)}}));
    painter.FillCircle(c, r * 0.8f,
                       engine::RadialGradient(c + Vec2{0.0f, -0.3f * r}, 1.1f * r,
                                              {{0.0f, Lighter(face, 0.3f)}, {0.6f, face}, {1.0f, Darker(face, 0.3f)}}));
    painter.StrokeCircle(c, r * 0.8f, r * 0.04f, Alpha(Darker(face, 0.4f), 0.6f));
}

/// The gloss over the upper part of a disc, drawn last.
void DiscGloss(PixelPainter& painter, Vec2 c, float r) {
    // The ellipse ends at -0.45 r + 0.5 r = 0.05 r below the centre, but the gradient has faded to
    // nothing at the centre already, so its lower edge does not show.
    painter.FillShape(
        [=](Vec2 p) {
            return std::max(engine::CircleDistance(p, c, r),
                            engine::EllipseDistance(p, c + Vec2{0.0f, -0.45f * r}, {0.8f * r, 0.5f * r}));
        },
        Around(c, r), Vertical(c.y - r, c.y, {{0.0f, Alpha(kWhite, 0.38f)}, {1.0f, Alpha(kWhite, 0.0f)}}), 1.5f);
}

/// Colour across a lit cylinder: t = 0 at its left edge, 1 at its right edge, the light from the left.
Color Cylinder(Color base, float t) {
    const std::array<GradientStop, 4> stops{
        GradientStop{0.0f, Darker(base, 0.1f)}, {0.3f, Lighter(base, 0.4f)}, {0.6f, base}, {1.0f, Darker(base, 0.35f)}};
    return engine::SampleGradient(stops, t);
}

/// The rocket in its own units: from the nose (y = -0.42) to the nozzle (y = 0.46), 0.68 across the fins,
/// with a flame of `flameLength` units below it.
void DrawRocket(PixelPainter& painter, const Frame& f, float flameLength) {
    const Color red = Hex(0xFF3D4F);
    const Color redDark = Hex(0xA3142A);
    // Lens shaped hull: two big circles overlapping, cut flat at the bottom.
    const auto hull = [](Vec2 q) {
        // The max of two circles keeps their overlap. At y = 0.15 each reaches 0.9 - 0.71 = 0.19
        // past the middle line, so the hull is 0.38 wide there and narrows to a point at the top.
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
    // Maps the hull's width, -0.19 to 0.19, onto 0 to 1 for Cylinder. Changing the circles of the
    // hull means changing these two numbers as well.
    const auto across = [](Color base) { return [base](Vec2 q) { return Cylinder(base, (q.x + 0.19f) / 0.38f); }; };

    if (flameLength > 0.0f) {
        painter.Glow(f.ToPixel({0.0f, 0.46f + flameLength * 0.4f}), flameLength * 0.8f * f.scale, Hex(0xFF8A2E, 0.6f));
        // A teardrop hanging from the nozzle; `grow` widens and lengthens it for the outer layers.
        const auto flame = [flameLength](Vec2 q, float grow) {
            // t runs from 0 at the nozzle to 1 at the flame's tip, clamped because the square root
            // must not get a negative number. With `grow` at 0 the half width starts near 0.04,
            // swells to about 0.15 a third of the way down and closes to 0 at the tip.
            const float t = std::clamp((q.y - 0.42f) / (flameLength * (1.0f + grow)), 0.0f, 1.0f);
            const float width = (0.17f + grow * 0.5f) * (std::sqrt(t) * (1.0f - t) * 1.9f + 0.25f * (1.0f - t));
            return std::max({std::abs(q.x) - width, 0.42f - q.y, q.y - 0.42f - flameLength * (1.0f + grow)});
        };
        // Has to cover the longest layer, whose tip lies at 0.42 + 1.12 * flameLength from the
        // origin; a smaller reach would cut the flame off.
        const float reach = 0.5f + flameLength * 1.2f;
        FillLocal(
            painter, f, reach, [&](Vec2 q) { return flame(q, 0.12f); }, Hex(0xFF4A1C, 0.85f), 2.5f);
        FillLocal(
            painter, f, reach, [&](Vec2 q) { return flame(q, 0.0f); }, Hex(0xFFA61F), 2.0f);
        FillLocal(
            painter, f, reach, [&](Vec2 q) { return flame(q, -0.2f); }, Hex(0xFFF4C2), 2.0f);
    }

    // Shadow and ink are painted from the joined shape, so the parts share one outline around the
    // rocket and get none between them.
    const auto all = [&](Vec2 q) { return std::min({hull(q), fins(q), nozzle(q), keel(q)}); };
    Shadow(
        painter, [&](Vec2 p) { return all(f.ToLocal(p)) * f.scale; }, f.Reach(0.6f), 0.025f * f.scale, 0.05f * f.scale,
        0.3f);
    FillLocal(
        painter, f, 0.6f, [&](Vec2 q) { return all(q) - 0.035f; }, kInk);
    FillLocal(painter, f, 0.6f, nozzle,
              LocalPaint(f, [](Vec2 q) { return Cylinder(Hex(0x7D8899), (q.x + 0.12f) / 0.24f); }));
    FillLocal(painter, f, 0.6f, fins,
              LocalPaint(f, [=](Vec2 q) { return MixColor(red, redDark, (q.y - 0.05f) / 0.45f); }));
    FillLocal(painter, f, 0.6f, hull, LocalPaint(f, across(Hex(0xEEF2F8))));
    // q.y + 0.13 is negative above y = -0.13, so the max leaves just the nose of the hull to be
    // coloured. The next two fills cut a stripe round y = 0.27 and a thin seam at the nose's foot
    // in the same way.
    FillLocal(
        painter, f, 0.6f, [&](Vec2 q) { return std::max(hull(q), q.y + 0.13f); }, LocalPaint(f, across(red)));
    FillLocal(
        painter, f, 0.6f, [&](Vec2 q) { return std::max(hull(q), std::abs(q.y - 0.27f) - 0.035f); },
        LocalPaint(f, across(red)));
    FillLocal(
        painter, f, 0.6f, [&](Vec2 q) { return std::max(hull(q) + 0.004f, std::abs(q.y + 0.13f) - 0.012f); },
        Alpha(redDark, 0.6f));
    FillLocal(painter, f, 0.6f, keel,
              LocalPaint(f, [=](Vec2 q) { return MixColor(red, redDark, (q.y - 0.2f) / 0.3f); }));
    FillLocal(
        painter, f, 0.6f,
        [](Vec2 q) {
            return engine::CircleDistance(q, {0.0f, 0.05f}, 0.105f);
        },
        kInk);
    FillLocal(
        painter, f, 0.6f,
        [](Vec2 q) {
            return engine::CircleDistance(q, {0.0f, 0.05f}, 0.075f);
        },
        LocalPaint(f, [](Vec2 q) { return MixColor(Hex(0x9BEBFF), Hex(0x1F6FD0), (q.y + 0.03f) / 0.16f); }));
    FillLocal(
        painter, f, 0.6f,
        [](Vec2 q) {
            return engine::CircleDistance(q, {-0.025f, 0.025f}, 0.026f);
        },
        Alpha(kWhite, 0.9f));
}

/// The bomb: a dark glossy ball with a metal cap, a fuse and a spark, filling a circle of radius r.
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
        // A straight run of 0.28 r to the right and 0.22 r up, plus a sine arch that is 0 at both
        // ends and lifts the middle by 0.1 r more.
        fuse.push_back(capTop + Vec2{t * 0.28f * r, -t * 0.22f * r - std::sin(t * kPi) * 0.1f * r});
    }
    const auto capShape = [=](Vec2 p) {
        // Brings the point into the cap's upright frame. `up` points about 51.5 degrees above the
        // horizontal, so the point is turned back by about 38.5 degrees and the cap leans by as
        // much to the right.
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
    Ball(painter, ball, radius, {Hex(0x3A4060), {0, 0, 0, 0}, Hex(0x0C0E1C), 0.0f});
    const Vec2 spark = fuse.back();
    painter.Glow(spark, 0.4f * r, Hex(0xFFB02E, 0.8f));
    painter.FillPolygon(StarPoints(spark, 0.26f * r, 0.1f * r, 8, 0.2f), Hex(0xFF7A1A));
    painter.FillPolygon(StarPoints(spark, 0.16f * r, 0.07f * r, 8), Hex(0xFFE45C));
    painter.FillCircle(spark, 0.06f * r, kWhite);
}

/// The lightning bolt, about 1.2 r tall, centred on c.
void DrawBolt(PixelPainter& painter, Vec2 c, float r) {
    const std::array<Vec2, 6> unit{Vec2{0.18f, -1.0f}, {-0.6f, 0.12f}, {-0.06f, 0.12f},
                                   {-0.22f, 1.0f},     {0.6f, -0.16f}, {0.06f, -0.16f}};
    std::array<Vec2, 6> points{};
    // The table spans -1 to 1 in y, so the factor 0.62 r makes the bolt 1.24 r tall. Its points go
    // round the outline in order, as the polygon needs, and `lit` below reuses the first three.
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
    painter.FillShape([&](Vec2 p) { return std::max(engine::PolygonDistance(p, lit), bolt(p) + 0.05f * r); },
                      Around(c, r), Alpha(kWhite, 0.45f));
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
        // The ring counts only below y = 0; its upper half would otherwise close the U between the
        // legs.
        if (q.y > 0.0f) d = std::min(d, std::abs(q.Length() - bend));
        // `half` gives the line its thickness, and the second term cuts the round ends of the legs
        // flat at legTop. Adding `grow` to both widens the shape on all sides, ends included,
        // which is how the ink outline is made.
        return std::max(d - half - grow, legTop - grow - q.y);
    };
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return shape(q, 0.0f); }, Color{0, 0, 0.05f, 0.3f}, 0.2f * r);
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return shape(q, 0.06f); }, kInk);
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return shape(q, 0.0f); }, LocalPaint(f, [=](Vec2 q) {
            // Shade across the bar: bright along its inner edge side facing the light.
            const float along = q.y > 0.0f ? q.Length() : std::abs(q.x);
            // Runs from 0 to 1 between the bar's inner side at 0.34 - 0.16 = 0.18 and its outer
            // side at 0.5. Below y = 0 the distance from the centre replaces |x|, so the shading
            // follows the bend without a break.
            return Cylinder(Hex(0xFF3B3B), (along - bend + half) / (2.0f * half));
        }));
    const float tipBottom = legTop + 0.22f;
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return std::max(shape(q, 0.0f), q.y - tipBottom); },
        LocalPaint(f, [=](Vec2 q) { return Cylinder(Hex(0xDCE3EE), (std::abs(q.x) - bend + half) / (2.0f * half)); }));
    FillLocal(
        painter, f, 1.0f, [&](Vec2 q) { return std::max(shape(q, 0.0f), std::abs(q.y - tipBottom) - 0.025f); }, kInk);
}

/// A cartoon glove pointing up, in a frame whose units span the picture (0.5 = half the width).
void DrawHand(PixelPainter& painter, const Frame& f) {
    // A segment's distance minus 0.1 is a bar with round ends of radius 0.1, so the finger's tip
    // reaches y = -0.46. The thumb is made in the same way.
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
    // A wide soft edge makes this first fill the shadow. Ink, cuff and glove follow in that order,
    // so the glove's lower edge lies over the cuff.
    FillLocal(
        painter, f, 0.8f, [&](Vec2 q) { return all(q) - 0.02f; }, Color{0, 0, 0.05f, 0.35f}, 0.08f * f.scale);
    FillLocal(
        painter, f, 0.8f, [&](Vec2 q) { return all(q) - 0.035f; }, kInk);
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

/// A raised round button: a darker lip below a glossy face. Returns the face's centre and radius.
std::pair<Vec2, float> RoundButton(PixelPainter& painter, int px, Color base) {
    const float r = px * 0.46f;
    // The face is raised to leave room for the lip: the lower disc ends at 0.47 + 0.035 + 0.46 =
    // 0.965 of the picture, which keeps the remaining strip for the shadow.
    const Vec2 face{px * 0.5f, px * 0.47f};
    const float lip = px * 0.035f;
    const auto disc = [=](Vec2 p) { return engine::CircleDistance(p, face + Vec2{0.0f, lip}, r); };
    Shadow(painter, disc, Around(face, r), px * 0.01f, px * 0.03f, 0.35f);
    painter.FillCircle(face + Vec2{0.0f, lip}, r, Darker(base, 0.55f));
    painter.FillCircle(face, r, Darker(base, 0.4f));
    const float inner = r - px * 0.03f;
    painter.FillCircle(face, inner,
                       Vertical(face.y - inner, face.y + inner,
                                {{0.0f, Lighter(base, 0.35f)}, {0.55f, base}, {1.0f, Darker(base, 0.2f)}}));
    // The radius returned is that of the coloured face, 0.46 - 0.03 = 0.43 of `px`, so icons
    // measured against it keep clear of the rim.
    return {face, inner};
}

/// A white glyph with a soft drop shadow, within `size` pixels of `centre`; `distance` is in pixels.
template <class Distance>
void Glyph(PixelPainter& painter, const Distance& distance, Vec2 centre, float size) {
    // `size` also sets the shadow: at 100 pixels it lies 3.5 lower with a soft edge of 3. Parts of
    // the glyph beyond this square would be cut off.
    const PixelRect near = Around(centre, size);
    painter.FillShape(
        [&](Vec2 p) {
            return distance(Vec2{p.x, p.y - size * 0.035f});
        },
        near, Color{0.0f, 0.0f, 0.1f, 0.35f}, size * 0.03f);
    painter.FillShape(distance, near, kWhite);
}

/// The red "off" stroke across a toggle.
void OffStroke(PixelPainter& painter, Vec2 c, float r) {
    const Vec2 a = c + Vec2{-0.55f * r, -0.55f * r};
    const Vec2 b = c + Vec2{0.55f * r, 0.55f * r};
    painter.DrawLine(a, b, 0.24f * r, kWhite);
    painter.DrawLine(a, b, 0.13f * r, Hex(0xFF3B4E));
}

const Color kButtonBlue = Hex(0x2E9BFF);
const Color kButtonGreen = Hex(0x34C759);
const Color kButtonPurple = Hex(0x9B5CFF);
const Color kButtonOrange = Hex(0xFF9F1C);
const Color kButtonOff = Hex(0x8791A3);

// Indexed by band. Raising kBandCount without new entries here would compile and leave the extra
// bands black, since missing elements become 0.
const std::array<std::uint32_t, kBandCount> kBandColors{0x3DDC68, 0x22B8F0, 0xFFB21E, 0xFF4F7B, 0xA45CFF};

struct SnakeLook {
    std::uint32_t body;
    std::uint32_t band;
};
const std::array<SnakeLook, kSnakeTypeCount> kSnakeLooks{SnakeLook{0x4CD964, 0xE2F86A},
                                                         {0x3A8DFF, 0x8FF1FF},
                                                         {0xFF8F2B, 0xFFE15A},
                                                         {0xFF4557, 0xFFE0E6},
                                                         {0xA35BFF, 0xFF8FE0}};
const Color kGold = Hex(0xFFCC1F);

/// The golden halo around the snake in power mode, reaching `radius`.
void PowerAura(PixelPainter& painter, Vec2 c, float radius) {
    painter.Glow(c, radius, Hex(0xFFB300, 0.9f), 1.2f);
    painter.Glow(c, radius * 0.92f, Hex(0xFFF6C0, 0.9f), 2.0f);
}

// Types count from 1: type 3 reads entry 2. Out-of-range types are clamped, so 0 gives the first
// look and a number too high the last.
const SnakeLook& LookOf(int type) { return kSnakeLooks[std::clamp(type, 1, kSnakeTypeCount) - 1]; }

/// A crack: a jagged line that wanders from `from` toward `to`, thinning as it goes, clipped to `clip`.
template <class Clip>
void Crack(PixelPainter& painter, std::uint32_t& random, Vec2 from, Vec2 to, float width, Color dark, Color light,
           const Clip& clip) {
    std::vector<Vec2> path{from};
    const int steps = 5;
    // The inner points are pushed sideways by up to 14 percent of the length, while the last one
    // lands on `to` exactly. Numbers are drawn for four points, so a change of `steps` also shifts
    // the random numbers of the cracks drawn after this one.
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const Vec2 along = from + (to - from) * t;
        // A unit vector at right angles to the line; the floor of 1 keeps a line of no length from
        // dividing by zero.
        const Vec2 side = Rotate(to - from, kPi * 0.5f) * (1.0f / std::max((to - from).Length(), 1.0f));
        path.push_back(i == steps ? to : along + side * RandomRange(random, -0.14f, 0.14f) * (to - from).Length());
    }
    for (int pass = 0; pass < 2; ++pass) {
        // The light copy goes first, moved down and to the right, and the dark line then covers
        // part of it; the sliver left over reads as the lit edge of a groove.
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

/// A pickup: a glossy coloured disc with its icon drawn over it by `icon(painter, centre, radius)`.
template <class Icon>
PixelImage PickupIcon(Color disc, Icon icon) {
    PixelImage image = Canvas(1.2f, 1.2f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float r = image.width * 0.46f;
    PickupDisc(painter, c, r, disc);
    // 0.8 r is the radius of the coloured face in PickupDisc. The icon comes after the gloss, so
    // it keeps its full colour.
    DiscGloss(painter, c, r * 0.8f);
    icon(painter, c, r);
    return image;
}

}  // namespace

Color32 BandColor(int band) { return ToColor32(Hex(kBandColors[std::clamp(band, 0, kBandCount - 1)])); }

// Works out the tile's distance field once, then paints shadow, rim, bevel, face, cracks and gloss
// from it. Stage 0 is whole, stage 1 adds three cracks, and stage 2 also cuts three chips and has
// five more cracks. The arguments are clamped first, as `band` indexes the colour table.
PixelImage Box(int band, int stage) {
    band = std::clamp(band, 0, kBandCount - 1);
    stage = std::clamp(stage, 0, kBoxStageCount - 1);
    PixelImage image = Canvas(2.0f, 2.0f);
    PixelPainter painter(image);
    const float s = static_cast<float>(image.width);
    const Color base = Hex(kBandColors[band]);
    const PixelRect all = Everywhere(painter);
    // The margin holds the shadow, which reaches about 0.012 + 0.02 = 0.032 of the size past the
    // tile.
    const float margin = s * 0.035f;
    const PixelRect tile{margin, margin, s - margin, s - margin};
    const float corner = s * 0.15f;

    // Chips knocked out of a heavily damaged tile, in fractions of its size.
    std::vector<std::array<Vec2, 3>> chips;
    if (stage == 2) {
        // Corners at -0.02 and 1.02 lie just outside the picture, so that the cuts run right
        // through the tile's edge. The middle corner of each triangle is the one the distance test
        // below measures from.
        chips = {{Vec2{0.76f, -0.02f}, {1.02f, -0.02f}, {1.02f, 0.23f}},
                 {Vec2{-0.02f, 0.48f}, {0.1f, 0.56f}, {-0.02f, 0.66f}},
                 {Vec2{0.28f, 1.02f}, {0.37f, 0.9f}, {0.47f, 1.02f}}};
        for (auto& chip : chips) {
            for (Vec2& v : chip) v = v * s;
        }
    }
    const std::vector<float> silhouette = DistanceSamples(image.width, image.height, [&](Vec2 p) {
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
    const auto outer = [&](Vec2 p) { return SampleAt(silhouette, image.width, image.height, p); };
    const float rim = s * 0.025f;
    const auto body = [&](Vec2 p) { return outer(p) + rim; };
    const float inset = s * 0.1f;
    const PixelRect faceRect{inset, inset, s - inset, s - inset * 1.1f};
    const auto face = [&](Vec2 p) {
        // The second term keeps the face at least 2 pixels inside the tile's body where a chip
        // cuts into it.
        return std::max(engine::RoundRectDistance(p, faceRect, corner * 0.6f), body(p) + 2.0f);
    };

    // Layers that the next one covers are drawn only as far as they show, which halves the work.
    const auto hidden = [&](Vec2 p) { return -body(p) - 2.0f; };
    const float drop = std::round(s * 0.012f);  // whole pixels, so the shadow reads the field at pixel centres
    Shadow(
        painter,
        [&](Vec2 p) {
            // Shadow calls this with y already reduced by `drop`; adding it back gives the place
            // on the picture at which the covering tile must be tested.
            return std::max(outer(p), hidden(Vec2{p.x, p.y + drop}));
        },
        all, drop, s * 0.02f, 0.45f);
    // `hidden` is positive further than 2 pixels inside the body, so what is painted here is the
    // rim and a strip of 2 pixels under the body's edge; without that overlap the soft edges could
    // let a gap show.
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

    if (stage >= 1) {
        // Gives each band and stage cracks of its own that come out the same at each start: band 2
        // at stage 1 starts from 14 + 101 + 3 = 118.
        std::uint32_t random = RandomStart(static_cast<std::uint32_t>(band * 7 + stage * 101 + 3));
        const Color dark = Alpha(Darker(base, 0.6f), 0.95f);
        const Color light = Alpha(Lighter(base, 0.65f), 0.8f);
        struct Line {
            Vec2 from, to;
        };
        std::vector<Line> lines{
            {{0.9f, 0.1f}, {0.68f, 0.33f}}, {{0.76f, 0.24f}, {0.83f, 0.4f}}, {{0.08f, 0.8f}, {0.3f, 0.66f}}};
        if (stage == 2) {
            lines[0].to = {0.6f, 0.38f};
            lines.push_back({{0.1f, 0.57f}, {0.26f, 0.48f}});
            lines.push_back({{0.37f, 0.9f}, {0.44f, 0.74f}});
            lines.push_back({{0.93f, 0.64f}, {0.74f, 0.72f}});
            lines.push_back({{0.16f, 0.09f}, {0.3f, 0.22f}});
            lines.push_back({{0.22f, 0.7f}, {0.2f, 0.86f}});
        }
        for (const Line& line : lines) {
            Crack(painter, random, line.from * s, line.to * s, s * 0.024f, dark, light, body);
        }
    }

    // Gloss over the upper part of the face.
    painter.FillShape(
        [&](Vec2 p) {
            // Stays 0.02 of the size inside the body. The ellipse ends at 0.12 + 0.34 = 0.46 of
            // the height, the same place where the gradient ends, so changing one means changing
            // both.
            return std::max(body(p) + s * 0.02f,
                            engine::EllipseDistance(p, {s * 0.5f, s * 0.12f}, {s * 0.62f, s * 0.34f}));
        },
        all, Vertical(margin, s * 0.46f, {{0.0f, Alpha(kWhite, 0.42f)}, {1.0f, Alpha(kWhite, 0.04f)}}), 2.0f);
    Sparkle(painter, {s * 0.17f, s * 0.15f}, s * 0.05f, Alpha(kWhite, 0.85f));
    return image;
}

Color32 SnakeColor(int type) { return ToColor32(Hex(LookOf(type).body)); }

PixelImage SnakeSegment(int type, bool power) {
    const SnakeLook& look = LookOf(type);
    PixelImage image = Canvas(0.95f, 0.95f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    // In power mode the ball shrinks from 0.44 to 0.39 of the picture to leave room for the halo.
    // The snake's own colour moves to the band, so the type can still be told on the gold ball.
    if (power) {
        PowerAura(painter, c, s * 0.5f);
        Ball(painter, c, s * 0.39f, {kGold, Hex(look.body), Hex(0xC24E00), 0.0f});
    } else {
        Ball(painter, c, s * 0.44f, {Hex(look.body), Hex(look.band), Darker(Hex(look.body), 0.5f)});
    }
    return image;
}

PixelImage SnakeHead(int type, bool power) {
    const SnakeLook& look = LookOf(type);
    PixelImage image = Canvas(1.1f, 1.1f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    const float r = power ? s * 0.4f : s * 0.44f;
    if (power) {
        PowerAura(painter, c, s * 0.5f);
        Ball(painter, c, r, {kGold, {0, 0, 0, 0}, Hex(0xC24E00), 0.0f});
    } else {
        Ball(painter, c, r, {Hex(look.body), {0, 0, 0, 0}, Darker(Hex(look.body), 0.5f)});
    }
    // `side` mirrors cheek, eye and pupil across the middle. The glints are not mirrored: they sit
    // at the upper left and lower right of both pupils, as one light would make them.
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
        const Vec2 pupil = eye + Vec2{0.0f, -0.07f * r};
        painter.FillCircle(pupil, 0.15f * r, kInk);
        painter.FillCircle(pupil + Vec2{-0.05f * r, -0.05f * r}, 0.055f * r, kWhite);
        painter.FillCircle(pupil + Vec2{0.055f * r, 0.05f * r}, 0.025f * r, kWhite);
    }
    std::vector<Vec2> smile;
    for (int i = 0; i <= 10; ++i) {
        // From 36 to 144 degrees. With y down these angles lie below the centre of the arc, so it
        // curves as a smile.
        const float angle = kPi * (0.2f + 0.6f * i / 10.0f);
        smile.push_back(c + Vec2{std::cos(angle) * 0.2f * r, 0.08f * r + std::sin(angle) * 0.2f * r});
    }
    painter.DrawPolyline(smile, 0.075f * r, kInk);
    return image;
}

PixelImage Star() {
    PixelImage image = Canvas(0.9f, 0.9f);
    PixelPainter painter(image);
    GoldStar(painter, Middle(image), image.width * 0.47f);
    return image;
}

PixelImage Sun() {
    PixelImage image = Canvas(1.7f, 1.7f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    painter.Glow(c, s * 0.5f, Hex(0xFF5A00, 0.75f), 1.5f);
    const auto outerRays = StarPoints(c, s * 0.49f, s * 0.3f, 12);
    painter.FillPolygon(
        outerRays,
        engine::RadialGradient(c, s * 0.49f, {{0.55f, Hex(0xFFB21E)}, {0.8f, Hex(0xFF6A00)}, {1.0f, Hex(0xE8300A)}}));
    // Both stars have 12 rays 30 degrees apart; this one is turned by half a step, 15 degrees, so
    // its tips fall between those of the outer one.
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
                           // A period of 2 to the 20th cells is far more than the picture holds,
                           // so the noise does not repeat. Weighted 0.6 and 0.4 and less 0.5, the
                           // grain runs from -0.5 to 0.5, which lightens by up to 0.3 and darkens
                           // by up to 0.15.
                           const float grain = TiledNoise(x, y, s * 0.07f, 1 << 20, 5) * 0.6f +
                                               TiledNoise(x, y, s * 0.035f, 1 << 20, 6) * 0.4f - 0.5f;
                           return grain > 0.0f ? Lighter(heat, grain * 0.6f) : Darker(heat, -grain * 0.3f);
                       }));
    painter.StrokeCircle(c, core - s * 0.01f, s * 0.02f, Hex(0xFFF3B0, 0.55f));
    return image;
}

PixelImage BlackHole() {
    PixelImage image = Canvas(1.8f, 1.8f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    painter.Glow(c, s * 0.5f, Hex(0x7B3CFF, 0.65f), 1.6f);
    const float horizon = s * 0.19f;
    painter.FillCircle(c, s * 0.48f, Paint([=](float x, float y) {
                           const Vec2 d = Vec2{x, y} - c;
                           const float rr = d.Length() / s;
                           const float angle = std::atan2(d.y, d.x);
                           // Three arms along a logarithmic spiral. The jump of atan2 from pi to
                           // -pi changes the sine's argument by 3 full turns, so no seam shows; a
                           // factor of `angle` that is not whole would make one. The floor of 0.01
                           // keeps the logarithm finite at the centre.
                           const float swirl =
                               0.5f + 0.5f * std::sin(3.0f * angle + 14.0f * std::log(std::max(rr, 0.01f)));
                           // Both use falling edges: `hot` is 1 at the hole's edge and 0 from 0.34
                           // outwards, `fade` is 1 up to 0.3 and 0 at 0.48, where the circle ends,
                           // so the disc has no hard border.
                           const float hot = Smooth(0.34f, 0.19f, rr);
                           const float fade = Smooth(0.48f, 0.3f, rr);
                           Color color = MixColor(Hex(0x2A1B8F), Hex(0xC04BFF), swirl);
                           color = MixColor(color, Hex(0xFFD9FF), hot * 0.8f);
                           return Alpha(color, fade * (0.45f + 0.55f * swirl));
                       }));
    painter.StrokeCircle(c, s * 0.26f, s * 0.006f, Alpha(kWhite, 0.25f));
    painter.Glow(c, horizon * 1.35f, Hex(0x05030C, 0.9f), 1.0f);
    // A pale disc under a dark one smaller by 0.012 of the size leaves a thin bright ring.
    painter.FillCircle(c, horizon, Hex(0xF2E0FF));
    painter.FillCircle(c, horizon - s * 0.012f, Hex(0x05030C));
    std::uint32_t random = RandomStart(17);
    for (int i = 0; i < 7; ++i) {
        // Three numbers are drawn for a sparkle, in this order: angle, distance and size. The
        // distance starts at 0.24 of the picture, outside the hole's 0.19.
        const float angle = RandomRange(random, 0.0f, 2.0f * kPi);
        const float at = RandomRange(random, 0.24f, 0.4f) * s;
        Sparkle(painter, c + Vec2{std::cos(angle) * at, std::sin(angle) * at}, RandomRange(random, 0.02f, 0.035f) * s,
                Alpha(kWhite, 0.8f));
    }
    return image;
}

PixelImage Hazard() {
    PixelImage image = Canvas(1.2f, 1.2f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    painter.Glow(c, s * 0.5f, Hex(0xFF2A2A, 0.6f), 1.6f);
    // Turned by half a step, 22.5 degrees, so a gap and not a spike points straight up. The rivets
    // below repeat that turn and the quarter circle of StarPoints to sit in line with the spikes.
    const auto spikes = StarPoints(c, s * 0.46f, s * 0.24f, 8, kPi / 8.0f);
    const auto spiky = [&](Vec2 p) { return engine::PolygonDistance(p, spikes) - s * 0.01f; };
    painter.FillShape([&](Vec2 p) { return spiky(p) - s * 0.025f; }, Everywhere(painter), kInk);
    painter.FillShape(
        spiky, Everywhere(painter),
        engine::RadialGradient(c, s * 0.46f, {{0.55f, Hex(0x5A6070)}, {0.8f, Hex(0xB02030)}, {1.0f, Hex(0xFF5A3A)}}));
    Ball(painter, c, s * 0.3f, {Hex(0x4A5064), {0, 0, 0, 0}, Hex(0x15171F), 0.2f});
    for (int i = 0; i < 8; ++i) {
        const float angle = kPi * 2.0f * i / 8.0f + kPi / 8.0f - kPi * 0.5f;
        const Vec2 rivet = c + Vec2{std::cos(angle), std::sin(angle)} * (s * 0.22f);
        painter.FillCircle(rivet, s * 0.022f, kInk);
        painter.FillCircle(rivet, s * 0.015f, Hex(0x9AA3B5));
    }
    painter.Glow(c, s * 0.2f, Hex(0xFF3030, 0.9f), 1.5f);
    painter.FillCircle(c, s * 0.1f, Hex(0x5A0A12));
    painter.FillCircle(c, s * 0.085f,
                       engine::RadialGradient(c + Vec2{-0.02f * s, -0.02f * s}, s * 0.1f,
                                              {{0.0f, Hex(0xFFE0D0)}, {0.4f, Hex(0xFF4A3A)}, {1.0f, Hex(0xB3121E)}}));
    return image;
}

PixelImage Magnet() {
    return PickupIcon(Hex(0x3FA9FF), [](PixelPainter& painter, Vec2 c, float r) { DrawMagnet(painter, c, r * 0.95f); });
}

PixelImage Bomb() {
    PixelImage image = Canvas(1.2f, 1.2f);
    PixelPainter painter(image);
    DrawBomb(painter, Middle(image), image.width * 0.5f);
    return image;
}

PixelImage Bolt() {
    return PickupIcon(Hex(0x8B4DFF), [](PixelPainter& painter, Vec2 c, float r) { DrawBolt(painter, c, r * 0.85f); });
}

PixelImage RocketItem() {
    return PickupIcon(Hex(0x1FC7A4), [](PixelPainter& painter, Vec2 c, float r) {
        // Leans by an eighth of a turn, nose to the upper right. The flame is 0.28 long, less than
        // half of the 0.62 in Rocket, so that it fits on the disc.
        DrawRocket(painter, {c + Vec2{-0.03f * r, 0.03f * r}, r * 1.05f, kPi * 0.25f}, 0.28f);
    });
}

PixelImage Rocket() {
    PixelImage image = Canvas(0.6f, 1.4f);
    PixelPainter painter(image);
    // The fins are 0.68 units across, so 1.45 widths to the unit makes them 0.986 of the picture's
    // width.
    const float scale = image.width * 1.45f;
    // Puts the nose 4 pixels below the top edge. From the nose to the tip of the outer flame it is
    // 0.42 + 0.42 + 1.12 * 0.62 = 1.53 rocket units, or about 1.33 of the 1.4 that the canvas is
    // high, so a longer flame would need a taller canvas.
    DrawRocket(painter, {{image.width * 0.5f, 4.0f + 0.42f * scale}, scale, 0.0f}, 0.62f);
    return image;
}

PixelImage Jamb() {
    PixelImage image = Canvas(0.18f, 2.0f);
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
    for (float y : {w * 0.9f, h - w * 0.9f}) {
        painter.FillRoundRect({bar.left + 1.5f, y - w * 0.12f, bar.right - 1.5f, y + w * 0.12f}, 1.0f,
                              Hex(0x262B36, 0.55f));
    }
    painter.FillRoundRect({w * 0.3f, w * 1.3f, w * 0.42f, h - w * 1.3f}, w * 0.06f, Alpha(kWhite, 0.55f));
    return image;
}

PixelImage FoodRing() {
    PixelImage image = Canvas(1.2f, 1.2f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    // abs turns the disc's distance into the distance from its edge line, so less 0.02 s it is a
    // ring 0.04 s wide. Three rings on the same line, from wide and soft to narrow and sharp, make
    // it glow.
    painter.FillShape([=](Vec2 p) { return std::abs(engine::CircleDistance(p, c, s * 0.4f)) - s * 0.02f; },
                      Everywhere(painter), Hex(0xFFF1B8, 0.75f), s * 0.16f);
    painter.FillShape([=](Vec2 p) { return std::abs(engine::CircleDistance(p, c, s * 0.4f)) - s * 0.03f; },
                      Everywhere(painter), Hex(0xFFFBE6, 0.8f), s * 0.04f);
    painter.StrokeCircle(c, s * 0.4f, s * 0.018f, kWhite);
    return image;
}

PixelImage Dot() {
    PixelImage image = Canvas(0.3f, 0.3f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    painter.FillCircle(
        c, image.width * 0.5f,
        engine::RadialGradient(c, image.width * 0.5f,
                               {{0.0f, kWhite}, {0.4f, Alpha(kWhite, 0.9f)}, {1.0f, Alpha(kWhite, 0.0f)}}));
    return image;
}

PixelImage Flash() {
    PixelImage image = Canvas(1.5f, 1.5f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    painter.Glow(c, s * 0.5f, Alpha(kWhite, 0.85f), 2.2f);
    // The 8 long rays are turned by 22.5 degrees and the 8 short ones are not, so the short ones
    // fill the gaps between the long ones.
    const auto rays = StarPoints(c, s * 0.49f, s * 0.05f, 8, kPi / 8.0f);
    painter.FillShape([&](Vec2 p) { return engine::PolygonDistance(p, rays); }, Everywhere(painter),
                      engine::RadialGradient(c, s * 0.49f, {{0.0f, kWhite}, {1.0f, Alpha(kWhite, 0.0f)}}), 3.0f);
    const auto shortRays = StarPoints(c, s * 0.3f, s * 0.05f, 8);
    painter.FillShape([&](Vec2 p) { return engine::PolygonDistance(p, shortRays); }, Everywhere(painter),
                      engine::RadialGradient(c, s * 0.3f, {{0.0f, kWhite}, {1.0f, Alpha(kWhite, 0.0f)}}), 3.0f);
    painter.FillShape([=](Vec2 p) { return engine::CircleDistance(p, c, s * 0.1f); }, Everywhere(painter), kWhite,
                      s * 0.06f);
    return image;
}

PixelImage Ring() {
    PixelImage image = Canvas(1.5f, 1.5f);
    PixelPainter painter(image);
    const Vec2 c = Middle(image);
    const float s = static_cast<float>(image.width);
    painter.FillShape([=](Vec2 p) { return std::abs(engine::CircleDistance(p, c, s * 0.44f)) - s * 0.03f; },
                      Everywhere(painter), Alpha(kWhite, 0.35f), s * 0.04f);
    painter.StrokeCircle(c, s * 0.44f, s * 0.035f, kWhite);
    return image;
}

namespace {

constexpr int kBackgroundWidth = 540;
// Clouds samples rows every 4 pixels, so the height has to stay a multiple of 4 for the last row
// to join the first when the picture tiles; 960 gives 240 rows.
constexpr int kBackgroundHeight = 960;

/// Scattered twinkles; each is drawn three times a picture height apart so the picture tiles.
void Scatter(PixelPainter& painter, std::uint32_t seed, int dots, int sparkles, float maxRadius, float maxAlpha) {
    std::uint32_t random = RandomStart(seed);
    const float h = static_cast<float>(painter.Height());
    for (int i = 0; i < dots + sparkles; ++i) {
        // Braces are evaluated left to right, so x is drawn before y on all compilers; as
        // arguments of a plain function call the order would be open and the picture could differ.
        const Vec2 at{RandomRange(random, 0.0f, static_cast<float>(painter.Width())), RandomRange(random, 0.0f, h)};
        const float alpha = RandomRange(random, 0.2f, 1.0f) * maxAlpha;
        const Color tint = MixColor(kWhite, Hex(0x9FE8FF), RandomRange(random, 0.0f, 1.0f));
        const float radius = RandomRange(random, 0.6f, maxRadius);
        // The random numbers are drawn before this loop, so the three copies are alike. A twinkle
        // at y = 2 may be cut off at the top, and its copy at h + 2 then shows the missing part at
        // the bottom.
        for (float shift : {-h, 0.0f, h}) {
            const Vec2 p = at + Vec2{0.0f, shift};
            if (i < dots) {
                painter.FillCircle(p, radius, Alpha(tint, alpha));
            } else {
                Sparkle(painter, p, radius * 3.0f, Alpha(tint, std::min(1.0f, alpha * 1.5f)));
            }
        }
    }
}

/// Soft clouds, about 0 to 1 for each pixel (rows top to bottom), repeating over the picture's height.
std::vector<float> Clouds(int width, int height, int seed) {
    // The clouds are smooth, so they are worked out on a coarse grid and blended between its points.
    constexpr int kStep = 4;
    // Two extra columns, because blending reads gx + 1: at width 540 there are 137, and the last
    // pixel reads 134 and 135. The rows get none, as `at` wraps them.
    const int columns = width / kStep + 2;
    const int rows = height / kStep;
    std::vector<float> grid(static_cast<std::size_t>(columns) * rows);
    for (int gy = 0; gy < rows; ++gy) {
        for (int gx = 0; gx < columns; ++gx) {
            grid[static_cast<std::size_t>(gy) * columns + gx] = TiledFractal(
                static_cast<float>(gx * kStep), static_cast<float>(gy * kStep), static_cast<float>(height), seed);
        }
    }
    // Row 240 of a 960 pixel picture reads row 0, so the bottom blends into the top and the clouds
    // tile.
    const auto at = [&](int gx, int gy) { return grid[static_cast<std::size_t>(gy % rows) * columns + gx]; };
    std::vector<float> values(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int gy = y / kStep;
        const float ty = static_cast<float>(y % kStep) / kStep;
        for (int x = 0; x < width; ++x) {
            const int gx = x / kStep;
            const float tx = static_cast<float>(x % kStep) / kStep;
            values[static_cast<std::size_t>(y) * width + x] = std::lerp(
                std::lerp(at(gx, gy), at(gx + 1, gy), tx), std::lerp(at(gx, gy + 1), at(gx + 1, gy + 1), tx), ty);
        }
    }
    return values;
}

}  // namespace

PixelImage Background() {
    const Color base = Hex(0x0C2439);
    PixelImage image = PixelImage::Create(kBackgroundWidth, kBackgroundHeight, ToColor32(base));
    PixelPainter painter(image);
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    // Turns a lane position in units into a pixel column; the left border of the picture is at
    // -5.4, so the lanes from -5 to 5 start 0.4 units in.
    const auto edgeX = [](float edge) { return (edge + 5.4f) * kBackgroundPixelsPerUnit; };
    const std::vector<float> clouds = Clouds(image.width, image.height, 41);
    // A constant distance of -1 counts as inside everywhere, so the bounds alone decide what is
    // painted; the fills below use it for plain rectangles.
    painter.FillShape([](Vec2) { return -1.0f; }, Everywhere(painter), Paint([&](float x, float y) {
                          // The casts drop the fractions: a point at (10.5, 3.5) reads entry 3 *
                          // 540 + 10 = 1630.
                          const float cloud =
                              clouds[static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)];
                          return Hex(0x1E6A86, Smooth(0.35f, 0.85f, cloud) * 0.3f);
                      }));
    painter.FillShape([](Vec2) { return -1.0f; }, {0.0f, 0.0f, edgeX(-5.0f), h}, Color{0, 0, 0.02f, 0.35f});
    painter.FillShape([](Vec2) { return -1.0f; }, {edgeX(5.0f), 0.0f, w, h}, Color{0, 0, 0.02f, 0.35f});
    for (int lane = 0; lane < 5; ++lane) {
        const float left = edgeX(-5.0f + 2.0f * lane);
        const float right = left + 2.0f * kBackgroundPixelsPerUnit;
        if (lane % 2 == 1) painter.FillShape([](Vec2) { return -1.0f; }, {left, 0.0f, right, h}, Hex(0x1B4A63, 0.25f));
        // Faint chevrons pointing up the lane, 8 to a picture so the pattern tiles.
        const float mid = (left + right) * 0.5f;
        for (int row = 0; row < 8; ++row) {
            // Rows are 960 / 8 = 120 pixels apart and odd lanes start 60 lower. The 40 keeps the
            // chevrons clear of the seam: the lowest is at 7.5 * 120 + 40 = 940 and its ends are
            // at 949 of 960.
            const float y = (row + (lane % 2) * 0.5f) * h / 8.0f + 40.0f;
            const std::array<Vec2, 3> chevron{Vec2{mid - 14.0f, y + 9.0f}, {mid, y - 5.0f}, {mid + 14.0f, y + 9.0f}};
            painter.DrawPolyline(chevron, 3.0f, Hex(0x6FE3FF, 0.05f));
        }
    }
    for (float edge = -5.0f; edge <= 5.0f; edge += 2.0f) {
        const float x = edgeX(edge);
        painter.FillShape([x](Vec2 p) { return std::abs(p.x - x) - 6.0f; }, {x - 12.0f, 0.0f, x + 12.0f, h},
                          Hex(0x4FD8FF, 0.05f), 8.0f);
        painter.FillShape([x](Vec2 p) { return std::abs(p.x - x) - 1.0f; }, {x - 3.0f, 0.0f, x + 3.0f, h},
                          Hex(0x6FE3FF, 0.16f));
    }
    Scatter(painter, 7, 60, 6, 2.0f, 0.3f);
    return image;
}

PixelImage BackgroundBlackHole() {
    PixelImage image = PixelImage::Create(kBackgroundWidth, kBackgroundHeight);
    const Color base = Hex(0x080620);
    const std::vector<float> clouds = Clouds(image.width, image.height, 5);
    const std::vector<float> hazes = Clouds(image.width, image.height, 9);
    // Writes the bytes directly, 4 for a pixel, since cloud samples and pixels are both stored row
    // by row. The two cloud fields have different seeds, so the blue haze does not follow the
    // violet one.
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        const float cloud = clouds[i];
        Color c = base;
        c = MixColor(c, Hex(0x5A26C8), Smooth(0.4f, 0.78f, cloud) * 0.55f);
        c = MixColor(c, Hex(0x1D4FC8), Smooth(0.45f, 0.8f, hazes[i]) * 0.3f);
        c = MixColor(c, Hex(0xE04FD0), Smooth(0.62f, 0.9f, cloud) * 0.3f);
        // Falling edges: thin places are darkened, by 0.6 where the cloud is 0.25 or less and not
        // at all from 0.5.
        c = MixColor(c, Hex(0x03020C), Smooth(0.5f, 0.25f, cloud) * 0.6f);
        const Color32 out = ToColor32(c);
        image.rgba[i * 4] = out.r;
        image.rgba[i * 4 + 1] = out.g;
        image.rgba[i * 4 + 2] = out.b;
        image.rgba[i * 4 + 3] = 255;
    }
    PixelPainter painter(image);
    Scatter(painter, 23, 220, 10, 1.8f, 0.9f);
    return image;
}

PixelImage UiPause(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    // The round button pictures share these steps: RoundButton gives the face's centre and radius,
    // the gloss goes on, and the icon is painted over it, measured in `r` so that it scales with
    // `px`.
    const auto [c, r] = RoundButton(painter, image.width, kButtonBlue);
    DiscGloss(painter, c, r);
    Glyph(
        painter,
        [c, r](Vec2 p) {
            return std::min(engine::RoundRectDistance(
                                p, {c.x - 0.36f * r, c.y - 0.4f * r, c.x - 0.1f * r, c.y + 0.4f * r}, 0.07f * r),
                            engine::RoundRectDistance(
                                p, {c.x + 0.1f * r, c.y - 0.4f * r, c.x + 0.36f * r, c.y + 0.4f * r}, 0.07f * r));
        },
        c, r);
    return image;
}

PixelImage UiPlay(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const auto [c, r] = RoundButton(painter, image.width, kButtonGreen);
    DiscGloss(painter, c, r);
    // The corners average to x = (-0.22 - 0.22 + 0.42) / 3, nearly 0, so the triangle looks
    // centred though it reaches further to the right.
    const std::array<Vec2, 3> triangle{c + Vec2{-0.22f * r, -0.38f * r}, c + Vec2{0.42f * r, 0.0f},
                                       c + Vec2{-0.22f * r, 0.38f * r}};
    Glyph(
        painter, [&](Vec2 p) { return engine::PolygonDistance(p, triangle) - 0.07f * r; }, c, r);
    return image;
}

PixelImage UiMusic(int px, bool on) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const auto [c, r] = RoundButton(painter, image.width, on ? kButtonPurple : kButtonOff);
    DiscGloss(painter, c, r);
    // The right head sits 0.1 r higher than the left, in step with the beam, which rises by 0.12 r
    // from left to right.
    const Vec2 left = c + Vec2{-0.24f * r, 0.3f * r};
    const Vec2 right = c + Vec2{0.3f * r, 0.2f * r};
    const std::array<Vec2, 4> beam{c + Vec2{-0.14f * r, -0.38f * r}, c + Vec2{0.4f * r, -0.5f * r},
                                   c + Vec2{0.4f * r, -0.33f * r}, c + Vec2{-0.14f * r, -0.21f * r}};
    Glyph(
        painter,
        [&](Vec2 p) {
            const float heads =
                std::min(engine::EllipseDistance(Rotate(p - left, 0.4f) + left, left, {0.17f * r, 0.12f * r}),
                         engine::EllipseDistance(Rotate(p - right, 0.4f) + right, right, {0.17f * r, 0.12f * r}));
            // The stems start at the height of the heads' centres and end inside the beam, so the
            // min joins the note without gaps.
            const float stems =
                std::min(engine::RoundRectDistance(p, {left.x + 0.08f * r, c.y - 0.36f * r, left.x + 0.16f * r, left.y},
                                                   0.02f * r),
                         engine::RoundRectDistance(
                             p, {right.x + 0.08f * r, c.y - 0.48f * r, right.x + 0.16f * r, right.y}, 0.02f * r));
            return std::min({heads, stems, engine::PolygonDistance(p, beam)});
        },
        c, r);
    if (!on) OffStroke(painter, c, r);
    return image;
}

PixelImage UiSound(int px, bool on) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const auto [c, r] = RoundButton(painter, image.width, on ? kButtonOrange : kButtonOff);
    DiscGloss(painter, c, r);
    // The speaker's origin lies left of the centre to make room for the waves, which reach 0.1 +
    // 0.5 + 0.055 = 0.655 r to the right of it.
    const Vec2 o = c + Vec2{-0.12f * r, 0.0f};
    const std::array<Vec2, 6> speaker{o + Vec2{-0.36f * r, -0.16f * r}, o + Vec2{-0.14f * r, -0.16f * r},
                                      o + Vec2{0.1f * r, -0.4f * r},    o + Vec2{0.1f * r, 0.4f * r},
                                      o + Vec2{-0.14f * r, 0.16f * r},  o + Vec2{-0.36f * r, 0.16f * r}};
    Glyph(
        painter,
        [&](Vec2 p) {
            float d = engine::PolygonDistance(p, speaker) - 0.04f * r;
            const Vec2 q = p - (o + Vec2{0.1f * r, 0.0f});
            const float wedge = std::abs(q.y) - q.x * 1.1f;  // the waves only to the right, within about 50 degrees
            for (float radius : {0.28f * r, 0.5f * r}) {
                // abs makes a ring 0.11 r thick out of the circle, and the max with `wedge` keeps
                // just the arc in front of the speaker.
                d = std::min(d, std::max(std::abs(q.Length() - radius) - 0.055f * r, wedge));
            }
            return d;
        },
        c, r);
    if (!on) OffStroke(painter, c, r);
    return image;
}

PixelImage UiGift(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const auto [c, r] = RoundButton(painter, image.width, kButtonPurple);
    DiscGloss(painter, c, r);
    Glyph(
        painter,
        [&](Vec2 p) {
            const float box = engine::RoundRectDistance(
                p, {c.x - 0.42f * r, c.y - 0.12f * r, c.x + 0.42f * r, c.y + 0.46f * r}, 0.05f * r);
            const float lid = engine::RoundRectDistance(
                p, {c.x - 0.5f * r, c.y - 0.34f * r, c.x + 0.5f * r, c.y - 0.14f * r}, 0.04f * r);
            const float bow = std::min(engine::CircleDistance(p, c + Vec2{-0.18f * r, -0.46f * r}, 0.14f * r),
                                       engine::CircleDistance(p, c + Vec2{0.18f * r, -0.46f * r}, 0.14f * r));
            const float ribbon = std::fabs(p.x - c.x) - 0.07f * r;
            // Taking the max with -ribbon cuts a strip 0.14 r wide through box, lid and bow, and
            // the button's colour shows there as the ribbon.
            return std::max(std::min({box, lid, bow}), -ribbon);
        },
        c, r);
    return image;
}

PixelImage UiVideo(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const auto [c, r] = RoundButton(painter, image.width, kButtonOrange);
    DiscGloss(painter, c, r);
    const std::array<Vec2, 3> play{c + Vec2{-0.12f * r, -0.18f * r}, c + Vec2{0.2f * r, 0.0f},
                                   c + Vec2{-0.12f * r, 0.18f * r}};
    Glyph(
        painter,
        [&](Vec2 p) {
            const float screen = engine::RoundRectDistance(
                p, {c.x - 0.5f * r, c.y - 0.36f * r, c.x + 0.5f * r, c.y + 0.36f * r}, 0.1f * r);
            return std::max(screen, -(engine::PolygonDistance(p, play) - 0.02f * r));
        },
        c, r);
    return image;
}

PixelImage UiHome(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const auto [c, r] = RoundButton(painter, image.width, Hex(0xFF7A3D));
    DiscGloss(painter, c, r);
    const std::array<Vec2, 3> roof{c + Vec2{0.0f, -0.5f * r}, c + Vec2{0.52f * r, -0.04f * r},
                                   c + Vec2{-0.52f * r, -0.04f * r}};
    Glyph(
        painter,
        [&](Vec2 p) {
            const float house =
                std::min({engine::PolygonDistance(p, roof) - 0.05f * r,
                          engine::RoundRectDistance(
                              p, {c.x - 0.34f * r, c.y - 0.12f * r, c.x + 0.34f * r, c.y + 0.44f * r}, 0.05f * r),
                          engine::RoundRectDistance(
                              p, {c.x + 0.18f * r, c.y - 0.46f * r, c.x + 0.32f * r, c.y - 0.15f * r}, 0.03f * r)});
            // Reaches to 0.5 r, past the walls' end at 0.44 r, so the cut leaves no white strip
            // under the door.
            const float door = engine::RoundRectDistance(
                p, {c.x - 0.1f * r, c.y + 0.12f * r, c.x + 0.1f * r, c.y + 0.5f * r}, 0.05f * r);
            return std::max(house, -door);
        },
        c, r);
    return image;
}

PixelImage UiButton(int w, int h, Color32 color) {
    PixelImage image = PixelImage::Create(std::max(w, 1), std::max(h, 1));
    PixelPainter painter(image);
    const Color base = color.ToColor();
    const float fw = static_cast<float>(image.width);
    const float fh = static_cast<float>(image.height);
    // At a height of 100 the pad is 3 and the lip 7: the face runs from 3 to 90 and the lip below
    // it to 97, which leaves the pad free at the bottom.
    const float pad = std::max(1.0f, fh * 0.03f);
    const float lip = fh * 0.07f;
    const PixelRect face{pad, pad, fw - pad, fh - pad - lip};
    // Bounded by half the width, as a corner larger than that would not fit a narrow button.
    const float corner = std::min(fh * 0.3f, fw * 0.5f);
    const auto faceShape = [&](Vec2 p) { return engine::RoundRectDistance(p, face, corner); };
    Shadow(painter, faceShape, Everywhere(painter), lip * 0.8f, pad, 0.35f);
    painter.FillRoundRect({face.left, face.top + lip, face.right, face.bottom + lip}, corner, Darker(base, 0.5f));
    painter.FillRoundRect(face, corner, Darker(base, 0.35f));
    const float border = std::max(2.0f, fh * 0.04f);
    const PixelRect inner{face.left + border, face.top + border, face.right - border, face.bottom - border};
    painter.FillRoundRect(
        inner, corner - border,
        Vertical(inner.top, inner.bottom, {{0.0f, Lighter(base, 0.35f)}, {0.55f, base}, {1.0f, Darker(base, 0.12f)}}));
    painter.FillShape(
        [&](Vec2 p) {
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
    // With a shorter side of 600 the border is 4.8 pixels and the corner 42; the faint second line
    // below sits 2.5 borders further in, at 12, with a corner of 30.
    const float border = std::max(2.0f, std::min(fw, fh) * 0.008f);
    painter.StrokeRoundRect(box, corner, border, Hex(0x5FD0FF, 0.85f));
    const PixelRect inner{box.left + border * 2.5f, box.top + border * 2.5f, box.right - border * 2.5f,
                          box.bottom - border * 2.5f};
    painter.StrokeRoundRect(inner, corner - border * 2.5f, std::max(1.0f, border * 0.5f), Alpha(kWhite, 0.1f));
    return image;
}

PixelImage UiSkill(int px, int style) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const std::array<Color, 3> colors{kButtonBlue, kButtonOrange, kButtonPurple};
    // Clamped before it picks the colour. Style 0 is the rocket on blue, 1 the bomb on orange, 2
    // the bolt on purple; the table and the three tests below have to keep the same order.
    style = std::clamp(style, 0, 2);
    const auto [c, r] = RoundButton(painter, image.width, colors[style]);
    DiscGloss(painter, c, r);
    if (style == 0) DrawRocket(painter, {c + Vec2{-0.04f * r, 0.04f * r}, r * 1.15f, kPi * 0.25f}, 0.28f);
    if (style == 1) DrawBomb(painter, c + Vec2{-0.02f * r, 0.0f}, r * 0.78f);
    if (style == 2) DrawBolt(painter, c, r * 0.95f);
    return image;
}

PixelImage UiCircle(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    painter.FillCircle(Middle(image), image.width * 0.5f, kWhite);
    return image;
}

PixelImage UiHand(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const float s = static_cast<float>(image.width);
    // Tipped about 14 degrees counterclockwise. The origin is left of the middle because the palm
    // reaches 0.43 units to the right but the thumb about 0.32 to the left.
    DrawHand(painter, {{s * 0.45f, s * 0.49f}, s * 0.86f, -0.25f});
    return image;
}

PixelImage UiStar(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    GoldStar(painter, Middle(image), image.width * 0.47f);
    return image;
}

PixelImage UiGem(int px) {
    PixelImage image = Square(px);
    PixelPainter painter(image);
    const float s = static_cast<float>(image.width);
    const Vec2 c = Middle(image) + Vec2{0.0f, 0.02f * s};
    const auto at = [&](float x, float y) { return c + Vec2{x, y} * s; };
    const Vec2 t1 = at(-0.22f, -0.3f), t2 = at(0.22f, -0.3f), m = at(0.0f, -0.3f);
    const Vec2 g1 = at(-0.44f, -0.1f), g2 = at(-0.15f, -0.1f), g3 = at(0.15f, -0.1f), g4 = at(0.44f, -0.1f);
    const Vec2 tip = at(0.0f, 0.42f);
    const std::array<Vec2, 5> outline{t1, t2, g4, tip, g1};
    const auto gem = [&](Vec2 p) { return engine::PolygonDistance(p, outline) - 0.01f * s; };
    painter.Glow(c, s * 0.5f, Hex(0x7FE8FF, 0.35f));
    Shadow(painter, gem, Everywhere(painter), 0.03f * s, 0.05f * s, 0.35f);
    painter.FillShape([&](Vec2 p) { return gem(p) - 0.035f * s; }, Everywhere(painter), Hex(0x0B2A66));
    struct Facet {
        std::array<Vec2, 3> points;
        std::uint32_t color;
    };
    // Five triangles above the widest line and three below it fill the outline between them; they
    // share corners, so moving a point moves the facets along with it.
    const std::array<Facet, 8> facets{
        Facet{{t1, g1, g2}, 0x7FE3FF}, {{t1, g2, m}, 0xC8F8FF},   {{m, g2, g3}, 0xE8FDFF},   {{m, g3, t2}, 0x9BEEFF},
        {{t2, g3, g4}, 0x3FBFF0},      {{g1, tip, g2}, 0x2A9BE8}, {{g2, tip, g3}, 0x5FD0FF}, {{g3, tip, g4}, 0x1668C8}};
    for (const Facet& facet : facets) {
        const auto& [a, b, d] = facet.points;
        const PixelRect near{std::min({a.x, b.x, d.x}) - 2.0f, std::min({a.y, b.y, d.y}) - 2.0f,
                             std::max({a.x, b.x, d.x}) + 2.0f, std::max({a.y, b.y, d.y}) + 2.0f};
        // Grown by 0.6 pixels so that neighbours overlap and no seam shows between them; the max
        // with `gem` keeps the growth inside the outline.
        painter.FillShape([&](Vec2 p) { return std::max(engine::PolygonDistance(p, facet.points) - 0.6f, gem(p)); },
                          near, Hex(facet.color));
    }
    for (const auto& [a, b] :
         std::array<std::pair<Vec2, Vec2>, 5>{{{g1, g4}, {g2, tip}, {g3, tip}, {t1, g2}, {t2, g3}}}) {
        painter.FillShape([&](Vec2 p) { return std::max(engine::SegmentDistance(p, a, b) - 0.006f * s, gem(p)); },
                          Everywhere(painter), Alpha(kWhite, 0.45f));
    }
    Sparkle(painter, at(-0.18f, -0.2f), 0.09f * s, Alpha(kWhite, 0.95f));
    return image;
}

PixelImage UiWhite() { return PixelImage::Create(4, 4, {255, 255, 255, 255}); }

}  // namespace game::art
