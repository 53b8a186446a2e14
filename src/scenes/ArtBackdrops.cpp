/*
 * Paints two backdrop pictures built to repeat over their own height, so that a copy placed above
 * or below lines up. Both start from a flat base colour, tint it with smooth clouds and finish
 * with twinkles; the first also lays side margins, shaded columns and glowing edges in between.
 * Each step keeps the tiling by its own means: clouds wrap their rows, twinkles are repeated a
 * height away, and chevrons sit at an even spacing. The seeds are fixed numbers, so the layout
 * does not vary between calls.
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

/// Scattered twinkles; each is drawn three times a picture height apart so the picture tiles.
void Scatter(PixelPainter& painter, std::uint32_t seed, int dots, int sparkles, float maxRadius, float maxAlpha) {
    std::uint32_t random = RandomStart(seed);
    const float h = static_cast<float>(painter.Height());
    for (int i = 0; i < dots + sparkles; ++i) {
        // All random values of a twinkle are drawn before the loop over the shifts, so its three
        // copies are identical. Dots and sparkles share one random sequence: changing `dots` also
        // moves the sparkles.
        const Vec2 at{RandomRange(random, 0.0f, static_cast<float>(painter.Width())), RandomRange(random, 0.0f, h)};
        const float alpha = RandomRange(random, 0.2f, 1.0f) * maxAlpha;
        const Color tint = MixColor(kWhite, Hex(0x9FE8FF), RandomRange(random, 0.0f, 1.0f));
        const float radius = RandomRange(random, 0.6f, maxRadius);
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
    // Two spare columns keep `gx + 1` inside the grid. For a width of 10 there are 4 columns, and
    // the last pixel, x = 9, reads columns 2 and 3.
    const int columns = width / kStep + 2;
    // There is no spare row, since the row after the last is row 0 again. This needs a height of
    // at least kStep, and a multiple of it for the wrap to fall exactly on the picture's end.
    const int rows = height / kStep;
    std::vector<float> grid(static_cast<std::size_t>(columns) * rows);
    for (int gy = 0; gy < rows; ++gy) {
        for (int gx = 0; gx < columns; ++gx) {
            grid[static_cast<std::size_t>(gy) * columns + gx] = TiledFractal(
                static_cast<float>(gx * kStep), static_cast<float>(gy * kStep), static_cast<float>(height), seed);
        }
    }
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

/// Paints the whole of `area`.
void FillArea(PixelPainter& painter, PixelRect area, const Paint& paint) {
    // A constant negative distance counts as inside everywhere, so `area` alone bounds the fill.
    painter.FillShape([](Vec2) { return -1.0f; }, area, paint);
}

/// The lane's x in pixels of a world x (the lane's middle is at 0).
float LaneX(float worldX) { return (worldX + 5.4f) * kBackgroundPixelsPerUnit; }

/// Every other column shaded, with faint chevrons pointing up each, 8 to a picture so the pattern tiles.
void Columns(PixelPainter& painter) {
    const float h = static_cast<float>(painter.Height());
    for (int lane = 0; lane < 5; ++lane) {
        const float left = LaneX(-5.0f + 2.0f * lane);
        const float right = left + 2.0f * kBackgroundPixelsPerUnit;
        if (lane % 2 == 1) FillArea(painter, {left, 0.0f, right, h}, Hex(0x1B4A63, 0.25f));
        const float mid = (left + right) * 0.5f;
        for (int row = 0; row < 8; ++row) {
            // Odd columns are shifted by half a row. No wrapped copies are drawn here, so the
            // lowest chevron, at 7.5/8 of the height plus 40, must fit above the bottom edge.
            const float y = (row + (lane % 2) * 0.5f) * h / 8.0f + 40.0f;
            const std::array<Vec2, 3> chevron{Vec2{mid - 14.0f, y + 9.0f}, {mid, y - 5.0f}, {mid + 14.0f, y + 9.0f}};
            painter.DrawPolyline(chevron, 3.0f, Hex(0x6FE3FF, 0.05f));
        }
    }
}

/// A glowing line along each edge between columns and at the lane's sides.
void ColumnEdges(PixelPainter& painter) {
    const float h = static_cast<float>(painter.Height());
    // The steps are whole numbers, which a float holds exactly, so the loop reliably reaches 5 and
    // draws six edges.
    for (float edge = -5.0f; edge <= 5.0f; edge += 2.0f) {
        const float x = LaneX(edge);
        painter.FillShape([x](Vec2 p) { return std::abs(p.x - x) - 6.0f; }, {x - 12.0f, 0.0f, x + 12.0f, h},
                          Hex(0x4FD8FF, 0.05f), 8.0f);
        painter.FillShape([x](Vec2 p) { return std::abs(p.x - x) - 1.0f; }, {x - 3.0f, 0.0f, x + 3.0f, h},
                          Hex(0x6FE3FF, 0.16f));
    }
}

}  // namespace

PixelImage Background() {
    PixelImage image = PixelImage::Create(kBackgroundPixels.width, kBackgroundPixels.height, ToColor32(Hex(0x0C2439)));
    PixelPainter painter(image);
    const float w = static_cast<float>(image.width);
    const float h = static_cast<float>(image.height);
    const std::vector<float> clouds = Clouds(image.width, image.height, 41);
    // Truncating the coordinates picks the pixel's entry in `clouds`, which is stored row by row.
    // The tint's alpha never needs to exceed 0.3, so the base colour stays dominant.
    FillArea(painter, Everywhere(painter), Paint([&](float x, float y) {
                 const float cloud = clouds[static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)];
                 return Hex(0x1E6A86, Smooth(0.35f, 0.85f, cloud) * 0.3f);
             }));
    const Color margin{0.0f, 0.0f, 0.02f, 0.35f};  // darkens the sides beside the lane
    FillArea(painter, {0.0f, 0.0f, LaneX(-5.0f), h}, margin);
    FillArea(painter, {LaneX(5.0f), 0.0f, w, h}, margin);
    Columns(painter);
    ColumnEdges(painter);
    Scatter(painter, 7, 60, 6, 2.0f, 0.3f);
    return image;
}

PixelImage BackgroundBlackHole() {
    PixelImage image = PixelImage::Create(kBackgroundPixels.width, kBackgroundPixels.height);
    const Color base = Hex(0x080620);
    const std::vector<float> clouds = Clouds(image.width, image.height, 5);
    const std::vector<float> hazes = Clouds(image.width, image.height, 9);
    // The colours are mixed straight into the pixel bytes, four to a pixel. This relies on the
    // cloud values and the image sharing the same row order and size.
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        const float cloud = clouds[i];
        Color c = base;
        c = MixColor(c, Hex(0x5A26C8), Smooth(0.4f, 0.78f, cloud) * 0.55f);
        c = MixColor(c, Hex(0x1D4FC8), Smooth(0.45f, 0.8f, hazes[i]) * 0.3f);
        // Pink starts at 0.62, where violet is already 0.58 of the way through its own range, so
        // it shows only in the cores of the violet clouds.
        c = MixColor(c, Hex(0xE04FD0), Smooth(0.62f, 0.9f, cloud) * 0.3f);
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

}  // namespace game::art
