#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;
class Renderer;
class RenderModule;

/// An axis-aligned rectangle in world units.
struct WorldRect {
    Vec2 min;
    Vec2 max;
    bool Overlaps(const WorldRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

/// Base of the components drawn in the world (sprites, world text, particles). Each is drawn by the
/// RenderModule while its object is active, ordered by sortingOrder, then z (farther first), then the
/// order in which they were enabled.
class Drawable : public Component {
public:
    Drawable() = default;
    /// Copies the values, not the registration.
    Drawable(const Drawable& other) : Component(other), sortingOrder(other.sortingOrder) {}
    ~Drawable() override;

    /// Lower orders are drawn first, whatever their z.
    int sortingOrder = 0;

    /// The world rectangle the drawing covers; false when there is nothing to draw.
    virtual bool GetBounds(WorldRect& out) const = 0;
    /// Draws through `renderer` as seen by `camera`; called by the RenderModule while it draws.
    virtual void Draw(Renderer& renderer, const Camera& camera) const = 0;
    /// True for drawables whose leaving the view is reported to their object and its ancestors
    /// (OnBecameInvisible).
    virtual bool ReportsVisibility() const { return false; }
    /// True when the drawing covers all of `view` (world units, give or take `slack`) with opaque pixels,
    /// so that nothing drawn before it can show; the RenderModule then skips those and the clear.
    virtual bool HidesView(const WorldRect& /*view*/, float /*slack*/) const { return false; }

    /// Register with and leave the RenderModule; derived handlers must call these.
    void OnEnable() override;
    void OnDisable() override;
    /// Asks the RenderModule again whether anyone above hears this drawable leave the view.
    void OnAncestryChanged() override;

private:
    friend class RenderModule;
    RenderModule* module = nullptr;
    int registryIndex = -1;
    /// Place among the drawables whose leaving the view someone hears; -1 when no one does.
    int watchIndex = -1;
    std::uint64_t serial = 0;
    /// The visibility check that came last before this drawable registered.
    std::uint64_t registeredAfterCheck = 0;
    /// In the main camera's view at the last visibility check (kept while watched).
    bool seen = false;
};

}  // namespace engine
