/*
 * Works out, in window pixels, the strip kept for the banner and the width of the field; nothing
 * is kept between calls.
 */
#include "services/BannerBand.h"

#include <algorithm>

#include "platform/ads/AdFormat.h"

namespace game {

BannerBand BannerBandFor(const std::string& strBanner, float pixelsPerDp, float customBandPx) {
    if (strBanner == "CUSTOM")
        return {true, std::max(customBandPx, static_cast<float>(kCustomBannerHeightDp) * pixelsPerDp)};
    return {strBanner != "BOTTOM", static_cast<float>(engine::kBannerHeightDp) * pixelsPerDp};
}

// At 1080 x 1920 both terms are 1080; at 1920 x 1080 the column wins with 607.5.
float FieldWidthPx(float width, float height) { return std::min(width, height * 9.0f / 16.0f); }

}  // namespace game
