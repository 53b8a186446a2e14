/*
 * Shows the video network's interstitials and rewarded videos and turns its single result callback
 * into the manager's full-screen state and hooks. A show call returns false when the placement is
 * not ready, which lets AdsManager try the other network.
 */
#include "services/AdsVideoNetwork.h"

#include "core/Config.h"
#include "platform/ads/AdsModule.h"
#include "services/AdsManager.h"

namespace game {

namespace {

// Failed and values outside the enum both end at the last return.
const char* ResultName(engine::ShowResult result) {
    switch (result) {
        case engine::ShowResult::Finished: return "finished";
        case engine::ShowResult::Skipped: return "skipped";
        case engine::ShowResult::Failed: break;
    }
    return "failed";
}

}  // namespace

AdsVideoNetwork::AdsVideoNetwork(AdsManager& m, engine::AdsModule& s) : manager(m), sdk(s) {}

void AdsVideoNetwork::InitAds() {
    if (isInit) return;
    // Set even where the network is unsupported, so support is checked once.
    isInit = true;
    // Test mode stays off on this network whatever MODE_TEST says.
    if (sdk.Video().IsSupported()) sdk.Video().Initialize(Config::VIDEO_NETWORK_ID_APP, false);
}

bool AdsVideoNetwork::ShowInterstitial() {
    if (!sdk.Video().IsReady(engine::VideoAds::kInterstitialPlacement)) return false;
    // The order counts on the result arriving after Show returns: a result inside the call would
    // clear the full-screen flag before it is set below.
    sdk.Video().Show(engine::VideoAds::kInterstitialPlacement,
                     [this](engine::ShowResult r) { HandleShowResultFull(r); });
    AdsManager::Report({"video", "interstitial", "shown"});
    manager.FullScreenOpened();
    return true;
}

bool AdsVideoNetwork::ShowRewardVideo() {
    if (!sdk.Video().IsReady(engine::VideoAds::kRewardedPlacement)) return false;
    sdk.Video().Show(engine::VideoAds::kRewardedPlacement, [this](engine::ShowResult r) { HandleShowResult(r); });
    AdsManager::Report({"video", "rewarded", "shown"});
    manager.FullScreenOpened();
    manager.CallStart(manager.typeReward);
    return true;
}

void AdsVideoNetwork::HandleShowResultFull(engine::ShowResult result) {
    AdsManager::Report({"video", "interstitial", "result", ResultName(result)});
    manager.FullScreenClosed();
    // A skipped or failed interstitial ends without the close hook.
    if (result == engine::ShowResult::Finished) manager.CallCloseAdsFull(0);
}

void AdsVideoNetwork::HandleShowResult(engine::ShowResult result) {
    AdsManager::Report({"video", "rewarded", "result", ResultName(result)});
    manager.FullScreenClosed();
    // Here the reward hook runs before the close hook, and not at all for a skipped or failed
    // video; the primary adapter closes first and then reports true or false. Hooks must cope with
    // both orders.
    if (result == engine::ShowResult::Finished) manager.CallReward(manager.typeReward, true);
    manager.CallClose(manager.typeReward);
}

}  // namespace game
