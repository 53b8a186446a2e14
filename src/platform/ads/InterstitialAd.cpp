/*
 * Takes an interstitial through a single use: a load is accepted only before it has been shown,
 * Show needs the Loaded state, and closing or Destroy makes it Spent. Opening and closing events
 * go through Later, so handlers run in a later frame, outside the call.
 */
#include "platform/ads/InterstitialAd.h"

#include <utility>

#include "platform/ads/AdsModule.h"

namespace engine {

InterstitialAd::InterstitialAd(AdsModule& a, std::string unit, bool pause)
    : PrimaryFullScreenAd(a), unitId(std::move(unit)), pauseGame(pause) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (state == State::Loading || state == State::Loaded || state == State::Showing) return;
    if (state == State::Spent) {
        Later([this] { OnAdFailedToLoad.Fire("ad already used"); });
        return;
    }
    Fetch(request, unitId, *this);
}

void InterstitialAd::Show() {
    if (state != State::Loaded) return;
    FullScreenAd shown = LoadedAd();
    shown.closeAfterSeconds = ads.Settings().closeButtonSeconds;
    shown.pauseGame = pauseGame;
    const bool opened = Present(std::move(shown), [this] {
        state = State::Spent;
        Later([this] { OnAdClosed.Fire(); });
    });
    // When another ad holds the screen, the state stays Loaded and Show can be tried again.
    if (opened) Later([this] { OnAdOpening.Fire(); });
}

void InterstitialAd::Destroy() {
    state = State::Spent;
    Drop();
}

}  // namespace engine
