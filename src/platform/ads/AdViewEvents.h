#pragma once

#include <string>

#include "platform/ads/AdEvent.h"

namespace engine {

/// The five events of a banner or an interstitial of the primary network.
struct AdViewEvents {
    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};

}  // namespace engine
