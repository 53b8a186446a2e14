/*
 * Drives the ads module through simulated frames and checks which events, rewards, screen areas
 * and time scale come out. The module tests share a fixture: its engine owns the render and ads
 * modules, a load is asked for, frames are run past the load time, the ad is shown and closed
 * through pointer calls, and the event log is compared whole. Frames are the clock here, so a test
 * must run enough of them between asking for something and expecting its answer. The ad screen is
 * also tested alone, by reading back pixels and by checking the layout of its parts. The key tests
 * build an engine of their own, because they need an input module with an injected backend.
 */
#include "platform/ads/AdsModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdScreen.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
#include "platform/core/Time.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "support/FullScreenAdLayout.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// An engine with no picture and the two networks, loads answering in half a second, always filled.
class AdsModuleTest : public ::testing::Test {
protected:
    // The render module has to be added first, since the ads module takes a reference to it. The
    // engine takes ownership of both and the fixture keeps plain pointers. Only the primary
    // network is initialised here; a test of the video network must initialise that one itself.
    void Build(AdNetworkSettings settings = Quick(), std::uint32_t seed = 1) {
        render = engine.AddModule(std::make_unique<RenderModule>(nullptr));
        ads = engine.AddModule(std::make_unique<AdsModule>(engine, *render, settings, seed));
        ads->Primary().Initialize("app");
    }
    // A fill rate of 1 and a fail rate of 0 take chance out of the answers, so a test sees a
    // refusal only when it asks for one. The short times let a few dozen frames cover a load or a
    // whole video.
    static AdNetworkSettings Quick() {
        AdNetworkSettings s;
        s.loadSeconds = 0.5f;
        s.fillRate = 1.0f;
        s.failRate = 0.0f;
        s.videoSeconds = 2.0f;
        s.closeButtonSeconds = 1.0f;
        return s;
    }
    // Runs whole frames until the time is covered: 0.45 s is 27 frames and 0.1 s is 6. The small
    // slack stops rounding errors in the running sum from adding one frame too many. Zero or
    // negative time runs no frame.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
    }
    /// Presses and releases the full-screen ad's close button, one frame apart.
    bool PressClose() {
        // Without a close button nothing is sent and the result is false, so callers can assert on
        // it to prove that the button was there.
        const auto close = ads->Screen().CloseButton();
        if (!close) return false;
        const Vec2 at{close->x + close->w / 2, close->y + close->h / 2};
        ads->Pointer(1, static_cast<int>(TouchPhase::Began), at);
        // The frame goes between press and release only. No frame follows the release, so a caller
        // must run some before it looks for the effects of closing.
        engine.RunFrame(kFrame);
        ads->Pointer(1, static_cast<int>(TouchPhase::Ended), at);
        return true;
    }
    /// Names each event of `ad` into `log` as it fires.
    template <class Ad>
    void Record(Ad& ad) {
        // Each handler writes into the fixture's own log, so several ads recorded in one test
        // would share one sequence. Comparing the whole log then checks the order of events and
        // also that none came twice.
        ad.OnAdLoaded.Subscribe([this] { log.push_back("loaded"); });
        ad.OnAdFailedToLoad.Subscribe([this](const std::string& why) { log.push_back("failed: " + why); });
        ad.OnAdOpening.Subscribe([this] { log.push_back("opening"); });
        ad.OnAdClosed.Subscribe([this] { log.push_back("closed"); });
    }

    // Owns the modules that the two pointers below refer to. Those stay null until Build, or the
    // test itself, has added the modules.
    Engine engine;
    RenderModule* render = nullptr;
    AdsModule* ads = nullptr;
    std::vector<std::string> log;
};

TEST_F(AdsModuleTest, ALoadIsAnsweredInALaterFrameAfterItsTime) {
    Build();
    auto interstitial = ads->Primary().CreateInterstitial("unit");
    Record(*interstitial);
    interstitial->LoadAd({});
    // The call to load must return before any event fires; an answer given inside it would already
    // be in the log.
    EXPECT_TRUE(log.empty());
    Run(0.45f);
    EXPECT_FALSE(interstitial->IsLoaded());
    // 27 frames have passed, just short of the half second; these 6 bring the total to 33 frames,
    // or 0.55 s.
    Run(0.1f);
    EXPECT_TRUE(interstitial->IsLoaded());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded"}));
}

