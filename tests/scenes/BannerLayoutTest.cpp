#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BuildEngine.h"
#include "core/Config.h"
#include "platform/ads/AdsModule.h"
#include "platform/ads/BannerView.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiRect.h"
#include "play/GameManager.h"
#include "screens/PanelGameOver.h"
#include "services/AdsAdMob.h"
#include "services/AdsManager.h"
#include "snake/ImageButtonSkill.h"

namespace {

using engine::FRect;

bool Overlap(const FRect& a, const FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

struct Layout {
    const char* strBanner;
    int width;
    int height;
};

void PrintTo(const Layout& l, std::ostream* out) { *out << l.strBanner << ' ' << l.width << 'x' << l.height; }

class BannerLayoutTest : public ::testing::TestWithParam<Layout> {
protected:
    ~BannerLayoutTest() override { game::Config::STRBANNER = "BOTTOM"; }

    /// Opens `scene` on the parameter's screen and banner place, with ads that always fill, and runs
    /// `frames` frames undrawn.
    void Open(const char* scene, int frames) {
        game::Config::STRBANNER = GetParam().strBanner;
        game::EngineDef def;
        def.renderer = engine::Renderer::CreateHeadless(GetParam().width, GetParam().height);
        ASSERT_NE(def.renderer, nullptr);
        def.scene = scene;
        def.adNetworks.loadSeconds = 0.2f;
        def.adNetworks.fillRate = 1.0f;
        def.adNetworks.failRate = 0.0f;
        game::BuildEngine(engine, std::move(def)).render->drawing = false;
        for (int frame = 0; frame < frames; ++frame) engine.RunFrame(1.0f / 60.0f);
    }

    /// The banner shows, and none of at least `buttons` active buttons lies under it.
    void ExpectButtonsClearOfTheBanner(int buttons) {
        const auto& banner = game::AdsManager::Instance()->theAdsAdmob->bannerView;
        ASSERT_TRUE(banner && banner->Visible());
        int seen = 0;
        for (engine::GameObject* object : engine.AllObjects()) {
            if (!object->ActiveInHierarchy() || !object->GetComponent<engine::UiButton>()) continue;
            ++seen;
            EXPECT_FALSE(Overlap(object->GetComponent<engine::UiRect>()->ScreenRect(), banner->Rect())) << object->name;
        }
        EXPECT_GE(seen, buttons);
    }

    engine::Engine engine;
};

// Every button of the play scene (the display's, all three skills, the game-over panel's) stays clear of
// the banner, wherever the banner sits and whatever the screen's shape.
TEST_P(BannerLayoutTest, TheBannerHidesNoButton) {
    ASSERT_NO_FATAL_FAILURE(Open("ScenePlay", 30));
    game::GameManager& manager = *game::GameManager::Instance();
    for (game::ImageButtonSkill* skill : manager.listImageButtonTypeSnake) skill->Object().SetActive(true);
    manager.panelGameOver->Object().SetActive(true);
    manager.panelGameOver->ActivateBttnTapToContinue();
    engine.RunFrame(1.0f / 60.0f);
    ExpectButtonsClearOfTheBanner(6);
}

class MenuBannerLayoutTest : public BannerLayoutTest {};

// The menu too shows the banner, from its first load on (at the bottom, where the game puts it).
TEST_P(MenuBannerLayoutTest, TheBannerHidesNoButtonOfTheMenu) {
    ASSERT_NO_FATAL_FAILURE(Open("SceneMenu", 120));
    ExpectButtonsClearOfTheBanner(4);
}

INSTANTIATE_TEST_SUITE_P(Placements, BannerLayoutTest,
                         ::testing::Values(Layout{"BOTTOM", 540, 960}, Layout{"BOTTOM", 1080, 2400},
                                           Layout{"BOTTOM", 1080, 1920}, Layout{"TOP", 540, 960},
                                           Layout{"TOP", 1080, 2400}, Layout{"TOP", 1200, 1600}));

INSTANTIATE_TEST_SUITE_P(Placements, MenuBannerLayoutTest,
                         ::testing::Values(Layout{"BOTTOM", 540, 960}, Layout{"BOTTOM", 1080, 2400},
                                           Layout{"BOTTOM", 1080, 1920}, Layout{"BOTTOM", 1200, 1600}));

}  // namespace
