/*
 * Tests the image decoder on pictures built in memory, so no sample files are needed. Raw RGBA
 * bytes go through an SDL surface and an SDL_image encoder into a byte vector, which is then
 * handed to the decoder. PNG results are compared exactly and JPEG results within a tolerance,
 * since JPEG loses detail. The remaining tests feed in damaged, foreign or oversized input and
 * expect no image.
 */
#include "platform/system/ImageDecoder.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using engine::DecodeImage;

// A surface of the given straight-alpha RGBA bytes, encoded in memory by `save`.
std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba,
                                 const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
    // RGBA32 names the byte order in memory, red first, on little and big endian machines alike,
    // so rows can be copied without swapping channels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    for (int y = 0; y < height; ++y) {
        // Rows are copied one by one because the surface's pitch may be larger than width * 4.
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    rgba.data() + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    }
    // The memory stream cannot grow, so an encoded picture has to fit into this 1 MiB.
    std::vector<std::uint8_t> file(1 << 20);
    SDL_RWops* out = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    const bool saved = save(surface, out) == 0;
    // The stream position after saving is the encoded length, so it must be read before the stream
    // is closed. A failed save yields an empty vector, which the callers check for.
    file.resize(saved ? static_cast<std::size_t>(SDL_RWtell(out)) : 0);
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return file;
}

// The final 0 tells SDL_image to leave the stream open, because Encode still asks for its position
// and closes it itself.
std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    return Encode(width, height, rgba, [](SDL_Surface* s, SDL_RWops* out) { return IMG_SavePNG_RW(s, out, 0); });
}

TEST(DecodeImage, PngKeepsEveryPixelTopRowFirstWithStraightAlpha) {
    // 3 × 2: distinct colours, a fully transparent pixel and a half transparent one.
    const std::vector<std::uint8_t> rgba = {
        255, 0,   0,   255, 0,   255, 0,   255, 0,  0,  255, 255,
        10,  20,  30,  0,   200, 100, 50,  128, 1,  2,  3,   4,
    };
    const std::vector<std::uint8_t> png = Png(3, 2, rgba);
    ASSERT_FALSE(png.empty()) << IMG_GetError();

    auto image = DecodeImage(png);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // The whole vector must match, which also rules out row padding: 3 * 2 * 4 = 24 bytes.
    // Premultiplied alpha would fail here, turning 200, 100, 50 at alpha 128 into about 100, 50,
    // 25 and wiping the colour of the transparent pixel.
    EXPECT_EQ(image->rgba, rgba);
}

TEST(DecodeImage, JpegDecodesOpaque) {
    const int width = 16;
    const int height = 8;
    std::vector<std::uint8_t> rgba;
    // One flat colour has no edges for the compression to blur, so a small tolerance is enough.
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {200, 40, 90, 255});
    const std::vector<std::uint8_t> jpeg =
        Encode(width, height, rgba, [](SDL_Surface* s, SDL_RWops* out) { return IMG_SaveJPG_RW(s, out, 0, 95); });
    ASSERT_FALSE(jpeg.empty()) << IMG_GetError();

    auto image = DecodeImage(jpeg);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, width);
    EXPECT_EQ(image->height, height);
    // The loop below indexes both vectors by the same counter, so a size mismatch has to stop the
    // test.
    ASSERT_EQ(image->rgba.size(), rgba.size());
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        // The bytes are promoted to int before subtracting, so a negative difference is handled:
        // red 200 may return as 192 to 208.
        EXPECT_LE(std::abs(image->rgba[i] - rgba[i]), 8) << "byte " << i;
    }
}

TEST(DecodeImage, RejectsAnythingButWholePngOrJpeg) {
    const std::vector<std::uint8_t> png = Png(4, 4, std::vector<std::uint8_t>(64, 77));
    ASSERT_FALSE(png.empty());

    std::vector<std::uint8_t> bmp(1 << 16);
    {
        // A valid BMP shows that a format is refused even when the picture itself is sound.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_RWops* out = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
        ASSERT_EQ(SDL_SaveBMP_RW(surface, out, 0), 0);
        bmp.resize(static_cast<std::size_t>(SDL_RWtell(out)));
        SDL_RWclose(out);
        SDL_FreeSurface(surface);
    }
    // The last chunk before the 12-byte end chunk is the pixels' one; its stored check no longer matches.
    std::vector<std::uint8_t> damagedPixels = png;
    // Counting back from the end chunk, bytes 1 to 4 are the stored check and byte 6 is still
    // pixel data. The XOR value is not zero, so the byte is certain to change while the chunk
    // lengths stay intact.
    damagedPixels[png.size() - 12 - 6] ^= 0x55;
    std::vector<std::uint8_t> garbage(512);
    // A formula gives the same bytes on each run, beginning 11, 48, 85, which starts neither a PNG
    // nor a JPEG.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>(i * 37 + 11);

    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"garbage", garbage},
        {"png signature only", std::vector<std::uint8_t>(png.begin(), png.begin() + 8)},
        {"truncated png", std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"bmp", bmp},
        {"png with a damaged pixel chunk", damagedPixels},
    };
    // The decoding libraries print nothing of their own; the caller is told why, to say it in its own line.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy the check
        // for this one.
        std::string problem;
        EXPECT_EQ(DecodeImage(c.bytes, &problem), std::nullopt) << c.label;
        EXPECT_FALSE(problem.empty()) << c.label;
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(DecodeImage, LimitsRefuseAPictureByTheSizeItsHeaderNames) {
    auto jpeg = [](int w, int h) {
        return Encode(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h) * 4, 200),
                      [](SDL_Surface* s, SDL_RWops* out) { return IMG_SaveJPG_RW(s, out, 0, 90); });
    };
    auto png = [](int w, int h) { return Png(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h) * 4, 9)); };
    struct Case {
        const char* label;
        std::vector<std::uint8_t> bytes;
        // Width comes first, then height; empty braces take the defaults. The 4097 by 1 strip
        // shows that a small area does not excuse a long side.
        engine::ImageLimits limits;
        bool decodes;
    };
    const std::vector<Case> cases = {
        {"png at the limits", png(40, 20), {40, 20}, true},
        {"png one column too wide", png(40, 20), {39, 20}, false},
        {"png one row too high", png(40, 20), {40, 19}, false},
        {"jpeg at the limits", jpeg(40, 24), {40, 24}, true},
        {"jpeg too wide", jpeg(40, 24), {39, 24}, false},
        {"jpeg too high", jpeg(40, 24), {40, 23}, false},
        {"a strip past the default", png(4097, 1), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A failed encode would give empty bytes, which the decoder also refuses, and the cases
        // expecting a refusal would pass for the wrong reason.
        ASSERT_FALSE(c.bytes.empty());
        EXPECT_EQ(DecodeImage(c.bytes, c.limits).has_value(), c.decodes);
    }
}

} // namespace
