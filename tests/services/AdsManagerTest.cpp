/*
 * Tests how the ads manager shares shows between a primary and a video network, passes on their
 * callbacks and places the banner. Each test adjusts the settings, calls Build to start a small
 * engine with one scene, and then steps time with Run until the loads have answered. Static hooks
 * turn callbacks and ad reports into lines of text, so the order of events can be compared as
 * plain lists. Anything the manager reads at start-up, such as the fill rate or the banner
 * placement, has to be set before Build.
 */
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameTypes.h"
#include "core/LevelGame.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/MobileAds.h"
#include "platform/input/Input.h"
#include "platform/render/RenderModule.h"
#include "services/AdsAdMob.h"
#include "services/AdsVideoNetwork.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The manager over both networks, loads answering in half a second; every hook call is logged.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        // Tests run 0.6 seconds after a request, just over this load time, to have the answer in
        // hand.
        settings.loadSeconds = 0.5f;
        settings.fillRate = 1.0f;
        settings.failRate = 0.0f;
        // Watching for 2.1 seconds therefore finishes a video, while 0.5 seconds reaches the close
        // button without finishing it.
        settings.videoSeconds = 2.0f;
        settings.closeButtonSeconds = 0.5f;
        AdsManager::OnStartRewardBasedVideo = [this](int type) { hooks.push_back("start " + std::to_string(type)); };
        AdsManager::OnCloseRewardBasedVideo = [this](int type) { hooks.push_back("close " + std::to_string(type)); };
        AdsManager::OnRewardBasedVideo = [this](int type, bool finished) {
            hooks.push_back("reward " + std::to_string(type) + (finished ? " finished" : " unfinished"));
        };
        AdsManager::onAdReport = [this](const AdReport& r) {
            // The result may be null, in which case neither it nor the space before it is added.
            reports.push_back(std::string(r.network) + " " + r.format + " " + r.what + (r.result ? " " : "") +
                              (r.result ? r.result : ""));
        };
    }
    // The hooks capture this fixture and write to its lists, which are destroyed before the engine
    // member. Clearing the hooks here keeps the engine's teardown from reaching them. The
    // placement, test mode and band are static too and would otherwise carry over into the next
    // test.
    ~AdsManagerTest() override {
        AdsManager::OnStartRewardBasedVideo = nullptr;
        AdsManager::OnCloseRewardBasedVideo = nullptr;
        AdsManager::OnRewardBasedVideo = nullptr;
        AdsManager::onAdReport = nullptr;
        Config::STRBANNER = "BOTTOM";
        Config::MODE_TEST = 0;
        LevelGame::deltaYAdsBannel = 0.0f;
    }

    AdsManager& Build() {
        // The render module comes first because the ads module takes a reference to it.
        render = engine.AddModule(std::make_unique<engine::RenderModule>(nullptr));
        ads = engine.AddModule(std::make_unique<engine::AdsModule>(engine, *render, settings, 3));
        // Each load of this scene creates another object with a manager, which the test of
        // repeated scene loads depends on.
        engine.Scenes().Register("Scene", [](engine::Engine& e) { e.CreateObject("Ads")->AddComponent<AdsManager>(); });
        engine.Scenes().LoadScene("Scene");
        // Instance is dereferenced only after this frame has run the loaded scene.
        engine.RunFrame(kFrame);
        return *AdsManager::Instance();
    }
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed time, which could otherwise add a frame:
        // 0.6 seconds gives 36 frames. Zero seconds runs none.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
    }
    /// Watches the full-screen ad for `seconds`, then presses its close button.
    void WatchAndClose(float seconds) {
        Run(seconds);
        const auto close = ads->Screen().CloseButton();
        // The assertion leaves only this helper. The ad must have been up long enough for its
        // close button to exist.
        ASSERT_TRUE(close);
        // One pixel inside the button's corner, so that the press falls within it.
        const engine::Vec2 at{close->x + 1, close->y + 1};
        ads->Pointer(1, static_cast<int>(engine::TouchPhase::Began), at);
        engine.RunFrame(kFrame);
        ads->Pointer(1, static_cast<int>(engine::TouchPhase::Ended), at);
        // Gives the release and the callbacks that follow it three frames to run.
        Run(3 * kFrame);
    }
    /// The report lines of `what` for shown ads, in order: "primary rewarded", "video interstitial" ...
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        // Keeps reports ending in " shown", which is six characters, and cuts that ending off:
        // "primary rewarded shown" becomes "primary rewarded". Banner reports are left out.
        for (const std::string& r : reports)
            if (r.size() > 6 && r.substr(r.size() - 6) == " shown" && r.find("banner") == std::string::npos)
                out.push_back(r.substr(0, r.size() - 6));
        return out;
    }

    engine::AdNetworkSettings settings;
    engine::Engine engine;
    // Both pointers are null until Build; the engine owns the modules they point to.
    engine::RenderModule* render = nullptr;
    engine::AdsModule* ads = nullptr;
    std::vector<std::string> hooks;
    std::vector<std::string> reports;
};

