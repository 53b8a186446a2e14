/*
 * Keeps a video on hand for each of two placements. A filled answer makes its placement ready, a
 * successful show uses that up, and closing the video starts the next load. Results reach the
 * caller through ads.Later, not from inside Show.
 */
#include "platform/ads/VideoAds.h"

#include <utility>

#include "platform/ads/AdsModule.h"

namespace engine {

VideoAds::VideoAds(AdsModule& a) : ads(a) {}

VideoAds::~VideoAds() = default;

bool VideoAds::IsSupported() const { return ads.Settings().videoSupported; }

void VideoAds::Initialize(const std::string& id, bool test) {
    if (initialized || !IsSupported()) return;
    initialized = true;
    gameId = id;
    testMode = test;
    // Both entries exist before the first Load; its callback sets only ready and answer, so the
    // rewarded flag set here lasts through later loads.
    placements[kInterstitialPlacement] = Placement{};
    placements[kRewardedPlacement].rewarded = true;
    Load(kInterstitialPlacement);
    Load(kRewardedPlacement);
}

bool VideoAds::IsReady(const std::string& placementId) const {
    const auto it = placements.find(placementId);
    return initialized && it != placements.end() && it->second.ready;
}

void VideoAds::Load(const std::string& placementId) {
    AdRequest request;
    if (testMode) request.AddTestDevice(gameId);
    ads.Fetch(request, gameId, life, [this, placementId](const AdAnswer& answer) {
        Placement& p = placements[placementId];
        p.ready = answer.filled;
        p.answer = answer;
        if (!answer.filled) Load(placementId);
    });
}

void VideoAds::Show(const std::string& placementId, std::function<void(ShowResult)> result) {
    auto report = [this, result = std::move(result)](ShowResult r) {
        // An empty result callback is allowed; nothing is queued for it.
        if (result) ads.Later(0.0f, life, [result, r] { result(r); });
    };
    const auto it = placements.find(placementId);
    // IsReady is also false for an unknown id, so the iterator is dereferenced below only when it
    // points at a placement.
    if (!IsReady(placementId)) {
        report(ShowResult::Failed);
        return;
    }
    Placement& p = it->second;
    FullScreenAd ad = AdsModule::FullScreen(p.answer, kNetworkName);
    ad.videoSeconds = ads.Settings().videoSeconds;
    ad.rewarded = p.rewarded;
    ad.closeAfterSeconds = p.rewarded ? 0.0f : ads.Settings().closeButtonSeconds;
    ad.pauseGame = true;
    ad.onClosed = [report, this, placementId](bool completed) {
        report(completed ? ShowResult::Finished : ShowResult::Skipped);
        Load(placementId);
    };
    if (!ads.Screen().Show(std::move(ad))) {
        report(ShowResult::Failed);
        return;
    }
    // Cleared only once the screen has taken the ad: a refused show reports Failed but leaves the
    // placement ready.
    p.ready = false;
}

}  // namespace engine
