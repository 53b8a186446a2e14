#include <gtest/gtest.h>

#include "scenes/Art.h"

namespace {

/// Mean of the red, green and blue channels over the opaque pixels of a row band [top, bottom).
double Brightness(const engine::PixelImage& image, int top, int bottom) {
    double sum = 0.0;
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x) {
            const engine::Color32 c = image.At(x, y);
            if (c.a == 0) continue;
            sum += (c.r + c.g + c.b) / 3.0;
            ++count;
        }
    return count ? sum / count : 0.0;
}

// Every size the desktop asks for is the same rounded tile: clear corners, an opaque body and the
// picture where the large one has it, so a small icon is the large one shrunk, not cropped or smeared.
TEST(AppIconTest, EverySizeIsTheRoundedTileWithTheSamePicture) {
    const engine::PixelImage large = game::art::AppIcon(512);
    for (int px : {48, 64, 128, 256, 512}) {
        const engine::PixelImage icon = game::art::AppIcon(px);
        ASSERT_EQ(icon.width, px);
        ASSERT_EQ(icon.height, px);
        for (auto [x, y] : {std::pair{0, 0}, {px - 1, 0}, {0, px - 1}, {px - 1, px - 1}})
            EXPECT_EQ(icon.At(x, y).a, 0) << px << " corner " << x << "," << y;
        for (auto [x, y] : {std::pair{px / 2, 0}, {0, px / 2}, {px / 2, px / 2}, {px - 1, px / 2}})
            EXPECT_EQ(icon.At(x, y).a, 255) << px << " at " << x << "," << y;
        // The bright box over the dark tile: the top third and the rest keep their brightness.
        for (auto [top, bottom] : {std::pair{0.1, 0.5}, {0.5, 0.9}})
            EXPECT_NEAR(Brightness(icon, static_cast<int>(top * px), static_cast<int>(bottom * px)),
                        Brightness(large, static_cast<int>(top * 512), static_cast<int>(bottom * 512)), 6.0)
                << px << " rows " << top << " to " << bottom;
    }
}

}  // namespace
