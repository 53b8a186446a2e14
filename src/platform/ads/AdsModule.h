#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdAnswer.h"
#include "platform/ads/AdCreative.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace engine {

class MobileAds;
class RenderModule;
class VideoAds;

/// The device's connection to the two ad networks: the primary network's SDK (banners, interstitials,
/// rewarded video) and the video network's SDK, the screen their ads appear on, and the house ads they
/// serve. Answers and events arrive on the game thread in a later frame than the call that caused them,
/// timed in unscaled seconds so they keep coming while the game's time stands still.
class AdsModule : public EngineModule {
public:
    /// `engine` and `render` must outlive the module; `seed` fixes every draw of the networks.
    AdsModule(Engine& engine, RenderModule& render, AdNetworkSettings settings, std::uint32_t seed);
    ~AdsModule() override;

    MobileAds& Primary() { return *primary; }
    VideoAds& Video() { return *video; }
    AdScreen& Screen() { return screen; }
    const AdScreen& Screen() const { return screen; }
    const AdNetworkSettings& Settings() const { return settings; }

    /// Adds an ad the networks may serve; call before the first load. Its picture is painted aside from the
    /// frame after the first load is asked for.
    void AddHouseAd(AdCreative creative);

    /// Pointer routing, pixels with the origin at the top left: true when an ad took the event.
    bool Pointer(int id, int phase, Vec2 px) { return screen.Pointer(id, phase, px); }
    bool Covers(Vec2 px) const { return screen.Covers(px); }

    /// Screen pixels per dp (1/160 inch).
    float PixelsPerDp() const;
    int ScreenWidth() const;
    int ScreenHeight() const;

    // For the SDKs of this folder.
    /// Runs `work` after `seconds` of unscaled time, in the module's frame step, unless `life` expired.
    void Later(float seconds, std::weak_ptr<const void> life, std::function<void()> work);
    /// Draws a network's answer to `request` for `unitId` (empty id: an invalid request).
    AdAnswer Answer(const AdRequest& request, const std::string& unitId);
    /// Answers `request` for `unitId` after the load time: `done` gets the answer unless `life` expired.
    void Fetch(const AdRequest& request, std::string unitId, std::weak_ptr<const void> life,
               std::function<void(const AdAnswer&)> done);
    /// A full-screen ad showing `answer`'s creative under the network's name.
    static FullScreenAd FullScreen(const AdAnswer& answer, const char* network);

    /// Runs the answers and events that are due, then advances the ad on screen, which takes the frame's
    /// key presses (add the module after Input). Escape, or a pad's B or Back, closes a full-screen ad once it
    /// may be closed.
    void BeginFrame() override;

private:
    struct Delivery {
        double due;
        std::weak_ptr<const void> life;
        std::function<void()> work;
    };

    Engine& engine;
    RenderModule& render;
    AdNetworkSettings settings;
    Random random;
    AdScreen screen;
    std::vector<AdCreative> houseAds;
    /// A load was asked for: the house ads' pictures are started at the start of the next frame that is drawn
    /// (a run that draws nothing never shows them, and one that draws later paints them then).
    bool paintHouseAds = false;
    std::vector<Delivery> deliveries;
    double clock = 0.0;
    std::unique_ptr<MobileAds> primary;
    std::unique_ptr<VideoAds> video;
};

}  // namespace engine
