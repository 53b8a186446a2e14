#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdPicture.h"
#include "platform/core/Math.h"

namespace engine {

/// One advertisement the networks can serve: the app's own house ads, registered with AdsModule.
struct AdCreative {
    AdPicture picture;
    /// One short line above the call to action.
    std::string headline;
    /// A second, smaller line.
    std::string caption;
    /// Text of the call-to-action button.
    std::string action = "PLAY NOW";
    Color background{0.1f, 0.12f, 0.2f, 1.0f};
    Color accent{1.0f, 0.75f, 0.1f, 1.0f};
};

}  // namespace engine