// A house ad's picture is painted once, on a thread of its own, only after the first load is asked for: neither
// the start nor a frame pays for it, and every copy of the ad shows the one picture.
TEST_F(AdsModuleTest, AHouseAdsPictureIsPaintedOnceAsideAfterTheFirstLoad) {
    Build();
    // Atomic because the count is raised on the painting thread while the test runs on its own.
    std::atomic<int> paintings{0};
    std::thread::id painter;
    // The painter captures the counter and the thread id by reference, so both are declared before
    // the picture and outlive it.
    const AdPicture picture([&] {
        ++paintings;
        painter = std::this_thread::get_id();
        return PixelImage::Create(6, 4, {200, 10, 10, 255});
    });
    AdCreative creative;
    creative.picture = picture;
    ads->AddHouseAd(creative);
    // As long as a full load would take, but with no ad asked for, so the picture must still be
    // untouched.
    Run(0.5f);
    EXPECT_FALSE(picture.Prepared()) << "painted before any ad was wanted";

    auto interstitial = ads->Primary().CreateInterstitial("unit");
    interstitial->LoadAd({});
    // Frames that are not drawn (a headless run, a window catching up) never show it.
    render->drawing = false;
    Run(0.2f);
    EXPECT_FALSE(picture.Prepared()) << "painted for frames that are not drawn";
    render->drawing = true;
    // One drawn frame is enough to start the painting, well before the load is answered.
    Run(kFrame);
    EXPECT_TRUE(picture.Prepared()) << "not started while the ad loads";
    // With the 13 frames already run since the request this makes 49, about 0.82 s, which is past
    // the load time of 0.5 s.
    Run(0.6f);
    ASSERT_TRUE(interstitial->IsLoaded());
    const Texture* shown = picture.Get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Width(), 6);
    // The first byte is the red channel of the painted colour, so the texture holds the painter's
    // pixels and not a placeholder.
    EXPECT_EQ(shown->Level(0).Unpack().rgba[0], 200);
    EXPECT_NE(painter, std::this_thread::get_id()) << "painted on the game thread";
    interstitial->LoadAd({});
    Run(0.6f);
    // Comparing pointers, not pixels, proves that the copy handed to the module and this one share
    // a single texture, even after a second load.
    EXPECT_EQ(creative.picture.Get(), shown);
    EXPECT_EQ(paintings, 1);
}

// A full-screen ad hides the screen, so nothing is drawn below it and not even the frame is cleared: its own
// fills must write every pixel, whatever the screen's height makes of the light band's edges.
TEST(AdScreenTest, AFullScreenAdWritesEveryPixelOfTheScreen) {
    // The same magenta that the frame is cleared to below. The ad's own background is far from it,
    // so a pixel that still has this colour was never written by the ad.
    constexpr Color32 kLeftOver{255, 0, 255, 255};
    // Odd heights such as 961, 1283 and 33 make fractional band edges likely, where rounding could
    // leave a row uncovered between two fills.
    for (const auto& [w, h] : {std::pair{1080, 1920}, {540, 961}, {719, 1283}, {1920, 1080}, {97, 33}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Time time;
        AdScreen screen(time);
        screen.SetScreenSize(w, h);
        AdCreative creative;
        creative.background = {0.2f, 0.3f, 0.4f, 1.0f};
        FullScreenAd ad;
        // The ad holds only a pointer to the creative, which therefore has to outlive it.
        ad.creative = &creative;
        ASSERT_TRUE(screen.Show(ad));
        // Checked first because the demand for full coverage rests on it: only an ad that hides
        // the screen has nothing drawn below it.
        ASSERT_TRUE(screen.HidesScreen());
        auto renderer = Renderer::CreateHeadless(w, h);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame({1.0f, 0.0f, 1.0f, 1.0f});
        screen.Draw(*renderer);
        renderer->EndFrame();
        const PixelImage frame = renderer->ReadPixels();
        int leftOver = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) leftOver += frame.At(x, y) == kLeftOver;
        EXPECT_EQ(leftOver, 0);
    }
}

