/*
 * Requests, shows and drops the primary network's three kinds of ad and passes their events on to
 * AdsManager. A request creates or borrows the ad object, subscribes the handlers and starts the
 * load; a held pointer marks that kind as busy, so further requests return early until it is
 * cleared. A failed load clears the pointer without retrying, while closing an interstitial or
 * rewarded video clears it and asks for the next one at once. The manager's isShowBanner and
 * typeReward are read when an event arrives, not when the ad was requested.
 */
#include "services/AdsAdMob.h"

#include <cmath>

#include "core/Config.h"
#include "core/LevelGame.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/MobileAds.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"
#include "services/BannerBand.h"
#include "services/GameHelper.h"

namespace game {

namespace {

constexpr int kTop = 0;
constexpr int kBottom = 1;

void Report(const char* format, const char* what) { AdsManager::Report({"primary", format, what}); }

}  // namespace

AdsAdMob::AdsAdMob(AdsManager& m, engine::AdsModule& s)
    : testDevice(GameHelper::GetDeviceTestAdmob()), manager(m), sdk(s) {}

AdsAdMob::~AdsAdMob() {
    // The rewarded service belongs to the SDK and outlives this adapter, and its handlers capture
    // `this`, so they must come off here.
    if (rewardBasedVideo) UnsubscribeRewarded();
}

void AdsAdMob::InitAds() {
    // AdsManager initialises once for interstitials and once for rewarded videos; the second call
    // ends here.
    if (isInit) return;
    isInit = true;
    sdk.Primary().SetPauseGameDuringFullScreenAds(true);
    sdk.Primary().Initialize(Config::ADMOB_ID_APP);
}

engine::AdRequest AdsAdMob::CreateAdRequest() const {
    engine::AdRequest request;
    if (Config::MODE_TEST == 1 && testDevice && !testDevice->empty()) request.AddTestDevice(*testDevice);
    return request;
}

void AdsAdMob::RequestBanner(const std::string& strBanner) {
    // An unknown string leaves currentPositionBanner as it was, which is 0 (top) from the start.
    if (strBanner == "TOP") currentPositionBanner = kTop;
    if (strBanner == "BOTTOM" || strBanner == "CUSTOM") currentPositionBanner = kBottom;
    if (strBanner != "TOP" && strBanner != "BOTTOM" && strBanner != "CUSTOM" && !warnedPlacement) {
        warnedPlacement = true;
        engine::LogLine("ads: STRBANNER \"" + strBanner + "\" is not TOP, BOTTOM or CUSTOM; the banner goes at the top");
    }
    // An existing banner stays where it is, even if the placement passed in has changed.
    if (bannerView) return;
    if (strBanner == "CUSTOM") {
        const CustomPlace at = CustomBannerPlace();
        bannerView = sdk.Primary().CreateBanner(Config::ADMOB_BANNER, at.widthDp, kCustomBannerHeightDp, at.xDp, at.yDp);
    } else {
        bannerView = sdk.Primary().CreateBanner(
            Config::ADMOB_BANNER, currentPositionBanner == kTop ? engine::AdPosition::Top : engine::AdPosition::Bottom);
    }
    // The handlers go on before LoadAd so that no load result is missed.
    bannerView->OnAdLoaded.Subscribe([this] { HandleAdLoaded(); });
    bannerView->OnAdFailedToLoad.Subscribe([this](const std::string& m) { HandleAdFailedToLoad(m); });
    Report("banner", "request");
    bannerView->LoadAd(CreateAdRequest());
}

bool AdsAdMob::ShowBanner() {
    if (!bannerView) return false;
    const bool wasVisible = bannerView->Visible();
    bannerView->Show();
    // Reported on the change from hidden to visible, so repeated calls add nothing to the trace.
    if (!wasVisible && bannerView->Visible()) Report("banner", "shown");
    return true;
}

AdsAdMob::CustomPlace AdsAdMob::CustomBannerPlace() const {
    const float dp = sdk.PixelsPerDp();
    const float screenW = static_cast<float>(sdk.ScreenWidth());
    const float fieldW = FieldWidthPx(screenW, static_cast<float>(sdk.ScreenHeight()));
    // As wide as the field, never wider, and centred over it.
    const int widthDp = static_cast<int>(std::floor(fieldW / dp));
    // With 3 px per dp, a 1000 px field on a 1200 px screen gives a width of 333 dp (999 px); half
    // of the 201 px left over is 33.5 dp, rounded to 34.
    const int xDp = static_cast<int>(std::lround((screenW - static_cast<float>(widthDp) * dp) * 0.5f / dp));
    // The banner's lower edge lies on the lower edge of the band above the field.
    const BannerBand band = BannerBandFor("CUSTOM", dp, LevelGame::deltaYAdsBannel);
    // Rounding up puts the banner's lower edge on the band's edge or less than 1 dp below it: a
    // 200 px band at 3 px per dp and a banner 50 dp high give 66.67 - 50, so 17. A band shorter
    // than the banner by 1 dp or more gives a negative y.
    const int yDp = static_cast<int>(std::ceil(band.height / dp - static_cast<float>(kCustomBannerHeightDp)));
    return {widthDp, xDp, yDp};
}

// Runs each frame from AdsManager::Update. It moves the banner but leaves the size it was created
// with.
void AdsAdMob::FollowBand() {
    if (!bannerView || Config::STRBANNER != "CUSTOM") return;
    const CustomPlace at = CustomBannerPlace();
    bannerView->SetPosition(at.xDp, at.yDp);
}

void AdsAdMob::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AdsAdMob::DestroyBanner() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

void AdsAdMob::HandleAdLoaded() {
    Report("banner", "loaded");
    // The game may have hidden the banner while it was loading, so its latest wish decides.
    if (manager.isShowBanner) ShowBanner();
    else HideBanner();
}

void AdsAdMob::HandleAdFailedToLoad(const std::string&) {
    Report("banner", "failed");
    // With no view left, the next AdsManager::ShowBanner gets false and requests a new banner.
    DestroyBanner();
}

void AdsAdMob::RequestInterstitial() {
    if (interstitial) return;
    interstitial = sdk.Primary().CreateInterstitial(Config::ADMOB_FULL);
    interstitial->OnAdLoaded.Subscribe([this] { HandleInterstitialLoaded(); });
    interstitial->OnAdFailedToLoad.Subscribe([this](const std::string& m) { HandleInterstitialFailedToLoad(m); });
    interstitial->OnAdOpening.Subscribe([this] { HandleInterstitialOpened(); });
    interstitial->OnAdClosed.Subscribe([this] { HandleInterstitialClosed(); });
    Report("interstitial", "request");
    interstitial->LoadAd(CreateAdRequest());
}

bool AdsAdMob::ShowInterstitial() {
    // True means the ad was told to show; its opening is reported later by the event. False leaves
    // a request running for a later call.
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return true;
    }
    RequestInterstitial();
    return false;
}

