#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FrameDamage.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

/// A picture with soft, see-through edges and a colour that changes across it, so that any pixel drawn from the
/// wrong place, blended twice or left from the frame before shows.
std::shared_ptr<Texture> Picture(int w, int h, std::uint8_t hue) {
    PixelImage image = PixelImage::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            p[0] = static_cast<std::uint8_t>(hue + x * 7);
            p[1] = static_cast<std::uint8_t>(y * 11);
            p[2] = static_cast<std::uint8_t>(255 - hue);
            p[3] = static_cast<std::uint8_t>(std::min(255, 60 + edge * 50));
        }
    return Texture::Create(std::move(image));
}

std::shared_ptr<Texture> Opaque(int w, int h) {
    PixelImage image = PixelImage::Create(w, h);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = static_cast<std::uint8_t>(i * 13);
        image.rgba[i + 1] = static_cast<std::uint8_t>(i / 7);
        image.rgba[i + 2] = 90;
        image.rgba[i + 3] = 255;
    }
    return Texture::Create(std::move(image));
}

/// What the scripted frames show; each frame changes a little of it.
struct Scene {
    float backdropScroll = 0.0f;
    Vec2 mover{30.0f, 40.0f};
    float spin = 0.0f;
    bool hiddenShown = true;
    Color tint{1.0f, 1.0f, 1.0f, 1.0f};
    std::string score = "Score 1";
    FRect clip{100.0f, 10.0f, 30.0f, 30.0f};
    float triangleX = 20.0f;
    float ring = 0.25f;
    /// Where the pictures over the solid bands sit across.
    float slide = 20.0f;
    bool layer = false;
};

struct Pictures {
    std::shared_ptr<Texture> backdrop = Opaque(40, 30);
    std::shared_ptr<Texture> sprite = Picture(24, 18, 40);
    std::shared_ptr<Texture> other = Picture(16, 16, 200);
    std::shared_ptr<Texture> veil = Texture::Create(PixelImage::Create(2, 2, {10, 20, 30, 140}));
};

