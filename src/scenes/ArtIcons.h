#pragma once

#include "scenes/ArtFrame.h"

/// The icons that both a pickup and a skill button show.
namespace game::art {

/// The rocket in the frame's units: from the nose (y = -0.42) to the nozzle (y = 0.46), 0.68 across the
/// fins, with a flame of `flameLength` units below it (none at 0).
void DrawRocket(engine::PixelPainter& painter, const Frame& f, float flameLength);
/// The bomb: a dark glossy ball with a metal cap, a fuse and a spark, filling a circle of radius r.
void DrawBomb(engine::PixelPainter& painter, engine::Vec2 c, float r);
/// The lightning bolt, about 1.2 r tall, centred on c.
void DrawBolt(engine::PixelPainter& painter, engine::Vec2 c, float r);

}  // namespace game::art
