#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdViewEvents.h"
#include "platform/ads/AdAnswer.h"
#include "platform/ads/AdRequest.h"

namespace engine {

class AdsModule;

/// One full-screen picture ad of the primary network: load, show once, close. A shown interstitial is
/// spent: later loads fail and a new one must be made. Made by MobileAds.
class InterstitialAd : public AdViewEvents {
public:
    InterstitialAd(AdsModule& ads, std::string unitId, bool pauseGame);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    /// Asks for an ad; the answer comes as OnAdLoaded or OnAdFailedToLoad. Ignored while loading or loaded.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return state == State::Loaded; }
    /// Puts the loaded ad on screen (OnAdOpening, later OnAdClosed); nothing unless loaded and the
    /// screen is free.
    void Show();
    /// Drops the ad and any answer on its way; no more events come.
    void Destroy();

private:
    enum class State { Empty, Loading, Loaded, Showing, Spent };

    AdsModule& ads;
    std::string unitId;
    bool pauseGame;
    State state = State::Empty;
    AdAnswer ad;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
