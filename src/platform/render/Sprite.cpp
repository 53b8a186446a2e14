#include "platform/render/Sprite.h"

namespace engine {

std::shared_ptr<const Sprite> MakeSprite(PixelImage image, float pixelsPerUnit, std::string name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {static_cast<float>(image.width) / pixelsPerUnit, static_cast<float>(image.height) / pixelsPerUnit};
    sprite->texture = Texture::Create(std::move(image));
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace engine
