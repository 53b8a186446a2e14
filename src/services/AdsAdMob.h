#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdRequest.h"

namespace engine {
class AdsModule;
class BannerView;
class InterstitialAd;
class RewardBasedVideoAd;
}  // namespace engine

namespace game {

class AdsManager;

/// The primary ad network's adapter: one banner, one interstitial at a time, and the network's shared
/// rewarded-video service, each loaded ahead of need. Owned by AdsManager.
class AdsAdMob {
public:
    /// `manager` and `sdk` outlive the adapter.
    AdsAdMob(AdsManager& manager, engine::AdsModule& sdk);
    ~AdsAdMob();
    AdsAdMob(const AdsAdMob&) = delete;
    AdsAdMob& operator=(const AdsAdMob&) = delete;

    std::unique_ptr<engine::BannerView> bannerView;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    engine::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    /// 0 top, 1 bottom.
    int currentPositionBanner = 0;
    bool isComplete = false;
    bool isInit = false;
    /// The device named in test requests, from GameHelper::GetDeviceTestAdmob (none on this platform).
    std::optional<std::string> testDevice;

    void InitAds();
    engine::AdRequest CreateAdRequest() const;
    void RequestBanner(const std::string& strBanner);
    bool ShowBanner();
    void HideBanner();
    void DestroyBanner();
    /// Moves a CUSTOM banner onto the band the menu camera measured last, once it is known and whenever
    /// it or the screen changes; other banners keep their edge by themselves.
    void FollowBand();
    void RequestInterstitial();
    bool ShowInterstitial();
    void DestroyInterstitial();
    void RequestRewardVideo();
    bool ShowRewardBasedVideo();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleInterstitialLoaded();
    void HandleInterstitialFailedToLoad(const std::string& message);
    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const std::string& kind, double amount);
    void HandleRewardBasedVideoClosed();

private:
    /// A CUSTOM banner's width and top-left corner, dp.
    struct CustomPlace {
        int widthDp = 0;
        int xDp = 0;
        int yDp = 0;
    };
    CustomPlace CustomBannerPlace() const;
    void SubscribeRewarded();
    void UnsubscribeRewarded();

    AdsManager& manager;
    engine::AdsModule& sdk;
    std::array<int, 7> rewardedTokens{};
    /// An unknown placement is told once a run.
    bool warnedPlacement = false;
};

}  // namespace game
