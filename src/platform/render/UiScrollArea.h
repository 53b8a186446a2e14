#pragma once

#include <functional>

#include "platform/render/UiWidget.h"

namespace engine {

class UiRect;

/// A horizontal scrolling view: dragging inside its rectangle moves `content` (a rectangle below it)
/// sideways under the pointer; on release the content glides on and slows down. Children are drawn
/// and hit only inside the view's rectangle. Needs a raycast target (a UiImage, usually) on its object
/// or below to be hit. Glides in Update with real (unscaled) time, so it works while the game is paused.
class UiScrollArea : public ComponentOf<UiScrollArea, UiWidget> {
public:
    /// The rectangle moved through its anchoredPosition.x; nothing scrolls while it is nullptr.
    UiRect* content = nullptr;
    /// Keeps the content's edges from coming inside the view (content no wider than the view stays at its left).
    bool clamped = false;
    /// Keeps gliding after release.
    bool inertia = true;
    /// Share of the glide speed left after one second.
    float decelerationRate = 0.135f;
    /// Called when a drag of the content begins and ends; may be empty. A drag under way ends when the
    /// area is disabled (its panel hidden, its scene unloaded), and its finger no longer moves the content.
    std::function<void()> onBeginDrag;
    std::function<void()> onEndDrag;

    /// True from the start to the end of a drag.
    bool IsDragging() const { return dragging; }
    /// Glide speed in canvas units per second (positive: content moving right).
    float Velocity() const { return velocity; }
    /// 0 with the content's left edge at the view's left edge, 1 with the right edges together; 0 when
    /// the content is no wider than the view.
    float HorizontalNormalizedPosition() const;
    /// Moves the content to that position (0..1 when clamped, free otherwise) and stops the glide.
    void SetHorizontalNormalizedPosition(float position);

    bool ClipsChildren() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const UiPointer&) override;
    void OnBeginDrag(const UiPointer&) override;
    void OnDrag(const UiPointer& pointer) override;
    void OnEndDrag(const UiPointer&) override;
    void Update() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    /// Moves the content by `dx` drawn canvas units, within the limits when clamped.
    void MoveContent(float dx);
    /// Ends the drag under way and reports it.
    void EndDrag();

    bool dragging = false;
    float velocity = 0.0f;
    float dragSinceUpdate = 0.0f;
};

}  // namespace engine
