#pragma once

#include <functional>

namespace bench {

/// Output size of the frames the benchmarks draw, pixels.
inline constexpr int kFrameWidth = 1080;
inline constexpr int kFrameHeight = 1920;

/// Median seconds of one run of `work` over a few dozen runs, after one that warms up.
double MedianSeconds(const std::function<void()>& work);

/// Median seconds of one memcpy of a full 32-bit frame, measured now: the floor a drawn frame is set against.
double FrameCopySeconds();
/// Median seconds of one memset of a full 32-bit frame, measured now.
double FrameFillSeconds();

}  // namespace bench
