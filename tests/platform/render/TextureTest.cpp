/*
 * Checks the chain of shrinking levels a texture builds, the level it picks for a drawn size, and
 * how it treats pictures given at once, painted later or without pixels. Images are small and set
 * by hand, so expected values can be worked out on paper. The lazy tests pass a paint callback and
 * watch when it runs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

TEST(TextureTest, ChainHalvesRoundingUpDownToOnePixel) {
    const Texture texture(PixelImage::Create(100, 40));
    const int expected[][2] = {{100, 40}, {50, 20}, {25, 10}, {13, 5}, {7, 3}, {4, 2}, {2, 1}, {1, 1}};
    // Stops the test on a wrong count, since the loop could otherwise index past the eight
    // expected rows.
    ASSERT_EQ(texture.LevelCount(), 8);
    for (int i = 0; i < texture.LevelCount(); ++i) {
        EXPECT_EQ(texture.Level(i).Width(), expected[i][0]) << "level " << i;
        EXPECT_EQ(texture.Level(i).Height(), expected[i][1]) << "level " << i;
    }
}

// Both sides must reach the request: 51 x 20 stays at level 0 because level 1 is 50 wide, and 3 x
// 1.5 takes level 5 (4 x 2) because level 6 is 2 x 1. Requests above full size get level 0.
TEST(TextureTest, ChooseLevelPicksSmallestLevelAtLeastAsLarge) {
    const Texture texture(PixelImage::Create(100, 40));
    struct Case {
        float w, h;
        int level;
    } cases[] = {
        {100, 40, 0}, {300, 120, 0}, {51, 20, 0}, {50, 20, 1}, {50, 21, 0}, {26, 10, 1},
        {25, 10, 2},  {3, 1.5f, 5},  {1, 1, 7},   {0, 0, 7},   {0.5f, 0.5f, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(texture.ChooseLevel(c.w, c.h), c.level) << c.w << " x " << c.h;
}

TEST(TextureTest, HalvingWeighsColourByAlpha) {
    // A transparent green neighbour must not tint the one opaque red pixel.
    PixelImage image = PixelImage::Create(2, 2, {0, 255, 0, 0});
    image.rgba[0] = 255;
    image.rgba[1] = 0;
    image.rgba[2] = 0;
    image.rgba[3] = 255;
    const Texture texture(std::move(image));
    ASSERT_EQ(texture.LevelCount(), 2);
    // Alpha is the plain mean, 255 / 4 = 63.75, rounded to 64. Colour is weighted by alpha, so red
    // stays 255; an unweighted mean would give about 64 red and 191 green.
    EXPECT_EQ(texture.Level(1).Unpack().At(0, 0), (Color32{255, 0, 0, 64}));
}

TEST(TextureTest, EmptyImageGivesEmptyTexture) {
    const Texture texture(PixelImage::Create(0, 5));
    EXPECT_TRUE(texture.Empty());
    EXPECT_EQ(texture.LevelCount(), 1);
    EXPECT_EQ(texture.ChooseLevel(10, 10), 0);
}

TEST(TextureTest, IdsAreUniqueAndLifeTokenExpires) {
    std::weak_ptr<const void> token;
    std::uint64_t firstId = 0;
    {
        auto first = Texture::Create(PixelImage::Create(1, 1));
        firstId = first->Id();
        token = first->LifeToken();
        EXPECT_FALSE(token.expired());
    }
    EXPECT_TRUE(token.expired());
    // The new texture may land at the freed address, so the id has to tell the two apart.
    EXPECT_NE(Texture::Create(PixelImage::Create(1, 1))->Id(), firstId);
}

// A texture painted on first read knows its size before, paints once whichever threads read it first, and
// then holds what a texture of the same picture given at once holds.
TEST(TextureTest, PaintedOnFirstReadPaintsOnceAndMatchesOneGivenAtOnce) {
    PixelImage translucent = PixelImage::Create(5, 3, {10, 20, 30, 255});
    // Byte 7 is the alpha of the second pixel, so this picture is not fully opaque.
    translucent.rgba[7] = 128;
    const PixelImage pictures[] = {PixelImage::Create(6, 4, {200, 100, 50, 255}), translucent};
    for (const PixelImage& picture : pictures) {
        SCOPED_TRACE(std::to_string(picture.width) + " x " + std::to_string(picture.height));
        const Texture given(picture);
        // Atomic because the painter may run on any of the reader threads.
        std::atomic<int> paints{0};
        const auto sprite = MakeSprite(picture.width, picture.height, [&] {
            ++paints;
            return picture;
        }, 2.0f, "lazy");
        const Texture& lazy = *sprite->texture;
        EXPECT_EQ(sprite->size, (Vec2{picture.width / 2.0f, picture.height / 2.0f}));
        EXPECT_EQ(lazy.Width(), given.Width());
        EXPECT_EQ(lazy.Height(), given.Height());
        EXPECT_FALSE(lazy.Empty());
        // Asking for the size and emptiness above must not have set off the painting.
        EXPECT_FALSE(lazy.Painted());
        EXPECT_EQ(paints, 0);
        std::vector<std::thread> readers;
        for (int i = 0; i < 8; ++i) readers.emplace_back([&lazy] { lazy.Level(0); });
        for (std::thread& reader : readers) reader.join();
        EXPECT_EQ(paints, 1);
        EXPECT_TRUE(lazy.Painted());
        EXPECT_EQ(lazy.Opaque(), given.Opaque());
        EXPECT_EQ(lazy.Uniform(), given.Uniform());
        EXPECT_EQ(lazy.UniformColour(), given.UniformColour());
        ASSERT_EQ(lazy.LevelCount(), given.LevelCount());
        for (int i = 0; i < given.LevelCount(); ++i) EXPECT_EQ(lazy.Level(i), given.Level(i)) << "level " << i;
        EXPECT_EQ(lazy.ChooseLevel(3.0f, 2.0f), given.ChooseLevel(3.0f, 2.0f));
    }
}

TEST(TextureTest, PaintedOnFirstReadWithoutASizeIsEmptyAndNeverPainted) {
    bool painted = false;
    // A width of 0 wins over the height of 7: Height reports 0 too, and the painter's 1 x 7 image
    // is never asked for.
    const Texture texture(0, 7, [&] {
        painted = true;
        return PixelImage::Create(1, 7);
    });
    EXPECT_TRUE(texture.Empty());
    EXPECT_EQ(texture.Height(), 0);
    EXPECT_EQ(texture.LevelCount(), 1);
    EXPECT_FALSE(painted);
}

TEST(TextureTest, MakeSpriteSizesByPixelsPerUnit) {
    auto sprite = MakeSprite(PixelImage::Create(200, 50), 100.0f, "bar");
    EXPECT_EQ(sprite->size, (Vec2{2.0f, 0.5f}));
    EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->name, "bar");
    EXPECT_EQ(sprite->texture->Width(), 200);
}

}  // namespace
}  // namespace engine
