/*
 * Describes the game's own advertisements and hands them to the ads module. Each pairs fixed texts
 * and colours with a picture given as a function, so the painting is left until the picture is
 * wanted. The pictures are square canvases composed from the shared art.
 */
#include "scenes/HouseAds.h"

#include <array>
#include <string>

#include "platform/ads/AdsModule.h"
#include "platform/render/PixelPainter.h"
#include "scenes/Art.h"

namespace game {

namespace {

constexpr int kPictureSide = 640;
constexpr std::array<const char*, art::kSnakeTypeCount> kSnakeNames = {"Classic", "Boomer", "Sprinter", "Twin Shot",
                                                                       "Thunder"};

// Alpha stays 1, so k darkens the colour instead of making it see-through: a channel of 255 with k
// = 0.32 becomes 0.32.
engine::Color Tinted(engine::Color32 c, float k) {
    return {c.r / 255.0f * k, c.g / 255.0f * k, c.b / 255.0f * k, 1.0f};
}

/// A snake of `type` climbing toward a row of boxes.
engine::PixelImage SnakePicture(int type) {
    engine::PixelImage image = engine::PixelImage::Create(kPictureSide, kPictureSide);
    engine::PixelPainter painter(image);
    painter.DrawImage(art::Box(1, 0), 56, 24);
    painter.DrawImage(art::Box(3, 1), 328, 24);
    const engine::PixelImage segment = art::SnakeSegment(type, false);
    // Centres of the body pieces from the tail up, with y growing downward; half the segment's
    // size is taken off to get the corner to draw at. The head follows them, so it lies over the
    // body's end.
    constexpr std::array<std::array<int, 2>, 4> trail = {{{262, 568}, {238, 492}, {252, 418}, {280, 350}}};
    for (const auto& at : trail) painter.DrawImage(segment, at[0] - segment.width / 2, at[1] - segment.height / 2);
    const engine::PixelImage head = art::SnakeHead(type, false);
    painter.DrawImage(head, 300 - head.width / 2, 282 - head.height / 2);
    const engine::PixelImage star = art::Star();
    painter.DrawImage(star, 470, 380);
    return image;
}

/// The shop's offer: a heap of gems.
engine::PixelImage GemPicture() {
    engine::PixelImage image = engine::PixelImage::Create(kPictureSide, kPictureSide);
    engine::PixelPainter painter(image);
    const engine::PixelImage big = art::UiGem(300);
    const engine::PixelImage small = art::UiGem(180);
    painter.DrawImage(small, 70, 330);
    painter.DrawImage(small, 390, 330);
    // Drawn last, so that the large gem lies in front of the small ones.
    painter.DrawImage(big, 170, 140);
    return image;
}

}  // namespace

void InstallHouseAds(engine::AdsModule& ads) {
    for (int type = 1; type <= art::kSnakeTypeCount; ++type) {
        engine::AdCreative ad;
        // The type is captured by value because the function can run after this loop has ended.
        ad.picture = engine::AdPicture([type] { return SnakePicture(type); });
        // Types count from 1 and names from 0: type 1 takes "Classic".
        ad.headline = std::string("Snake Climb: ") + kSnakeNames[static_cast<std::size_t>(type - 1)];
        ad.caption = "Break the boxes, climb the walls!";
        ad.action = "PLAY NOW";
        ad.background = Tinted(art::SnakeColor(type), 0.32f);
        ad.accent = Tinted(art::SnakeColor(type), 1.0f);
        ads.AddHouseAd(std::move(ad));
    }
    engine::AdCreative gems;
    gems.picture = engine::AdPicture(GemPicture);
    gems.headline = "Gems for new snakes";
    gems.caption = "Every snake of the shop, one tap away";
    gems.action = "OPEN SHOP";
    gems.background = {0.16f, 0.08f, 0.3f, 1.0f};
    gems.accent = {0.3f, 0.85f, 1.0f, 1.0f};
    ads.AddHouseAd(std::move(gems));
}

}  // namespace game
