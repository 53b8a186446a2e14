#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdViewEvents.h"
#include "platform/ads/AdAnswer.h"
#include "platform/ads/AdRequest.h"

namespace engine {

class AdsModule;

/// The primary network's rewarded-video service, one for the program (MobileAds::RewardBasedVideo()):
/// load a video for an ad unit, show it once. OnAdRewarded comes when the video plays to its end;
/// OnAdClosed always follows OnAdStarted, whether or not the reward was earned.
class RewardBasedVideoAd : public AdLoadEvents {
public:
    RewardBasedVideoAd(AdsModule& ads, const bool& pauseGame);
    RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
    RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

    AdEvent<> OnAdOpening;
    AdEvent<> OnAdStarted;
    /// The reward's kind and amount.
    AdEvent<const std::string&, double> OnAdRewarded;
    AdEvent<> OnAdClosed;
    AdEvent<> OnAdLeavingApplication;

    /// Asks for a video of `unitId`; ignored while one loads, is loaded or plays.
    void LoadAd(const AdRequest& request, const std::string& unitId);
    bool IsLoaded() const { return state == State::Loaded; }
    /// Plays the loaded video; nothing unless loaded and the screen is free.
    void Show();

private:
    enum class State { Empty, Loading, Loaded, Playing };

    AdsModule& ads;
    const bool& pauseGame;
    State state = State::Empty;
    AdAnswer ad;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
