#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

/// Where a UiRect lands on the canvas. Canvas units are reference pixels with the origin at the
/// BOTTOM left and y up. `min`/`max` is the laid-out rectangle before any object scale; the drawn
/// rectangle is `offset + scale * p` for each of its points p (object scales, about each pivot).
struct UiPlacement {
    Vec2 min;
    Vec2 max;
    Vec2 pivot;
    Vec2 offset;
    Vec2 scale{1.0f, 1.0f};

    Vec2 DrawnMin() const;
    Vec2 DrawnMax() const;
};

/// The rectangle of a user-interface object; every UI object has one. Its parent is the UiRect of the
/// nearest ancestor object that has one, else the whole canvas. All lengths are reference pixels of
/// the canvas (UiModule), y up, origin bottom left; fractions run 0..1 from the parent's bottom left.
/// The object's scale shrinks or grows the rectangle and its children about the pivot; its rotation
/// turns only its own pictures. While the object is active the UiModule keeps the object's local
/// position equal to its pivot relative to the parent's pivot (roots: relative to the canvas's bottom
/// left), so positions read from the object are canvas units; move UI through anchoredPosition.
class UiRect : public ComponentOf<UiRect> {
public:
    /// The parent's share where the rectangle's bottom-left and top-right anchors sit.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// The point of the rectangle, as a share of its size from its bottom left, that anchoredPosition places.
    Vec2 pivot{0.5f, 0.5f};
    /// The pivot's offset from the anchors' reference point.
    Vec2 anchoredPosition;
    /// The size beyond the span of the anchors (the whole size when both anchors coincide).
    Vec2 sizeDelta{100.0f, 100.0f};
    /// Order of a root rectangle among roots (lower drawn first); ties keep creation order.
    int sortingOrder = 0;

    /// Anchors at both corners of the parent with no margin: the rectangle fills its parent.
    void Stretch();

    /// The UiRect this one is laid out in, or nullptr for the canvas.
    UiRect* ParentRect() const;
    /// Lays this rectangle out in its parent's placement.
    UiPlacement PlaceIn(const UiPlacement& parent, Vec2 extraScale = {1.0f, 1.0f}) const;
    /// This rectangle's placement on the canvas, through its ancestors.
    UiPlacement Place() const;
    /// Laid-out size in canvas units (object scale not applied).
    Vec2 Size() const;
    /// The drawn rectangle in window pixels, origin top left, y down.
    FRect ScreenRect() const;
    /// The centre of ScreenRect(), window pixels: where a finger presses the widget.
    Vec2 ScreenCentre() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAncestryChanged() override;

    /// Creation order, for ordering roots.
    std::uint64_t Sequence() const { return sequence; }

private:
    std::uint64_t sequence = 0;
};

}  // namespace engine