// On every shape, upright, square or wide, a video (its countdown and its close showing) and an interstitial
// keep their headline, caption, button, countdown and corners apart and on the screen.
TEST(AdScreenTest, AFullScreenAdsPartsLieApartOnEveryShape) {
    AdCreative creative;
    creative.headline = "Snake Climb: Sprinter";
    creative.caption = "Break the boxes, climb the walls!";
    creative.action = "PLAY NOW";
    FullScreenAd video;
    video.creative = &creative;
    video.network = "Video Ads";
    video.test = true;
    // With the close button due after 5 s and the video ending at 10 s, a tick of 6 s lands where
    // the countdown and the close button are both on screen, which is the most crowded layout.
    video.videoSeconds = 10.0f;
    video.closeAfterSeconds = 5.0f;
    video.rewarded = true;
    FullScreenAd interstitial;
    interstitial.creative = &creative;
    interstitial.network = "Primary";
    for (const auto& [w, h] : testsupport::kFullScreenAdShapes) {
        auto renderer = Renderer::CreateHeadless(w, h);
        ASSERT_NE(renderer, nullptr);
        for (const auto& [kind, ad] : {std::pair{"video", video}, {"interstitial", interstitial}}) {
            SCOPED_TRACE(std::string(kind) + " on " + std::to_string(w) + "x" + std::to_string(h));
            Time time;
            AdScreen screen(time);
            screen.SetScreenSize(w, h);
            ASSERT_TRUE(screen.Show(ad));
            screen.Tick(6.0f);
            const auto parts = screen.Parts(*renderer);
            ASSERT_TRUE(parts && parts->close && parts->headline.w > 0.0f && parts->caption.w > 0.0f);
            // The countdown has a width exactly when the ad is a video, so the interstitial must
            // leave it empty.
            EXPECT_EQ(parts->countdown.w > 0.0f, ad.videoSeconds > 0.0f);
            testsupport::ExpectPartsApartAndOnTheScreen(*parts, w, h);
        }
    }
}

// One row of the refusal table: how the network is set, whether the request names a test device,
// whether the network was initialised, and the one log entry expected.
struct Refusal {
    const char* name;
    float fillRate;
    float failRate;
    bool testDevice;
    bool initialized;
    const char* event;
};

class AdsRefusalTest : public AdsModuleTest, public ::testing::WithParamInterface<Refusal> {};

// Loads fail for want of an ad, of the network or of initialisation; test requests are always filled.
TEST_P(AdsRefusalTest, AnswersEachRequestAsTheNetworkWould) {
    AdNetworkSettings settings = Quick();
    settings.fillRate = GetParam().fillRate;
    settings.failRate = GetParam().failRate;
    // Set up by hand instead of through Build, which would initialise the network in every case.
    render = engine.AddModule(std::make_unique<RenderModule>(nullptr));
    ads = engine.AddModule(std::make_unique<AdsModule>(engine, *render, settings, 1));
    if (GetParam().initialized) ads->Primary().Initialize("app");
    auto interstitial = ads->Primary().CreateInterstitial("unit");
    Record(*interstitial);
    AdRequest request;
    if (GetParam().testDevice) request.AddTestDevice("device");
    interstitial->LoadAd(request);
    Run(0.6f);
    // The whole log is compared, so a request must get exactly one answer, never a failure
    // followed by a load.
    EXPECT_EQ(log, (std::vector<std::string>{GetParam().event}));
}

// The rows also fix which rule wins. A test device gets an ad even at a fill rate of 0, but with a
// fail rate of 1 the same device still gets the network error. The uninitialised row has perfect
// rates, so only the missing initialisation can refuse it.
INSTANTIATE_TEST_SUITE_P(Answers, AdsRefusalTest,
                         ::testing::Values(Refusal{"NoFill", 0.0f, 0.0f, false, true, "failed: no fill"},
                                           Refusal{"TestIsFilled", 0.0f, 0.0f, true, true, "loaded"},
                                           Refusal{"NetworkDown", 1.0f, 1.0f, true, true, "failed: network error"},
                                           Refusal{"NotInitialised", 1.0f, 0.0f, false, false, "failed: invalid request"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsModuleTest, AnInterstitialShowsOnceHoldingTimeAndEveryPointer) {
    Build();
    // Holding time is an option of the primary network and must be set before the ad is shown for
    // this test to see the scale drop to 0.
    ads->Primary().SetPauseGameDuringFullScreenAds(true);
    auto interstitial = ads->Primary().CreateInterstitial("unit");
    Record(*interstitial);
    interstitial->LoadAd({});
    Run(0.6f);
    interstitial->Show();
    EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
    EXPECT_TRUE(ads->Covers({5.0f, 5.0f}));
    // A true result means the ad took the pointer, even though this press is nowhere near a close
    // button.
    EXPECT_TRUE(ads->Pointer(2, static_cast<int>(TouchPhase::Began), {5.0f, 5.0f}));
    Run(0.5f);
    EXPECT_FALSE(ads->Screen().CloseButton()) << "the close button waits its second";
    // Together with the 0.5 s above this is 1.1 s, past the button's 1 s. The time scale is 0
    // throughout, so the button's wait must not depend on scaled time, or a paused game could
    // never leave the ad.
    Run(0.6f);
    ASSERT_TRUE(PressClose());
    Run(2 * kFrame);
    EXPECT_FALSE(ads->Screen().Showing());
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "opening", "closed"}));

    // Spent: it neither shows nor loads again.
    interstitial->Show();
    EXPECT_FALSE(ads->Screen().Showing());
    // A used interstitial still answers a load, with a failure, so an owner waiting for an event
    // is not left hanging.
    interstitial->LoadAd({});
    Run(0.6f);
    EXPECT_EQ(log.back(), "failed: ad already used");
}

