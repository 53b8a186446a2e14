#pragma once

#include "platform/ads/VideoAds.h"

namespace engine {
class AdsModule;
}

namespace game {

class AdsManager;

/// The video ad network's adapter: interstitial and rewarded videos by placement; the network keeps them
/// loaded by itself. Owned by AdsManager.
class AdsVideoNetwork {
public:
    /// `manager` and `sdk` outlive the adapter.
    AdsVideoNetwork(AdsManager& manager, engine::AdsModule& sdk);

    bool isInit = false;

    void InitAds();
    bool ShowInterstitial();
    bool ShowRewardVideo();
    void HandleShowResultFull(engine::ShowResult result);
    void HandleShowResult(engine::ShowResult result);

private:
    AdsManager& manager;
    engine::AdsModule& sdk;
};

}  // namespace game
