#pragma once

#include "scenes/ArtPaint.h"

namespace game::art {

/// Maps a shape drawn in its own units (origin at its centre, y down) onto the picture: `scale`
/// pixels per unit, turned by `angle` radians clockwise.
struct Frame {
    engine::Vec2 origin;
    float scale = 1.0f;
    float angle = 0.0f;

    engine::Vec2 ToLocal(engine::Vec2 p) const { return Rotate(p - origin, -angle) * (1.0f / scale); }
    engine::Vec2 ToPixel(engine::Vec2 q) const { return origin + Rotate(q * scale, angle); }
    /// Pixels that may hold something within `reach` units of the origin.
    engine::PixelRect Reach(float reach) const { return Around(origin, reach * scale + 2.0f); }
};

/// Fills a shape given in a frame's units: `distance` takes and returns units.
template <class Distance>
void FillLocal(engine::PixelPainter& painter, const Frame& f, float reach, const Distance& distance,
               const engine::Paint& paint, float feather = 1.0f) {
    painter.FillShape([&](engine::Vec2 p) { return distance(f.ToLocal(p)) * f.scale; }, f.Reach(reach), paint,
                      feather);
}

/// A paint whose colour is chosen from the point in a frame's units.
template <class Shade>
engine::Paint LocalPaint(const Frame& f, Shade shade) {
    return engine::Paint([f, shade](float x, float y) { return shade(f.ToLocal({x, y})); });
}

}  // namespace game::art
