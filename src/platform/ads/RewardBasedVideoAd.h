#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdViewEvents.h"
#include "platform/ads/PrimaryFullScreenAd.h"

namespace engine {

class AdsModule;

/// The primary network's rewarded-video service, one for the program (MobileAds::RewardBasedVideo()):
/// load a video for an ad unit, show it once. OnAdRewarded comes when the video plays to its end;
/// OnAdClosed always follows OnAdStarted, whether or not the reward was earned.
class RewardBasedVideoAd : public AdLoadEvents, public PrimaryFullScreenAd {
public:
    RewardBasedVideoAd(AdsModule& ads, const bool& pauseGame);

    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    /// The reward's kind and amount.
    AdEvent<const std::string&, double> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    /// Asks for a video of `unitId`; ignored while one loads, is loaded or plays.
    void LoadAd(const AdRequest& request, const std::string& unitId);
    /// Plays the loaded video; nothing unless loaded and the screen is free.
    void Show();

private:
    const bool& pauseGame;
};

}  // namespace engine
