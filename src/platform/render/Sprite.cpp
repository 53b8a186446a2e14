/*
 * Makes sprites whose world size is their pixel size divided by pixels per unit, from a finished
 * image or from a paint function. Both ways end in one helper, which leaves the pivot at its
 * default middle.
 */
#include "platform/render/Sprite.h"

#include <utility>

namespace engine {

namespace {

std::shared_ptr<const Sprite> Centred(std::shared_ptr<Texture> texture, int width, int height, float pixelsPerUnit,
                                      std::string name) {
    auto sprite = std::make_shared<Sprite>();
    // A 200 x 100 picture at 50 pixels per unit measures 4 x 2 world units.
    sprite->size = {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
    sprite->texture = std::move(texture);
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace

std::shared_ptr<const Sprite> MakeSprite(PixelImage image, float pixelsPerUnit, std::string name) {
    // Read before the next statement moves the image away.
    const int width = image.width, height = image.height;
    return Centred(Texture::Create(std::move(image)), width, height, pixelsPerUnit, std::move(name));
}

std::shared_ptr<const Sprite> MakeSprite(int width, int height, std::function<PixelImage()> paint, float pixelsPerUnit,
                                         std::string name) {
    return Centred(std::make_shared<Texture>(width, height, std::move(paint)), width, height, pixelsPerUnit,
                   std::move(name));
}

}  // namespace engine
