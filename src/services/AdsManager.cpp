/*
 * Routes the game's ad calls to two network adapters and turns their events into the static hooks.
 * Awake builds both adapters, initialises them and asks for the first ads; after that,
 * interstitials and rewarded videos go through ShowInTurn, which swaps the starting network each
 * time. For a rewarded video the adapters call back CallStart, CallClose and CallReward, while
 * videoOpenSeconds marks a video whose close is still due. Update advances that clock and closes
 * the video itself at the bound. Without an AdsModule the adapters stay null and no ad is shown.
 */
#include "services/AdsManager.h"

#include <array>

#include "platform/ads/AdsModule.h"
#include "core/Config.h"
#include "services/AdsAdMob.h"
#include "services/AdsVideoNetwork.h"

namespace game {

namespace {

using Order = std::array<int, 2>;

// Interstitials start with the primary network, rewarded videos with the video network.
Order InterstitialOrder() { return {AdsManager::kPrimary, AdsManager::kVideoNetwork}; }
Order RewardedVideoOrder() { return {AdsManager::kVideoNetwork, AdsManager::kPrimary}; }

/// Tries the networks of `order` from `turn` on until one shows, then the primary again, which asks for an
/// ad when it has none; the next network in turn goes first next time and is asked for an ad now.
/// True when a network took the show.
bool ShowInTurn(AdsManager& ads, const Order& order, int& turn, bool (AdsManager::*show)(int),
                void (AdsManager::*request)(int)) {
    bool shown = false;
    // For rewarded videos with `turn` at 1 this tries order[1], the primary, then order[0], the
    // video network, and stops at the first success.
    for (int i = 0; i < 2 && !shown; ++i) shown = (ads.*show)(order[static_cast<std::size_t>((turn + i) % 2)]);
    if (!shown) (ads.*show)(AdsManager::kPrimary);
    // The turn moves on whether or not an ad was shown. The request that follows has an effect for
    // the primary network only, as the video network loads by itself.
    turn = (turn + 1) % 2;
    (ads.*request)(order[static_cast<std::size_t>(turn)]);
    return shown;
}

}  // namespace

// The constructors and destructor are defined here because the unique_ptr members need the
// complete adapter types.
AdsManager::AdsManager() = default;

// The full-screen flag and the video clock are not copied, so a copy starts with no ad under way.
AdsManager::AdsManager(const AdsManager& other)
    : engine::ComponentOf<AdsManager, Singleton<AdsManager>>(other),
      countInitialization(other.countInitialization),
      countRewardBasedVideo(other.countRewardBasedVideo),
      isShowBanner(other.isShowBanner),
      typeReward(other.typeReward) {}

AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
    // A later copy stops here, before it could make a second pair of adapters.
    if (!RegisterOrDestroy()) return;
    auto* sdk = GetEngine().GetModule<engine::AdsModule>();
    if (!sdk) return;
    theAdsAdmob = std::make_unique<AdsAdMob>(*this, *sdk);
    theAdsVideoNetwork = std::make_unique<AdsVideoNetwork>(*this, *sdk);
    InitInterstitialAds();
    InitRewardAds();
    RequestBannerAds();
}

void AdsManager::InitInterstitialAds() {
    for (int index : InterstitialOrder()) {
        InitAds(index);
        RequestInterstitial(index);
    }
}

void AdsManager::InitRewardAds() {
    for (int index : {kPrimary, kVideoNetwork}) {
        InitAds(index);
        RequestRewardVideo(index);
    }
}

void AdsManager::InitAds(int index) {
    if (index == kPrimary && theAdsAdmob) theAdsAdmob->InitAds();
    if (index == kVideoNetwork && theAdsVideoNetwork) theAdsVideoNetwork->InitAds();
}

void AdsManager::RequestBannerAds() {
    if (theAdsAdmob) theAdsAdmob->RequestBanner(Config::STRBANNER);
}

void AdsManager::ShowBanner() {
    if (standDown) return;
    // A banner that is still loading reads this flag when it arrives, so it is set even if nothing
    // can be shown yet.
    isShowBanner = true;
    if (!theAdsAdmob) return;
    if (!theAdsAdmob->ShowBanner()) RequestBannerAds();
}