TEST_F(AdsManagerTest, NetworksTakeTurnsAtServing) {
    AdsManager& manager = Build();
    Run(0.6f);
    for (int i = 0; i < 4; ++i) {
        manager.ShowRewardedVideo(static_cast<int>(AdsType::Continue));
        WatchAndClose(2.1f);
        manager.ShowInterstitialAds();
        WatchAndClose(2.1f);
        // Leaves time for the ads just used to be replaced before the next round.
        Run(0.6f);
    }
    // Rewarded videos start with the video network and interstitials with the primary one, and
    // each kind alternates on its own count.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"video rewarded", "primary interstitial", "primary rewarded",
                                                 "video interstitial", "video rewarded", "primary interstitial",
                                                 "primary rewarded", "video interstitial"}));
}

TEST_F(AdsManagerTest, WithNothingReadyNoHookRunsAndTheTurnsStillAdvance) {
    settings.fillRate = 0.0f;
    AdsManager& manager = Build();
    Run(0.6f);
    manager.ShowRewardedVideo(static_cast<int>(AdsType::Reward));
    manager.ShowInterstitialAds();
    Run(kFrame);
    EXPECT_TRUE(hooks.empty());
    EXPECT_FALSE(ads->Screen().Showing());
    // Each kind advances its own turn even though nothing was shown.
    EXPECT_EQ(manager.countRewardBasedVideo, 1);
    EXPECT_EQ(manager.countInitialization, 1);
}

// Failed loads clear the handles; the next show call loads afresh.
TEST_F(AdsManagerTest, AFailedLoadIsRequestedAgainByTheNextShow) {
    settings.fillRate = 0.0f;
    AdsManager& manager = Build();
    Run(0.6f);
    EXPECT_FALSE(manager.theAdsAdmob->interstitial);
    EXPECT_FALSE(manager.theAdsAdmob->rewardBasedVideo);
    EXPECT_FALSE(manager.theAdsAdmob->bannerView);
    // Drops the requests and failures from start-up, so the list holds only what the three show
    // calls cause.
    reports.clear();
    manager.ShowInterstitialAds();
    manager.ShowRewardedVideo(0);
    manager.ShowBanner();
    // Compared before another frame runs, so the requests must come from within the show calls
    // themselves.
    EXPECT_EQ(reports, (std::vector<std::string>{"primary interstitial request", "primary rewarded request",
                                                 "primary banner request"}));
    Run(0.6f);
    // Three requests and three failures make six; a repeated load would add more.
    EXPECT_EQ(reports.size(), 6u) << "each reload fails once, and nothing loads twice";
}

TEST_F(AdsManagerTest, OnlyThePrimaryNetworkServesAnUnsupportedDevice) {
    // Must precede Build, which passes the settings to the ads module.
    settings.videoSupported = false;
    AdsManager& manager = Build();
    Run(0.6f);
    for (int i = 0; i < 2; ++i) {
        manager.ShowRewardedVideo(0);
        WatchAndClose(2.1f);
        manager.ShowInterstitialAds();
        // An interstitial needs no full viewing, only the 0.5 seconds until its close button
        // appears.
        WatchAndClose(0.6f);
        Run(0.6f);
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"primary rewarded", "primary interstitial", "primary rewarded",
                                                 "primary interstitial"}));
}

struct HookCase {
    const char* name;
    bool videoNetwork;
    // Seconds watched before closing, measured against a video of 2 seconds.
    float watch;
    std::vector<std::string> hooks;
};

class AdsHookOrderTest : public AdsManagerTest, public ::testing::WithParamInterface<HookCase> {};

