#pragma once

#include <string>

namespace game {

/// The CUSTOM banner's height, dp.
inline constexpr int kCustomBannerHeightDp = 70;

/// The room every scene keeps for the banner: a band along the top or the bottom of the window, outside
/// the field, so that the banner covers no counter or button on any screen shape.
struct BannerBand {
    /// Along the top edge; else along the bottom.
    bool top = false;
    /// Window pixels.
    float height = 0.0f;
};

/// The band for placement `strBanner` at `pixelsPerDp`. "BOTTOM" keeps a standard banner's height at the
/// bottom; "TOP" and any unknown text, the same at the top; "CUSTOM" keeps the band `customBandPx` (the
/// menu camera's measure, pixels) at the top, never less than the CUSTOM banner's height.
BannerBand BannerBandFor(const std::string& strBanner, float pixelsPerDp, float customBandPx);

/// The field's width in window pixels on a `width` x `height` window: the whole width up to 9:16, the
/// width of a 9:16 column on wider windows. A banner is never wider than this.
float FieldWidthPx(float width, float height);

}  // namespace game
