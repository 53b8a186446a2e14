/*
 * Scrolls by changing the content's anchoredPosition.x, with every move going through MoveContent
 * so that the limits hold for drags, glides and direct positioning alike. OnDrag moves the content
 * at once and adds up the distance; Update turns that sum into a smoothed speed while the drag
 * lasts, then spends the speed as a glide after release. Spans are measured as drawn, with object
 * scales applied.
 */
#include "platform/render/UiScrollArea.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/UiRect.h"

namespace engine {

namespace {
struct Span {
    float lo = 0.0f;
    float hi = 0.0f;
    float Width() const { return hi - lo; }
};

Span DrawnSpan(const UiRect& rect) {
    const UiPlacement p = rect.Place();
    return {p.DrawnMin().x, p.DrawnMax().x};
}
}  // namespace

float UiScrollArea::HorizontalNormalizedPosition() const {
    const UiRect* view = Object().GetComponent<UiRect>();
    if (!content || !view) return 0.0f;
    const Span v = DrawnSpan(*view), c = DrawnSpan(*content);
    if (c.Width() <= v.Width()) return 0.0f;
    // A view of 0..100 over content at -50..250 gives 50 / 200 = 0.25.
    return (v.lo - c.lo) / (c.Width() - v.Width());
}

void UiScrollArea::SetHorizontalNormalizedPosition(float position) {
    velocity = 0.0f;
    const UiRect* view = Object().GetComponent<UiRect>();
    if (!content || !view) return;
    const Span v = DrawnSpan(*view), c = DrawnSpan(*content);
    const float target = v.lo - position * std::max(c.Width() - v.Width(), 0.0f);
    MoveContent(target - c.lo);
}

void UiScrollArea::MoveContent(float dx) {
    const UiRect* view = Object().GetComponent<UiRect>();
    if (!content || !view) return;
    if (clamped) {
        const Span v = DrawnSpan(*view), c = DrawnSpan(*content);
        // For a view of 0..100 and content 300 wide the left edge may range from -200 to 0.
        // Narrower content gets v.lo for both limits, which pins it left.
        const float lowest = c.Width() > v.Width() ? v.hi - c.Width() : v.lo;
        dx = std::clamp(c.lo + dx, lowest, std::max(lowest, v.lo)) - c.lo;
    }
    // The content's anchored units are its parent's, which may be scaled.
    const UiRect* parent = content->ParentRect();
    const float parentScale = parent ? parent->Place().scale.x : 1.0f;
    // A parent scaled to zero has no finite conversion, so the content stays put.
    if (parentScale == 0.0f) return;
    content->anchoredPosition.x += dx / parentScale;
}

void UiScrollArea::OnPointerDown(const UiPointer&) { velocity = 0.0f; }

void UiScrollArea::OnBeginDrag(const UiPointer&) {
    dragging = true;
    velocity = 0.0f;
    dragSinceUpdate = 0.0f;
    if (onBeginDrag) {
        const std::function<void()> call = onBeginDrag;  // the handler may replace it
        call();
    }
}

void UiScrollArea::OnDrag(const UiPointer& pointer) {
    // A drag cut short by a disable is over for good, even if its finger is still down.
    if (!dragging || !content || pointer.canvasScale <= 0.0f) return;
    // Measures what MoveContent really did, so pushing against a limit builds up no glide speed.
    const float before = content->anchoredPosition.x;
    MoveContent(pointer.delta.x / pointer.canvasScale);
    const UiRect* parent = content->ParentRect();
    dragSinceUpdate += (content->anchoredPosition.x - before) * (parent ? parent->Place().scale.x : 1.0f);
}

void UiScrollArea::OnEndDrag(const UiPointer&) {
    if (!dragging) return;
    if (!inertia) velocity = 0.0f;
    EndDrag();
}

void UiScrollArea::EndDrag() {
    dragging = false;
    if (onEndDrag) {
        // Copied so the handler can replace onEndDrag while running; dragging is already false
        // when it is called.
        const std::function<void()> call = onEndDrag;
        call();
    }
}

void UiScrollArea::Update() {
    const float dt = GetEngine().GetTime().unscaledDeltaTime;
    // Without elapsed time there is no speed to work out, and the distance gathered so far waits
    // for the next update.
    if (dt <= 0.0f) return;
    if (dragging) {
        // Smoothed so that one jerky frame does not set the glide.
        velocity = Lerp(velocity, dragSinceUpdate / dt, dt * 10.0f);
        // Several moves can arrive between updates; clearing the sum keeps them from counting
        // twice.
        dragSinceUpdate = 0.0f;
        return;
    }
    if (!inertia || velocity == 0.0f || !content) {
        velocity = 0.0f;
        return;
    }
    // Raising to dt makes the slowdown independent of frame rate: at 0.135, two half-second steps
    // of about 0.367 leave the same share as one full second.
    velocity *= std::pow(decelerationRate, dt);
    // The decay alone only approaches zero, so a crawl below one unit per second is cut off.
    if (std::abs(velocity) < 1.0f) {
        velocity = 0.0f;
        return;
    }
    const float before = content->anchoredPosition.x;
    MoveContent(velocity * dt);
    if (content->anchoredPosition.x == before) velocity = 0.0f;  // came against an edge
}

void UiScrollArea::OnDisable() {
    // Cleared before EndDrag so the handler already sees a speed of zero.
    velocity = 0.0f;
    dragSinceUpdate = 0.0f;
    if (dragging) EndDrag();
}

void UiScrollArea::RemapReferences(const CloneMap& map) { map.Fix(content); }

}  // namespace engine
