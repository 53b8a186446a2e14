#pragma once

#include <string>

#include "platform/ads/AdAnswer.h"
#include "platform/ads/AdEvent.h"

namespace engine {

/// The answer to a load, as every ad of the primary network reports it.
struct AdLoadEvents {
    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;

    /// Fires OnAdLoaded for a filled answer, else OnAdFailedToLoad with its error.
    void Announce(const AdAnswer& answer) {
        if (answer.filled) OnAdLoaded.Fire();
        else OnAdFailedToLoad.Fire(answer.error);
    }
};

/// The five events of a banner or an interstitial of the primary network.
struct AdViewEvents : AdLoadEvents {
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;
};

}  // namespace engine
