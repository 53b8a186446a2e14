#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace engine {

/// Draws a sprite at its object's position, rotation and scale. Its object, and each ancestor, is told
/// OnBecameInvisible when its last sprite seen by the main camera, on it or below it, leaves the view.
class SpriteRenderer : public ComponentOf<SpriteRenderer, Drawable> {
public:
    /// nullptr draws nothing.
    std::shared_ptr<const Sprite> sprite;
    /// Multiplied into the sprite's pixels; alpha 0 hides it.
    Color color;
    /// Mirrors the sprite about its pivot, as a negative x scale would.
    bool flipX = false;
    /// Size in world units at scale 1; {0, 0} uses the sprite's own size.
    Vec2 drawSize{0.0f, 0.0f};
    /// Shifts the picture inside the sprite by this share of its size (u right, v up); the picture wraps
    /// round, for scrolling backgrounds. A scrolled sprite is not mirrored and turns about its centre.
    Vec2 textureOffset{0.0f, 0.0f};
    /// Times the picture repeats across and up the drawn size, for a backdrop wider than its picture; with
    /// mirroredRepeat every other repeat across is flipped, so a picture that does not tile has no seam.
    Vec2 repeat{1.0f, 1.0f};
    bool mirroredRepeat = false;

    /// Size in world units before the object's scale.
    Vec2 Size() const;
    /// World rectangle covered (the box around the turned sprite); zero size at the object when there is
    /// no sprite.
    WorldRect Bounds() const;

    bool GetBounds(WorldRect& out) const override;
    void Draw(Renderer& renderer, const Camera& camera) const override;
    bool ReportsVisibility() const override { return true; }
    /// An opaque, untinted-alpha, unturned sprite whose rectangle holds the view.
    bool HidesView(const WorldRect& view, float slack) const override;

private:
    /// Bounds() as last worked out, and what it was worked out from (sizes and pivot bit for bit).
    struct BoundsKept {
        std::uint64_t placement = 0;
        std::uint64_t size = 0;
        std::uint64_t pivot = 0;
        bool flipX = false;
        WorldRect rect;
    };
    mutable BoundsKept kept;
};

}  // namespace engine