// The parameter picks the way of letting go: true destroys the object, false calls Destroy and
// keeps the object alive.
class AdsLetGoTest : public AdsModuleTest, public ::testing::WithParamInterface<bool> {};

// An interstitial let go of while it shows hears nothing more, whether its object is destroyed or its owner
// calls Destroy; the viewer can still close the picture.
TEST_P(AdsLetGoTest, AnInterstitialGoneWhileShowingHearsNoClose) {
    const bool destroyObject = GetParam();
    Build();
    auto interstitial = ads->Primary().CreateInterstitial("unit");
    Record(*interstitial);
    interstitial->LoadAd({});
    Run(0.6f);
    interstitial->Show();
    // Past the 1 s wait of the close button, so the press below finds it although the interstitial
    // has gone by then.
    Run(1.1f);
    if (destroyObject)
        interstitial.reset();
    else
        interstitial->Destroy();
    ASSERT_TRUE(PressClose());
    Run(2 * kFrame);
    EXPECT_FALSE(ads->Screen().Showing());
    // The missing "closed" is the point: the picture did close, but no event may reach an owner
    // who let go.
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "opening"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, AdsLetGoTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "ObjectDestroyed" : "Destroy"); });

TEST_F(AdsModuleTest, WithoutThePauseOptionTimeRunsOn) {
    Build();
    auto interstitial = ads->Primary().CreateInterstitial("unit");
    interstitial->LoadAd({});
    Run(0.6f);
    // The pause option was never set, so this also pins its default: the ad covers the screen
    // while game time keeps its normal speed.
    interstitial->Show();
    EXPECT_TRUE(ads->Screen().Showing());
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

TEST_F(AdsModuleTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    Build();
    // The network owns this one video object and hands out a reference. Unlike an interstitial it
    // can be loaded again after use, and the loop below relies on that.
    RewardBasedVideoAd& video = ads->Primary().RewardBasedVideo();
    Record(video);
    video.OnAdStarted.Subscribe([this] { log.push_back("started"); });
    video.OnAdRewarded.Subscribe([this](const std::string&, double) { log.push_back("rewarded"); });
    // The video lasts 2 s, so 2.2 s reaches its end and 0.5 s does not. The shorter time is also
    // below the 1 s close button setting, so the press can succeed only if that wait does not
    // apply to rewarded videos.
    for (float watch : {2.2f, 0.5f}) {
        // The subscriptions stay in place for both rounds, so only the log is reset.
        log.clear();
        video.LoadAd({}, "unit");
        Run(0.6f);
        video.Show();
        Run(watch);
        ASSERT_TRUE(PressClose()) << "a rewarded video can be closed at any time";
        Run(2 * kFrame);
        const std::vector<std::string> watched{"loaded", "opening", "started", "rewarded", "closed"};
        const std::vector<std::string> closedEarly{"loaded", "opening", "started", "closed"};
        EXPECT_EQ(log, watch > 2.0f ? watched : closedEarly) << watch;
        // Showing uses up the load in both rounds, whether or not the reward was earned.
        EXPECT_FALSE(video.IsLoaded());
    }
}

TEST_F(AdsModuleTest, TheVideoNetworkKeepsItsPlacementsLoaded) {
    Build();
    VideoAds& video = ads->Video();
    std::vector<ShowResult> results;
    auto keep = [&](ShowResult r) { results.push_back(r); };
    // Shown before the network is initialised, this gives the first Failed in the list of results.
    video.Show(VideoAds::kRewardedPlacement, keep);
    Run(kFrame);
    video.Initialize("game", false);
    EXPECT_FALSE(video.IsReady(VideoAds::kRewardedPlacement));
    // No load is asked for: initialising alone has to fill both placements within the load time.
    Run(0.6f);
    EXPECT_TRUE(video.IsReady(VideoAds::kRewardedPlacement));
    EXPECT_TRUE(video.IsReady(VideoAds::kInterstitialPlacement));
    EXPECT_FALSE(video.IsReady("elsewhere"));

    video.Show(VideoAds::kRewardedPlacement, keep);
    // The video network stops time without the option that the primary network needs.
    EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
    EXPECT_FALSE(video.IsReady(VideoAds::kRewardedPlacement));
    // Just over the 2 s of the video, so closing it now counts as Finished.
    Run(2.1f);
    PressClose();
    Run(2 * kFrame);
    // Only two frames after the close the placement is still reloading, so this show fails. After
    // a further 0.6 s the next one works, without a second call to Initialize.
    video.Show(VideoAds::kRewardedPlacement, keep);
    Run(kFrame);
    Run(0.6f);
    video.Show(VideoAds::kRewardedPlacement, keep);
    // A quarter of the video, so closing here gives Skipped.
    Run(0.5f);
    PressClose();
    Run(2 * kFrame);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Finished, ShowResult::Failed,
                                                ShowResult::Skipped}));
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

