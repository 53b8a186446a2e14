#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/PixelCompare.h"
#include "platform/system/TestSupport.h"

namespace engine {
namespace {

using testsupport::ShareDiffering;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

std::shared_ptr<Texture> Solid(int w, int h, Color32 fill = {255, 255, 255, 255}) {
    return Texture::Create(PixelImage::Create(w, h, fill));
}

bool Lit(const PixelImage& image, int x, int y) { return image.At(x, y).r > 128; }

/// The columns holding any lit pixel: first and one past the last, {0, 0} when none.
std::pair<int, int> LitColumns(const PixelImage& image) {
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < image.height; ++y)
            if (Lit(image, x, y)) {
                if (first < 0) first = x;
                last = x;
            }
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::CreateHeadless(100, 100);
        ASSERT_NE(renderer, nullptr);
        renderer->BeginFrame(kBlack);
    }
    PixelImage Finish() {
        renderer->EndFrame();
        return renderer->ReadPixels();
    }
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, HeadlessHasItsSizeAndNoWindow) {
    EXPECT_EQ(renderer->Width(), 100);
    EXPECT_EQ(renderer->Height(), 100);
    EXPECT_EQ(renderer->Window(), nullptr);
    renderer->ToggleFullscreen();
    EXPECT_EQ(renderer->Width(), 100);
}

// A headless run that draws nothing (the bot playing an hour) must not hold a frame's 8 MB of pixels.
TEST(HeadlessRendererTest, HoldsNoFrameUntilOneIsDrawnOrRead) {
    for (const bool drawn : {true, false}) {
        auto r = Renderer::CreateHeadless(1080, 1920);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Native(), nullptr) << "the frame was made before anything asked for it";
        EXPECT_GT(r->MeasureText("42", 40).x, 0.0f);
        if (drawn) {
            r->BeginFrame({0.0f, 1.0f, 0.0f, 1.0f});
            r->EndFrame();
        }
        const PixelImage shown = r->ReadPixels();
        ASSERT_EQ(shown.width, 1080);
        ASSERT_EQ(shown.height, 1920);
        EXPECT_EQ(shown.At(540, 960), (Color32{0, drawn ? std::uint8_t{255} : std::uint8_t{0}, 0, 255}));
        EXPECT_NE(r->Native(), nullptr);
    }
}

TEST_F(RendererTest, ClearFillsAndFillRectBlendsOver) {
    renderer->FillRect(10, 10, 20, 20, {1, 0, 0, 1});
    renderer->FillRect(10, 10, 20, 20, {0, 0, 1, 0.5f});
    const PixelImage image = Finish();
    EXPECT_EQ(image.At(0, 0), (Color32{0, 0, 0, 255}));
    const Color32 mixed = image.At(20, 20);
    EXPECT_NEAR(mixed.r, 127, 2);
    EXPECT_NEAR(mixed.b, 128, 2);
}

TEST_F(RendererTest, DrawTexturePlacesPivotAndTints) {
    auto texture = Solid(8, 8);
    // Pivot at the bottom-right corner: the square lies up and left of (60, 40).
    renderer->DrawTexture(*texture, 60, 40, 20, 20, 0.0f, {0, 1, 0, 1}, {1.0f, 1.0f});
    const PixelImage image = Finish();
    EXPECT_EQ(image.At(50, 30), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(image.At(62, 30), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(image.At(50, 42), (Color32{0, 0, 0, 255}));
}

TEST_F(RendererTest, DrawTextureTurnsClockwiseAboutPivot) {
    auto texture = Solid(8, 8);
    // A bar reaching right from (50, 50); turned 90 degrees clockwise on screen it reaches down.
    renderer->DrawTexture(*texture, 50, 50, 40, 6, 90.0f, kWhite, {0.0f, 0.5f});
    const PixelImage image = Finish();
    EXPECT_TRUE(Lit(image, 50, 80));
    EXPECT_FALSE(Lit(image, 80, 50));
    EXPECT_FALSE(Lit(image, 50, 20));
}

/// A 16 x 16 picture whose every pixel differs: colours across and down, see-through towards one corner unless
/// `opaque`.
std::shared_ptr<Texture> Patterned(bool opaque = false) {
    PixelImage image = PixelImage::Create(16, 16, {0, 0, 0, 0});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * 16 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 16);
            p[1] = static_cast<std::uint8_t>(y * 16);
            p[2] = 200;
            p[3] = opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(255 - (x + y) * 4);
        }
    return Texture::Create(std::move(image));
}

