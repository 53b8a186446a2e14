/*
 * Checks how the play and menu cameras adapt their half-height to the screen shape, and how the
 * play camera follows the snake. A helper builds a private engine with a headless renderer, runs
 * one frame and returns the fitted size; the follow test uses the shared world fixture instead.
 * The menu camera also writes a static banner offset on LevelGame, which outlives each engine, so
 * the test that uses it sets and restores it by hand.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/LevelGame.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "snake/Snake.h"
#include "world/CameraController1.h"
#include "world/CameraMenu.h"
#include "world/WorldTest.h"

namespace {

using engine::Vec3;
using game::LevelGame;

struct Screen {
    int width;
    int height;
};

/// Starts a camera of half-height `design` with controller C on a screen of the given size.
template <class C>
float Fitted(Screen screen, float design) {
    engine::Engine engine;
    engine.AddModule(std::make_unique<engine::RenderModule>(engine::Renderer::CreateHeadless(1080, 1920)));
    engine::GameObject* object = engine.CreateObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = design;
    camera->SetScreenSize(screen.width, screen.height);
    // The controller is added after the design size and screen size are set, so that both are in
    // place when it fits the camera in the single frame below.
    object->AddComponent<C>();
    engine.RunFrame(1.0f / 60.0f);
    return camera->orthographicSize;
}

TEST(CameraFitting, PlayCameraWidensOnlyNarrowScreensAndOnlyItsDesignSize) {
    struct Case {
        Screen screen;
        float design;
        float expected;
    };
    // 1080 x 2400 is 1.25 times as tall for its width as 1080 x 1920, so 9.6 becomes 9.6 * 1.25 =
    // 12. Sizes 8.0 and 9.7 stay as they are on that same screen.
    const Case cases[] = {
        {{1080, 2400}, 9.6f, 12.0f}, {{1080, 1920}, 9.6f, 9.6f}, {{1440, 1920}, 9.6f, 9.6f},
        {{720, 1600}, 9.6f, 12.0f},  {{1080, 2400}, 8.0f, 8.0f}, {{1080, 2400}, 9.7f, 9.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << " x " << c.screen.height << ", " << c.design);
        EXPECT_NEAR(Fitted<game::CameraController1>(c.screen, c.design), c.expected, 1e-4f);
    }
}

TEST(CameraFitting, PlayCameraFitsAgainWhenTheWindowChangesAndACopyFitsItsOwnCamera) {
    engine::Engine engine;
    engine.AddModule(std::make_unique<engine::RenderModule>(engine::Renderer::CreateHeadless(1080, 1920)));
    engine::GameObject* object = engine.CreateObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = 9.6f;
    camera->SetScreenSize(1080, 1920);
    object->AddComponent<game::CameraController1>();
    engine.RunFrame(1.0f / 60.0f);
    camera->SetScreenSize(1080, 2400);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(camera->orthographicSize, 12.0f, 1e-4f);

    auto* copy = engine.Instantiate(*object, {}, 0.0f)->GetComponent<engine::Camera>();
    // The copy is taken after the first camera has grown to 12, so its size is put back to 9.6 to
    // show that it fits itself and leaves the first one alone.
    copy->orthographicSize = 9.6f;
    copy->SetScreenSize(720, 1600);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(copy->orthographicSize, 12.0f, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize, 12.0f, 1e-4f);
}

TEST(CameraFitting, MenuCameraWidensAnyDesignSizeAndRecordsTheBannerRoom) {
    LevelGame::deltaYAdsBannel = 0.0f;
    EXPECT_NEAR(Fitted<game::CameraMenu>({1080, 2400}, 5.0f), 6.25f, 1e-4f);
    EXPECT_NEAR(LevelGame::deltaYAdsBannel, 240.0f, 1e-3f);

    // A 9:16 or wider screen changes nothing and writes nothing.
    LevelGame::deltaYAdsBannel = 7.0f;
    // The sentinel 7 would be overwritten if either of these screens recorded any banner room.
    EXPECT_FLOAT_EQ(Fitted<game::CameraMenu>({1080, 1920}, 9.6f), 9.6f);
    EXPECT_FLOAT_EQ(Fitted<game::CameraMenu>({1200, 1600}, 9.6f), 9.6f);
    EXPECT_EQ(LevelGame::deltaYAdsBannel, 7.0f);
    LevelGame::deltaYAdsBannel = 0.0f;
}

class CameraFollowTest : public game::WorldTest {};

TEST_F(CameraFollowTest, PlayCameraStaysFourUnitsAboveTheLivingSnake) {
    camera->Object().SetPosition({0.5f, 0.0f, -10.0f});
    camera->Object().AddComponent<game::CameraController1>();
    SetFrontLine(3.0f);
    Frames(1);
    EXPECT_EQ(camera->Object().Position(), (Vec3{0.5f, 7.0f, -10.0f}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.6f);

    snake->stateSnake = game::StateSnake::Death;
    // A camera still following would climb to 8 + 4 = 12; it has to stay at 3 + 4 = 7.
    SetFrontLine(8.0f);
    Frames(2);
    EXPECT_EQ(camera->Object().Position(), (Vec3{0.5f, 7.0f, -10.0f})) << "the camera stops where the snake died";
}

}  // namespace
