/*
 * Checks drawing shapes on an in-memory RGBA picture and saving it as PNG. The painting tests make
 * a small picture, wrap a painter round it and then read single pixels from the same picture, so
 * the painter writes through to it and the picture must outlive it. Pixel centres sit at half
 * coordinates, which is why shapes are placed to run through them or well clear of them. Distance
 * and gradient functions are checked as plain numbers, with no picture.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"

namespace engine {
namespace {

const Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

TEST(PixelImageTest, CreateFillsEveryPixelAndRejectsEmptySizes) {
    const PixelImage image = PixelImage::Create(3, 2, {10, 20, 30, 40});
    // Four bytes a pixel: 3 x 2 x 4 = 24. A zero or negative side gives an empty buffer, as
    // checked below.
    ASSERT_EQ(image.rgba.size(), 3u * 2u * 4u);
    EXPECT_EQ(image.At(2, 1), (Color32{10, 20, 30, 40}));
    EXPECT_TRUE(PixelImage::Create(0, 5).rgba.empty());
    EXPECT_TRUE(PixelImage::Create(-1, 5).rgba.empty());
}

TEST(PixelPainterTest, CircleIsOpaqueInsideClearOutsideAndPartialOnItsEdge) {
    PixelImage image = PixelImage::Create(32, 32);
    PixelPainter painter(image);
    // Pixel (16, 16) has its centre at (16.5, 16.5), the circle's own. Pixel (16, 23) is 7 away
    // and inside the radius of 10, while (16, 28) is 12 away and outside.
    painter.FillCircle({16.5f, 16.5f}, 10.0f, kOpaqueWhite);

    EXPECT_EQ(image.At(16, 16).a, 255);
    EXPECT_EQ(image.At(16, 23).a, 255);
    EXPECT_EQ(image.At(0, 0).a, 0);
    EXPECT_EQ(image.At(16, 28).a, 0);
    // The centre of pixel (26, 16) lies exactly on the edge: half covered.
    EXPECT_NEAR(image.At(26, 16).a, 128, 1);
    // Edge pixels keep the full colour; only alpha carries the coverage.
    EXPECT_EQ(image.At(26, 16).r, 255);
}

TEST(PixelPainterTest, ShapesReachingOffThePictureAreClipped) {
    PixelImage image = PixelImage::Create(8, 8);
    PixelPainter painter(image);
    // Pixel (7, 7) has its centre about 10.6 from the corner, well inside the radius of 20. The
    // line overruns both sides and the glow lies wholly outside, and neither may disturb that
    // pixel.
    painter.FillCircle({0.0f, 0.0f}, 20.0f, kOpaqueWhite);
    painter.DrawLine({-50.0f, 4.0f}, {50.0f, 4.0f}, 3.0f, kOpaqueWhite);
    painter.Glow({100.0f, 100.0f}, 30.0f, kOpaqueWhite);
    EXPECT_EQ(image.At(7, 7).a, 255);
}

TEST(PixelPainterTest, ConcavePolygonLeavesItsNotchEmpty) {
    // An L: the square's top-right quarter is cut away. Its top edge runs through pixel centres.
    const std::array<Vec2, 6> ell{Vec2{2, 2.5f}, {10, 2.5f}, {10, 10}, {18, 10}, {18, 18}, {2, 18}};
    PixelImage image = PixelImage::Create(20, 20);
    PixelPainter painter(image);
    painter.FillPolygon(ell, kOpaqueWhite);

    EXPECT_EQ(image.At(5, 5).a, 255);       // upright bar
    EXPECT_EQ(image.At(15, 15).a, 255);     // foot
    EXPECT_EQ(image.At(15, 5).a, 0);        // notch
    EXPECT_EQ(image.At(19, 19).a, 0);       // outside
    // Row 2 has its centres at y = 2.5, exactly the height of the top edge.
    EXPECT_NEAR(image.At(6, 2).a, 128, 1);  // on the top edge: half covered
    EXPECT_EQ(image.At(6, 1).a, 0);
}

TEST(PixelPainterTest, PolygonDistanceIsSignedByInside) {
    const std::array<Vec2, 4> square{Vec2{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_FLOAT_EQ(PolygonDistance({5, 5}, square), -5.0f);
    EXPECT_FLOAT_EQ(PolygonDistance({5, 13}, square), 3.0f);
    // The nearest point is the corner (10, 10), offset by (3, 4), so the distance is 5. Measuring
    // to an edge's endless line would give 3 or 4.
    EXPECT_FLOAT_EQ(PolygonDistance({13, 14}, square), 5.0f);
}

TEST(PixelPainterTest, RoundRectDistanceRoundsOnlyTheCorners) {
    const PixelRect rect{0, 0, 20, 10};
    // The middle is 5 from the top and bottom sides, the nearest ones, and negative because it is
    // inside.
    EXPECT_FLOAT_EQ(RoundRectDistance({10, 5}, rect, 4.0f), -5.0f);
    EXPECT_FLOAT_EQ(RoundRectDistance({10, 12}, rect, 4.0f), 2.0f);
    // Beyond the corner the distance is to the corner's arc, centred at (4, 4).
    EXPECT_NEAR(RoundRectDistance({0, 0}, rect, 4.0f), std::sqrt(32.0f) - 4.0f, 1e-5f);
}

struct BlendCase {
    const char* name;
    Color32 below;
    Color over;
    Color32 expected;
};

class BlendTest : public testing::TestWithParam<BlendCase> {};

// Coverage is 1, so the colour's own alpha alone decides the mix. A difference of 1 per channel is
// allowed for rounding to bytes.
TEST_P(BlendTest, CompositesStraightAlphaOver) {
    const BlendCase& c = GetParam();
    PixelImage image = PixelImage::Create(1, 1, c.below);
    PixelPainter painter(image);
    painter.Blend(0, 0, c.over, 1.0f);
    const Color32 got = image.At(0, 0);
    EXPECT_NEAR(got.r, c.expected.r, 1);
    EXPECT_NEAR(got.g, c.expected.g, 1);
    EXPECT_NEAR(got.b, c.expected.b, 1);
    EXPECT_NEAR(got.a, c.expected.a, 1);
}

// Half red over half blue: the alpha is 0.5 + 0.5 x 0.5 = 0.75, or 191. Red supplies 0.5 / 0.75 of
// the colour, 170, and blue the other third, 85.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendTest,
    testing::Values(BlendCase{"HalfRedOverBlue", {0, 0, 255, 255}, {1, 0, 0, 0.5f}, {128, 0, 127, 255}},
                    // Over nothing the colour stays whole and only the alpha is partial.
                    BlendCase{"HalfRedOverNothing", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, {255, 0, 0, 128}},
                    BlendCase{"HalfRedOverHalfBlue", {0, 0, 255, 128}, {1, 0, 0, 0.5f}, {170, 0, 85, 191}},
                    BlendCase{"OpaqueReplaces", {9, 9, 9, 9}, {0, 1, 0, 1}, {0, 255, 0, 255}},
                    BlendCase{"TransparentKeeps", {9, 9, 9, 9}, {0, 1, 0, 0}, {9, 9, 9, 9}}),
    [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

// Positions before the first stop or past the last take that stop's colour. The radial point (0,
// 7.5) is at 0.75 of the radius, halfway between the stops at 0.5 and 1, so blue is 0.5.
TEST(PixelPainterTest, GradientsRunBetweenTheirStops) {
    const Paint linear = LinearGradient({0, 0}, {10, 0}, {{0.0f, {0, 0, 0, 1}}, {1.0f, {1, 1, 1, 1}}});
    EXPECT_FLOAT_EQ(linear.At(-5, 3).r, 0.0f);
    EXPECT_FLOAT_EQ(linear.At(5, 3).r, 0.5f);
    EXPECT_FLOAT_EQ(linear.At(15, 3).r, 1.0f);

    const Paint radial = RadialGradient({0, 0}, 10, {{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 1}}});
    EXPECT_EQ(radial.At(0, 5), (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(radial.At(0, 7.5f).b, 0.5f);
    EXPECT_EQ(radial.At(30, 0), (Color{0, 0, 1, 1}));
}

TEST(PixelPainterTest, StrokeLeavesTheMiddleEmpty) {
    PixelImage image = PixelImage::Create(40, 30);
    PixelPainter painter(image);
    painter.StrokeRoundRect({0, 0, 40, 30}, 6.0f, 3.0f, kOpaqueWhite);
    EXPECT_EQ(image.At(20, 1).a, 255);
    EXPECT_EQ(image.At(1, 15).a, 255);
    // The corner's arc is centred at (34, 24). This pixel's centre is about 4.9 from it, between
    // the inner radius of 3 and the outer one of 6.
    EXPECT_EQ(image.At(37, 27).a, 255);  // along the rounded corner
    EXPECT_EQ(image.At(20, 15).a, 0);
    EXPECT_EQ(image.At(0, 0).a, 0);  // outside the rounded corner
}

TEST(SavePngTest, WritesAFileThatReadsBackTheSame) {
    PixelImage image = PixelImage::Create(5, 3, {0, 0, 0, 0});
    PixelPainter(image).Blend(4, 2, {1.0f, 0.5f, 0.0f, 0.5f}, 1.0f);
    const std::string path = (std::filesystem::temp_directory_path() / "sc_pixel_image_test.png").string();
    ASSERT_TRUE(SavePng(image, path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Conversion fixes the byte order in memory to red, green, blue, alpha, whatever format the
    // loader chose, so the bytes can be compared directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 5);
    EXPECT_EQ(rgba->h, 3);
    // Row 2, column 4. Rows are stepped by the pitch because a surface may pad them beyond 5 x 4
    // bytes.
    const auto* pixel = static_cast<const std::uint8_t*>(rgba->pixels) + 2 * rgba->pitch + 4 * 4;
    EXPECT_EQ((Color32{pixel[0], pixel[1], pixel[2], pixel[3]}), image.At(4, 2));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
}

TEST(SavePngTest, RefusesAnEmptyPictureOrAnUnwritablePath) {
    EXPECT_FALSE(SavePng(PixelImage{}, (std::filesystem::temp_directory_path() / "sc_empty.png").string()));
    EXPECT_FALSE(SavePng(PixelImage::Create(2, 2), "/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace engine
