#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BuildEngine.h"
#include "core/Common.h"
#include "core/LevelGame.h"
#include "platform/ads/AdsModule.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiModule.h"
#include "platform/render/UiRect.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiText.h"
#include "play/GameManager.h"
#include "scenes/MenuScene.h"
#include "scenes/UiBuilder.h"
#include "screens/PanelGameOver.h"
#include "services/AdsManager.h"
#include "snake/Snake.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The whole game opened in the play scene, with ads that load in half a second and never fail, two-second
/// videos, and interstitials that may be closed at once. Counts each interstitial shown.
class GameOverTest : public ::testing::Test {
protected:
    GameOverTest() {
        LevelGame::numberAdsInterstitial = 0;
        engine::SetLogSink([](const std::string&) {});
        AdsManager::onAdReport = [this](const AdReport& r) {
            if (std::string(r.format) == "interstitial" && std::string(r.what) == "shown")
                interstitialsAt.push_back(LevelGame::numberAdsInterstitial);
        };
        EngineDef def;
        def.seed = 5;
        def.scene = "ScenePlay";
        def.adNetworks.loadSeconds = 0.5f;
        def.adNetworks.fillRate = 1.0f;
        def.adNetworks.failRate = 0.0f;
        def.adNetworks.videoSeconds = 2.0f;
        def.adNetworks.closeButtonSeconds = 0.0f;
        auto finger = std::make_unique<engine::InjectedInputBackend>();
        window = finger.get();
        def.inputs.push_back(std::move(finger));
        modules = BuildEngine(engine, std::move(def));
        Run(1.0f);
    }
    ~GameOverTest() override {
        AdsManager::onAdReport = nullptr;
        engine::SetLogSink(nullptr);
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) engine.RunFrame(kFrame);
    }
    /// The play scene's parts; a test that finds one gone (the scene left play) fails there instead of crashing.
    GameManager& Manager() { return Present(GameManager::Instance(), "the play scene's controller"); }
    PanelGameOver& Panel() { return Present(Manager().panelGameOver, "the game-over panel"); }
    Snake& TheSnake() { return Present(Snake::Instance(), "the snake"); }
    template <class T>
    T& Present(T* part, const char* what) {
        if (!part) throw std::runtime_error(std::string(what) + " is gone; the scene is " + Scene());
        return *part;
    }
    bool PanelShown() { return Panel().Object().ActiveInHierarchy(); }
    std::string Scene() { return engine.Scenes().ActiveScene(); }
    std::string Digit() { return Panel().textDelay->text; }

    /// Starts the run if it waits for its first tap, and kills the snake: its dying sequence begins.
    void Kill() {
        if (Manager().panelTaptoPlay->ActiveSelf()) Manager().TapToPlay();
        TheSnake().Deactivate_GameOver();
    }
    /// Kills the snake and runs up to the frame of the game over after its dying sequence.
    void Die() {
        const int before = LevelGame::numberAdsInterstitial;
        Kill();
        for (int frame = 0; frame < 60 && LevelGame::numberAdsInterstitial == before; ++frame) engine.RunFrame(kFrame);
    }
    /// The named widget if it shows, else null.
    engine::GameObject* Shown(const std::string& name) {
        for (engine::GameObject* object : engine.AllObjects())
            if (object->name == name && object->ActiveInHierarchy()) return object;
        return nullptr;
    }
    engine::Vec2 CentreOf(const std::string& name) {
        engine::GameObject* object = Shown(name);
        return object ? object->GetComponent<engine::UiRect>()->ScreenCentre() : engine::Vec2{};
    }
    /// Closes the full-screen ad once its close button shows, then lets its events arrive.
    void CloseAd() {
        const auto close = modules.ads->Screen().CloseButton();
        ASSERT_TRUE(close);
        const engine::Vec2 at{close->x + 1, close->y + 1};
        modules.ads->Pointer(1, static_cast<int>(engine::TouchPhase::Began), at);
        engine.RunFrame(kFrame);
        modules.ads->Pointer(1, static_cast<int>(engine::TouchPhase::Ended), at);
        Run(3 * kFrame);
    }
    /// Presses and releases the named widget through the interface, as a finger would; with `held`, the
    /// finger stays down for a frame, else the click comes between two frames.
    void Press(const std::string& name, bool held = true) {
        if (!Shown(name)) {
            ADD_FAILURE() << name << " is not shown";
            return;
        }
        const engine::Vec2 at = CentreOf(name);
        if (!held) {
            modules.ui->PointerDown(7, at);
            modules.ui->PointerUp(7, at);
            return;
        }
        window->Down(7, at);
        engine.RunFrame(kFrame);
        window->Up(7, at);
        engine.RunFrame(kFrame);
    }
    /// Lets a button that just showed take presses, as a player's deliberate tap comes after it.
    void WaitOutTheGuard() { Run(ui::kDoubleTapGuardSeconds); }
    /// From the menu into a new run.
    void PlayAgain() {
        engine.Scenes().LoadScene("ScenePlay");
        Run(0.5f);
    }

    engine::Engine engine;
    engine::InjectedInputBackend* window = nullptr;
    GameModules modules;
    std::vector<int> interstitialsAt;
};

