#include "app/Bot.h"

#include "core/GameManager.h"
#include "platform/ads/AdsModule.h"
#include "platform/input/InjectedInputBackend.h"
#include "screens/PanelGameOver.h"

namespace game {

namespace {
constexpr int kTapFinger = 1;
}  // namespace

void Bot::Tap(engine::Vec2 px) {
    pendingUpAt = px;
    input.Down(kTapFinger, px);
    pendingUp = kTapFinger;
}

bool Bot::PlayFullScreenAd() {
    const auto* ads = engine.GetModule<engine::AdsModule>();
    if (!ads || !ads->Screen().Showing()) return false;
    LiftSteeringFinger();
    const engine::FullScreenAd* ad = ads->Screen().Current();
    if (ad->rewarded && !ads->Screen().Completed()) return true;
    if (const auto close = ads->Screen().CloseButton()) Tap({close->x + close->w * 0.5f, close->y + close->h * 0.5f});
    return true;
}

bool Bot::PlayGameOver(GameManager& manager) {
    const PanelGameOver* panel = manager.panelGameOver;
    if (!panel || !panel->Object().ActiveInHierarchy()) return false;
    // It reads the panel first: nothing is pressed before tap to continue shows.
    if (tapCooldown > 0 || !panel->bttnTapToContinue || !panel->bttnTapToContinue->ActiveInHierarchy()) return true;
    if (!videoAsked && !manager.isRewardBaseVideo && TapWidget("ContinueByVideo")) {
        videoAsked = true;
        tapCooldown = 30;
    } else if (videoAsked && TapWidget("TapToContinue")) {
        tapCooldown = 30;
    }
    return true;
}

}  // namespace game
