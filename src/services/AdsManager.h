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
    /// Seconds of unscaled time, with no full-screen ad on the screen, that a rewarded video taken by a
    /// network (or started) may go without its close: a video that never reaches the screen or never
    /// reports its end must not leave the game frozen. A video on the screen is never cut short.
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
    /// While set (a recorded run plays back), nothing is shown and the networks are not asked; the hooks
    /// are called from outside, as the recorded networks called them.
    static inline bool standDown = false;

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
    /// True from a rewarded video taken by a network (or started) until its close hook's turn: its outcome
    /// is still to come.
    bool IsRewardedVideoUnderway() const { return videoOpenSeconds.has_value(); }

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
    /// Unscaled seconds off the screen since a rewarded video was taken or started, until its close; none
    /// when no video is under way.
    std::optional<float> videoOpenSeconds;
};

}  // namespace game
