#pragma once

namespace game {

/// One frame of a back-and-forth slide, as the sliding boxes and suns make it: `currentDistance` grows by
/// |`speed`| x `dt` and, on reaching `maxDistance`, starts again from 0 with `speed` turned round.
/// Returns the sideways move of this frame, world units (the turned speed's, on a turning frame).
float SlideBounceStep(float& speed, float& currentDistance, float maxDistance, float dt);

}  // namespace game
