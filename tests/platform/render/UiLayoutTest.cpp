#include <gtest/gtest.h>

#include "platform/render/UiTestCanvas.h"

namespace engine {
namespace {

struct WindowCase {
    int width;
    int height;
    float scale;
    Vec2 canvas;
    FRect centred;     // 200 x 100, 700 below the centre
    FRect corner;      // 100 x 50, pinned 20 from the top-right corner
    FRect inset;       // fills the canvas less 20 on each side
    FRect cornerChild; // 10 x 10, 5 inside the corner box's bottom left
};

class UiLayoutTest : public UiTestCanvas, public testing::WithParamInterface<WindowCase> {};

TEST_P(UiLayoutTest, AnchorsPivotsAndSizesFollowTheWindow) {
    const WindowCase& c = GetParam();
    render->SetScreenSize(c.width, c.height);

    GameObject* centred = Box("centred", {0.0f, -700.0f}, {200.0f, 100.0f});

    GameObject* corner = Box("corner", {-20.0f, -20.0f}, {100.0f, 50.0f});
    RectOf(corner).anchorMin = RectOf(corner).anchorMax = {1.0f, 1.0f};
    RectOf(corner).pivot = {1.0f, 1.0f};

    GameObject* inset = Box("inset", {}, {-40.0f, -40.0f});
    RectOf(inset).anchorMin = {0.0f, 0.0f};
    RectOf(inset).anchorMax = {1.0f, 1.0f};

    GameObject* child = Box("child", {5.0f, 5.0f}, {10.0f, 10.0f}, corner);
    RectOf(child).anchorMin = RectOf(child).anchorMax = RectOf(child).pivot = {0.0f, 0.0f};

    EXPECT_FLOAT_EQ(ui->Scale(), c.scale);
    EXPECT_FLOAT_EQ(ui->CanvasSize().x, c.canvas.x);
    EXPECT_FLOAT_EQ(ui->CanvasSize().y, c.canvas.y);
    ExpectRect(RectOf(centred).ScreenRect(), c.centred);
    ExpectRect(RectOf(corner).ScreenRect(), c.corner);
    ExpectRect(RectOf(inset).ScreenRect(), c.inset);
    ExpectRect(RectOf(child).ScreenRect(), c.cornerChild);
    EXPECT_EQ(RectOf(child).ParentRect(), &RectOf(corner));
    EXPECT_EQ(RectOf(corner).ParentRect(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, UiLayoutTest,
    testing::Values(
        // Reference shape at half size: everything halves.
        WindowCase{540, 960, 0.5f, {1080, 1920}, {220, 805, 100, 50}, {480, 10, 50, 25}, {10, 10, 520, 940},
                   {482.5f, 27.5f, 5, 5}},
        // Taller than 9:16: width rules, the canvas grows taller.
        WindowCase{1080, 2400, 1.0f, {1080, 2400}, {440, 1850, 200, 100}, {960, 20, 100, 50}, {20, 20, 1040, 2360},
                   {965, 55, 10, 10}},
        // Wider than 9:16: height rules, the canvas grows wider.
        WindowCase{1440, 1920, 1.0f, {1440, 1920}, {620, 1610, 200, 100}, {1320, 20, 100, 50}, {20, 20, 1400, 1880},
                   {1325, 55, 10, 10}}));

class UiPlacementTest : public UiTestCanvas {};

TEST_F(UiPlacementTest, ObjectScaleShrinksTheRectangleAndItsChildrenAboutThePivot) {
    render->SetScreenSize(1080, 1920);
    GameObject* panel = Box("panel", {}, {400.0f, 200.0f});
    RectOf(panel).pivot = {0.0f, 0.0f};  // bottom-left corner at the centre of the canvas
    panel->SetLocalScale({0.5f, 0.5f});
    GameObject* fill = Box("fill", {}, {});
    fill->SetParent(panel, false);
    RectOf(fill).Stretch();
    GameObject* right = Box("right", {200.0f, 0.0f}, {40.0f, 40.0f}, panel);

    ExpectRect(RectOf(panel).ScreenRect(), {540, 860, 200, 100});
    ExpectRect(RectOf(fill).ScreenRect(), {540, 860, 200, 100});
    // 200 right of the panel's centre in its unscaled units lands at (940, 1060); halved towards the
    // pivot (540, 960) that is (740, 1010).
    ExpectRect(RectOf(right).ScreenRect(), {730, 900, 20, 20});
    EXPECT_EQ(RectOf(fill).Size(), (Vec2{400.0f, 200.0f}));
}

TEST_F(UiPlacementTest, ObjectPositionsFollowTheLayoutInCanvasUnits) {
    render->SetScreenSize(540, 960);
    GameObject* strip = Box("strip", {-100.0f, 0.0f}, {1000.0f, 200.0f});
    strip->SetLocalScale({0.5f, 1.0f});
    GameObject* entry = Box("entry", {300.0f, 0.0f}, {100.0f, 100.0f}, strip);
    // A plain object in between passes the strip's rectangle through.
    GameObject* group = engine.CreateObject("group", strip);
    GameObject* nested = Box("nested", {-300.0f, 0.0f}, {100.0f, 100.0f}, group);

    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(strip->Position(), (Vec3{440.0f, 960.0f, 0.0f}));
    EXPECT_EQ(entry->Position(), (Vec3{590.0f, 960.0f, 0.0f}));
    EXPECT_EQ(nested->Position(), (Vec3{290.0f, 960.0f, 0.0f}));

    RectOf(strip).anchoredPosition.x = 0.0f;
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(entry->Position().x, 690.0f);

    // Taken out with the plain object above it, the nested rectangle is laid out on the canvas; put under
    // the entry, in the entry (halved across by the strip's scale).
    group->SetParent(nullptr, false);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(nested->Position(), (Vec3{240.0f, 960.0f, 0.0f}));
    group->SetParent(entry, false);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(nested->Position(), (Vec3{540.0f, 960.0f, 0.0f}));

    // A taller window moves the strip up the taller canvas, and what stands on it with it.
    render->SetScreenSize(540, 1200);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(entry->Position(), (Vec3{690.0f, 1200.0f, 0.0f}));
}

TEST_F(UiPlacementTest, WithoutACanvasModuleRectanglesUseTheReferenceArea) {
    Engine bare;
    GameObject* object = bare.CreateObject("box");
    UiRect* rect = object->AddComponent<UiRect>();
    rect->sizeDelta = {100.0f, 100.0f};
    ExpectRect(rect->ScreenRect(), {490, 910, 100, 100});
}

}  // namespace
}  // namespace engine