TEST_F(GameOverTest, ThePanelCountsDownFiveSecondsAndRevealsTapToContinueAfterOne) {
    Die();
    ASSERT_TRUE(PanelShown());
    struct Step {
        float after;
        const char* digit;
        bool tapShown;
    };
    float elapsed = 0.0f;
    for (const Step& step : {Step{0.5f, "5", false}, Step{0.95f, "5", false}, Step{1.1f, "4", true},
                             Step{2.5f, "3", true}, Step{4.9f, "1", true}}) {
        Run(step.after - elapsed);
        elapsed = step.after;
        EXPECT_EQ(Digit(), step.digit) << step.after;
        EXPECT_EQ(Panel().bttnTapToContinue->ActiveSelf(), step.tapShown) << step.after;
        EXPECT_NEAR(Panel().imageDelay->FillAmount(), Panel().RemainingSeconds() / 5.0f, 1e-5f);
        EXPECT_NEAR(Panel().RemainingSeconds(), 5.0f - step.after, 0.1f) << step.after;
    }
    Run(0.3f);
    EXPECT_EQ(Scene(), "SceneMenu") << "the countdown's end returns a dead snake's run to the menu";
}

TEST_F(GameOverTest, TheBestScoreShownIsTheStoredOneUnlessThisRunBeatsIt) {
    struct Case {
        int stored;
        int score;
        const char* best;
    };
    for (const Case& c : {Case{40, 40, "Best Score: 40"}, Case{40, 55, "Best Score: 55"}, Case{40, 12, "Best Score: 40"}}) {
        Manager().hightScore = c.stored;
        Manager().score = c.score;
        Manager().GameOver();
        EXPECT_EQ(Panel().textBestScore->text, c.best) << c.score;
        EXPECT_EQ(Panel().textScore->text, std::to_string(c.score));
    }
}

TEST_F(GameOverTest, NothingOnThePanelMovesWhileTimeStandsStill) {
    Die();
    Run(0.2f);
    AdsManager::OnStartRewardBasedVideo(static_cast<int>(AdsType::Continue));
    const float left = Panel().RemainingSeconds();
    Run(8.0f);
    EXPECT_EQ(Panel().RemainingSeconds(), left);
    EXPECT_EQ(Digit(), "5");
    EXPECT_FALSE(Panel().bttnTapToContinue->ActiveSelf());
    EXPECT_EQ(Scene(), "ScenePlay");
    AdsManager::OnCloseRewardBasedVideo(static_cast<int>(AdsType::Continue));
    Run(1.0f);
    EXPECT_EQ(Digit(), "4");
}

