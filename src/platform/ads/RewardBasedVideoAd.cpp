/*
 * Steps one rewarded video from load to show to close through the base's state, and turns the ad
 * screen's callbacks into events. Each event goes through Later, so handlers run in a later frame,
 * not inside Show or the screen's own call.
 */
#include "platform/ads/RewardBasedVideoAd.h"

#include <utility>

#include "platform/ads/AdsModule.h"

namespace engine {

namespace {
constexpr const char* kRewardKind = "reward";
constexpr double kRewardAmount = 1.0;
}  // namespace

RewardBasedVideoAd::RewardBasedVideoAd(AdsModule& a, const bool& pause) : PrimaryFullScreenAd(a), pauseGame(pause) {}

void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string& unitId) {
    if (state != State::Empty) return;
    Fetch(request, unitId, *this);
}

void RewardBasedVideoAd::Show() {
    if (state != State::Loaded) return;
    FullScreenAd shown = LoadedAd();
    shown.videoSeconds = ads.Settings().videoSeconds;
    shown.rewarded = true;
    shown.pauseGame = pauseGame;
    shown.onCompleted = [this] { Later([this] { OnAdRewarded.Fire(kRewardKind, kRewardAmount); }); };
    const bool opened = Present(std::move(shown), [this] {
        // Empty is set before OnAdClosed is queued, so its handler can call LoadAd without being
        // ignored.
        state = State::Empty;
        Later([this] { OnAdClosed.Fire(); });
    });
    if (!opened) return;
    Later([this] {
        OnAdOpening.Fire();
        OnAdStarted.Fire();
    });
}

}  // namespace engine
