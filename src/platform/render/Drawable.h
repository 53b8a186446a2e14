#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;
class Renderer;
class RenderModule;

/// An axis-aligned box in world units.
struct Bounds {
    Vec2 min;
    Vec2 max;
    bool Overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

/// Base of the components drawn in the world (sprites, world text, particles). Each one is drawn by the
/// RenderModule while its object is active, ordered by sortingOrder, then z (farther first).
class Drawable : public Component {
public:
    Drawable() = default;
    /// Copies the values, not the registration.
    Drawable(const Drawable& other) : Component(other), sortingOrder(other.sortingOrder) {}

    /// Lower orders are drawn first, whatever their z.
    int sortingOrder = 0;

    /// The world box the drawing covers; false when there is nothing to draw.
    virtual bool GetBounds(Bounds& out) const = 0;
    /// Draws through `renderer` as seen by `camera`; only called by the RenderModule while drawing.
    virtual void Draw(Renderer& renderer, const Camera& camera) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderModule;
    RenderModule* module = nullptr;
    int registryIndex = -1;
    std::uint64_t serial = 0;
};

}  // namespace engine