/// One frame of the scene, with every kind of call the game makes.
void DrawScene(Renderer& r, const Scene& s, const Pictures& p) {
    r.BeginFrame({0.1f, 0.2f, 0.3f, 1.0f});
    r.DrawTexturePart(*p.backdrop, {0.0f, s.backdropScroll, 4.0f, 4.0f}, {0.0f, 0.0f, 160.0f, 120.0f},
                      {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f, true);
    // Scaled: drawn by scaling in its first frame, from a copy after.
    r.DrawTexture(*p.sprite, s.mover.x, s.mover.y, 37.0f, 29.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    r.DrawTexture(*p.other, 80.0f, 60.0f, 30.0f, 30.0f, s.spin, {1.0f, 1.0f, 1.0f, 1.0f});
    if (s.hiddenShown) r.DrawTexture(*p.other, 120.0f, 90.0f, 16.0f, 16.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    r.DrawTexture(*p.sprite, 130.0f, 100.0f, 24.0f, 18.0f, 0.0f, s.tint, {0.5f, 0.5f}, true);
    r.DrawTexture(*p.veil, 10.0f, 70.0f, 60.0f, 25.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f});
    r.FillRect(5.0f, 5.0f, 40.0f, 8.5f, {0.9f, 0.4f, 0.1f, 0.6f});
    r.DrawText(s.score, 80.0f, 12.0f, 14, {1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::Center, 2.0f, {0.0f, 0.0f, 0.0f, 1.0f});
    r.SetClipRect(s.clip);
    r.DrawTexture(*p.sprite, 112.0f, 22.0f, 40.0f, 40.0f, 30.0f, {1.0f, 0.8f, 0.8f, 0.9f});
    r.ClearClipRect();
    const DrawVertex corners[] = {{{s.triangleX, 100.0f}, {1.0f, 0.0f, 0.0f, 0.7f}, {0.0f, 0.0f}},
                                  {{s.triangleX + 25.0f, 118.0f}, {0.0f, 1.0f, 0.0f, 0.7f}, {1.0f, 0.0f}},
                                  {{s.triangleX - 10.0f, 117.0f}, {0.0f, 0.0f, 1.0f, 0.7f}, {0.0f, 1.0f}}};
    const int triangle[] = {0, 1, 2};
    r.DrawGeometry(nullptr, corners, triangle);
    r.DrawRadial(*p.other, {135.0f, 60.0f, 20.0f, 20.0f}, s.ring, {1.0f, 1.0f, 1.0f, 1.0f});
    // A picture wholly on a solid band, as an ad's picture lies on its band; one over the band's edge; and one with a
    // veil drawn between it and its band, which must stay seen.
    r.FillRect(0.0f, 64.0f, 160.0f, 26.0f, {0.2f, 0.5f, 0.3f, 1.0f});
    r.DrawTexture(*p.other, 120.0f, 64.0f, 18.0f, 18.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    r.DrawTexture(*p.sprite, s.slide, 77.0f, 30.0f, 22.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    r.FillRect(0.0f, 92.0f, 160.0f, 20.0f, {0.6f, 0.2f, 0.2f, 1.0f});
    r.FillRect(s.slide - 6.0f, 96.0f, 12.0f, 12.0f, {1.0f, 1.0f, 1.0f, 0.5f});
    r.DrawTexture(*p.other, s.slide, 102.0f, 20.0f, 14.0f, 0.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    if (s.layer) {
        r.FillRect(0.0f, 0.0f, 160.0f, 120.0f, {0.05f, 0.05f, 0.08f, 1.0f});
        r.DrawText("Ad", 80.0f, 60.0f, 20, {1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::Center);
    }
    r.EndFrame();
}

struct Step {
    const char* what;
    std::function<void(Scene&)> change;
    /// The frame draws only a part of the output again.
    bool inPart;
};

// Frames drawn whole and frames drawn only where they changed show the same pixels, frame after frame: moved,
// hidden, tinted and turned pictures, a changed text, a moved clip, a layer over everything opened and closed.
TEST(FrameDamageTest, DrawingOnlyWhatChangedShowsWhatDrawingEverythingShows) {
    // A frame after a new size, turn or tint is drawn whole: the copy made for it then draws it another way.
    const Step steps[] = {
        {"first frame", [](Scene&) {}, false},
        {"the same again: copies made", [](Scene&) {}, false},
        {"nothing changed", [](Scene&) {}, true},
        {"moved", [](Scene& s) { s.mover = {33.0f, 44.5f}; }, true},
        {"moved on", [](Scene& s) { s.mover = {36.0f, 48.0f}; }, true},
        {"turned", [](Scene& s) { s.spin = 45.0f; }, true},
        {"turned, copy made", [](Scene&) {}, false},
        {"hidden", [](Scene& s) { s.hiddenShown = false; }, true},
        {"shown again", [](Scene& s) { s.hiddenShown = true; }, true},
        {"tinted", [](Scene& s) { s.tint = {1.0f, 0.3f, 0.3f, 0.8f}; }, true},
        {"tinted, copy made", [](Scene&) {}, false},
        {"text changed", [](Scene& s) { s.score = "Score 22"; }, true},
        {"clip moved", [](Scene& s) { s.clip = {96.0f, 14.0f, 36.0f, 20.0f}; }, true},
        {"triangle moved", [](Scene& s) { s.triangleX = 60.0f; }, true},
        // The triangle is drawn by SDL, whose drawing is not cut to a rectangle: a change over part of it draws all.
        {"moved over the triangle", [](Scene& s) { s.mover = {60.0f, 100.0f}; }, false},
        {"ring filled further", [](Scene& s) { s.ring = 0.6f; }, true},
        {"slid along the bands", [](Scene& s) { s.slide = 26.0f; }, true},
        {"slid on by a fraction", [](Scene& s) { s.slide = 31.5f; }, true},
        {"layer opened", [](Scene& s) { s.layer = true; }, false},
        {"under the layer", [](Scene& s) { s.score = "Score 3"; }, true},
        {"layer closed", [](Scene& s) { s.layer = false; }, false},
        {"backdrop scrolled", [](Scene& s) { s.backdropScroll = 0.3f; }, false},
        // Its repeats are copied 1:1 onto whole pixels: a scroll of less than a pixel leaves them where they were.
        {"backdrop scrolled less than a pixel", [](Scene& s) { s.backdropScroll = 0.31f; }, true},
        {"backdrop scrolled a pixel on", [](Scene& s) { s.backdropScroll = 0.35f; }, false},
        {"after the scroll", [](Scene& s) { s.spin = 50.0f; }, true},
    };
    auto whole = Renderer::CreateHeadless(kWidth, kHeight);
    auto part = Renderer::CreateHeadless(kWidth, kHeight);
    ASSERT_TRUE(whole && part);
    part->redrawChangesOnly = true;
    const Pictures pictures;
    Scene scene;
    const long everything = static_cast<long>(kWidth) * kHeight;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(scene);
        DrawScene(*whole, scene, pictures);
        DrawScene(*part, scene, pictures);
        const PixelImage expected = whole->ReadPixels(), got = part->ReadPixels();
        ASSERT_EQ(expected.rgba.size(), got.rgba.size());
        int differing = 0;
        for (std::size_t i = 0; i < got.rgba.size(); i += 4)
            differing += !std::equal(&got.rgba[i], &got.rgba[i] + 4, &expected.rgba[i]);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(part->RedrawnPixels() < everything, step.inPart) << part->RedrawnPixels() << " pixels drawn";
        EXPECT_EQ(part->DrawCallCount(), whole->DrawCallCount());
    }
}

TEST(FrameDamageTest, AFrameThatChangesNothingDrawsNothing) {
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    renderer->redrawChangesOnly = true;
    const Pictures pictures;
    const Scene scene;
    for (int frame = 0; frame < 3; ++frame) DrawScene(*renderer, scene, pictures);
    EXPECT_EQ(renderer->RedrawnPixels(), 0);
}

// Read back during a frame, the calls asked so far are drawn at once.
TEST(FrameDamageTest, AFrameReadBeforeItEndsHoldsWhatWasDrawnSoFar) {
    auto renderer = Renderer::CreateHeadless(kWidth, kHeight);
    renderer->redrawChangesOnly = true;
    renderer->BeginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    renderer->FillRect(10.0f, 10.0f, 20.0f, 20.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(renderer->ReadPixels().At(15, 15), (Color32{255, 255, 255, 255}));
    renderer->FillRect(40.0f, 10.0f, 20.0f, 20.0f, {1.0f, 0.0f, 0.0f, 1.0f});
    renderer->EndFrame();
    EXPECT_EQ(renderer->ReadPixels().At(45, 15), (Color32{255, 0, 0, 255}));
}

struct DamageCase {
    const char* what;
    std::vector<blit::Rect> added;
    std::vector<blit::Rect> expected;
};

TEST(FrameDamageTest, RectanglesThatMeetBecomeTheOneAroundThemAndAreCutToTheOutput) {
    const DamageCase cases[] = {
        {"apart", {{0, 0, 10, 10}, {50, 50, 5, 5}}, {{0, 0, 10, 10}, {50, 50, 5, 5}}},
        {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"a third joining two", {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 2, 25, 3}}, {{0, 0, 40, 10}}},
        {"off the output", {{-20, -20, 10, 10}, {150, 110, 30, 30}}, {{150, 110, 10, 10}}},
        {"edge to edge stay apart", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        std::vector<int> matched;
        damage.Compare({0, 0, kWidth, kHeight}, {}, {}, matched);
        for (const blit::Rect& r : c.added) damage.Add(r);
        ASSERT_EQ(damage.Rects().size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(damage.Rects()[i].x, c.expected[i].x);
            EXPECT_EQ(damage.Rects()[i].y, c.expected[i].y);
            EXPECT_EQ(damage.Rects()[i].w, c.expected[i].w);
            EXPECT_EQ(damage.Rects()[i].h, c.expected[i].h);
        }
    }
}

}  // namespace
}  // namespace engine