TEST_F(AdsModuleTest, AnUnsupportedDeviceNeverServesVideos) {
    AdNetworkSettings settings = Quick();
    settings.videoSupported = false;
    Build(settings);
    ads->Video().Initialize("game", false);
    // Twice the load time, so a placement that was merely slow to load would be ready by now.
    Run(1.0f);
    EXPECT_FALSE(ads->Video().IsSupported());
    EXPECT_FALSE(ads->Video().IsInitialized());
    EXPECT_FALSE(ads->Video().IsReady(VideoAds::kRewardedPlacement));
}

TEST_F(AdsModuleTest, ABannerShowsOnlyOnceLoadedAndWhileWanted) {
    Build();
    auto banner = ads->Primary().CreateBanner("unit", AdPosition::Bottom);
    // Hiding before the load marks the banner as unwanted. It then loads without appearing, and a
    // later Show reveals it at once, with no frame in between.
    banner->Hide();
    banner->LoadAd({});
    Run(0.6f);
    EXPECT_FALSE(banner->Visible());
    banner->Show();
    ASSERT_TRUE(banner->Visible());
    const FRect r = banner->Rect();
    EXPECT_FLOAT_EQ(r.y + r.h, static_cast<float>(render->Height()));
    EXPECT_FLOAT_EQ(r.w, kBannerWidthDp * ads->PixelsPerDp());
    // One pixel inside the top edge and one pixel above it: the banner takes pointers in its own
    // rectangle only and leaves the rest to the game.
    EXPECT_TRUE(ads->Covers({r.x + 1, r.y + 1}));
    EXPECT_FALSE(ads->Covers({r.x + 1, r.y - 1}));
    // A window that changes size takes the banner along.
    render->SetScreenSize(720, 1600);
    Run(kFrame);
    EXPECT_FLOAT_EQ(banner->Rect().y + banner->Rect().h, 1600.0f);
    // Twice the left margin plus the width equals the screen width only if both margins are equal,
    // so the banner is centred again.
    EXPECT_FLOAT_EQ(banner->Rect().x * 2 + banner->Rect().w, 720.0f);
    // The rectangle is copied first because the banner pointer is null after the reset.
    const FRect moved = banner->Rect();
    banner.reset();
    EXPECT_FALSE(ads->Covers({moved.x + 1, moved.y + 1}));
}

/// A way back: pressed into the injected input, and whether the game saw it this frame.
struct BackPress {
    const char* name;
    // Plain function pointers, so the lambdas given for them cannot capture anything.
    void (*press)(InjectedInputBackend& keys);
    bool (*seen)(const Input& input);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const BackPress& back, std::ostream* out) { *out << back.name; }