// On every shape the panel's veil dims the whole window but the banner's band, as the pause panel's dim
// does: not only the column the panel sits in.
TEST_F(GameOverTest, TheVeilDimsWhatThePauseDimDimsOnEveryShape) {
    Die();
    ASSERT_TRUE(PanelShown());
    for (const auto& [width, height] : {std::pair{540, 960}, {1080, 1080}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        modules.render->SetScreenSize(width, height);
        engine.RunFrame(kFrame);
        const engine::FRect veil = Panel().Object().GetComponent<engine::UiRect>()->ScreenRect();
        const engine::FRect dim = Manager().panelPause->GetComponent<engine::UiRect>()->ScreenRect();
        EXPECT_EQ(veil.x, 0.0f);
        EXPECT_EQ(veil.w, static_cast<float>(width));
        EXPECT_EQ(veil.x, dim.x);
        EXPECT_EQ(veil.w, dim.w);
        EXPECT_EQ(veil.y, dim.y);
        EXPECT_EQ(veil.h, dim.h);
        EXPECT_GT(Panel().Object().GetComponent<engine::UiImage>()->color.a, 0.0f);
    }
}

TEST_F(GameOverTest, TapToContinueGoesToTheMenuAtOnce) {
    Die();
    Run(1.1f);
    WaitOutTheGuard();
    Press("TapToContinue");
    Run(kFrame);
    EXPECT_EQ(Scene(), "SceneMenu");
}

// A finished video revives the snake once: the countdown runs on unseen and ends without effect, the
// button does nothing more, and the next death goes straight to the menu.
TEST_F(GameOverTest, AFinishedVideoContinuesTheRunOnce) {
    Die();
    WaitOutTheGuard();
    Press("ContinueByVideo");
    ASSERT_TRUE(modules.ads->Screen().Showing());
    EXPECT_EQ(engine.GetTime().timeScale, 0.0f);
    Run(2.1f);
    CloseAd();
    EXPECT_EQ(TheSnake().stateSnake, StateSnake::Alive);
    EXPECT_GE(TheSnake().SegmentCount(), 3);
    EXPECT_TRUE(TheSnake().isPower);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Manager().isRewardBaseVideo);
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
    EXPECT_EQ(GameManager::gameState, GameState::Play);
    Run(5.5f);
    EXPECT_EQ(Scene(), "ScenePlay");

    Manager().ShowReward();
    EXPECT_FALSE(modules.ads->Screen().Showing());
    Die();
    Run(kFrame);
    EXPECT_EQ(Scene(), "SceneMenu");
}

// However late CONTINUE is pressed, the countdown stops there and the finished video continues the run.
TEST_F(GameOverTest, ALateContinueStillContinuesOnceItsVideoIsFinished) {
    struct Case {
        const char* pressedWhile;
        float secondsLeft;
    };
    for (const Case& c : {Case{"1 shows", 0.4f}, Case{"0 shows", 0.0f}}) {
        SCOPED_TRACE(c.pressedWhile);
        Die();
        ASSERT_TRUE(PanelShown());
        while (Panel().RemainingSeconds() > c.secondsLeft) engine.RunFrame(kFrame);
        // The click lands while the digit still shows.
        Press("ContinueByVideo", false);
        EXPECT_TRUE(Manager().IsWaitingForVideo());
        engine.RunFrame(kFrame);
        ASSERT_TRUE(modules.ads->Screen().Showing());
        const float left = Panel().RemainingSeconds();
        Run(2.1f);
        EXPECT_EQ(Panel().RemainingSeconds(), left) << "the countdown stopped at the press";
        EXPECT_EQ(Scene(), "ScenePlay") << "the menu never loads behind the video";
        CloseAd();
        EXPECT_EQ(Snake::Instance()->stateSnake, StateSnake::Alive);
        EXPECT_TRUE(Manager().isRewardBaseVideo);
        Run(6.0f);
        EXPECT_EQ(Scene(), "ScenePlay");
        PlayAgain();
    }
}

