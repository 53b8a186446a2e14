/*
 * Places a sprite in the world and turns that placement into one drawing call. The size, the
 * object's scale, rotation and position, and the pivot give a world rectangle, which is kept until
 * one of them changes and also answers whether the sprite covers a view. Drawing works from the
 * same values but converts them to pixels with y down, and takes a separate path for scrolled or
 * repeated pictures.
 */
#include "platform/render/SpriteRenderer.h"

#include <bit>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

Vec2 SpriteRenderer::Size() const {
    // One non-zero axis is enough for drawSize to win whole: {2, 0} gives a height of 0, not the
    // sprite's own.
    if (drawSize.x != 0.0f || drawSize.y != 0.0f) return drawSize;
    return sprite ? sprite->size : Vec2{};
}

WorldRect SpriteRenderer::Bounds() const {
    const GameObject& object = Object();
    const Vec3 position = object.Position();
    if (!sprite) return {position.XY(), position.XY()};
    const Vec2 size = Size();
    // Most sprites in view stand still while the camera climbs past them: their corners are worked out once.
    const BoundsKept now{object.PlacementStamp(), std::bit_cast<std::uint64_t>(size),
                         std::bit_cast<std::uint64_t>(sprite->pivot), flipX, {}};
    // Another sprite of equal size and pivot still matches, rightly, since the rectangle depends
    // on nothing else of it.
    if (now.placement == kept.placement && now.size == kept.size && now.pivot == kept.pivot && now.flipX == kept.flipX)
        return kept.rect;
    const Vec2 scale = object.LossyScale();
    // A negative width swaps the sides about the pivot: with pivot.x 0.25 and width 4, corners at
    // -1 and 3 land at 1 and -3.
    const Vec2 extent{size.x * (flipX ? -scale.x : scale.x), size.y * scale.y};
    const float radians = object.Rotation() * 3.14159265f / 180.0f;
    // Most sprites stand upright; sin keeps the zero's sign, as std::sin would.
    const float c = radians == 0.0f ? 1.0f : std::cos(radians), s = radians == 0.0f ? radians : std::sin(radians);
    WorldRect rect{{position.x, position.y}, {position.x, position.y}};
    bool first = true;
    for (float u : {0.0f, 1.0f}) {
        for (float v : {0.0f, 1.0f}) {
            const float lx = (u - sprite->pivot.x) * extent.x, ly = (v - sprite->pivot.y) * extent.y;
            const Vec2 p{position.x + lx * c - ly * s, position.y + lx * s + ly * c};
            // The first corner replaces the starting point, so a pivot outside the picture does
            // not stretch the box to reach the object's position.
            if (first) rect = {p, p};
            first = false;
            rect.min = {std::min(rect.min.x, p.x), std::min(rect.min.y, p.y)};
            rect.max = {std::max(rect.max.x, p.x), std::max(rect.max.y, p.y)};
        }
    }
    kept = now;
    kept.rect = rect;
    return rect;
}

bool SpriteRenderer::GetBounds(WorldRect& out) const {
    if (!sprite || !sprite->texture || color.a <= 0.0f) return false;
    out = Bounds();
    return true;
}

bool SpriteRenderer::HidesView(const WorldRect& view, float slack) const {
    if (!sprite || !sprite->texture || !sprite->texture->Opaque() || color.a < 1.0f) return false;
    // The box around a turned sprite is larger than the sprite and could hold a view whose corners
    // stay bare.
    if (Object().Rotation() != 0.0f) return false;
    const WorldRect bounds = Bounds();
    return bounds.min.x <= view.min.x + slack && bounds.min.y <= view.min.y + slack &&
           bounds.max.x >= view.max.x - slack && bounds.max.y >= view.max.y - slack;
}

// Needs a sprite with a texture, the condition GetBounds tests, because both are dereferenced here
// without a check.
void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
    const GameObject& object = Object();
    const Vec2 scale = object.LossyScale();
    const Vec2 size = Size();
    const float ppu = camera.PixelsPerUnit();
    // Sizes lose their sign here; the mirror flags below carry it instead.
    const float w = std::abs(size.x * scale.x) * ppu;
    const float h = std::abs(size.y * scale.y) * ppu;
    const Vec2 at = camera.WorldToDrawPoint(object.Position().XY());
    // The world turns counter-clockwise with y up; the screen turns clockwise with y down.
    const float angle = -object.Rotation();
    if (textureOffset.x != 0.0f || textureOffset.y != 0.0f || repeat.x != 1.0f || repeat.y != 1.0f) {
        // The pivot counts from the bottom but dst starts at the top: with pivot.y 0.25 and h 100,
        // the top edge lies 75 pixels above the anchor.
        const FRect dst{at.x - sprite->pivot.x * w, at.y - (1.0f - sprite->pivot.y) * h, w, h};
        renderer.DrawTexturePart(*sprite->texture, {textureOffset.x, -textureOffset.y, repeat.x, repeat.y}, dst, color,
                                 angle, mirroredRepeat);
        return;
    }
    // flipX and a negative x scale cancel each other out, as they do in Bounds.
    const bool mirrorX = flipX != (scale.x < 0.0f);
    // Upside down, a pivot a quarter of the way up ends a quarter of the way down, so its fraction
    // from the top is 0.25 instead of 0.75.
    const bool mirrorY = scale.y < 0.0f;
    // Mirroring happens about the pivot, so the pivot moves to the mirrored side of the picture.
    const Vec2 pivot{mirrorX ? 1.0f - sprite->pivot.x : sprite->pivot.x,
                     mirrorY ? sprite->pivot.y : 1.0f - sprite->pivot.y};
    renderer.DrawTexture(*sprite->texture, at.x, at.y, w, h, angle, color, pivot, mirrorX, mirrorY);
}

}  // namespace engine
