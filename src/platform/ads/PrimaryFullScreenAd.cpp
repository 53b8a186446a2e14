/*
 * Carries the load and show steps of a full-screen ad, moving its state from Loading to Loaded or
 * Empty, then to Showing once the screen accepts it. Callbacks are tied to the ad's life token.
 */
#include "platform/ads/PrimaryFullScreenAd.h"

#include <utility>

#include "platform/ads/AdsModule.h"
#include "platform/ads/MobileAds.h"

namespace engine {

void PrimaryFullScreenAd::Fetch(const AdRequest& request, const std::string& unitId, AdLoadEvents& events) {
    state = State::Loading;
    ads.Fetch(request, ads.Primary().Served(unitId), life, [this, &events](const AdAnswer& answer) {
        // State and answer are stored before the event fires, so a handler can show the ad at
        // once.
        state = answer.filled ? State::Loaded : State::Empty;
        ad = answer;
        events.Announce(answer);
    });
}

FullScreenAd PrimaryFullScreenAd::LoadedAd() const { return AdsModule::FullScreen(ad, kPrimaryNetworkName); }

bool PrimaryFullScreenAd::Present(FullScreenAd shown, std::function<void()> closed) {
    if (shown.onCompleted) shown.onCompleted = Guarded(std::move(shown.onCompleted));
    shown.onClosed = [run = Guarded(std::move(closed))](bool) { run(); };
    if (!ads.Screen().Show(std::move(shown))) return false;
    state = State::Showing;
    return true;
}

void PrimaryFullScreenAd::Later(std::function<void()> work) { ads.Later(0.0f, life, std::move(work)); }

// The callback holds only a weak token: it does not keep the ad alive, and does nothing once the
// token has expired.
std::function<void()> PrimaryFullScreenAd::Guarded(std::function<void()> work) const {
    return [alive = std::weak_ptr<const void>(life), work = std::move(work)] {
        if (!alive.expired()) work();
    };
}

}  // namespace engine
