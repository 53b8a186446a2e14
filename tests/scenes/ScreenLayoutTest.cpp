/*
 * Runs the built game scenes without drawing them and measures the rectangles they leave in the
 * window. Each test opens a scene once, then resizes that same engine through a list of window
 * shapes, showing one panel or dialog after another. After each switch a shared check walks the
 * live objects, picks those that take taps or show text, and compares their visible rectangles
 * with the window and the banner. Since one engine serves all the shapes, each pass has to put its
 * panels back before the next begins. A derived fixture applies the same resizing to full-screen
 * ads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/BuildEngine.h"
#include "core/Config.h"
#include "play/GameManager.h"
#include "core/LevelGame.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/BannerView.h"
#include "platform/core/Engine.h"
#include "platform/core/FramesUntil.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderModule.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiPressArea.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiScrollArea.h"
#include "platform/render/UiText.h"
#include "platform/storage/PrefsStore.h"
#include "platform/system/TestSupport.h"
#include "screens/GameMenu.h"
#include "services/Guide.h"
#include "screens/PanelGameOver.h"
#include "services/AdsAdMob.h"
#include "services/AdsManager.h"
#include "services/DialogManager.h"
#include "services/ImageCache.h"
#include "snake/ImageButtonSkill.h"
#include "support/FullScreenAdLayout.h"

namespace {

using engine::FRect;
using engine::GameObject;

struct Shape {
    int width;
    int height;
};

// From a tall phone to a landscape monitor, through the squarish tablets.
constexpr Shape kShapes[] = {{540, 960},   {1080, 1920}, {1080, 2400}, {1080, 1350},
                             {1536, 2048}, {1600, 1600}, {1920, 1080}};

// Rectangles that don't meet give a negative width or height, not an empty rectangle: x from 0 to
// 10 against x from 20 to 25 gives x = 20 and w = 10 - 20 = -10. Callers therefore compare the
// size with a threshold and never multiply the sides.
FRect Intersect(const FRect& a, const FRect& b) {
    const float x = std::max(a.x, b.x);
    const float y = std::max(a.y, b.y);
    return {x, y, std::min(a.x + a.w, b.x + b.w) - x, std::min(a.y + a.h, b.y + b.h) - y};
}

// Needs more than half a pixel of overlap in both directions, so neighbours that share an edge, or
// miss it by rounding, don't count as overlapping.
bool Overlap(const FRect& a, const FRect& b) {
    const FRect both = Intersect(a, b);
    return both.w > 0.5f && both.h > 0.5f;
}

/// The part of `object`'s rectangle that is drawn: scroll areas above it cut it to their own.
FRect VisiblePart(const GameObject& object) {
    // The object itself must carry a UiRect, because the result is used without a null check;
    // Check filters for that first. The loop goes on to the root, so nested scroll areas each cut
    // the result further.
    FRect shown = object.GetComponent<engine::UiRect>()->ScreenRect();
    for (const GameObject* up = object.Parent(); up; up = up->Parent())
        if (up->GetComponent<engine::UiScrollArea>()) shown = Intersect(shown, up->GetComponent<engine::UiRect>()->ScreenRect());
    return shown;
}

// A scroll area counts as well, since it takes drags over its whole surface.
bool TakesTaps(const GameObject& object) {
    return object.GetComponent<engine::UiButton>() || object.GetComponent<engine::UiPressArea>() ||
           object.GetComponent<engine::UiScrollArea>();
}

// Empty or fully transparent texts are left out, because nobody can see them run off the window.
bool ShowsText(const GameObject& object) {
    const auto* text = object.GetComponent<engine::UiText>();
    return text && !text->text.empty() && text->color.a > 0.0f;
}

/// One engine per banner placement: the menu, then the play scene, each looked at on every shape with
/// each of its panels and dialogs open in turn.
class ScreenLayoutTest : public ::testing::TestWithParam<const char*> {
protected:
    // Both values are static and outlive the engine, so they are put back here for whichever test
    // runs next in this process.
    ~ScreenLayoutTest() override {
        game::Config::STRBANNER = "BOTTOM";
        game::LevelGame::deltaYAdsBannel = 0.0f;
    }

    // The placement is set before BuildEngine so that the scene is built with it. Ads load in 0.05
    // s, about 3 frames, and are set to fill without failures, so the 30 frames (half a second) at
    // the end leave room for the banner to show.
    void Open(const char* scene) {
        game::Config::STRBANNER = GetParam();
        game::LevelGame::deltaYAdsBannel = 0.0f;
        game::EngineDef def;
        def.scene = scene;
        def.dataFolder = dir.Path() + "/";
        def.adNetworks.loadSeconds = 0.05f;
        def.adNetworks.fillRate = 1.0f;
        def.adNetworks.failRate = 0.0f;
        modules = game::BuildEngine(engine, std::move(def));
        modules.render->drawing = false;
        Frames(30);
    }

    void Frames(int n) {
        // The step is fixed, so n frames are n/60 s of game time however fast the test runs.
        for (int frame = 0; frame < n; ++frame) engine.RunFrame(1.0f / 60.0f);
    }

    /// The whole view as it stands on `shape`: what takes a tap or shows a text lies on the window and
    /// clear of the banner.
    void Check(const Shape& shape, const std::string& view) {
        SCOPED_TRACE(view);
        // Gives the layout and the banner a few frames to follow a new window size or a panel that
        // has just been switched on.
        Frames(3);
        const auto& banner = game::AdsManager::Instance()->theAdsAdmob->bannerView;
        // Without a visible banner the overlap checks below would mean nothing, so the check stops
        // here.
        ASSERT_TRUE(banner && banner->Visible());
        const FRect window{0.0f, 0.0f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        // Only the width that remains inside the window is compared, with half a pixel allowed for
        // rounding.
        EXPECT_GE(Intersect(banner->Rect(), window).w, banner->Rect().w - 0.5f) << "the banner runs off the window";
        int looked = 0;
        for (GameObject* object : engine.AllObjects()) {
            if (!object->ActiveInHierarchy() || !object->GetComponent<engine::UiRect>()) continue;
            if (!TakesTaps(*object) && !ShowsText(*object)) continue;
            const FRect shown = VisiblePart(*object);
            // Drops what is scrolled out of its area, including the negative sizes Intersect gives
            // when nothing is left. Such an object is neither checked nor counted.
            if (shown.w <= 0.5f || shown.h <= 0.5f) continue;
            ++looked;
            // An object passes if cutting it to the window takes at most one pixel off either
            // side. A button 200 wide at x = -3 keeps 197, which is below 199, and fails.
            const FRect inside = Intersect(shown, window);
            EXPECT_TRUE(inside.w >= shown.w - 1.0f && inside.h >= shown.h - 1.0f)
                << object->name << " runs off the window: " << shown.x << ", " << shown.y << " " << shown.w << "x"
                << shown.h;
            EXPECT_FALSE(Overlap(shown, banner->Rect())) << object->name << " lies under the banner";
        }
        // Guards against a check that passes because it found nothing: at least four objects must
        // have been looked at.
        EXPECT_GT(looked, 3);
    }

    // Returns the first active object of that name and skips inactive ones, so a hidden namesake
    // is not mistaken for the one on screen. Gives null if there is none.
    GameObject* Named(const std::string& name) const {
        for (GameObject* object : engine.AllObjects())
            if (object->name == name && object->ActiveInHierarchy()) return object;
        return nullptr;
    }

    // Resizes the running engine instead of building a new one, so `look` must leave the scene as
    // it found it. A failed ASSERT inside `look` returns from that callback only, and the
    // remaining shapes are still tried.
    void Each(const std::function<void(const Shape&)>& look) {
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(testing::Message() << shape.width << 'x' << shape.height);
            modules.render->SetScreenSize(shape.width, shape.height);
            look(shape);
        }
    }

    /// The tutorial hand, sent to the left and then to the right skill button, stays on the window, its
    /// fingertip on the button's face near its centre and its palm off the button's star cost.
    void ExpectTheHandOnEachSkill(const Shape& shape, game::GameManager& manager) {
        game::Guide& hand = *manager.Hand;
        const FRect window{0.0f, 0.0f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        for (int index : {1, 2}) {
            SCOPED_TRACE(index == 1 ? "hand on the left" : "hand on the right");
            hand.Object().SetActive(true);
            hand.Init(index);
            Frames(2);
            // Hand index 1 belongs to list element 0 and index 2 to element 1.
            const game::ImageButtonSkill& skill = *manager.listImageButtonTypeSnake[index == 1 ? 0 : 1];
            const auto* button = skill.Object().GetComponent<engine::UiRect>();
            const FRect face = button->ScreenRect();
            const FRect palm = hand.Object().GetComponent<engine::UiRect>()->ScreenRect();
            const FRect inside = Intersect(palm, window);
            EXPECT_TRUE(inside.w >= palm.w - 1.0f && inside.h >= palm.h - 1.0f) << "the hand runs off the window";
            // The button's first child is taken as its cost label, so reordering the children in
            // the scene breaks this check.
            EXPECT_FALSE(Overlap(palm, skill.Object().Child(0)->GetComponent<engine::UiRect>()->ScreenRect()))
                << "the hand hides the cost";
            // The picture's fingertip, turned half a turn with the hand: 0.15 of its width right of its
            // centre and 0.39 of its height below, in window pixels.
            const engine::Vec2 tip{palm.x + palm.w * (0.5f + 0.148f), palm.y + palm.h * (0.5f + 0.393f)};
            // For a palm of 100x200 at the origin, the tip computed above is at (64.8, 178.6). It
            // may miss the button's centre by less than a tenth of the face: under 20 pixels
            // either way on a face 200 wide.
            const engine::Vec2 centre = button->ScreenCentre();
            EXPECT_LT(std::abs(tip.x - centre.x), face.w * 0.1f);
            EXPECT_LT(std::abs(tip.y - centre.y), face.h * 0.1f);
        }
        // The tap-to-play panel is left off here; the caller switches it on again for the next
        // shape.
        hand.Object().SetActive(false);
        manager.panelTaptoPlay->SetActive(false);
    }

    /// A promotion picture in the image cache, as an earlier launch left it.
    void CachePromotion() {
        // The name is both the file's name in the cache and the value stored in the preferences.
        // Both must agree for the menu's ReadImage to find the picture.
        const std::string name = game::ImageCache::FileName("promotion");
        const game::ImageCache cache(dir.Path(), "/Images");
        ASSERT_TRUE(cache.Write(name, {}));
        ASSERT_TRUE(engine::SavePng(engine::PixelImage::Create(40, 60), cache.PathOf(name)));
        modules.prefs->SetString(game::DialogManager::Instance()->FILENAME_IMG_ADS, name);
    }

    // Members are destroyed in reverse order, so the modules and the engine go before the folder
    // their files lie in.
    testsupport::ScopedTempDir dir;
    engine::Engine engine;
    game::GameModules modules;
};

TEST_P(ScreenLayoutTest, EveryMenuScreenKeepsItsButtonsAndTextsOnTheWindowAndClearOfTheBanner) {
    ASSERT_NO_FATAL_FAILURE(Open("SceneMenu"));
    ASSERT_NO_FATAL_FAILURE(CachePromotion());
    game::GameMenu& menu = *game::GameMenu::Instance();
    game::DialogManager& dialogs = *game::DialogManager::Instance();
    Each([&](const Shape& shape) {
        Check(shape, "menu");
        menu.ShowShop();
        Check(shape, "shop");
        menu.panelAdvertise->SetActive(true);
        Check(shape, "not enough gems");
        menu.panelAdvertise->SetActive(false);
        menu.CancelShop();
        // A sentence of realistic length, so that the notice is measured with text that needs
        // room.
        dialogs.textDialogPBM->text = "A new version is out: update for new snakes and a faster start.";
        dialogs.dialogPBM->SetActive(true);
        Check(shape, "update notice");
        dialogs.dialogPBM->SetActive(false);
        dialogs.ReadImage();
        // The picture takes some frames to appear, so the test waits for the dialog instead of
        // assuming a number of frames.
        ASSERT_TRUE(test::FramesUntil(engine, [&] { return dialogs.dialogAds->ActiveSelf(); })) << "the promotion never showed";
        Check(shape, "promotion");
        dialogs.CancelAds();
        menu.Leadboard();
        Frames(5);
        GameObject* board = Named("GamesServiceScreen");
        ASSERT_NE(board, nullptr);
        Check(shape, "leaderboard");
        // The board would otherwise stay over the menu and be measured in the next shape's views.
        engine.Destroy(board);
    });
}

TEST_P(ScreenLayoutTest, EveryPlayScreenKeepsItsButtonsAndTextsOnTheWindowAndClearOfTheBanner) {
    ASSERT_NO_FATAL_FAILURE(Open("ScenePlay"));
    game::GameManager& manager = *game::GameManager::Instance();
    // Every skill button is switched on so that each is measured, and so that the hand has its
    // targets.
    for (game::ImageButtonSkill* skill : manager.listImageButtonTypeSnake) skill->Object().SetActive(true);
    Each([&](const Shape& shape) {
        Check(shape, "tap to play");
        manager.panelTaptoPlay->SetActive(false);
        manager.panelPause->SetActive(true);
        Check(shape, "pause");
        manager.panelPause->SetActive(false);
        manager.panelGameOver->Object().SetActive(true);
        // Brings up the continue button, so the panel is measured with it.
        manager.panelGameOver->ActivateBttnTapToContinue();
        Check(shape, "game over");
        manager.panelGameOver->Object().SetActive(false);
        ExpectTheHandOnEachSkill(shape, manager);
        manager.panelTaptoPlay->SetActive(true);
    });
}

/// The game's own full-screen ads, over the banner's usual place only: they hide the banner.
class FullScreenAdLayoutTest : public ScreenLayoutTest {
protected:
    /// The ad on screen, laid out on each shape in turn, keeps its parts apart and on the window.
    void CheckEachShape(const engine::AdScreen& screen) {
        ASSERT_TRUE(screen.Showing());
        for (const auto& [w, h] : testsupport::kFullScreenAdShapes) {
            SCOPED_TRACE(testing::Message() << w << 'x' << h);
            modules.render->SetScreenSize(w, h);
            Frames(1);
            // A separate renderer of the same size does the measuring, as the scene's own drawing
            // is off.
            auto measure = engine::Renderer::CreateHeadless(w, h);
            const auto parts = screen.Parts(*measure);
            ASSERT_TRUE(parts);
            testsupport::ExpectPartsApartAndOnTheScreen(*parts, w, h);
        }
    }
};

TEST_P(FullScreenAdLayoutTest, TheMenusGiftVideoAndAnInterstitialLieApartOnEveryShape) {
    ASSERT_NO_FATAL_FAILURE(Open("SceneMenu"));
    engine::AdScreen& screen = engine.GetModule<engine::AdsModule>()->Screen();
    game::GameMenu::Instance()->ShowRewardBasedVideo();
    {
        SCOPED_TRACE("gift video");
        CheckEachShape(screen);
    }
    // The video has to be closed before the interstitial is asked for; the frames after it let the
    // closing finish.
    ASSERT_TRUE(screen.Back()) << "the gift video cannot be closed";
    Frames(30);
    game::AdsManager::Instance()->ShowInterstitialAds();
    SCOPED_TRACE("interstitial");
    CheckEachShape(screen);
}

// Googletest registers tests under their fixture's own name, so this suite runs just the ad test
// and not those of its base class.
INSTANTIATE_TEST_SUITE_P(Banner, FullScreenAdLayoutTest, ::testing::Values("BOTTOM"),
                         [](const auto& info) { return std::string(info.param); });

// The placement doubles as the test's name suffix, which must stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(Placements, ScreenLayoutTest, ::testing::Values("BOTTOM", "TOP", "CUSTOM", "MIDDLE"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
