/*
 * Checks that a PackedImage gives back exactly the pixels it was packed from, whether unpacked
 * whole, read in bands of rows or read as ARGB words. The pictures come from a function of each
 * pixel's place, so a case can shape its runs and noise on purpose. Buffers are filled with 0xAB
 * before reading, so that a write outside the picture shows. The last tests bound the packed size
 * and hold that a picture with missing bytes packs to nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/PackedImage.h"

namespace engine {
namespace {

/// A picture whose pixel (x, y) is `pixel(x, y)`.
PixelImage Picture(int w, int h, const std::function<Color32(int, int)>& pixel) {
    PixelImage image = PixelImage::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Color32 c = pixel(x, y);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return image;
}

// Seeds a new generator from the position, so a pixel has the same colour at every call and in any
// order: (1, 2) seeds with 2 * 7919 + 1 = 15839.
Color32 Noise(int x, int y) {
    std::mt19937 random(static_cast<unsigned>(y * 7919 + x));
    const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
    // Every third pixel see-through, keeping a colour of its own, as painted edges do.
    return {byte(), byte(), byte(), x % 3 == 0 ? std::uint8_t{0} : byte()};
}

/// Reads `packed` as ARGB words into rows wider than the picture, in bands of two: each pixel of `image` must land
/// as the word 0xAARRGGBB at its place, and the bytes between rows must stay as they were.
void ExpectArgbRows(const PackedImage& packed, const PixelImage& image) {
    // Twelve spare bytes, three pixels' worth, follow each row: a picture 5 wide gets a pitch of
    // 32.
    const std::size_t pitch = static_cast<std::size_t>(image.width) * 4 + 12;
    std::vector<std::uint8_t> read(pitch * static_cast<std::size_t>(image.height), 0xAB);
    PackedImage::Rows rows(packed);
    // Read returns how many rows it wrote, and 0 once none are left, which ends the loop. Moving y
    // on by that count puts each band right under the one before.
    for (int y = 0; const int n = rows.Read(2, &read[static_cast<std::size_t>(y) * pitch], PackedImage::Layout::Argb, pitch);)
        y += n;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            std::uint32_t word = 0;
            std::memcpy(&word, &read[static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4], 4);
            // Built by shifts, the expected word does not depend on the machine's byte order:
            // {250, 200, 40, 255} becomes 0xFFFAC828.
            const std::uint32_t argb = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
            ASSERT_EQ(word, argb) << "ARGB pixel " << x << "," << y;
        }
        for (std::size_t gap = static_cast<std::size_t>(image.width) * 4; gap < pitch; ++gap)
            ASSERT_EQ(read[static_cast<std::size_t>(y) * pitch + gap], 0xAB) << "wrote between rows after row " << y;
    }
}

// The shapes aim at the packing's edges. A row of 299 teal pixels ends in a single clear one; in
// the case of runs across row ends, row 0 closes with two teal pixels and row 1 is teal
// throughout, so one colour goes on over the boundary.
TEST(PackedImageTest, UnpacksToThePixelsPackedWholeOrBandByBand) {
    const Color32 teal{0, 128, 128, 255}, clear{0, 0, 0, 0};
    struct Case {
        std::string name;
        PixelImage image;
    } cases[] = {
        {"one pixel", Picture(1, 1, [](int, int) { return Color32{9, 8, 7, 6}; })},
        {"runs longer than one piece holds", Picture(300, 3, [&](int x, int) { return x < 299 ? teal : clear; })},
        {"differing pixels longer than one piece holds", Picture(300, 3, Noise)},
        {"runs of two among single pixels", Picture(37, 5, [&](int x, int y) { return (x / 2 + y) % 2 ? teal : Noise(x, y); })},
        {"one colour across the end of each row", Picture(5, 9, [&](int x, int y) { return x >= 3 || y % 2 ? teal : clear; })},
        {"a tall column", Picture(1, 50, [&](int, int y) { return y % 7 ? clear : teal; })},
        {"noise with see-through pixels of every colour", Picture(64, 48, Noise)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PackedImage packed(c.image);
        ASSERT_EQ(packed.Width(), c.image.width);
        ASSERT_EQ(packed.Height(), c.image.height);
        EXPECT_EQ(packed.Unpack().rgba, c.image.rgba);
        for (int band : {1, 3, 7}) {
            // Rows keeps its place between reads, so each band height starts with a new one.
            PackedImage::Rows rows(packed);
            // The four extra bytes keep the index valid at the final call, when y equals the
            // height, and their last byte shows a write past the end.
            std::vector<std::uint8_t> read(c.image.rgba.size() + 4, 0xAB);
            int y = 0;
            while (const int n = rows.Read(band, &read[static_cast<std::size_t>(y) * c.image.width * 4])) {
                // The last band may be short: 50 rows in bands of 7 end with a single row, and a
                // picture of 3 rows comes whole in one band.
                EXPECT_EQ(n, std::min(band, c.image.height - y));
                y += n;
            }
            EXPECT_EQ(y, c.image.height) << "bands of " << band;
            EXPECT_EQ(read.back(), 0xAB) << "wrote past the picture in bands of " << band;
            read.resize(c.image.rgba.size());
            EXPECT_EQ(read, c.image.rgba) << "bands of " << band;
        }
        ExpectArgbRows(packed, c.image);
    }
}

TEST(PackedImageTest, FlatPartsTakeAFewBytesARow) {
    // A disc on a clear square, like the game's pickups: mostly runs.
    const PixelImage disc = Picture(256, 256, [](int x, int y) {
        const int dx = x - 128, dy = y - 128;
        return dx * dx + dy * dy < 80 * 80 ? Color32{250, 200, 40, 255} : Color32{0, 0, 0, 0};
    });
    // A twentieth of 262144 bytes is 13107, about 51 bytes for each of the 256 rows.
    EXPECT_LT(PackedImage(disc).Bytes(), disc.rgba.size() / 20);
    const PixelImage noise = Picture(64, 64, Noise);
    // Noise has hardly any runs to gain from, so this bounds the overhead: 16384 bytes may grow to
    // less than 16711.
    EXPECT_LT(PackedImage(noise).Bytes(), noise.rgba.size() * 102 / 100) << "noise grows by more than its headers";
}

TEST(PackedImageTest, APictureWithoutAllItsBytesPacksEmpty) {
    PixelImage cut = PixelImage::Create(4, 4);
    cut.rgba.pop_back();
    // One picture a byte short of its 64, one default-made and one asked for with a negative
    // width.
    for (const PixelImage& image : {cut, PixelImage{}, PixelImage::Create(-3, 2)}) {
        const PackedImage packed(image);
        EXPECT_EQ(packed.Width(), 0);
        EXPECT_EQ(packed.Height(), 0);
        EXPECT_EQ(packed.Bytes(), 0u);
        EXPECT_TRUE(packed.Unpack().rgba.empty());
    }
}

}  // namespace
}  // namespace engine
