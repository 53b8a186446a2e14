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
    ads.Later(ads.Settings().loadSeconds, life, [this, request, unitId] {
        const AdAnswer answer = ads.Answer(request, ads.Primary().Served(unitId));
        state = answer.filled ? State::Loaded : State::Empty;
        creative = answer.creative;
        test = answer.test;
        if (answer.filled) OnAdLoaded.Fire();
        else OnAdFailedToLoad.Fire(answer.error);
    });
}

void RewardBasedVideoAd::Show() {
    if (state != State::Loaded) return;
    FullScreenAd ad;
    ad.creative = creative;
    ad.network = "Mobile Ads";
    ad.test = test;
    ad.videoSeconds = ads.Settings().videoSeconds;
    ad.rewarded = true;
    ad.pauseGame = pauseGame;
    ad.onCompleted = [this] { ads.Later(0.0f, life, [this] { OnAdRewarded.Fire(kRewardKind, kRewardAmount); }); };
    ad.onClosed = [this](bool) {
        state = State::Empty;
        ads.Later(0.0f, life, [this] { OnAdClosed.Fire(); });
    };
    if (!ads.Screen().Show(std::move(ad))) return;
    state = State::Playing;
    ads.Later(0.0f, life, [this] {
        OnAdOpening.Fire();
        OnAdStarted.Fire();
    });
}

}  // namespace engine
