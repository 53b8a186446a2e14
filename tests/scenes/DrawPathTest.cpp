#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/BuildEngine.h"
#include "platform/ads/AdsModule.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelCompare.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "play/GameManager.h"
#include "screens/GameMenu.h"
#include "snake/Snake.h"
#include "world/ObjectGenerator.h"

namespace {

using testsupport::ShareDiffering;

using engine::PixelImage;

enum class Shot { BusyPlay, BlackHoleMap, Menu, Shop, AdOverPlay };

/// The game on a headless screen of the given size, played by the bot to a frame worth drawing.
class Game {
public:
    Game(int width, int height, Shot shot) {
        game::EngineDef def;
        def.renderer = engine::Renderer::CreateHeadless(width, height);
        def.seed = 7;
        def.bot = true;
        const bool menu = shot == Shot::Menu || shot == Shot::Shop;
        def.scene = menu ? "SceneMenu" : "ScenePlay";
        modules = game::BuildEngine(engine, std::move(def));
        modules.render->drawing = false;
        for (int frame = 0; frame < 180; ++frame) {
            if (game::Snake* snake = game::Snake::Instance(); snake && !menu)
                snake->AddTail(std::max(0, 120 - snake->SegmentCount()));
            engine.RunFrame(1.0f / 60.0f);
        }
        if (shot == Shot::BlackHoleMap) engine.FindObjectOfType<game::ObjectGenerator>()->GeneratorMapBlackHole();
        if (shot == Shot::Shop) game::GameMenu::Instance()->ShowShop();
        if (shot == Shot::AdOverPlay) ShowHouseAd();
        engine.RunFrame(1.0f / 60.0f);
        modules.render->drawing = true;
    }

    /// The frame as drawn by the quick path (scaled copies, covered drawables and the clear skipped), after a
    /// frame that makes the copies; or by plain SDL scaling of everything in view over a cleared frame.
    PixelImage Draw(bool quick) {
        engine::Renderer& renderer = *modules.render->GetRenderer();
        renderer.quickCopies = quick;
        modules.render->skipCovered = quick;
        modules.render->Draw();
        modules.render->Draw();
        return renderer.ReadPixels();
    }

    /// One of the game's house ads as a full-screen video, over the run and its banner.
    void ShowHouseAd() {
        engine::AdAnswer answer;
        while (!answer.filled) answer = modules.ads->Answer(engine::AdRequest().AddTestDevice("test"), "test");
        engine::FullScreenAd ad = engine::AdsModule::FullScreen(answer, "test");
        ad.videoSeconds = 15.0f;
        ASSERT_TRUE(modules.ads->Screen().Show(std::move(ad)));
    }

    engine::Engine engine;
    game::GameModules modules;
};


struct Case {
    int width, height;
    Shot shot;
    const char* name;
    /// Plain scaling leaves a pixel column unpainted where the repeats of a wide backdrop meet.
    double seams = 0.0;
};

/// Expects the quick path to draw the picture plain scaling draws; returns the world drawables it drew.
int ExpectTheSamePicture(const Case& c) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    Game game(c.width, c.height, c.shot);
    const PixelImage quick = game.Draw(true);
    const int drawn = game.modules.render->DrawnLastFrame();
    const PixelImage plain = game.Draw(false);
    EXPECT_EQ(quick.rgba.size(), plain.rgba.size());
    EXPECT_FALSE(quick.rgba.empty());
    if (quick.rgba.empty() || quick.rgba.size() != plain.rgba.size()) return drawn;
    // Edges may land a pixel apart and filtering may round differently; the picture is the same.
    EXPECT_LT(ShareDiffering(quick, plain, 24), 0.005 + c.seams);
    EXPECT_LT(ShareDiffering(quick, plain, 4), 0.02 + c.seams);
    return drawn;
}

TEST(DrawPathTest, TheQuickPathDrawsWhatPlainScalingDraws) {
    const Case cases[] = {
        {1080, 1920, Shot::BusyPlay, "busy play"},
        {540, 960, Shot::BusyPlay, "busy play"},
        {1080, 2400, Shot::BusyPlay, "busy play"},
        {1920, 1080, Shot::BusyPlay, "busy play", 4.0 / 1920.0},
        {1080, 1920, Shot::BlackHoleMap, "black hole"},
        {1080, 2400, Shot::BlackHoleMap, "black hole"},
        {1080, 1920, Shot::Menu, "menu"},
        {540, 960, Shot::Menu, "menu"},
        {1080, 1920, Shot::Shop, "shop"},
        {1080, 2400, Shot::Shop, "shop"},
    };
    for (const Case& c : cases) ExpectTheSamePicture(c);
}

// Under the ad the quick path draws neither the run, nor the interface, nor the banner.
TEST(DrawPathTest, AFullScreenAdOverARunDrawsWhatEverythingDrawnBelowItShows) {
    const Case cases[] = {
        {1080, 1920, Shot::AdOverPlay, "full-screen ad"},
        {1080, 1080, Shot::AdOverPlay, "full-screen ad"},
        {1920, 1080, Shot::AdOverPlay, "full-screen ad"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpectTheSamePicture(c), 0);
}

TEST(DrawPathTest, SpaceFillsAWindowWiderThanTheLaneAndTheLaneKeepsItsWidth) {
    Game game(1920, 1080, Shot::BusyPlay);
    const PixelImage frame = game.Draw(true);
    const engine::Camera* camera = engine::Camera::Main(game.engine);
    ASSERT_NE(camera, nullptr);
    const engine::Color32 clear{static_cast<std::uint8_t>(camera->background.r * 255.0f + 0.5f),
                                static_cast<std::uint8_t>(camera->background.g * 255.0f + 0.5f),
                                static_cast<std::uint8_t>(camera->background.b * 255.0f + 0.5f), 255};
    // Down both outer columns of the window: space, not the bare clear colour.
    for (const int x : {0, frame.width - 1}) {
        int bare = 0;
        for (int y = 0; y < frame.height; ++y) bare += frame.At(x, y) == clear;
        EXPECT_LT(bare, frame.height / 10) << "column " << x;
    }
    int lanes = 0;
    for (engine::GameObject* object : game.engine.AllObjects()) {
        if (object->name != "Background") continue;
        const engine::WorldRect lane = object->GetComponent<engine::SpriteRenderer>()->Bounds();
        EXPECT_NEAR(lane.max.x - lane.min.x, 10.8f, 1e-3f);
        ++lanes;
    }
    EXPECT_EQ(lanes, 1);
}

}  // namespace
