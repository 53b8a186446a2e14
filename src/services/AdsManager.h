#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/Singleton.h"
#include "services/AdReport.h"

namespace engine {
class AdsModule;
}

namespace game {

class AdsAdMob;
class AdsVideoNetwork;

using DelegateRewardBasedVideo = std::function<void(int type, bool isFinish)>;
using DelegateBasedVideo = std::function<void(int type)>;

/// The game's one way to advertising: the banner, interstitials and rewarded videos over two networks,
/// the primary one (AdsAdMob) and a video network (AdsVideoNetwork). It falls back from one network to
/// the other, alternates which is tried first, and tells the game how a rewarded video went through the
/// static hooks. Lives across scene loads; a later copy gives way to the first.
class AdsManager : public engine::ComponentOf<AdsManager, Singleton<AdsManager>> {
public:
    /// Network indices.
    static constexpr int kPrimary = 0;
    static constexpr int kVideoNetwork = 1;
    /// Seconds of unscaled time after a start hook that the close hook may take at most: a network that
    /// never reports the end of its video must not leave the game frozen.
    static constexpr float kLongestVideoSeconds = 120.0f;

    int countInitialization = 0;
    int countRewardBasedVideo = 0;
    std::unique_ptr<AdsAdMob> theAdsAdmob;
    std::unique_ptr<AdsVideoNetwork> theAdsVideoNetwork;
    bool isShowBanner = true;
    /// The AdsType of the last rewarded video asked for.
    int typeReward = 0;

    static inline DelegateRewardBasedVideo OnRewardBasedVideo;
    static inline DelegateBasedVideo OnStartRewardBasedVideo;
    static inline DelegateBasedVideo OnCloseRewardBasedVideo;
    static inline DelegateBasedVideo onCloseAdsFull;

    /// Observers for tools (the trace): every ad step of both adapters, every hook called.
    static inline std::function<void(const AdReport&)> onAdReport;
    static inline std::function<void(const AdHookReport&)> onHookReport;

    AdsManager();
    /// A copy takes the counters and flags; its adapters are made when it wakes.
    AdsManager(const AdsManager& other);
    ~AdsManager() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitialAds();
    void ShowRewardedVideo(int type);
    void RequestBannerAds();
    void InitAds(int index);
    void RequestInterstitial(int index);
    bool ShowInterstitial(int index);
    void RequestRewardVideo(int index);
    bool ShowRewardBasedVideo(int index);

    /// True while a full-screen ad of either network is open.
    bool IsShowingFullScreenAd() const { return fullScreenOpen; }

    // For the adapters: the hooks (each skipped when not installed) and the full-screen state.
    void CallStart(int type);
    void CallClose(int type);
    /// True when the reward hook was installed and called.
    bool CallReward(int type, bool isFinish);
    void CallCloseAdsFull(int type);
    void FullScreenOpened() { fullScreenOpen = true; }
    void FullScreenClosed() { fullScreenOpen = false; }
    static void Report(const AdReport& report);

    void Awake() override;
    void Update() override;

private:
    void InitInterstitialAds();
    void InitRewardAds();

    bool fullScreenOpen = false;
    /// Unscaled seconds since a start hook that no close hook has answered yet; none when answered.
    std::optional<float> videoOpenSeconds;
};

}  // namespace game