// A finger still steering when the snake dies, or a quick tap meant for the run, must not press a button
// of the panel that just showed under it; a deliberate tap after that is taken.
TEST_F(GameOverTest, APanelButtonIgnoresAPressThatBeganBeforeOrJustAfterItShowed) {
    constexpr int kHeldFromBefore = -1;
    struct Case {
        const char* button;
        int pressedFramesAfter;
    };
    for (const Case& c : {Case{"ContinueByVideo", kHeldFromBefore}, Case{"ContinueByVideo", 1},
                          Case{"ContinueByVideo", 4}, Case{"TapToContinue", kHeldFromBefore}, Case{"TapToContinue", 1},
                          Case{"TapToContinue", 4}}) {
        SCOPED_TRACE(std::string(c.button) + " pressed " + std::to_string(c.pressedFramesAfter) + " frames after");
        LevelGame::numberAdsInterstitial = 0;  // no interstitial over the panel
        const auto* render = engine.GetModule<engine::RenderModule>();
        const engine::Vec2 steering{render->Width() * 0.5f, render->Height() * 0.6f};
        if (c.pressedFramesAfter == kHeldFromBefore) window->Down(7, steering);
        Kill();
        for (int frame = 0; frame < 200 && !Shown(c.button); ++frame) engine.RunFrame(kFrame);
        ASSERT_TRUE(Shown(c.button));
        const engine::Vec2 at = CentreOf(c.button);
        if (c.pressedFramesAfter == kHeldFromBefore) {
            window->Move(7, at);
        } else {
            Run(static_cast<float>(c.pressedFramesAfter - 1) * kFrame);
            window->Down(7, at);
        }
        engine.RunFrame(kFrame);
        window->Up(7, at);
        Run(2 * kFrame);
        ASSERT_EQ(Scene(), "ScenePlay");
        EXPECT_TRUE(PanelShown());
        EXPECT_FALSE(modules.ads->Screen().Showing());
        EXPECT_FALSE(Manager().IsWaitingForVideo());

        WaitOutTheGuard();
        Press(c.button);
        if (std::string(c.button) == "ContinueByVideo") {
            EXPECT_TRUE(modules.ads->Screen().Showing()) << "the deliberate tap";
            Run(2.1f);
            CloseAd();
            EXPECT_EQ(TheSnake().stateSnake, StateSnake::Alive);
        } else {
            Run(kFrame);
            EXPECT_EQ(Scene(), "SceneMenu") << "the deliberate tap";
        }
        PlayAgain();
    }
}

// The menu comes up under the finger that pressed NO THANKS, with PLAY where the button was: the second
// tap of a double tap does not start the next run; a deliberate tap does.
TEST_F(GameOverTest, ADoubleTapOnNoThanksStopsAtTheMenu) {
    for (const int framesAfter : {1, 4}) {
        SCOPED_TRACE(std::to_string(framesAfter) + " frames after the menu showed");
        Die();
        Run(1.0f);
        WaitOutTheGuard();
        const engine::Vec2 at = CentreOf("TapToContinue");
        Press("TapToContinue");
        ASSERT_EQ(Scene(), "SceneMenu");
        Run(static_cast<float>(framesAfter - 1) * kFrame);
        window->Down(7, at);
        engine.RunFrame(kFrame);
        window->Up(7, at);
        Run(3 * kFrame);
        EXPECT_EQ(Scene(), "SceneMenu");

        WaitOutTheGuard();
        Press(kPlayButton);
        Run(kFrame);
        ASSERT_EQ(Scene(), "ScenePlay") << "the deliberate tap";
        Run(0.5f);
    }
}

// A video's close button lies over the pause button: the second tap of a double tap on the close does not
// pause the run the video just continued; a deliberate tap does.
TEST_F(GameOverTest, ADoubleTapOnTheVideosCloseDoesNotPauseTheContinuedRun) {
    for (const int framesAfter : {1, 4}) {
        SCOPED_TRACE(std::to_string(framesAfter) + " frames after the close");
        Die();
        WaitOutTheGuard();
        Press("ContinueByVideo");
        Run(2.1f);
        const auto close = modules.ads->Screen().CloseButton();
        ASSERT_TRUE(close);
        const engine::Vec2 onClose{close->x + close->w * 0.5f, close->y + close->h * 0.5f};
        window->Down(7, onClose);
        engine.RunFrame(kFrame);
        window->Up(7, onClose);
        engine.RunFrame(kFrame);
        ASSERT_FALSE(modules.ads->Screen().Showing());
        ASSERT_EQ(TheSnake().stateSnake, StateSnake::Alive);

        const engine::Vec2 onPause = CentreOf("Pause");
        Run(static_cast<float>(framesAfter - 1) * kFrame);
        window->Down(7, onPause);
        engine.RunFrame(kFrame);
        window->Up(7, onPause);
        engine.RunFrame(kFrame);
        EXPECT_FALSE(Manager().panelPause->ActiveSelf());
        EXPECT_EQ(GameManager::gameState, GameState::Play);

        WaitOutTheGuard();
        Press("Pause");
        EXPECT_TRUE(Manager().panelPause->ActiveSelf()) << "the deliberate tap";
        PlayAgain();
    }
}