// The primary network reports the close before the reward; the video network the reward first, and a
// skip without any reward.
TEST_P(AdsHookOrderTest, EachNetworkCallsTheHooksInItsOwnOrder) {
    AdsManager& manager = Build();
    Run(0.6f);
    // Chooses whose turn it is: 0 gives the video network, 1 the primary one.
    manager.countRewardBasedVideo = GetParam().videoNetwork ? 0 : 1;
    manager.ShowRewardedVideo(static_cast<int>(AdsType::Reward));
    Run(kFrame);
    EXPECT_TRUE(manager.IsShowingFullScreenAd());
    WatchAndClose(GetParam().watch);
    EXPECT_EQ(hooks, GetParam().hooks);
    EXPECT_FALSE(manager.IsShowingFullScreenAd());
    // Closing the ad has to return game time to normal speed.
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Networks, AdsHookOrderTest,
    ::testing::Values(HookCase{"PrimaryWatched", false, 2.1f, {"start 1", "close 1", "reward 1 finished"}},
                      HookCase{"PrimaryClosedEarly", false, 0.5f, {"start 1", "close 1", "reward 1 unfinished"}},
                      HookCase{"VideoWatched", true, 2.1f, {"start 1", "reward 1 finished", "close 1"}},
                      HookCase{"VideoSkipped", true, 0.5f, {"start 1", "close 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

class AdsLongVideoTest : public AdsManagerTest, public ::testing::WithParamInterface<bool> {};

// A viewer who leaves a finished video open past the bound still gets its close and reward only on
// closing it, and the game stays still meanwhile.
TEST_P(AdsLongVideoTest, AVideoOnTheScreenIsNeverCutShortByTheBound) {
    AdsManager& manager = Build();
    Run(0.6f);
    manager.countRewardBasedVideo = GetParam() ? 0 : 1;
    manager.ShowRewardedVideo(static_cast<int>(AdsType::Continue));
    EXPECT_TRUE(manager.IsRewardedVideoUnderway()) << "taken by a network: its outcome is to come";
    // The video itself lasts 2 seconds, so it has long finished and is merely waiting to be
    // closed.
    Run(AdsManager::kLongestVideoSeconds + 10.0f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"start 0"}));
    EXPECT_TRUE(ads->Screen().Showing());
    EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
    EXPECT_TRUE(manager.IsRewardedVideoUnderway());
    // No further waiting is needed, as the close button has been available for a long time.
    WatchAndClose(0.0f);
    const std::vector<std::string> primary{"start 0", "close 0", "reward 0 finished"};
    const std::vector<std::string> video{"start 0", "reward 0 finished", "close 0"};
    EXPECT_EQ(hooks, GetParam() ? video : primary);
    EXPECT_FALSE(manager.IsRewardedVideoUnderway());
}

INSTANTIATE_TEST_SUITE_P(Networks, AdsLongVideoTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Video" : "Primary"); });

TEST_F(AdsManagerTest, AStartThatIsNeverClosedIsClosedAfterTheLongestVideo) {
    AdsManager& manager = Build();
    // Calls the handler directly with no ad on the screen, so the time limit applies here, unlike
    // in the test above.
    manager.theAdsAdmob->HandleRewardBasedVideoStarted();
    Run(AdsManager::kLongestVideoSeconds - 1.0f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"start 0"}));
    // Together the two runs end 0.1 seconds past the limit.
    Run(1.1f);
    EXPECT_EQ(hooks, (std::vector<std::string>{"start 0", "close 0"}));
    // The network's own close, should it come at last, is not passed on a second time.
    manager.theAdsAdmob->HandleRewardBasedVideoClosed();
    // The late close still brings its reward line, but "close 0" appears only once.
    EXPECT_EQ(hooks, (std::vector<std::string>{"start 0", "close 0", "reward 0 unfinished"}));
}

struct BannerCase {
    const char* strBanner;
    // Lower edge of the band above the play area in pixels, stored in LevelGame before the manager
    // starts.
    float bandPx;
    int position;
    // Selects which geometry is checked; the custom case shares position 1 with BOTTOM but sits
    // elsewhere.
    bool custom;
};

class AdsBannerTest : public AdsManagerTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdsBannerTest, SitsWhereThePlacementSays) {
    // The banner is requested as the manager starts, so the placement has to be known before
    // Build.
    Config::STRBANNER = GetParam().strBanner;
    LevelGame::deltaYAdsBannel = GetParam().bandPx;
    AdsManager& manager = Build();
    Run(0.6f);
    ASSERT_TRUE(manager.theAdsAdmob->bannerView);
    EXPECT_EQ(manager.theAdsAdmob->currentPositionBanner, GetParam().position);
    const engine::FRect r = manager.theAdsAdmob->bannerView->Rect();
    const float dp = ads->PixelsPerDp();
    const float dpi = dp * 160.0f;
    if (GetParam().custom) {
        // 70 dp high, as wide as the field and never wider, its lower edge on the band above the play area.
        const float field = std::min<float>(render->Width(), render->Height() * 9.0f / 16.0f);
        EXPECT_FLOAT_EQ(r.h, 70 * dp);
        EXPECT_LE(r.w, field);
        // The width may fall short of the field by less than one dp.
        EXPECT_GT(r.w, field - dp);
        // With a band of 240 pixels and 1.5 pixels per dp, the band is 160 dp, the top lies at 90
        // dp or 135 pixels, and the height of 105 pixels ends exactly at 240. Rounding up moves
        // the banner down by less than one dp.
        EXPECT_FLOAT_EQ(r.y, std::ceil(GetParam().bandPx * 160.0f / dpi - 70.0f) * dp);
        EXPECT_NEAR(r.x + r.w * 0.5f, render->Width() * 0.5f, dp);
    } else {
        EXPECT_FLOAT_EQ(r.h, engine::kBannerHeightDp * dp);
        // Position 0 is the top edge and 1 the bottom; MIDDLE is expected to behave like TOP.
        EXPECT_FLOAT_EQ(r.y, GetParam().position == 0 ? 0.0f : render->Height() - r.h);
    }
}

