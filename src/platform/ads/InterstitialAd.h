#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"

namespace engine {

class AdsModule;
struct AdCreative;

/// One full-screen picture ad of the primary network: load, show once, close. A shown interstitial is
/// spent: later loads fail and a new one must be made. Made by MobileAds.
class InterstitialAd {
public:
    InterstitialAd(AdsModule& ads, std::string unitId, bool pauseGame);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<const std::string&> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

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
    const AdCreative* creative = nullptr;
    bool test = false;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
