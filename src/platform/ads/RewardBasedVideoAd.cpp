#include "platform/ads/RewardBasedVideoAd.h"

#include <utility>

#include "platform/ads/AdsModule.h"
#include "platform/ads/MobileAds.h"

namespace engine {

namespace {
constexpr const char* kRewardKind = "reward";
constexpr double kRewardAmount = 1.0;
}  // namespace

RewardBasedVideoAd::RewardBasedVideoAd(AdsModule& a, const bool& pause) : ads(a), pauseGame(pause) {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    if (state != State::Empty) return;
    state = State::Loading;
    ads.Fetch(request, ads.Primary().Served(unitId), life, [this](const AdAnswer& answer) {
        state = answer.filled ? State::Loaded : State::Empty;
        ad = answer;
        Announce(answer);
    });
}

void RewardBasedVideoAd::Show() {
    if (state != State::Loaded) return;
    FullScreenAd shown = AdsModule::FullScreen(ad, kPrimaryNetworkName);
    shown.videoSeconds = ads.Settings().videoSeconds;
    shown.rewarded = true;
    shown.pauseGame = pauseGame;
    shown.onCompleted = [this] { ads.Later(0.0f, life, [this] { OnAdRewarded.Fire(kRewardKind, kRewardAmount); }); };
    shown.onClosed = [this](bool) {
        state = State::Empty;
        ads.Later(0.0f, life, [this] { OnAdClosed.Fire(); });
    };
    if (!ads.Screen().Show(std::move(shown))) return;
    state = State::Playing;
    ads.Later(0.0f, life, [this] {
        OnAdOpening.Fire();
        OnAdStarted.Fire();
    });
}

}  // namespace engine
