/*
 * Makes the primary network's banners and interstitials, and holds the initialised flag that
 * decides which unit id their loads send.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/AdsModule.h"

namespace engine {

MobileAds::MobileAds(AdsModule& a) : ads(a), rewarded(a, pauseGame) {}

// An empty app id clears the flag, so Served gives an empty unit id and loads fail as invalid
// requests.
void MobileAds::Initialize(const std::string& appId) { initialized = !appId.empty(); }

std::unique_ptr<BannerView> MobileAds::CreateBanner(const std::string& unitId, AdPosition position) {
    return std::make_unique<BannerView>(ads, unitId, position);
}

std::unique_ptr<BannerView> MobileAds::CreateBanner(const std::string& unitId, int widthDp, int heightDp, int xDp,
                                                    int yDp) {
    return std::make_unique<BannerView>(ads, unitId, widthDp, heightDp, xDp, yDp);
}

std::unique_ptr<InterstitialAd> MobileAds::CreateInterstitial(const std::string& unitId) {
    // The pause setting is copied into the ad here.
    return std::make_unique<InterstitialAd>(ads, unitId, pauseGame);
}

}  // namespace engine
