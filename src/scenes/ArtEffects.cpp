/*
 * Paints small white effect pictures whose shape lies mostly in their alpha: a soft dot, a burst
 * of rays and a ring. Each is drawn on its own canvas through a callback given the centre and
 * size, and softer layers go down before sharper ones.
 */
#include "scenes/Art.h"

#include <vector>

#include "scenes/ArtShapes.h"

namespace game::art {

PixelImage Dot() {
    return Painted(Canvas(kDotUnits), [](PixelPainter& painter, Vec2 c, float s) {
        const std::vector<engine::GradientStop> fade{
            {0.0f, kWhite}, {0.4f, Alpha(kWhite, 0.9f)}, {1.0f, Alpha(kWhite, 0.0f)}};
        // Alpha reaches zero exactly at the circle's radius, so the dot has no visible rim.
        painter.FillCircle(c, s * 0.5f, engine::RadialGradient(c, s * 0.5f, fade));
    });
}

PixelImage Flash() {
    return Painted(Canvas(kFlashUnits), [](PixelPainter& painter, Vec2 c, float s) {
        painter.Glow(c, s * 0.5f, Alpha(kWhite, 0.85f), 2.2f);
        // Eight rays fading outward, `turn` radians off straight up.
        const auto rays = [&](float reach, float turn) {
            const auto points = StarPoints(c, reach, s * 0.05f, 8, turn);
            painter.FillShape([&](Vec2 p) { return engine::PolygonDistance(p, points); }, Everywhere(painter),
                              engine::RadialGradient(c, reach, {{0.0f, kWhite}, {1.0f, Alpha(kWhite, 0.0f)}}), 3.0f);
        };
        // Eight rays are a quarter pi apart, so a turn of half that places the long rays midway
        // between the short ones drawn next.
        rays(s * 0.49f, kPi / 8.0f);
        rays(s * 0.3f, 0.0f);
        painter.FillShape([=](Vec2 p) { return engine::CircleDistance(p, c, s * 0.1f); }, Everywhere(painter), kWhite,
                          s * 0.06f);
    });
}

PixelImage Ring() {
    return Painted(Canvas(kFlashUnits), [](PixelPainter& painter, Vec2 c, float s) {
        RingBand(painter, c, s * 0.44f, s * 0.03f, Alpha(kWhite, 0.35f), s * 0.04f);
        painter.StrokeCircle(c, s * 0.44f, s * 0.035f, kWhite);
    });
}

}  // namespace game::art