class AdsKeysTest : public testing::TestWithParam<BackPress> {};

// While a full-screen ad shows, keys and pads reach only the ad: Escape, or the pad's B or Back, closes it
// once its close button shows.
TEST_P(AdsKeysTest, TheBackKeyClosesAFullScreenAdOnceItMayAndReachesNothingBehind) {
    Engine engine;
    auto* input = engine.AddModule(std::make_unique<Input>(engine));
    auto* keys = input->AddBackend(std::make_unique<InjectedInputBackend>());
    auto* render = engine.AddModule(std::make_unique<RenderModule>(nullptr));
    AdNetworkSettings settings;
    settings.loadSeconds = 0.1f;
    settings.fillRate = 1.0f;
    settings.failRate = 0.0f;
    settings.closeButtonSeconds = 1.0f;
    auto* ads = engine.AddModule(std::make_unique<AdsModule>(engine, *render, settings, 1));
    ads->Primary().Initialize("app");
    auto interstitial = ads->Primary().CreateInterstitial("unit");
    interstitial->LoadAd({});
    // 12 frames are 0.2 s, twice the load time set above.
    for (int i = 0; i < 12; ++i) engine.RunFrame(kFrame);
    interstitial->Show();
    ASSERT_TRUE(ads->Screen().Showing());

    // The press goes in before the frame and the question comes after it, because a key counts as
    // pressed only in the frame that picks it up.
    auto pressBack = [&] {
        GetParam().press(*keys);
        engine.RunFrame(kFrame);
        return GetParam().seen(*input);
    };
    EXPECT_FALSE(pressBack()) << "the game behind must not see the key";
    EXPECT_TRUE(ads->Screen().Showing()) << "no closing before the close button shows";
    // With the frame of the first press this makes 61 since the ad was shown, just over the 1 s
    // wait of the close button.
    for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
    EXPECT_FALSE(pressBack());
    EXPECT_FALSE(ads->Screen().Showing());
    // Lets the closing finish before the key is tried again, so that the last press belongs to the
    // game.
    for (int i = 0; i < 2; ++i) engine.RunFrame(kFrame);
    EXPECT_TRUE(pressBack()) << "with no ad on screen the key is the game's";
}

// The button is a template argument because the function pointers cannot carry it as a captured
// value; each instantiation gets its own pair of functions.
template <GamepadButton button>
BackPress PadBack(const char* name) {
    return {name,
            [](InjectedInputBackend& keys) {
                // Press and release both arrive before the same frame, and the button must still
                // count as pressed in it.
                keys.PadButton(0, button, true);
                keys.PadButton(0, button, false);
            },
            [](const Input& input) { return input.GamepadButtonPressed(button); }};
}

INSTANTIATE_TEST_SUITE_P(
    Backs, AdsKeysTest,
    testing::Values(BackPress{"Escape", [](InjectedInputBackend& keys) { keys.PressKey(Input::kKeyEscape); },
                              [](const Input& input) { return input.KeyPressed(Input::kKeyEscape); }},
                    PadBack<GamepadButton::B>("PadB"), PadBack<GamepadButton::Back>("PadBack")),
    [](const testing::TestParamInfo<BackPress>& info) { return std::string(info.param.name); });

// The same seed gives the same answers, so a seeded run repeats.
TEST_F(AdsModuleTest, TheSeedFixesEveryAnswer) {
    AdNetworkSettings settings = Quick();
    // At the quick settings' rate of 1 every answer would be filled and two seeds could not
    // differ; at one half each answer hangs on the random draw.
    settings.fillRate = 0.5f;
    auto answers = [&](std::uint32_t seed) {
        Engine e;
        auto* r = e.AddModule(std::make_unique<RenderModule>(nullptr));
        // Lives on the stack and is never added to the engine, as the answers are asked for
        // directly and need no frames. It is destroyed before the engine it refers to.
        AdsModule module(e, *r, settings, seed);
        std::string out;
        // 32 answers in a row make it very unlikely that two different seeds give the same string
        // by chance.
        for (int i = 0; i < 32; ++i) out += module.Answer({}, "unit").filled ? '1' : '0';
        return out;
    };
    EXPECT_EQ(answers(7), answers(7));
    EXPECT_NE(answers(7), answers(8));
}

}  // namespace
}  // namespace engine
