#include "app/Bot.h"

#include "platform/ads/AdsModule.h"
#include "platform/render/UiButton.h"
#include "play/GameManager.h"
#include "screens/PanelGameOver.h"

namespace game {

namespace {
/// Of every five game-over panels, the bot taps to continue at the third and lets the countdown end at the
/// fifth, so that a long run takes every road out of the panel; otherwise it continues by video.
constexpr int kRoadCycle = 5;
constexpr int kTapRoad = 3;
constexpr int kCountdownRoad = 0;
}  // namespace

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
    if (!panel || !panel->Object().ActiveInHierarchy()) {
        onPanel = false;
        return false;
    }
    if (!onPanel) ++panelsSeen;
    onPanel = true;
    // It reads the panel first: nothing is pressed before tap to continue shows and takes presses.
    const engine::GameObject* tap = panel->bttnTapToContinue;
    if (tapCooldown > 0 || !tap || !tap->ActiveInHierarchy()) return true;
    if (const auto* button = tap->GetComponent<engine::UiButton>(); button && button->Guarding()) return true;
    const int road = panelsSeen % kRoadCycle;
    if (road == kCountdownRoad) return true;
    if (road != kTapRoad && !videoAsked && !manager.isRewardBaseVideo && TapWidget("ContinueByVideo")) {
        videoAsked = true;
        tapCooldown = 30;
    } else if (TapWidget("TapToContinue")) {
        // No video came, or this is a game over to leave at once.
        tapCooldown = 30;
    }
    return true;
}

}  // namespace game
