#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Renderer.h"

namespace engine {

class Texture;

/// What a widget needs to draw itself this frame.
struct UiDrawArgs {
    Renderer& renderer;
    /// The object's drawn rectangle in window pixels, origin top left.
    FRect rect;
    /// The pivot as a share of `rect` from its top left.
    Vec2 pivot;
    /// Rotation in degrees clockwise on screen.
    float angle = 0.0f;
    /// Window pixels per canvas unit vertically, object scales included (sizes text).
    float pixelsPerUnit = 1.0f;
    /// Multiplies every colour drawn (a held button darkens what it carries).
    Color tint;
    /// A white texture for pictures drawn without a sprite.
    const Texture& white;
};

/// One pointer (finger or mouse) as a widget sees it. Positions are window pixels, origin top left.
struct UiPointer {
    int id = 0;
    Vec2 position;
    Vec2 pressPosition;
    /// Motion since the previous event of this pointer.
    Vec2 delta;
    /// Window pixels per canvas unit.
    float canvasScale = 1.0f;
};

/// Base of the components that draw on a UiRect or take pointers. The UiModule draws the widgets of
/// an object in component order and sends pointer events to the nearest widget, from the object under
/// the pointer upward, that takes each kind of event.
class UiWidget : public Component {
public:
    /// Draws the widget; only called by the UiModule while drawing the canvas.
    virtual void Draw(const UiDrawArgs&) const {}
    /// True when pointers over the rectangle hit this object (and count as over the interface).
    virtual bool IsRaycastTarget() const { return false; }
    /// Colour multiplied into this object and its children while drawn.
    virtual Color DrawTint() const { return {}; }
    /// True when children are drawn and hit only inside this rectangle.
    virtual bool ClipsChildren() const { return false; }
    /// True when Draw paints every pixel of the unturned rectangle opaquely (before the tint), so that what
    /// lies under it need not be drawn.
    virtual bool PaintsRectOpaque() const { return false; }
    /// True when all Draw paints lies inside the rectangle (turned with the object); a widget that paints
    /// beyond it (text wider than its box) says false, so that it is never taken as hidden.
    virtual bool DrawsInsideRect() const { return true; }

    /// Takes presses (down, up, click).
    virtual bool HandlesPress() const { return false; }
    /// Takes drags; a drag begins once the pointer has moved the module's threshold from where it went
    /// down, or at its first move when DragsAtOnce.
    virtual bool HandlesDrag() const { return false; }
    virtual bool DragsAtOnce() const { return false; }

    virtual void OnPointerDown(const UiPointer&) {}
    virtual void OnPointerUp(const UiPointer&) {}
    /// Down and up both on this widget, with no drag begun in between.
    virtual void OnPointerClick(const UiPointer&) {}
    virtual void OnBeginDrag(const UiPointer&) {}
    virtual void OnDrag(const UiPointer&) {}
    virtual void OnEndDrag(const UiPointer&) {}
};

}  // namespace engine
