/*
 * Holds the maths under the pictures: colour rounding, geometry, canvases, and noise that
 * TiledFractal stacks from TiledNoise, which in turn blends values from Hash. Nothing here keeps
 * state between calls; the random sequence lives in the caller's variable, which RandomStart fills
 * and each RandomRange call advances.
 */
#include "scenes/ArtPaint.h"

#include <algorithm>
#include <cmath>

#include "scenes/Art.h"

namespace game::art {

namespace {

float Hash(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, so negative lattice coordinates work and give
    // repeatable values.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

}  // namespace

Color32 ToColor32(Color c) {
    // The cast truncates, so the added half rounds to nearest: 0.5 becomes 128.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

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

PixelRect Enclosing(Vec2 a, Vec2 b, Vec2 c, float pad) {
    return {std::min({a.x, b.x, c.x}) - pad, std::min({a.y, b.y, c.y}) - pad, std::max({a.x, b.x, c.x}) + pad,
            std::max({a.y, b.y, c.y}) + pad};
}

std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int tips, float turn) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        // Steps by half the angle between tips, with inner points on odd steps: 5 tips give a
        // point every 36 degrees.
        const float angle = turn - kPi * 0.5f + kPi * i / tips;
        const float r = (i % 2 == 0) ? outer : inner;
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

float Smooth(float edge0, float edge1, float x) {
    // With edge0 above edge1 both differences change sign, so the curve falls instead; equal edges
    // would divide by zero.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

std::uint32_t RandomStart(std::uint32_t seed) { return seed * 2654435761u + 1u; }

float RandomRange(std::uint32_t& state, float a, float b) {
    // A state of 0 would stay 0 through these shifts; RandomStart's added 1 keeps seed 0 from
    // giving that.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return a + (b - a) * ((state & 0xFFFFFF) / 16777216.0f);
}

float TiledNoise(float x, float y, float cell, int periodCells, int seed) {
    const float gx = x / cell;
    const float gy = y / cell;
    const int ix = static_cast<int>(std::floor(gx));
    const int iy = static_cast<int>(std::floor(gy));
    const float fx = Smooth(0.0f, 1.0f, gx - ix);
    const float fy = Smooth(0.0f, 1.0f, gy - iy);
    // Only rows wrap. The remainder of a negative number is negative, so the period is added back:
    // with 4 cells, -1 becomes 3.
    const auto wrap = [periodCells](int v) { return ((v % periodCells) + periodCells) % periodCells; };
    const float a = Hash(ix, wrap(iy), seed);
    const float b = Hash(ix + 1, wrap(iy), seed);
    const float c = Hash(ix, wrap(iy + 1), seed);
    const float d = Hash(ix + 1, wrap(iy + 1), seed);
    return std::lerp(std::lerp(a, b, fx), std::lerp(c, d, fx), fy);
}

float TiledFractal(float x, float y, float height, int seed) {
    float sum = 0.0f;
    float weight = 0.5f;
    int cells = 4;
    for (int octave = 0; octave < 4; ++octave) {
        // Cell size times cell count is the height in each octave, so the layers repeat together;
        // at height 256 the cells are 64, 32, 16 and 8 pixels.
        sum += weight * TiledNoise(x, y, height / cells, cells, seed + octave * 31);
        weight *= 0.5f;
        cells *= 2;
    }
    // 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, the highest possible sum, so the result tops out at 1.
    return sum / 0.9375f;
}

PictureSize UnitsToPixels(Vec2 units) {
    return {static_cast<int>(std::lround(units.x * kPixelsPerUnit)), static_cast<int>(std::lround(units.y * kPixelsPerUnit))};
}

PixelImage Canvas(Vec2 units) {
    const PictureSize size = UnitsToPixels(units);
    return PixelImage::Create(size.width, size.height);
}

PixelImage Square(int px) { return PixelImage::Create(std::max(px, 1), std::max(px, 1)); }

Vec2 Middle(const PixelImage& image) { return {image.width * 0.5f, image.height * 0.5f}; }

engine::Paint Vertical(float top, float bottom, std::vector<engine::GradientStop> stops) {
    return engine::LinearGradient({0.0f, top}, {0.0f, bottom}, std::move(stops));
}

float SampleAt(const std::vector<float>& samples, int width, int height, Vec2 p) {
    // Tested before the cast, which would truncate -0.5 to column 0.
    if (p.x < 0.0f || p.y < 0.0f) return 1e6f;
    const int x = static_cast<int>(p.x);
    const int y = static_cast<int>(p.y);
    if (x >= width || y >= height) return 1e6f;
    return samples[static_cast<std::size_t>(y) * width + x];
}

}  // namespace game::art
