#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdAnswer.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdViewEvents.h"
#include "platform/ads/FullScreenAd.h"

namespace engine {

class AdsModule;

/// What the primary network's interstitial and rewarded video share: one answer loaded at a time, shown on
/// the ad screen, and a life token, so that no answer, close or reward reaches an ad destroyed or dropped
/// while it was on its way. Game thread only.
class PrimaryFullScreenAd {
public:
    PrimaryFullScreenAd(const PrimaryFullScreenAd&) = delete;
    PrimaryFullScreenAd& operator=(const PrimaryFullScreenAd&) = delete;

    bool IsLoaded() const { return state == State::Loaded; }

protected:
    enum class State { Empty, Loading, Loaded, Showing, Spent };

    explicit PrimaryFullScreenAd(AdsModule& ads) : ads(ads) {}
    ~PrimaryFullScreenAd() = default;

    /// Asks for `unitId`'s ad; its answer, in a later frame, makes this Loaded or Empty and is announced
    /// on `events` (which must live as long as this ad).
    void Fetch(const AdRequest& request, const std::string& unitId, AdLoadEvents& events);
    /// The loaded answer as the ad screen shows it, before the caller's own settings.
    FullScreenAd LoadedAd() const;
    /// Puts `shown` on the ad screen and makes this Showing; `closed` runs when the viewer closes it and
    /// `shown.onCompleted` when its video ends, neither once this ad is gone. False when the screen is busy.
    bool Present(FullScreenAd shown, std::function<void()> closed);
    /// Runs `work` in a later frame, unless this ad is destroyed or dropped first.
    void Later(std::function<void()> work);
    /// Forgets every answer, close and reward on its way.
    void Drop() { life = std::make_shared<int>(0); }

    AdsModule& ads;
    State state = State::Empty;

private:
    /// `work`, made to do nothing once this ad is destroyed or dropped.
    std::function<void()> Guarded(std::function<void()> work) const;

    AdAnswer ad;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

}  // namespace engine
