#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ads/AdAnswer.h"

namespace engine {

class AdsModule;

/// How a video ad of the video network ended.
enum class ShowResult { Failed, Skipped, Finished };

/// The video network's SDK: after Initialize it keeps one video loaded for each placement ("video", the
/// interstitial video, and "rewardedVideo") by itself, loading the next after each show and trying again
/// after a failed load. The game's time stands still while its videos play. Reached through
/// AdsModule::Video(); game thread only.
class VideoAds {
public:
    static constexpr const char* kInterstitialPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    /// The network's name, in the small print of its ads.
    static constexpr const char* kNetworkName = "Video Ads";

    explicit VideoAds(AdsModule& ads);
    ~VideoAds();
    VideoAds(const VideoAds&) = delete;
    VideoAds& operator=(const VideoAds&) = delete;

    /// Whether this device can play the network's videos; nothing else works where it cannot.
    bool IsSupported() const;
    /// Starts serving `gameId`; test mode serves test videos, always filled. Once only; nothing on an
    /// unsupported device.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized; }
    bool IsReady(const std::string& placementId) const;
    /// Plays the placement's video; `result` comes once, in a later frame: Finished when it played to its
    /// end, Skipped when closed before, Failed when nothing was ready.
    void Show(const std::string& placementId, std::function<void(ShowResult)> result);

private:
    struct Placement {
        bool ready = false;
        bool rewarded = false;
        AdAnswer answer;
    };

    void Load(const std::string& placementId);

    AdsModule& ads;
    bool initialized = false;
    bool testMode = false;
    std::string gameId;
    std::map<std::string, Placement> placements;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
