#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiRect.h"
#include "platform/render/UiWidget.h"

namespace engine {

class RenderModule;
class Texture;

/// The user-interface canvas: a reference area of 1080 x 1920 canvas units laid over the window.
/// Scale rule: the whole reference area always shows, so scale = width / 1080 on windows taller than
/// 9:16 (the canvas grows taller than 1920) and height / 1920 on wider ones (it grows wider than 1080).
/// Draws every active UiRect tree after the world (parents before children, siblings in order,
/// roots by sortingOrder then creation), leaving out what a later opaque plain rectangle hides (with the
/// render module's skipCovered), and routes pointers to widgets, topmost first.
class UiModule : public EngineModule {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    /// Draws through `render`'s overlays and follows its output size; `render` must outlive this module.
    explicit UiModule(RenderModule& render);
    ~UiModule() override;

    /// Window pixels per canvas unit.
    float Scale() const;
    /// The canvas in canvas units: at least 1080 x 1920, matching the window's shape.
    Vec2 CanvasSize() const;
    /// Canvas point (y up) to window pixels (top-left origin, y down), and back.
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 px) const;
    /// Placement covering the whole canvas: the parent of root rectangles.
    UiPlacement CanvasPlacement() const;

    /// Pointer events in window pixels (origin top left). A down that meets no raycast target is ignored,
    /// as are moves and ups of pointers that are not down.
    void PointerDown(int id, Vec2 px);
    void PointerMove(int id, Vec2 px);
    void PointerUp(int id, Vec2 px);
    /// Ends a pointer without a click (a cancelled touch).
    void PointerCancel(int id);
    /// True when an active raycast-target widget lies under `px` (window pixels, origin top left).
    bool IsPointerOverUi(Vec2 px) const;

    /// Canvas units a pointer must travel before a drag begins.
    float dragThreshold = 10.0f;

    /// Draws the canvas; RenderModule calls it as an overlay.
    void DrawCanvas(Renderer& renderer);

    /// Brings the objects' positions in step with the layout.
    void BeginFrame() override;
    void AfterLateUpdate() override;

    // For UiRect, from its enable and disable handlers, and when its object or one above it moves to
    // another parent (which may make it a root or end one).
    void Register(UiRect* rect);
    void Unregister(UiRect* rect);
    void ReparentedRect() { rootsStale = layoutStale = true; }

private:
    /// One rectangle of the canvas in drawing order, with the clip its ancestors impose (canvas units).
    struct Entry {
        UiRect* rect = nullptr;
        UiPlacement placement;
        Vec2 parentPivot;
        Color tint;
        bool clipped = false;
        Vec2 clipMin;
        Vec2 clipMax;
    };
    /// A pointer that went down on a widget, until it goes up.
    struct Pointer {
        int id = 0;
        Vec2 press;
        Vec2 last;
        Ref<UiWidget> pressHandler;
        Ref<UiWidget> dragHandler;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    /// Every active root rectangle, by sortingOrder then creation (in `roots`, found again only after a
    /// rectangle came, went or moved to another parent).
    const std::vector<UiRect*>& Roots() const;
    /// Fills `out` with every active rectangle in drawing order.
    void Collect(std::vector<Entry>& out) const;
    /// For each entry, true when a later one paints over all it may draw (with skipCovered on).
    std::vector<bool> Hidden(const std::vector<Entry>& entries) const;
    void Visit(GameObject& object, const UiPlacement& parent, Color tint, const Entry& clip,
               std::vector<Entry>& out) const;
    /// The object of the topmost raycast target under `px`, or nullptr.
    GameObject* Hit(Vec2 px) const;
    Pointer* Find(int id);
    UiPointer Event(const Pointer& pointer, Vec2 px) const;
    void Release(const Pointer& pointer, Vec2 px, bool allowClick);
    /// What a rectangle's placement is worked out from besides its parent's: its anchors, pivot, position,
    /// size and object scale.
    using LayoutInputs = std::array<Vec2, 6>;
    /// One rectangle as SyncPositions places it, after its parent's (parent -1: the canvas).
    struct Placed {
        GameObject* object;
        const UiRect* rect;
        int parent;
        UiPlacement placement;
        /// What `placement` was worked out from, whether it changed at the last sync, and whether it is
        /// still to be worked out for the first time.
        LayoutInputs from{};
        bool moved = true;
        bool fresh = true;
    };
    void SyncPositions();
    /// Lists `object`'s rectangle under `parent` (a plain object passes `parent` on), then its children's.
    void ListLayout(GameObject& object, int parent);

    RenderModule& render;
    std::vector<UiRect*> rects;
    // Kept between frames so that laying out and drawing the canvas allocate nothing once they have grown.
    mutable std::vector<UiRect*> roots;
    mutable bool rootsStale = true;
    /// Every active rectangle, each after its parent, found again when the roots are.
    std::vector<Placed> layout;
    bool layoutStale = true;
    /// The canvas at the last sync, bit for bit.
    std::array<std::uint32_t, 10> canvasBits{};
    std::vector<Entry> entries;
    std::vector<Pointer> pointers;
    std::shared_ptr<Texture> white;
};

}  // namespace engine