void AdsManager::HideBanner() {
    // Also keeps a banner that is still loading hidden when it arrives.
    isShowBanner = false;
    if (theAdsAdmob) theAdsAdmob->HideBanner();
}

void AdsManager::RequestInterstitial(int index) {
    if (index == kPrimary && theAdsAdmob) theAdsAdmob->RequestInterstitial();
}

bool AdsManager::ShowInterstitial(int index) {
    if (index == kPrimary && theAdsAdmob) return theAdsAdmob->ShowInterstitial();
    if (index == kVideoNetwork && theAdsVideoNetwork) return theAdsVideoNetwork->ShowInterstitial();
    return false;
}

void AdsManager::RequestRewardVideo(int index) {
    if (index == kPrimary && theAdsAdmob) theAdsAdmob->RequestRewardVideo();
}

bool AdsManager::ShowRewardBasedVideo(int index) {
    if (index == kPrimary && theAdsAdmob) return theAdsAdmob->ShowRewardBasedVideo();
    if (index == kVideoNetwork && theAdsVideoNetwork) return theAdsVideoNetwork->ShowRewardVideo();
    return false;
}

void AdsManager::ShowInterstitialAds() {
    if (standDown) return;
    ShowInTurn(*this, InterstitialOrder(), countInitialization, &AdsManager::ShowInterstitial,
               &AdsManager::RequestInterstitial);
}

void AdsManager::ShowRewardedVideo(int type) {
    if (standDown) return;
    // Set first, since the video network calls the start hook with it during the show call.
    typeReward = type;
    // The video network starts its video inside the show call; the primary one reports it later.
    const bool taken = ShowInTurn(*this, RewardedVideoOrder(), countRewardBasedVideo,
                                  &AdsManager::ShowRewardBasedVideo, &AdsManager::RequestRewardVideo);
    if (taken && !videoOpenSeconds) videoOpenSeconds = 0.0f;
}

void AdsManager::Report(const AdReport& report) {
    if (onAdReport) onAdReport(report);
}

void AdsManager::CallStart(int type) {
    // The clock starts even without a start hook, because CallClose passes a close on only while
    // it is set.
    if (!videoOpenSeconds) videoOpenSeconds = 0.0f;
    if (!OnStartRewardBasedVideo) return;
    if (onHookReport) onHookReport({"start", type, false});
    OnStartRewardBasedVideo(type);
}

void AdsManager::CallClose(int type) {
    // A close that the bound already stood in for is not passed on twice.
    if (!videoOpenSeconds) return;
    // Cleared before the hook runs, so the hook sees no video under way and can ask for a new one
    // with a fresh clock.
    videoOpenSeconds.reset();
    if (!OnCloseRewardBasedVideo) return;
    if (onHookReport) onHookReport({"close", type, false});
    OnCloseRewardBasedVideo(type);
}

bool AdsManager::CallReward(int type, bool isFinish) {
    // The video clock is not checked here, so a reward that comes after the time bound still
    // reaches the game.
    if (!OnRewardBasedVideo) return false;
    if (onHookReport) onHookReport({"reward", type, isFinish});
    OnRewardBasedVideo(type, isFinish);
    return true;
}

void AdsManager::CallCloseAdsFull(int type) {
    if (onCloseAdsFull) onCloseAdsFull(type);
}

void AdsManager::Update() {
    if (theAdsAdmob) theAdsAdmob->FollowBand();
    // An ad on the screen holds the game until the viewer closes it, however long that takes.
    if (!videoOpenSeconds || fullScreenOpen) return;
    *videoOpenSeconds += GetEngine().GetTime().unscaledDeltaTime;
    // Time on the screen is not counted: 5 s of waiting, a 60 s ad and 115 s without a close add
    // up to 120. CallClose clears the clock, so this fires once per video.
    if (*videoOpenSeconds >= kLongestVideoSeconds) CallClose(typeReward);
}

}  // namespace game
