#pragma once

#include "scenes/ArtPaint.h"

/// Painters that more than one picture of the game's art is made of. Each paints onto `painter` in
/// pixels, lit from the top left.
namespace game::art {

struct BallStyle {
    engine::Color body;
    engine::Color band = kClear;  ///< kClear: no band
    engine::Color outline;
    float shadowAlpha = 0.3f;
};

/// A shaded ball of radius `r` around `c`, with an optional curved band across its middle.
void Ball(engine::PixelPainter& painter, engine::Vec2 c, float r, const BallStyle& style);
/// A four-pointed twinkle reaching `r`.
void Sparkle(engine::PixelPainter& painter, engine::Vec2 c, float r, engine::Color color);
/// The five-pointed golden star with faceted arms, reaching `r`.
void GoldStar(engine::PixelPainter& painter, engine::Vec2 c, float r);
/// The gloss over the upper part of a disc of radius `r`, drawn last.
void DiscGloss(engine::PixelPainter& painter, engine::Vec2 c, float r);
/// A band `halfWidth` pixels either side of the circle of `radius` around `c`, its edge softened over
/// `feather` pixels.
void RingBand(engine::PixelPainter& painter, engine::Vec2 c, float radius, float halfWidth, engine::Color color,
              float feather);
/// Fills `canvas` with the golden star.
engine::PixelImage GoldStarPicture(engine::PixelImage canvas);
/// Colour across a lit cylinder: t = 0 at its left edge, 1 at its right edge, the light from the left.
engine::Color Cylinder(engine::Color base, float t);

}  // namespace game::art
