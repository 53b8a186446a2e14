#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdFormat.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardBasedVideoAd.h"

namespace engine {

class AdsModule;

/// The primary network's name, in the small print of its ads.
inline constexpr const char* kPrimaryNetworkName = "Mobile Ads";

/// The primary ad network's SDK: initialise once with the app's id, then make banners and interstitials
/// and use the shared rewarded-video service. Loads made before Initialize fail. Reached through
/// AdsModule::Primary(); game thread only.
class MobileAds {
public:
    explicit MobileAds(AdsModule& ads);
    MobileAds(const MobileAds&) = delete;
    MobileAds& operator=(const MobileAds&) = delete;

    /// Whether the game's time stands still while a full-screen ad of this network shows (off at first);
    /// applies to ads shown afterwards.
    void SetPauseGameDuringFullScreenAds(bool pause) { pauseGame = pause; }
    void Initialize(const std::string& appId);
    bool IsInitialized() const { return initialized; }

    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position);
    /// A banner of the given size in dp, its top left at (xDp, yDp) from the screen's top left.
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, int widthDp, int heightDp, int xDp, int yDp);
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId);
    RewardBasedVideoAd& RewardBasedVideo() { return rewarded; }

    /// For the ads of this network: the unit id served, or "" (an invalid request) before Initialize.
    std::string Served(const std::string& unitId) const { return initialized ? unitId : std::string(); }

private:
    AdsModule& ads;
    bool pauseGame = false;
    bool initialized = false;
    RewardBasedVideoAd rewarded;
};

}  // namespace engine