// While the snake dies the pause button does nothing, as P and Escape: the game-over panel comes up on
// top, with its countdown in sight and its buttons to hand.
TEST_F(GameOverTest, ThePauseButtonWaitsOutTheDyingSequence) {
    Kill();
    Press("Pause");
    EXPECT_FALSE(Manager().panelPause->ActiveSelf());
    EXPECT_EQ(GameManager::gameState, GameState::Play);
    for (int frame = 0; frame < 60 && !PanelShown(); ++frame) engine.RunFrame(kFrame);
    ASSERT_TRUE(PanelShown());
    WaitOutTheGuard();
    Press("ContinueByVideo");
    EXPECT_TRUE(modules.ads->Screen().Showing());
}

TEST_F(GameOverTest, AVideoClosedEarlyLeavesThePanelToItsCountdown) {
    Die();
    Manager().ShowReward();
    Run(0.5f);
    CloseAd();
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Manager().isRewardBaseVideo);
    EXPECT_NE(TheSnake().stateSnake, StateSnake::Alive);
    Run(5.0f);
    EXPECT_EQ(Scene(), "SceneMenu");
}

// Every third game over of the program shows an interstitial, counted across menu visits and across
// continued runs; the countdown waits behind it.
TEST_F(GameOverTest, EveryThirdGameOverShowsAnInterstitial) {
    Die();  // 1
    Manager().ShowReward();
    Run(2.1f);
    CloseAd();
    Die();  // 2, straight to the menu
    Run(0.5f);
    PlayAgain();
    Die();  // 3
    ASSERT_TRUE(modules.ads->Screen().Showing());
    const std::string digit = Digit();
    Run(10.0f);
    EXPECT_EQ(Scene(), "ScenePlay") << "the countdown must not run out behind the ad";
    EXPECT_EQ(Digit(), digit);
    CloseAd();
    Run(5.5f);
    for (int run = 4; run <= 7; ++run) {
        PlayAgain();
        Die();
        if (modules.ads->Screen().Showing()) CloseAd();
        Manager().TapToContinue();
        Run(0.5f);
    }
    EXPECT_EQ(interstitialsAt, (std::vector<int>{3, 6}));
}

TEST_F(GameOverTest, LosingFocusUnderAFullScreenAdDoesNotPause) {
    Manager().TapToPlay();
    Run(0.2f);
    AdsManager* ads = AdsManager::Instance();
    ASSERT_TRUE(ads);
    ads->ShowInterstitialAds();
    ASSERT_TRUE(modules.ads->Screen().Showing());
    window->LoseFocus();
    Run(0.2f);
    EXPECT_FALSE(Manager().panelPause->ActiveSelf());
    CloseAd();
    window->LoseFocus();
    Run(0.2f);
    EXPECT_TRUE(Manager().panelPause->ActiveSelf()) << "without an ad, losing focus pauses";
}

// The hooks stay installed after the play scene is gone, until the next scene replaces them; a network
// that reports then must not reach the dead controller.
TEST_F(GameOverTest, HooksLeftBehindByThePlaySceneDoNothing) {
    const DelegateBasedVideo start = AdsManager::OnStartRewardBasedVideo;
    const DelegateRewardBasedVideo reward = AdsManager::OnRewardBasedVideo;
    Manager().TapToContinue();
    Run(0.2f);
    ASSERT_EQ(Scene(), "SceneMenu");
    start(0);
    reward(0, true);
    EXPECT_EQ(engine.GetTime().timeScale, 1.0f);
}

}  // namespace
}  // namespace game
