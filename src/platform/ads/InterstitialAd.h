#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdRequest.h"
#include "platform/ads/AdViewEvents.h"
#include "platform/ads/PrimaryFullScreenAd.h"

namespace engine {

class AdsModule;

/// One full-screen picture ad of the primary network: load, show once, close. A shown interstitial is
/// spent: later loads fail and a new one must be made. Made by MobileAds.
class InterstitialAd : public AdViewEvents, public PrimaryFullScreenAd {
public:
    InterstitialAd(AdsModule& ads, std::string unitId, bool pauseGame);

    /// Asks for an ad; the answer comes as OnAdLoaded or OnAdFailedToLoad. Ignored while loading or loaded.
    void LoadAd(const AdRequest& request);
    /// Puts the loaded ad on screen (OnAdOpening, later OnAdClosed); nothing unless loaded and the
    /// screen is free.
    void Show();
    /// Drops the ad and any answer on its way; no more events come.
    void Destroy();

private:
    std::string unitId;
    bool pauseGame;
};

}  // namespace engine
