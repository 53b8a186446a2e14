/*
 * Renders small UI scenes without a visible window and checks the pixels that come out. Each test
 * puts boxes on a shared backdrop, calls Frame to run the engine once and read the picture back,
 * then probes single pixels or scans for the extent of bright ones. Layout is given in canvas
 * units with y up from the centre, while probes are window pixels with y down from the top, four
 * units to a pixel. The cover test also compares draw call counts with the optimisations off and
 * on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/render/PixelImage.h"
#include "platform/render/Sprite.h"
#include "platform/render/UiButton.h"
#include "platform/render/UiImage.h"
#include "platform/render/UiScrollArea.h"
#include "platform/render/UiText.h"
#include "platform/render/UiTestCanvas.h"

namespace engine {
namespace {

constexpr Color32 kBlue{0, 0, 128, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

/// A 270 x 480 headless window (a quarter of the reference size) under a dark blue backdrop panel.
class UiDrawTest : public UiTestCanvas {
protected:
    // The backdrop is a box of no size stretched over the whole canvas. Its red channel is 0,
    // which lets the text tests take any pixel with red above 128 as ink.
    UiDrawTest() : UiTestCanvas(Renderer::CreateHeadless(270, 480)) {
        GameObject* backdrop = Box("backdrop", {}, {});
        RectOf(backdrop).Stretch();
        backdrop->AddComponent<UiImage>()->color = kBlue.ToColor();
        canvas = backdrop;
    }

    // Each call advances the engine by a sixtieth of a second, so changes made to components or
    // pointers since the last call show up in the returned picture.
    PixelImage Frame() {
        engine.RunFrame(1.0f / 60.0f);
        return render->GetRenderer()->ReadPixels();
    }

    // Alpha is not compared. The tolerance is per channel and absorbs rounding; tests that scale a
    // picture pass a wider one.
    static void ExpectPixel(const PixelImage& image, int x, int y, Color32 expected, int tolerance = 3) {
        const Color32 p = image.At(x, y);
        EXPECT_NEAR(p.r, expected.r, tolerance) << "at " << x << ", " << y;
        EXPECT_NEAR(p.g, expected.g, tolerance) << "at " << x << ", " << y;
        EXPECT_NEAR(p.b, expected.b, tolerance) << "at " << x << ", " << y;
    }

    // Parent for the boxes of each test, so that they are drawn over the backdrop.
    GameObject* canvas;
};

TEST_F(UiDrawTest, RadialFillSweepsClockwiseFromTheTopAndClampsItsAmount) {
    // Window pixels 85..185 x 90..190, centre (135, 140).
    GameObject* ring = Box("ring", {0.0f, 400.0f}, {400.0f, 400.0f}, canvas);
    UiImage* image = ring->AddComponent<UiImage>();
    image->fillMethod = UiFillMethod::Radial360;
    // A quarter turn clockwise from the top covers just the top right quadrant. The probes lie 25
    // pixels across and 25 down or up from the centre, in the middle of their quadrants and well
    // away from the sweep's edges.
    image->SetFillAmount(0.25f);
    PixelImage frame = Frame();
    ExpectPixel(frame, 160, 115, kWhite);  // top right
    ExpectPixel(frame, 110, 115, kBlue);   // top left
    ExpectPixel(frame, 160, 165, kBlue);   // bottom right

    image->SetFillAmount(-0.2f);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    frame = Frame();
    ExpectPixel(frame, 160, 115, kBlue);

    image->SetFillAmount(1.7f);
    EXPECT_EQ(image->FillAmount(), 1.0f);
    frame = Frame();
    ExpectPixel(frame, 110, 165, kWhite);

    // Every ordered comparison with NaN is false, so a clamp made of comparisons alone could let
    // it through; it has to end as an empty fill.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(UiDrawTest, HeldButtonIsDrawnDarker) {
    GameObject* object = Box("button", {}, {400.0f, 200.0f}, canvas);  // window 85..185 x 215..265
    object->AddComponent<UiImage>();
    object->AddComponent<UiButton>();
    ExpectPixel(Frame(), 135, 240, kWhite);
    ui->PointerDown(0, {135.0f, 240.0f});
    // The white image is multiplied by the pressed tint: 199 of 255 is about 0.78 on each channel.
    ExpectPixel(Frame(), 135, 240, {199, 199, 199, 255});
    ui->PointerUp(0, {135.0f, 240.0f});
    ExpectPixel(Frame(), 135, 240, kWhite);
}

TEST_F(UiDrawTest, ScrolledContentIsDrawnOnlyInsideTheView) {
    GameObject* view = Box("view", {}, {400.0f, 400.0f}, canvas);  // window 85..185 x 190..290
    view->AddComponent<UiScrollArea>();
    GameObject* strip = Box("strip", {200.0f, 0.0f}, {400.0f, 400.0f}, view);  // half past the right edge
    strip->AddComponent<UiImage>();
    // The strip spans window x 135..235 and the view ends at 185, so 175 lies in both while 195
    // lies in the strip alone and must show the backdrop.
    const PixelImage frame = Frame();
    ExpectPixel(frame, 175, 240, kWhite);
    ExpectPixel(frame, 195, 240, kBlue);
}

// The panel reaches 300 units from its centre and the box below 100. At x = 185 the box ends at
// 285 and is covered; turned by 45 degrees its corners reach about 141 units, to 326, and show.
// Text, a panel of alpha 0.9, a turned panel and a panel with a picture must leave the draw count
// unchanged.
TEST_F(UiDrawTest, WhatALaterOpaquePanelHidesIsNotDrawnAndTheFrameStaysTheSame) {
    struct Case {
        const char* name;
        Vec2 at;
        float turn = 0.0f;
        bool text = false;
        float panelAlpha = 1.0f;
        float panelTurn = 0.0f;
        bool panelPicture = false;
        bool hidden = false;
    } cases[] = {
        {"inside", {}, 0.0f, false, 1.0f, 0.0f, false, true},
        {"turned, still inside", {}, 45.0f, false, 1.0f, 0.0f, false, true},
        {"poking out", {220.0f, 0.0f}},
        {"by the edge", {185.0f, 0.0f}, 0.0f, false, 1.0f, 0.0f, false, true},
        {"by the edge, turned corners poking out", {185.0f, 0.0f}, 45.0f},
        {"text", {}, 0.0f, true},
        {"see-through panel", {}, 0.0f, false, 0.9f},
        {"turned panel", {}, 0.0f, false, 1.0f, 10.0f},
        {"panel of a picture", {}, 0.0f, false, 1.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* below = Box("below", c.at, {200.0f, 200.0f}, canvas);
        below->SetRotation(c.turn);
        if (c.text)
            below->AddComponent<UiText>()->text = "hidden?";
        else
            below->AddComponent<UiImage>()->color = {1.0f, 0.0f, 0.0f, 1.0f};
        GameObject* panel = Box("panel", {}, {600.0f, 600.0f}, canvas);
        panel->SetRotation(c.panelTurn);
        UiImage* page = panel->AddComponent<UiImage>();
        page->color = {0.2f, 0.9f, 0.3f, c.panelAlpha};
        if (c.panelPicture) page->sprite = MakeSprite(PixelImage::Create(4, 4, kWhite), 100.0f, "plain");
        // Draws the same scene with both shortcuts on or off and returns the draw call count with
        // the picture.
        const auto drawn = [&](bool quick) {
            render->skipCovered = quick;
            render->GetRenderer()->quickCopies = quick;
            const PixelImage frame = Frame();
            return std::pair{render->GetRenderer()->DrawCallCount(), frame};
        };
        const auto [plainCalls, plain] = drawn(false);
        const auto [quickCalls, quick] = drawn(true);
        // Just the covered box may drop out, so the count falls by one or not at all.
        EXPECT_EQ(quickCalls, c.hidden ? plainCalls - 1 : plainCalls);
        // Compared byte for byte with no tolerance, since the shortcuts must not alter the
        // picture.
        EXPECT_TRUE(quick.rgba == plain.rgba);
        // The fixture serves the whole loop, so boxes left over would cover or add to the next
        // case's scene.
        engine.Destroy(below);
        engine.Destroy(panel);
    }
}

TEST_F(UiDrawTest, SlicedPictureKeepsItsBorderWhileTheMiddleStretches) {
    // 64 x 64: a 16-pixel red frame round a green middle.
    PixelImage picture = PixelImage::Create(64, 64, {255, 0, 0, 255});
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) {
            // Four bytes per pixel, row by row; blue and alpha keep the values given at creation.
            std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
            p[0] = 0;
            p[1] = 255;
        }
    GameObject* panel = Box("panel", {}, {800.0f, 200.0f}, canvas);  // window 35..235 x 215..265
    UiImage* image = panel->AddComponent<UiImage>();
    image->sprite = MakeSprite(std::move(picture), 100.0f, "frame");
    image->sliceBorder = 16.0f;  // 16 canvas units: 4 window pixels
    PixelImage frame = Frame();
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // The first three probes lie within the 4-pixel border at the left, right and top. The one at
    // x = 45 is 10 pixels in, already past the border, so it is green only when the border keeps
    // its width.
    ExpectPixel(frame, 36, 240, red, 40);
    ExpectPixel(frame, 233, 240, red, 40);
    ExpectPixel(frame, 135, 216, red, 40);
    ExpectPixel(frame, 45, 240, green, 40);
    ExpectPixel(frame, 135, 240, green, 40);

    image->sliceBorder = 0.0f;  // stretched: the frame takes a quarter of the width on each side
    frame = Frame();
    // A quarter of the 200 window pixels is 50, so the red now runs from 35 to 85 and takes in the
    // same probe.
    ExpectPixel(frame, 45, 240, red, 40);
}

class UiTextDrawTest : public UiDrawTest, public testing::WithParamInterface<TextAlign> {};

TEST_P(UiTextDrawTest, TextSitsAtItsAlignmentEdgeCentredVertically) {
    GameObject* label = Box("label", {}, {800.0f, 200.0f}, canvas);  // window 35..235 x 215..265
    UiText* text = label->AddComponent<UiText>();
    text->text = "12";
    text->fontSize = 120.0f;  // 30 window pixels
    text->alignment = GetParam();
    const PixelImage frame = Frame();
    // Starting from an inverted box, the scan leaves right below left when no pixel is bright,
    // which the assertion after it catches.
    int left = frame.width, right = -1, top = frame.height, bottom = -1;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.At(x, y).r > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, left) << "nothing drawn";
    EXPECT_LE(bottom - top, 32);
    EXPECT_NEAR((top + bottom) * 0.5f, 240.0f, 4.0f);
    switch (GetParam()) {
        case TextAlign::Left: EXPECT_NEAR(left, 35, 4); break;
        case TextAlign::Center: EXPECT_NEAR((left + right) * 0.5f, 135.0f, 3.0f); break;
        // The rectangle ends at 235, so its last pixel column is 234.
        case TextAlign::Right: EXPECT_NEAR(right, 234, 4); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, UiTextDrawTest,
                         testing::Values(TextAlign::Left, TextAlign::Center, TextAlign::Right));

TEST_F(UiDrawTest, WrappedTextBreaksAtSpacesIntoLinesThatFitItsRectangle) {
    GameObject* label = Box("label", {}, {600.0f, 800.0f}, canvas);  // window 60..210 x 140..340
    UiText* text = label->AddComponent<UiText>();
    text->text = "one two three four five six seven";
    text->fontSize = 80.0f;  // 20 window pixels
    auto inked = [&] {
        const PixelImage frame = Frame();
        // During the scan w and h hold the right and bottom edges; the return below turns them
        // into a width and height.
        FRect box{static_cast<float>(frame.width), static_cast<float>(frame.height), -1.0f, -1.0f};
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x)
                if (frame.At(x, y).r > 128) {
                    box.x = std::min(box.x, static_cast<float>(x));
                    box.y = std::min(box.y, static_cast<float>(y));
                    box.w = std::max(box.w, static_cast<float>(x));
                    box.h = std::max(box.h, static_cast<float>(y));
                }
        return FRect{box.x, box.y, box.w - box.x, box.h - box.y};  // left, top, width, height
    };
    const FRect line = inked();
    EXPECT_GE(line.x, 60.0f) << "unwrapped, the one line is shrunk and cut to the rectangle";
    EXPECT_LE(line.x + line.w, 210.0f);
    EXPECT_LT(line.h, 26.0f);
    text->wrap = true;
    const FRect block = inked();
    EXPECT_GE(block.x, 60.0f);
    EXPECT_LE(block.x + block.w, 210.0f);
    EXPECT_GT(block.h, 3 * 20.0f) << "at least four lines";
    // The rectangle runs from y 140 to 340, so its middle is 240 however many lines there are.
    EXPECT_NEAR(block.y + block.h * 0.5f, 240.0f, 6.0f) << "the block centred on the rectangle";
}

}  // namespace
}  // namespace engine