INSTANTIATE_TEST_SUITE_P(Placements, AdsBannerTest,
                         ::testing::Values(BannerCase{"TOP", 0.0f, 0, false}, BannerCase{"BOTTOM", 0.0f, 1, false},
                                           BannerCase{"CUSTOM", 240.0f, 1, true},
                                           BannerCase{"MIDDLE", 0.0f, 0, false}),
                         [](const auto& info) { return std::string(info.param.strBanner); });

TEST_F(AdsManagerTest, ABannerHiddenBeforeItLoadsStaysHiddenUntilShown) {
    AdsManager& manager = Build();
    // Only one frame has run since the request, so the load is still pending and the hide must be
    // remembered until it completes.
    manager.HideBanner();
    Run(0.6f);
    ASSERT_TRUE(manager.theAdsAdmob->bannerView);
    EXPECT_FALSE(manager.theAdsAdmob->bannerView->Visible());
    manager.ShowBanner();
    EXPECT_TRUE(manager.theAdsAdmob->bannerView->Visible());
}

TEST_F(AdsManagerTest, TestRequestsNeedTestModeAndATestDevice) {
    AdsManager& manager = Build();
    AdsAdMob& admob = *manager.theAdsAdmob;
    struct Case {
        int mode;
        // No value and an empty string are separate cases, and both must count as having no test
        // device.
        std::optional<std::string> device;
        bool test;
    };
    for (const Case& c : {Case{0, "phone", false}, Case{1, std::nullopt, false}, Case{1, "", false},
                          Case{1, "phone", true}}) {
        Config::MODE_TEST = c.mode;
        admob.testDevice = c.device;
        EXPECT_EQ(admob.CreateAdRequest().testDevices.size(), c.test ? 1u : 0u) << c.mode;
    }
}

TEST_F(AdsManagerTest, OneManagerLivesAcrossSceneLoads) {
    AdsManager& manager = Build();
    Run(0.6f);
    // Raises the interstitial count to 1, a mark that shows later whether the surviving manager
    // kept its state.
    manager.ShowInterstitialAds();
    WatchAndClose(0.6f);
    for (int i = 0; i < 2; ++i) {
        engine.Scenes().LoadScene("Scene");
        // The second frame leaves time for the extra manager to be removed before the objects are
        // counted.
        Run(2 * kFrame);
    }
    int managers = 0;
    for (engine::GameObject* object : engine.AllObjects()) managers += object->GetComponent<AdsManager>() ? 1 : 0;
    EXPECT_EQ(managers, 1);
    EXPECT_EQ(AdsManager::Instance(), &manager);
    EXPECT_EQ(manager.countInitialization, 1);
}

}  // namespace
}  // namespace game