// A backdrop (opaque, reaching off the output) is copied at its first draw, since SDL would scale it whole to draw
// it anyway; other pictures wait for a second frame at the size, so one that grows as it animates gets no copies.
// The first frame looks as drawing afresh does either way.
TEST_F(RendererTest, OnlyAnOpaquePictureReachingOffTheOutputIsCopiedAtItsFirstDraw) {
    struct Case {
        const char* name;
        bool opaque;
        FRect at;
        Color tint;
        int copiesAtFirst;
    } cases[] = {
        {"opaque, reaching off the output", true, {-10, -20, 130, 150}, kWhite, 1},
        {"opaque and tinted, reaching off the output", true, {-10, 30, 60, 90}, {0.2f, 0.6f, 1.0f, 1.0f}, 1},
        {"opaque, inside the output", true, {10, 10, 60, 70}, kWhite, 0},
        {"see-through, reaching off the output", false, {-10, -20, 130, 150}, kWhite, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = Patterned(c.opaque);
        const auto frame = [&](bool quick) {
            renderer->quickCopies = quick;
            renderer->BeginFrame({0.3f, 0.2f, 0.1f, 1.0f});
            renderer->DrawTexture(*picture, c.at.x, c.at.y, c.at.w, c.at.h, 0.0f, c.tint, {0, 0});
            return Finish();
        };
        const PixelImage fresh = frame(false);
        const PixelImage first = frame(true);
        EXPECT_EQ(renderer->MadeThisFrame().copies, c.copiesAtFirst);
        EXPECT_LE(ShareDiffering(fresh, first, 24), 0.005);
        EXPECT_LE(ShareDiffering(fresh, first, 2), 0.05);
    }
}


// Turned, mirrored and tinted pictures drawn again at a steady size come from copies made once; scaled
// unturned ones carry their tint in the copy. Both must look as drawing them afresh does.
TEST_F(RendererTest, CopiesOfTurnedAndTintedPicturesDrawWhatDrawingAfreshDraws) {
    const auto picture = Patterned();
    struct Case {
        const char* name;
        float angle;
        bool flipX, flipY;
        Color tint;
        BlendMode blend;
        /// Share of pixels that may differ besides: off the copies' angles, the copy is turned up to half a
        /// step (2.8 degrees) from the asked angle.
        double share;
    } cases[] = {
        {"turned a quarter", 90.0f, false, false, kWhite, BlendMode::Alpha, 0.0},
        {"turned on a step, tinted", 5.625f * 7, false, false, {1.0f, 0.5f, 0.2f, 1.0f}, BlendMode::Alpha, 0.0},
        {"turned back, see-through tint", -45.0f, false, false, {0.3f, 1.0f, 1.0f, 0.5f}, BlendMode::Alpha, 0.0},
        {"mirrored across", 0.0f, true, false, kWhite, BlendMode::Alpha, 0.0},
        {"mirrored down and turned, added light", 180.0f, false, true, {1.0f, 0.8f, 0.6f, 1.0f}, BlendMode::Additive,
         0.0},
        {"scaled, tinted", 0.0f, false, false, {0.2f, 0.6f, 1.0f, 1.0f}, BlendMode::Alpha, 0.0},
        {"scaled, tinted and see-through", 0.0f, false, false, {0.2f, 0.6f, 1.0f, 0.6f}, BlendMode::Alpha, 0.0},
        {"between two steps", 30.0f, false, false, kWhite, BlendMode::Alpha, 0.06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto frame = [&](bool quick) {
            renderer->quickCopies = quick;
            renderer->BeginFrame({0.3f, 0.2f, 0.1f, 1.0f});
            renderer->DrawTexture(*picture, 50, 50, 48, 40, c.angle, c.tint, {0.25f, 0.6f}, c.flipX, c.flipY, c.blend);
            return Finish();
        };
        const PixelImage fresh = frame(false);
        frame(true);
        const PixelImage copied = frame(true);
        // Where an edge or a texel boundary falls exactly on a pixel, the rounding of the corners picks a side:
        // a row of the edge, and lines of the neighbouring texel, may differ; a shifted copy differs all round.
        EXPECT_LE(ShareDiffering(fresh, copied, 24), c.share + 0.005);
        EXPECT_LE(ShareDiffering(fresh, copied, 2), c.share + 0.05);
    }
}

// A picture spinning at a steady size gets the copy of each turn step it reaches at once, from the copy of the step
// beside it, so no frame of the spin is drawn the slow way; a picture that only now turns up at a step, or at another
// size, still waits for a second frame there.
TEST_F(RendererTest, ASpinningPictureGetsTheCopyOfTheNextTurnAtOnce) {
    const auto picture = Patterned();
    constexpr float kStep = 360.0f / 64;
    struct Case {
        const char* name;
        float nextAngle;
        float nextSize;
        int copiesAtTheNext;
    } cases[] = {
        {"one step on", 12 * kStep, 40, 1},
        {"one step back, across a whole turn", -kStep * 54, 40, 1},
        {"two steps on", 13 * kStep, 40, 0},
        {"one step on at another size", 12 * kStep, 44, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer = Renderer::CreateHeadless(100, 100);
        const auto frame = [&](float angle, float size) {
            renderer->BeginFrame(kBlack);
            renderer->DrawTexture(*picture, 50, 50, size, size, angle, kWhite);
            return Finish();
        };
        frame(11 * kStep, 40);
        frame(11 * kStep, 40);
        ASSERT_EQ(renderer->MadeThisFrame().copies, 1);
        const PixelImage next = frame(c.nextAngle, c.nextSize);
        EXPECT_EQ(renderer->MadeThisFrame().copies, c.copiesAtTheNext);
        const PixelImage after = frame(c.nextAngle, c.nextSize);
        EXPECT_EQ(renderer->MadeThisFrame().copies, 1 - c.copiesAtTheNext);
        if (c.copiesAtTheNext > 0) {
            EXPECT_EQ(ShareDiffering(next, after, 0), 0.0) << "the step's first frame is drawn from its copy";
        }
    }
}

// A repeat drawn at a steady size is scaled once into a copy, its mirrored neighbour into another; only the
// repeats on the output are copied, and the pieces look as drawing them afresh does.
TEST(RendererRepeatTest, OnlyTheRepeatsOnTheOutputAreCopiedAndTheyDrawWhatDrawingAfreshDraws) {
    const auto picture = Patterned();
    struct Case {
        const char* name;
        float from;
        int copies;
    } cases[] = {
        {"the first repeat across the output", 0.0f, 1},
        {"the mirrored second repeat across the output", 1.0f, 1},
        {"half of each", 0.5f, 2},
        {"the third, plain again, and the fourth", 2.25f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto renderer = Renderer::CreateHeadless(100, 100);
        ASSERT_NE(renderer, nullptr);
        const auto frame = [&](bool quick) {
            renderer->quickCopies = quick;
            renderer->BeginFrame({0.3f, 0.2f, 0.1f, 1.0f});
            renderer->DrawTexturePart(*picture, {c.from, 0.0f, 1.0f, 1.0f}, {0, 0, 100, 100}, kWhite, 0.0f, true);
            renderer->EndFrame();
            return renderer->ReadPixels();
        };
        const PixelImage fresh = frame(false);
        const PixelImage copied = frame(true);
        EXPECT_EQ(renderer->Held().copies, static_cast<std::size_t>(c.copies) * 100 * 100 * 4);
        // As for turned copies: a line of a texel may round to the other side where two repeats meet.
        EXPECT_LE(ShareDiffering(fresh, copied, 24), 0.005) << ShareDiffering(fresh, copied, 24);
        EXPECT_LE(ShareDiffering(fresh, copied, 2), 0.05);
    }
}

// With its plain neighbour on the output too, the mirrored repeat is the plain copy flipped rather than scaled
// again: the same pixels as the one scaled mirrored when it shows alone.
TEST(RendererRepeatTest, AMirroredRepeatFlippedFromItsNeighbourIsTheOneScaledMirrored) {
    const auto picture = Patterned();
    const auto mirroredRepeat = [&](bool neighbourFirst) {
        const auto renderer = Renderer::CreateHeadless(100, 100);
        const auto frame = [&](float from) {
            renderer->BeginFrame({0.3f, 0.2f, 0.1f, 1.0f});
            renderer->DrawTexturePart(*picture, {from, 0.0f, 1.0f, 1.0f}, {0, 0, 100, 100}, kWhite, 0.0f, true);
            renderer->EndFrame();
            return renderer->ReadPixels();
        };
        if (neighbourFirst) frame(0.5f);
        return frame(1.0f);
    };
    EXPECT_EQ(ShareDiffering(mirroredRepeat(false), mirroredRepeat(true), 0), 0.0);
}

TEST_F(RendererTest, CopiesLastThroughFramesThatOnlyDrawACoverAndGoWhenUnusedOtherwise) {
    // Of more than one colour: a plain one is filled, never copied.
    const auto picture = Patterned();
    // Five seconds of frames: longer than a copy may go unused.
    constexpr int kCoveredFrames = 300;
    struct Case {
        const char* name;
        bool covered;
        /// Copies made in the two frames that draw the picture again.
        int copiesMadeAfter;
    } cases[] = {
        {"covered: the copy waits under the cover", true, 0},
        {"nothing drawn, uncovered: the unused copy goes", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer = Renderer::CreateHeadless(100, 100);
        const auto frameOfThePicture = [&] {
            renderer->BeginFrame(kBlack);
            renderer->DrawTexture(*picture, 50, 50, 40, 40, 0.0f, {1.0f, 0.5f, 0.2f, 1.0f});
            renderer->EndFrame();
            return renderer->MadeThisFrame().copies;
        };
        frameOfThePicture();
        ASSERT_EQ(frameOfThePicture(), 1);
        for (int i = 0; i < kCoveredFrames; ++i) {
            renderer->BeginFrame();
            if (c.covered) renderer->KeepCopiesUnderCover();
            renderer->FillRect(0, 0, 100, 100, kWhite);
            renderer->EndFrame();
        }
        // A copy is made in the second frame that asks for it.
        const int madeAfter = frameOfThePicture();
        EXPECT_EQ(madeAfter + frameOfThePicture(), c.copiesMadeAfter);
    }
}

// A picture's upload goes once the picture has gone undrawn for ten seconds (a scene no longer shown), unless a cover
// hid everything meanwhile; drawn again, it is uploaded again and draws as before.
TEST_F(RendererTest, AnUploadUndrawnForTenSecondsGoesAndComesBackTheSame) {
    const auto picture = Patterned();
    constexpr int kFramesWithout = 12 * 60;
    struct Case {
        const char* name;
        bool covered;
        int uploadsAfter;
    } cases[] = {{"uncovered: the upload goes", false, 1}, {"covered: it waits under the cover", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer = Renderer::CreateHeadless(100, 100);
        const auto frameOfThePicture = [&] {
            renderer->BeginFrame(kBlack);
            renderer->DrawTexture(*picture, 0, 0, 16, 16, 0.0f, kWhite, {0, 0});
            return Finish();
        };
        const PixelImage before = frameOfThePicture();
        const std::size_t uploaded = renderer->Held().uploads;
        ASSERT_EQ(uploaded, 16u * 16u * 4u);
        for (int i = 0; i < kFramesWithout; ++i) {
            renderer->BeginFrame();
            if (c.covered) renderer->KeepCopiesUnderCover();
            renderer->FillRect(0, 0, 100, 100, kWhite);
            renderer->EndFrame();
        }
        EXPECT_EQ(renderer->Held().uploads, c.covered ? uploaded : 0u);
        const PixelImage after = frameOfThePicture();
        EXPECT_EQ(renderer->MadeThisFrame().uploads, c.uploadsAfter);
        EXPECT_EQ(ShareDiffering(before, after, 0), 0.0);
    }
}

// A picture drawn every frame through its copy needs its upload only to make the copy: the upload goes after ten
// seconds while the copy keeps drawing the same, and a copy at a new size uploads the picture again.
TEST_F(RendererTest, AnUploadDrawnOnlyThroughItsCopyGoesAndComesBackForANewCopy) {
    const auto picture = Patterned();
    constexpr int kFramesCopied = 13 * 60;
    struct Case {
        const char* name;
        std::function<void(Renderer&, float size)> draw;
    } cases[] = {
        {"scaled", [&](Renderer& r, float size) { r.DrawTexture(*picture, 10, 10, size, size, 0.0f, kWhite, {0, 0}); }},
        {"turned", [&](Renderer& r, float size) { r.DrawTexture(*picture, 50, 50, size, size, 90.0f, kWhite); }},
        {"repeated", [&](Renderer& r, float size) {
             r.DrawTexturePart(*picture, {0.0f, 0.25f, 2.0f, 1.0f}, {0, 0, 2 * size, size}, kWhite);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer = Renderer::CreateHeadless(100, 100);
        const auto frame = [&](float size) {
            renderer->BeginFrame(kBlack);
            c.draw(*renderer, size);
            return Finish();
        };
        frame(40);
        const PixelImage copied = frame(40);
        ASSERT_GT(renderer->Held().copies, 0u);
        PixelImage last;
        for (int i = 0; i < kFramesCopied; ++i) last = frame(40);
        EXPECT_EQ(renderer->Held().uploads, 0u);
        EXPECT_GT(renderer->Held().copies, 0u);
        EXPECT_EQ(ShareDiffering(copied, last, 0), 0.0);
        frame(30);
        EXPECT_EQ(renderer->MadeThisFrame().uploads, 1);
    }
}

// A picture of one colour is filled rather than scaled; over a patterned ground it must look the same, at a
// size far beyond the output (a dimming veil) as well as inside it.
TEST_F(RendererTest, APlainColourPictureDrawsWhatScalingItDraws) {
    const auto ground = Patterned();
    struct Case {
        const char* name;
        Color32 colour;
        FRect at;
        Color tint;
        BlendMode blend;
    } cases[] = {
        {"a veil far beyond the output", {255, 255, 255, 255}, {-1950, -2950, 4000, 6000}, {0, 0, 0, 0.55f},
         BlendMode::Alpha},
        {"a tinted square inside", {255, 255, 255, 255}, {20.5f, 30.25f, 41.5f, 30}, {0.2f, 0.7f, 0.4f, 0.8f},
         BlendMode::Alpha},
        {"an opaque colour", {40, 90, 200, 255}, {10, 10, 60, 70}, {1, 0.5f, 1, 1}, BlendMode::Alpha},
        {"a see-through colour added", {200, 120, 60, 128}, {0, 0, 100, 50}, {1, 1, 1, 1}, BlendMode::Additive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plain = Texture::Create(PixelImage::Create(4, 4, c.colour));
        ASSERT_TRUE(plain->Uniform());
        const auto frame = [&](bool quick) {
            renderer->quickCopies = quick;
            renderer->BeginFrame(kBlack);
            renderer->DrawTexture(*ground, 0, 0, 100, 100, 0.0f, kWhite, {0, 0});
            renderer->DrawTexture(*plain, c.at.x, c.at.y, c.at.w, c.at.h, 0.0f, c.tint, {0, 0}, false, false, c.blend);
            return Finish();
        };
        const PixelImage scaled = frame(false);
        const PixelImage filled = frame(true);
        EXPECT_LE(ShareDiffering(scaled, filled, 2), 0.0) << ShareDiffering(scaled, filled, 0);
    }
    EXPECT_FALSE(ground->Uniform());
}

TEST_F(RendererTest, DrawTexturePartRepeatsBeyondTheTexture) {
    // Left half red, right half blue; starting the part at the middle swaps the halves.
    PixelImage image = PixelImage::Create(16, 4, {0, 0, 255, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &image.rgba[(y * 16 + x) * 4];
            p[0] = 255;
            p[2] = 0;
        }
    auto texture = Texture::Create(std::move(image));
    renderer->DrawTexturePart(*texture, {0.5f, 0.0f, 1.0f, 1.0f}, {0, 0, 100, 100}, kWhite);
    const PixelImage out = Finish();
    EXPECT_GT(out.At(20, 50).b, 200);
    EXPECT_LT(out.At(20, 50).r, 50);
    EXPECT_GT(out.At(80, 50).r, 200);
    EXPECT_LT(out.At(80, 50).b, 50);
}

TEST_F(RendererTest, RadialFillSweepsClockwiseFromTheTop) {
    struct Case {
        float fill;
        bool topRight, bottomRight, bottomLeft, topLeft;
    } cases[] = {
        {0.0f, false, false, false, false}, {0.25f, true, false, false, false}, {0.5f, true, true, false, false},
        {0.75f, true, true, true, false},   {1.0f, true, true, true, true},     {1.7f, true, true, true, true},
    };
    auto texture = Solid(16, 16);
    for (const Case& c : cases) {
        renderer->BeginFrame(kBlack);
        renderer->DrawRadial(*texture, {0, 0, 100, 100}, c.fill, kWhite);
        const PixelImage image = Finish();
        EXPECT_EQ(Lit(image, 70, 30), c.topRight) << "fill " << c.fill;
        EXPECT_EQ(Lit(image, 70, 70), c.bottomRight) << "fill " << c.fill;
        EXPECT_EQ(Lit(image, 30, 70), c.bottomLeft) << "fill " << c.fill;
        EXPECT_EQ(Lit(image, 30, 30), c.topLeft) << "fill " << c.fill;
    }
}

TEST_F(RendererTest, GeometryDrawsColouredTriangles) {
    const DrawVertex corners[] = {{{0, 0}, {1, 0, 0, 1}, {}}, {{100, 0}, {1, 0, 0, 1}, {}}, {{0, 100}, {1, 0, 0, 1}, {}}};
    const int indices[] = {0, 1, 2};
    renderer->DrawGeometry(nullptr, corners, indices);
    const PixelImage image = Finish();
    EXPECT_GT(image.At(20, 20).r, 200);
    EXPECT_EQ(image.At(80, 80).r, 0);
}

TEST_F(RendererTest, ClipRectLimitsDrawing) {
    renderer->SetClipRect({0, 0, 50, 100});
    renderer->FillRect(0, 0, 100, 100, kWhite);
    renderer->ClearClipRect();
    renderer->FillRect(0, 90, 100, 10, kWhite);
    const PixelImage image = Finish();
    EXPECT_TRUE(Lit(image, 25, 50));
    EXPECT_FALSE(Lit(image, 75, 50));
    EXPECT_TRUE(Lit(image, 75, 95));
}

TEST_F(RendererTest, TextRendersInkAlignedToTheAnchor) {
    const Vec2 size = renderer->MeasureText("88", 30);
    ASSERT_GT(size.x, 0.0f) << "no bold sans font found";
    EXPECT_GT(renderer->MeasureText("8888", 30).x, size.x * 1.5f);
    EXPECT_GE(size.y, 30.0f);

    struct Case {
        TextAlign align;
        float anchorX;
    } cases[] = {{TextAlign::Left, 10}, {TextAlign::Center, 50}, {TextAlign::Right, 90}};
    for (const Case& c : cases) {
        renderer->BeginFrame(kBlack);
        renderer->DrawText("88", c.anchorX, 50, 30, kWhite, c.align);
        const PixelImage image = Finish();
        const auto [first, end] = LitColumns(image);
        ASSERT_LT(first, end) << "no ink";
        const float inkMiddle = (first + end) * 0.5f;
        const float expected = c.align == TextAlign::Left    ? c.anchorX + size.x * 0.5f
                               : c.align == TextAlign::Right ? c.anchorX - size.x * 0.5f
                                                             : c.anchorX;
        EXPECT_NEAR(inkMiddle, expected, 4.0f);
        EXPECT_TRUE(Lit(image, static_cast<int>(inkMiddle), 50) || Lit(image, first + 2, 50));
    }
}

TEST_F(RendererTest, TextOutlineWidensTheInkInItsColour) {
    renderer->DrawText("8", 50, 50, 30, {1, 1, 1, 1}, TextAlign::Center);
    const auto plain = LitColumns(Finish());
    renderer->BeginFrame(kBlack);
    renderer->DrawText("8", 50, 50, 30, {0, 0, 0, 1}, TextAlign::Center, 3.0f, {1, 1, 1, 1});
    const auto outlined = LitColumns(Finish());
    EXPECT_LE(outlined.first, plain.first - 2);
    EXPECT_GE(outlined.second, plain.second + 2);
}

TEST_F(RendererTest, EvictedStringsAreRenderedAgain) {
    renderer->DrawText("first", 50, 50, 12, kWhite, TextAlign::Center);
    for (int i = 0; i < 600; ++i) renderer->DrawText(std::to_string(i), 50, 50, 12, kWhite, TextAlign::Center);
    renderer->BeginFrame(kBlack);
    renderer->DrawText("first", 50, 50, 12, kWhite, TextAlign::Center);
    const auto [first, end] = LitColumns(Finish());
    EXPECT_GT(end - first, 20);
}

TEST_F(RendererTest, StringsKeptAcrossFramesStayWithinTheirBytesAndAFramesOwnAllStay) {
    // A large score counting up, a new string every frame, as a run at 1080 x 1920 shows it.
    std::size_t mostHeld = 0;
    for (int score = 1000; score < 1300; ++score) {
        renderer->BeginFrame(kBlack);
        renderer->DrawText(std::to_string(score), 50, 50, 160, kWhite, TextAlign::Center, 4.0f, kBlack);
        renderer->EndFrame();
        mostHeld = std::max(mostHeld, renderer->Held().text);
    }
    ASSERT_GT(mostHeld, 0u) << "no bold sans font found";
    EXPECT_LE(mostHeld, Renderer::kTextBytesKept + Renderer::kTextBytesKept / 8);

    // One frame drawing more than the budget keeps every string it drew until it ends.
    renderer->BeginFrame(kBlack);
    std::size_t frameBytes = 0;
    for (int line = 0; line < 200; ++line) {
        const std::string text = "line " + std::to_string(line);
        const Vec2 size = renderer->MeasureText(text, 160);
        frameBytes += static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4;
        renderer->DrawText(text, 50, 50, 160, kWhite, TextAlign::Center);
    }
    EXPECT_GE(renderer->Held().text, frameBytes);
    EXPECT_GT(renderer->Held().text, Renderer::kTextBytesKept);
    renderer->EndFrame();
    renderer->BeginFrame(kBlack);
    renderer->DrawText("after", 50, 50, 160, kWhite, TextAlign::Center);
    EXPECT_LE(renderer->Held().text, Renderer::kTextBytesKept);
    const auto [first, end] = LitColumns(Finish());
    EXPECT_GT(end - first, 50) << "the string after the big frame draws";
}

// A few open fonts are set to whatever size and outline each string asks for: a string drawn after many other
// sizes, outlined and plain, draws what it draws in a renderer that never drew anything else.
TEST(RendererFontTest, AStringDrawsAlikeWhateverSizesTheFontsWereSetToBefore) {
    const auto reused = Renderer::CreateHeadless(240, 80);
    ASSERT_NE(reused, nullptr);
    const auto frame = [](Renderer& renderer, const std::string& text, int size, float outline) {
        renderer.BeginFrame(kBlack);
        renderer.DrawText(text, 120, 40, size, {1.0f, 0.9f, 0.3f, 1.0f}, TextAlign::Center, outline, {0.8f, 0, 0, 1});
        renderer.EndFrame();
        return renderer.ReadPixels();
    };
    struct Case {
        const char* text;
        int size;
        float outline;
    } cases[] = {{"SCORE 128", 24, 0.0f}, {"BEST 4096", 31, 4.0f}, {"gems", 13, 0.0f}, {"x2 Wq", 40, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // More sizes than fonts are kept open, every other one outlined.
        for (int size = 10; size < 60; size += 4)
            frame(*reused, "Wq " + std::to_string(size), size, size % 8 == 2 ? 3.0f : 0.0f);
        const auto fresh = Renderer::CreateHeadless(240, 80);
        ASSERT_NE(fresh, nullptr);
        const PixelImage alone = frame(*fresh, c.text, c.size, c.outline);
        ASSERT_LT(LitColumns(alone).first, LitColumns(alone).second) << "no bold sans font found";
        EXPECT_EQ(ShareDiffering(alone, frame(*reused, c.text, c.size, c.outline), 0), 0.0);
        EXPECT_EQ(reused->MeasureText(c.text, c.size).x, fresh->MeasureText(c.text, c.size).x);
    }
}

// Copies are kept within their bytes; the ones drawn longest ago make room, so a picture drawn every frame keeps its
// copy however many others come and go.
TEST(RendererCopiesTest, CopiesStayWithinTheirBytesAndThoseDrawnLongestAgoGoFirst) {
    const auto renderer = Renderer::CreateHeadless(1000, 1000);
    ASSERT_NE(renderer, nullptr);
    const auto steady = Patterned(), passing = Patterned();
    const auto frame = [&](int passingSize) {
        renderer->BeginFrame(kBlack);
        renderer->DrawTexture(*steady, 0, 0, 500, 500, 0.0f, kWhite, {0, 0});
        if (passingSize > 0) renderer->DrawTexture(*passing, 0, 0, passingSize, passingSize, 0.0f, kWhite, {0, 0});
        renderer->EndFrame();
        return renderer->MadeThisFrame().copies;
    };
    frame(0);
    ASSERT_EQ(frame(0), 1);
    // Each size drawn in two frames gets a copy of 3 to 4 MB: twice the budget's worth pass.
    const int sizes = static_cast<int>(2 * Renderer::kCopyBytesKept / (900 * 900 * 4));
    int made = 0;
    for (int i = 0; i < sizes; ++i) {
        made += frame(990 - i * 7) + frame(990 - i * 7);
        EXPECT_LE(renderer->Held().copies, Renderer::kCopyBytesKept);
    }
    EXPECT_EQ(made, sizes);
    EXPECT_EQ(frame(0), 0) << "the copy drawn in every frame was let go";
    EXPECT_EQ(frame(990), 1) << "the copy drawn longest ago was kept";
}

TEST(WindowRendererTest, FrameCanBeReadBackAfterItIsShown) {
    // The dummy driver, whatever the runner exports: with a display named, SDL's session-bus start-up
    // leaks a buffer, which the leak checker reports.
    const testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    const testsupport::ScopedEnv noDisplay("DISPLAY", std::nullopt);
    const testsupport::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
    auto renderer = Renderer::CreateWindowed("test", 90, 160);
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->Window(), nullptr);
    ASSERT_GT(renderer->Width(), 0);
    renderer->BeginFrame({0, 0, 1, 1});
    renderer->FillRect(0, 0, 10, 10, {1, 0, 0, 1});
    renderer->EndFrame();
    const PixelImage image = renderer->ReadPixels();
    ASSERT_EQ(image.width, renderer->Width());
    EXPECT_EQ(image.At(5, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(image.At(image.width - 1, image.height - 1), (Color32{0, 0, 255, 255}));
}

/// A picture with every alpha, for blending tests.
std::shared_ptr<Texture> Shaded(int side) {
    PixelImage image = PixelImage::Create(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / side);
            p[1] = static_cast<std::uint8_t>(y * 255 / side);
            p[2] = 180;
            p[3] = static_cast<std::uint8_t>((x + y) * 255 / (2 * side));
        }
    return Texture::Create(std::move(image));
}

/// Two frames of fills, scaled, turned, tinted and added pictures and text; the second frame reuses the
/// scaled copies the first one asked for.
PixelImage DrawBusyFrames(Renderer& renderer, const Texture& picture) {
    for (int frame = 0; frame < 2; ++frame) {
        renderer.BeginFrame({0.1f, 0.2f, 0.3f, 1.0f});
        const float w = static_cast<float>(renderer.Width());
        const float h = static_cast<float>(renderer.Height());
        renderer.FillRect(w * 0.1f, h * 0.1f, w * 0.5f, h * 0.3f, {1.0f, 0.5f, 0.0f, 0.6f});
        renderer.DrawTexture(picture, w * 0.5f, h * 0.5f, w * 0.6f, w * 0.6f, 0.0f, {1.0f, 1.0f, 1.0f, 0.8f});
        renderer.DrawTexture(picture, w * 0.3f, h * 0.7f, w * 0.4f, w * 0.3f, 30.0f, {0.5f, 1.0f, 0.5f, 1.0f});
        renderer.DrawTexture(picture, w * 0.7f, h * 0.3f, w * 0.3f, w * 0.3f, 0.0f, kWhite, {0.5f, 0.5f}, false, false,
                             BlendMode::Additive);
        renderer.DrawText("Climb 42", w * 0.5f, h * 0.85f, 20, kWhite, TextAlign::Center, 2.0f);
        renderer.EndFrame();
    }
    return renderer.ReadPixels();
}

struct WindowShape {
    const char* name;
    int viewWidth, viewHeight;  ///< 0: drawn at the window's size
    int resizedWidth;           ///< 0: the window keeps its size; else it is resized to this width before drawing
};

void PrintTo(const WindowShape& shape, std::ostream* out) { *out << shape.name; }

class WindowPictureTest : public testing::TestWithParam<WindowShape> {};

// The software renderer draws straight into the window's pixels: what the window shows (and a screenshot
// of it reads) is what the headless renderer draws, at the window's size, at a view size and after a resize.
TEST_P(WindowPictureTest, AWindowShowsWhatTheHeadlessRendererDraws) {
    const testsupport::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    const testsupport::ScopedEnv noDisplay("DISPLAY", std::nullopt);
    const testsupport::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
    auto window = Renderer::CreateWindowed("test", 180, 320, RendererKind::Software);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Software());
    if (GetParam().resizedWidth > 0) {
        SDL_SetWindowSize(window->Window(), GetParam().resizedWidth, 300);
        window->HandleResize();
        ASSERT_EQ(window->Width(), GetParam().resizedWidth);
    }
    auto headless = Renderer::CreateHeadless(window->Width(), window->Height());
    ASSERT_NE(headless, nullptr);
    for (Renderer* r : {window.get(), headless.get()}) r->SetViewSize(GetParam().viewWidth, GetParam().viewHeight);
    const auto picture = Shaded(64);
    const PixelImage shown = DrawBusyFrames(*window, *picture);
    const PixelImage drawn = DrawBusyFrames(*headless, *picture);
    ASSERT_EQ(shown.width, drawn.width);
    ASSERT_EQ(shown.height, drawn.height);
    EXPECT_EQ(ShareDiffering(shown, drawn, 1), 0.0);
    EXPECT_GT(ShareDiffering(shown, PixelImage::Create(shown.width, shown.height, {25, 51, 76, 255}), 8), 0.2)
        << "the frame shows little of what was drawn";
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowPictureTest,
                         testing::Values(WindowShape{"AtTheWindowsSize", 0, 0, 0}, WindowShape{"AtAViewSize", 90, 160, 0},
                                         WindowShape{"AfterAResize", 0, 0, 240}),
                         [](const testing::TestParamInfo<WindowShape>& info) { return std::string(info.param.name); });

TEST_F(RendererTest, ScreenshotIsWrittenAndDecodes) {
    renderer->FillRect(0, 0, 50, 100, {1, 0, 0, 1});
    renderer->EndFrame();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("sc_render_shot_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(renderer->SaveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 100);
    EXPECT_EQ(rgba->h, 100);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::uint8_t* left = pixels + 50 * rgba->pitch + 10 * 4;
    const std::uint8_t* right = pixels + 50 * rgba->pitch + 90 * 4;
    EXPECT_EQ((Color32{left[0], left[1], left[2], left[3]}), (Color32{255, 0, 0, 255}));
    EXPECT_EQ((Color32{right[0], right[1], right[2], right[3]}), (Color32{0, 0, 0, 255}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::remove(path.c_str());
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-dir/shot.png"));
}

}  // namespace
}  // namespace engine
