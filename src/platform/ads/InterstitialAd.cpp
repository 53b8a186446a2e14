#include "platform/ads/InterstitialAd.h"

#include <utility>

#include "platform/ads/AdsModule.h"
#include "platform/ads/MobileAds.h"

namespace engine {

InterstitialAd::InterstitialAd(AdsModule& a, std::string unit, bool pause)
    : ads(a), unitId(std::move(unit)), pauseGame(pause) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    if (state == State::Loading || state == State::Loaded || state == State::Showing) return;
    if (state == State::Spent) {
        ads.Later(0.0f, life, [this] { OnAdFailedToLoad.Fire("ad already used"); });
        return;
    }
    state = State::Loading;
    ads.Fetch(request, ads.Primary().Served(unitId), life, [this](const AdAnswer& answer) {
        state = answer.filled ? State::Loaded : State::Empty;
        ad = answer;
        Announce(answer);
    });
}

void InterstitialAd::Show() {
    if (state != State::Loaded) return;
    FullScreenAd shown = AdsModule::FullScreen(ad, kPrimaryNetworkName);
    shown.closeAfterSeconds = ads.Settings().closeButtonSeconds;
    shown.pauseGame = pauseGame;
    std::weak_ptr<const void> alive = life;
    shown.onClosed = [this, alive](bool) {
        if (alive.expired()) return;
        state = State::Spent;
        ads.Later(0.0f, life, [this] { OnAdClosed.Fire(); });
    };
    if (!ads.Screen().Show(std::move(shown))) return;
    state = State::Showing;
    ads.Later(0.0f, life, [this] { OnAdOpening.Fire(); });
}

void InterstitialAd::Destroy() {
    state = State::Spent;
    life = std::make_shared<int>(0);
}

}  // namespace engine
