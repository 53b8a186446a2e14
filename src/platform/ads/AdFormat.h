#pragma once

namespace engine {

/// Where a standard banner sits: along the top or the bottom edge of the screen, centred.
enum class AdPosition { Top, Bottom };

/// The standard banner, in dp.
inline constexpr int kBannerWidthDp = 320;
inline constexpr int kBannerHeightDp = 50;

}  // namespace engine
