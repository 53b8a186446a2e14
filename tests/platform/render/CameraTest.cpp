/*
 * Checks the mapping between world, screen and draw coordinates of an orthographic Camera, and
 * which camera counts as the main one. The fixture sets a 1080x1920 screen on the render module
 * and puts the camera away from the origin, so a mapping that ignored its position would fail. The
 * last test uses an engine without that module and expects the same screen size as a fallback.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"

namespace engine {
namespace {

// Compares each axis within 0.001, because scaling between pixels and units rounds in float.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        module = engine.AddModule(std::make_unique<RenderModule>(nullptr));
        module->SetScreenSize(1080, 1920);
        object = engine.CreateObject("camera");
        // The offset position is the centre of the view, so the expected values below are written
        // as 2 or 30 plus or minus half the view size.
        object->SetPosition({2.0f, 30.0f, -10.0f});
        camera = object->AddComponent<Camera>();
    }
    Engine engine;
    RenderModule* module = nullptr;
    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenEdgesMapToTheViewEdges) {
    // At 100 pixels per unit the view reaches 1080 / 2 / 100 = 5.4 units to each side and 1920 / 2
    // / 100 = 9.6 up and down.
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100.0f);
    // Screen origin is the bottom-left corner, y up.
    struct Case {
        // Screen z is the distance in front of the camera: depth 10 from a camera at z = -10 gives
        // world z = 0.
        Vec3 screen, world;
    } cases[] = {
        {{0, 0, 0}, {2 - 5.4f, 30 - 9.6f, -10}},
        {{1080, 1920, 0}, {2 + 5.4f, 30 + 9.6f, -10}},
        {{540, 960, 10}, {2, 30, 0}},
        {{1080, 960, 0}, {2 + 5.4f, 30, -10}},
        {{0, 1920, 0}, {2 - 5.4f, 30 + 9.6f, -10}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
    }
    const WorldRect view = camera->ViewBounds();
    EXPECT_NEAR(view.min.x, 2 - 5.4f, 1e-4f);
    EXPECT_NEAR(view.max.x, 2 + 5.4f, 1e-4f);
    EXPECT_NEAR(view.min.y, 30 - 9.6f, 1e-4f);
    EXPECT_NEAR(view.max.y, 30 + 9.6f, 1e-4f);
}

TEST_F(CameraTest, RoundTripFollowsSizeAndPosition) {
    // The size is half the view height in units, so 2400 / (2 * 12) keeps 100 pixels per unit and
    // the half width stays 5.4.
    camera->orthographicSize = 12.0f;
    module->SetScreenSize(1080, 2400);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 100.0f);
    EXPECT_NEAR(camera->ScreenToWorldPoint({1080, 0, 0}).x, 2 + 5.4f, 1e-4f);
    object->SetPosition({-3.0f, 7.5f, 0.0f});
    for (Vec3 p : {Vec3{0.3f, -4.0f, 2.0f}, Vec3{100.0f, 250.0f, 0.0f}, Vec3{-3.0f, 7.5f, 0.0f}})
        ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p);
}

TEST_F(CameraTest, DrawPointsHaveTheOriginTopLeft) {
    const Vec2 topLeft = camera->WorldToDrawPoint({2 - 5.4f, 30 + 9.6f});
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-2f);
    EXPECT_NEAR(topLeft.y, 0.0f, 1e-2f);
    // One unit below the centre at y = 30 lands 100 pixels further down: 960 + 100 = 1060.
    const Vec2 lower = camera->WorldToDrawPoint({2, 29});
    EXPECT_NEAR(lower.x, 540.0f, 1e-2f);
    EXPECT_NEAR(lower.y, 1060.0f, 1e-2f);
}

TEST_F(CameraTest, OwnScreenSizeOverridesTheModule) {
    camera->SetScreenSize(200, 400);
    EXPECT_EQ(camera->ScreenSize(), (Vec2{200, 400}));
    // A zero size removes the camera's own setting, and the module's size applies again.
    camera->SetScreenSize(0, 0);
    EXPECT_EQ(camera->ScreenSize(), (Vec2{1080, 1920}));
}

TEST_F(CameraTest, MainIsTheFirstActiveRegisteredCamera) {
    EXPECT_EQ(Camera::Main(engine), camera);
    Camera* second = engine.CreateObject("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), camera);
    object->SetActive(false);
    EXPECT_EQ(Camera::Main(engine), second);
    // Reactivating does not win back the first place: the camera now queues behind the second one
    // and becomes main only once that is inactive.
    object->SetActive(true);
    EXPECT_EQ(Camera::Main(engine), second);
    second->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), camera);
    object->SetActive(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST(CameraWithoutModuleTest, FallsBackToTheFirstCameraAndPortraitScreen) {
    Engine engine;
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Camera* camera = engine.CreateObject("camera")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), camera);
    EXPECT_EQ(camera->ScreenSize(), (Vec2{1080, 1920}));
}

}  // namespace
}  // namespace engine
