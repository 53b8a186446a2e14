#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Texture.h"

namespace engine {

/// A texture with a size in the world, shared as std::shared_ptr<const Sprite>.
struct Sprite {
    std::shared_ptr<Texture> texture;
    /// Size in world units at scale 1.
    Vec2 size;
    /// The point the sprite is placed by, as a fraction of its size from its bottom-left corner (y up).
    Vec2 pivot{0.5f, 0.5f};
    std::string name;
};

/// A centred sprite of `image`, `pixelsPerUnit` image pixels to one world unit (must be > 0).
std::shared_ptr<const Sprite> MakeSprite(PixelImage image, float pixelsPerUnit, std::string name);
/// A centred sprite of a `width` x `height` picture that `paint` makes on the first read of its pixels (see
/// Texture); its size is known at once, so placing it, culling it and laying it out never paint it.
std::shared_ptr<const Sprite> MakeSprite(int width, int height, std::function<PixelImage()> paint, float pixelsPerUnit,
                                         std::string name);

}  // namespace engine
