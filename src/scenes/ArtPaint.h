#pragma once

#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"

/// The colours, geometry, noise and layers that the picture files of the game's art share. Pictures
/// are y down, in pixels unless a call says otherwise; every call is a pure function of its arguments,
/// so pictures may be drawn on several threads at once.
namespace game::art {

// The art works in the engine's picture types throughout.
using engine::Color;
using engine::Color32;
using engine::GradientStop;
using engine::MixColor;
using engine::Paint;
using engine::PixelImage;
using engine::PixelPainter;
using engine::PixelRect;
using engine::Vec2;

inline constexpr float kPi = std::numbers::pi_v<float>;

/// An opaque 0xRRGGBB colour, or one of `alpha` (0 to 1).
inline engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

/// `c` moved toward white (or black) by `t` (0 to 1), keeping its alpha.
inline engine::Color Lighter(engine::Color c, float t) { return engine::MixColor(c, {1.0f, 1.0f, 1.0f, c.a}, t); }
inline engine::Color Darker(engine::Color c, float t) { return engine::MixColor(c, {0.0f, 0.0f, 0.0f, c.a}, t); }
inline engine::Color Alpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

/// Rounds to 8-bit channels, clamping each to 0 to 1 first.
engine::Color32 ToColor32(engine::Color c);

inline const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// For "nothing here" in style fields, such as a ball without a band.
inline const engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline const engine::Color kInk = Hex(0x1B1F3B);  // outlines of glyphs, eyes and the hand

/// The bluish black of drop shadows, at `alpha`.
inline engine::Color ShadowTint(float alpha) { return {0.0f, 0.0f, 0.05f, alpha}; }

/// `v` turned by `angle` radians, clockwise on a y-down picture.
engine::Vec2 Rotate(engine::Vec2 v, float angle);
/// The square of pixels within `reach` of `centre`.
engine::PixelRect Around(engine::Vec2 centre, float reach);
/// The whole picture of `p`.
engine::PixelRect Everywhere(const engine::PixelPainter& p);
/// The box around a triangle, widened by `pad` pixels on every side.
engine::PixelRect Enclosing(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, float pad);

/// Points of an n-pointed star, the first tip straight up (y down in pictures).
std::vector<engine::Vec2> StarPoints(engine::Vec2 centre, float outer, float inner, int tips, float turn = 0.0f);

/// Hermite smoothstep: 0 at `edge0`, 1 at `edge1`, either way round.
float Smooth(float edge0, float edge1, float x);

/// A small deterministic random sequence, so every start-up draws the same pictures: `state` is
/// the sequence's position, started with RandomStart.
std::uint32_t RandomStart(std::uint32_t seed);
/// The next number of the sequence, from a to b.
float RandomRange(std::uint32_t& state, float a, float b);

/// Smooth value noise on a lattice of `cell` pixels that repeats every `periodCells` cells down the picture.
float TiledNoise(float x, float y, float cell, int periodCells, int seed);
/// Layers of noise, every layer repeating over `height` pixels; about 0 to 1.
float TiledFractal(float x, float y, float height, int seed);

/// A clear picture of `units` (width, height in world units) at kPixelsPerUnit.
engine::PixelImage Canvas(engine::Vec2 units);
/// A clear picture of px x px pixels, at least one.
engine::PixelImage Square(int px);
engine::Vec2 Middle(const engine::PixelImage& image);

/// `canvas` drawn on by `draw(painter, centre, side)`: its middle and its width, in pixels.
template <class Draw>
engine::PixelImage Painted(engine::PixelImage canvas, const Draw& draw) {
    engine::PixelPainter painter(canvas);
    draw(painter, Middle(canvas), static_cast<float>(canvas.width));
    return canvas;
}

/// A top-to-bottom gradient between two rows of pixels.
engine::Paint Vertical(float top, float bottom, std::vector<engine::GradientStop> stops);

/// A soft shadow of a shape: the shape moved down by `drop` pixels and blurred over `blur` pixels.
template <class Distance>
void Shadow(engine::PixelPainter& painter, const Distance& distance, engine::PixelRect bounds, float drop, float blur,
            float alpha = 0.35f) {
    bounds.bottom += drop + blur;
    bounds.left -= blur;
    bounds.right += blur;
    painter.FillShape(
        [&](engine::Vec2 p) {
            return distance(engine::Vec2{p.x, p.y - drop});
        },
        bounds, ShadowTint(alpha), blur);
}

/// A shape's signed distance worked out once for every pixel centre, for shapes that many layers reuse.
template <class Distance>
std::vector<float> DistanceSamples(int width, int height, const Distance& distance) {
    std::vector<float> values(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            values[static_cast<std::size_t>(y) * width + x] = distance(engine::Vec2{x + 0.5f, y + 0.5f});
    }
    return values;
}

/// The sample of the pixel holding p; far outside for points off the picture.
float SampleAt(const std::vector<float>& samples, int width, int height, engine::Vec2 p);

}  // namespace game::art