void AdsAdMob::DestroyInterstitial() {
    if (!interstitial) return;
    interstitial->Destroy();
    interstitial.reset();
}

void AdsAdMob::HandleInterstitialLoaded() { Report("interstitial", "loaded"); }

void AdsAdMob::HandleInterstitialFailedToLoad(const std::string&) {
    Report("interstitial", "failed");
    DestroyInterstitial();
}

void AdsAdMob::HandleInterstitialOpened() {
    Report("interstitial", "shown");
    manager.FullScreenOpened();
}

void AdsAdMob::HandleInterstitialClosed() {
    Report("interstitial", "closed");
    manager.FullScreenClosed();
    // The closed ad must go first, as RequestInterstitial does nothing while one is held. The
    // game's hook runs last, with the next request already made.
    DestroyInterstitial();
    RequestInterstitial();
    manager.CallCloseAdsFull(0);
}

void AdsAdMob::RequestRewardVideo() {
    if (rewardBasedVideo) return;
    rewardBasedVideo = &sdk.Primary().RewardBasedVideo();
    SubscribeRewarded();
    Report("rewarded", "request");
    rewardBasedVideo->LoadAd(CreateAdRequest(), Config::ADMOB_REWARD);
}

bool AdsAdMob::ShowRewardBasedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        rewardBasedVideo->Show();
        return true;
    }
    RequestRewardVideo();
    return false;
}

void AdsAdMob::SubscribeRewarded() {
    engine::RewardBasedVideoAd& r = *rewardBasedVideo;
    // The order here is the index order used in UnsubscribeRewarded; the braces evaluate the
    // subscriptions from left to right. A new event needs its place in both and a larger array.
    rewardedTokens = {
        r.OnAdLoaded.Subscribe([this] { HandleRewardBasedVideoLoaded(); }),
        r.OnAdFailedToLoad.Subscribe([this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }),
        r.OnAdOpening.Subscribe([this] { HandleRewardBasedVideoOpened(); }),
        r.OnAdStarted.Subscribe([this] { HandleRewardBasedVideoStarted(); }),
        r.OnAdRewarded.Subscribe([this](const std::string& k, double a) { HandleRewardBasedVideoRewarded(k, a); }),
        r.OnAdClosed.Subscribe([this] { HandleRewardBasedVideoClosed(); }),
        r.OnAdLeavingApplication.Subscribe([] {}),
    };
}

void AdsAdMob::UnsubscribeRewarded() {
    engine::RewardBasedVideoAd& r = *rewardBasedVideo;
    r.OnAdLoaded.Unsubscribe(rewardedTokens[0]);
    r.OnAdFailedToLoad.Unsubscribe(rewardedTokens[1]);
    r.OnAdOpening.Unsubscribe(rewardedTokens[2]);
    r.OnAdStarted.Unsubscribe(rewardedTokens[3]);
    r.OnAdRewarded.Unsubscribe(rewardedTokens[4]);
    r.OnAdClosed.Unsubscribe(rewardedTokens[5]);
    r.OnAdLeavingApplication.Unsubscribe(rewardedTokens[6]);
}

void AdsAdMob::HandleRewardBasedVideoLoaded() { Report("rewarded", "loaded"); }

void AdsAdMob::HandleRewardBasedVideoFailedToLoad(const std::string&) {
    Report("rewarded", "failed");
    UnsubscribeRewarded();
    // A pointer left set would make RequestRewardVideo return early and block further loads.
    rewardBasedVideo = nullptr;
}

void AdsAdMob::HandleRewardBasedVideoOpened() {
    Report("rewarded", "shown");
    manager.FullScreenOpened();
}

void AdsAdMob::HandleRewardBasedVideoStarted() {
    Report("rewarded", "started");
    manager.CallStart(manager.typeReward);
}

void AdsAdMob::HandleRewardBasedVideoRewarded(const std::string&, double) {
    Report("rewarded", "rewarded");
    // Held until the ad closes, when the reward hook is told.
    isComplete = true;
}

void AdsAdMob::HandleRewardBasedVideoClosed() {
    Report("rewarded", "closed");
    manager.FullScreenClosed();
    manager.CallClose(manager.typeReward);
    // The reward hook runs after the close hook, with false when the viewer closed the ad before
    // earning the reward. It runs even when CallClose was dropped because the manager's time bound
    // had already closed the video.
    if (manager.CallReward(manager.typeReward, isComplete)) isComplete = false;
    UnsubscribeRewarded();
    rewardBasedVideo = nullptr;
    RequestRewardVideo();
}

}  // namespace game
