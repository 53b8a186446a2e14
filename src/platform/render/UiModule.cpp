/*
 * Places a tree of UI rectangles, draws it as an overlay and routes pointers to its widgets.
 * Drawing and hit testing both flatten the tree through Collect, parents before children and in
 * paint order, so a hit test reads the list from its end. SyncPositions keeps a separate cached
 * list, rebuilt after a rectangle is registered or unregistered, and writes the results into the
 * objects' local positions. A pointer is recorded from press to release, with its handlers held as
 * Refs because callbacks may remove widgets. Canvas y grows upward, screen y downward.
 */
#include "platform/render/UiModule.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/render/PixelImage.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/render/UiWidget.h"

namespace engine {

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool Inside(Vec2 p, Vec2 lo, Vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

/// The nearest widget from `object` upward that takes presses (or drags, with `drag`).
UiWidget* HandlerOf(GameObject* object, bool drag) {
    // The walk starts at the object itself, so a hit on a button's picture or on a child of it
    // finds the same button.
    for (GameObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* w = ComponentCast<UiWidget>(c.get()))
                if (drag ? w->HandlesDrag() : w->HandlesPress()) return w;
    return nullptr;
}

/// An axis-aligned area of the canvas, canvas units.
struct Area {
    Vec2 lo, hi;
    // Shared edges count as held.
    bool Holds(const Area& o) const { return o.lo.x >= lo.x && o.lo.y >= lo.y && o.hi.x <= hi.x && o.hi.y <= hi.y; }
};

/// The box that holds the rectangle lo..hi turned by `degrees` either way about its pivot (a share of it).
Area TurnedBounds(Vec2 lo, Vec2 hi, Vec2 pivotShare, float degrees) {
    if (degrees == 0.0f) return {lo, hi};
    const Vec2 pivot{lo.x + (hi.x - lo.x) * pivotShare.x, lo.y + (hi.y - lo.y) * pivotShare.y};
    const float radians = degrees * 3.14159265f / 180.0f;
    const float c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const float x = std::max(pivot.x - lo.x, hi.x - pivot.x), y = std::max(pivot.y - lo.y, hi.y - pivot.y);
    // A 100 x 20 rectangle at the origin, turned 90 degrees about its centre, has x = 50 and y =
    // 10, so it reaches 10 sideways and 50 up and down.
    const Vec2 reach{x * c + y * s, x * s + y * c};
    // The unturned rectangle is joined in, since some widgets ignore the rotation. The example
    // above gives 0..100 by -40..60.
    return {{std::min(lo.x, pivot.x - reach.x), std::min(lo.y, pivot.y - reach.y)},
            {std::max(hi.x, pivot.x + reach.x), std::max(hi.y, pivot.y + reach.y)}};
}

/// Bit for bit, each vector read whole (a -0 for a 0 counts as a change).
bool SameBits(const std::array<Vec2, 6>& a, const std::array<Vec2, 6>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint64_t>(a[i]) != std::bit_cast<std::uint64_t>(b[i])) return false;
    return true;
}

// Null for a widget that is gone or inactive. It is asked again after callbacks, which may switch
// off or destroy their own widget.
UiWidget* Live(const Ref<UiWidget>& ref) {
    UiWidget* w = ref.Get();
    return w && w->IsActive() ? w : nullptr;
}
}  // namespace

UiModule::UiModule(RenderModule& renderModule)
    : render(renderModule), white(Texture::Create(PixelImage::Create(1, 1, {255, 255, 255, 255}))) {
    render.overlays.push_back({[this](Renderer& renderer) { DrawCanvas(renderer); }, {}});
}

UiModule::~UiModule() = default;

float UiModule::Scale() const {
    const float w = static_cast<float>(render.Width()), h = static_cast<float>(render.Height());
    // Callers divide by the scale, so a window without a size must not give 0.
    if (w <= 0.0f || h <= 0.0f) return 1.0f;
    // The smaller ratio keeps the whole reference area visible: a window 2 times as wide and 1.5
    // times as high gives 1.5, and the canvas is then wider than the reference.
    return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Vec2 UiModule::CanvasSize() const {
    const float s = Scale();
    return {static_cast<float>(render.Width()) / s, static_cast<float>(render.Height()) / s};
}

Vec2 UiModule::CanvasToScreen(Vec2 canvas) const {
    const float s = Scale();
    // With a height of 600 and a scale of 2, canvas y 100 lands at 600 - 200 = 400; ScreenToCanvas
    // takes it back as (600 - 400) / 2 = 100.
    return {canvas.x * s, static_cast<float>(render.Height()) - canvas.y * s};
}

Vec2 UiModule::ScreenToCanvas(Vec2 px) const {
    const float s = Scale();
    return {px.x / s, (static_cast<float>(render.Height()) - px.y) / s};
}

UiPlacement UiModule::CanvasPlacement() const {
    UiPlacement canvas;
    canvas.max = CanvasSize();
    return canvas;
}

void UiModule::Register(UiRect* rect) {
    // Registering twice keeps one entry.
    if (std::find(rects.begin(), rects.end(), rect) == rects.end()) rects.push_back(rect);
    rootsStale = layoutStale = true;
}

void UiModule::Unregister(UiRect* rect) {
    std::erase(rects, rect);
    // The cached roots and layout may still hold this pointer, so both must be rebuilt before they
    // are read again.
    rootsStale = layoutStale = true;
}

const std::vector<UiRect*>& UiModule::Roots() const {
    if (rootsStale) {
        roots.clear();
        for (UiRect* rect : rects)
            if (!rect->ParentRect()) roots.push_back(rect);
        rootsStale = false;
    }
    // The order is public and may change any frame.
    std::sort(roots.begin(), roots.end(), [](const UiRect* a, const UiRect* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort is not stable; without this tie-break, roots of equal order could swap places
        // between frames.
        return a->Sequence() < b->Sequence();
    });
    return roots;
}

void UiModule::Collect(std::vector<Entry>& out) const {
    out.clear();
    const Entry unclipped{};
    const UiPlacement canvas = CanvasPlacement();
    for (UiRect* root : Roots()) Visit(root->Object(), canvas, Color{}, unclipped, out);
}

void UiModule::Visit(GameObject& object, const UiPlacement& parent, Color tint, const Entry& clip,
                     std::vector<Entry>& out) const {
    // Skips the whole subtree, so nothing below an inactive or doomed object is drawn or hit.
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    UiRect* rect = object.GetComponent<UiRect>();
    if (!rect) {
        // A plain object in the tree passes its parent's rectangle on to its children.
        for (GameObject* child : object.Children()) Visit(*child, parent, tint, clip, out);
        return;
    }
    bool clips = false;
    for (const auto& c : object.Components())
        if (auto* w = ComponentCast<const UiWidget>(c.get())) {
            // The tint is a by-value parameter: it reaches this object and everything below it but
            // not its siblings. This is how a held button darkens what it carries.
            tint = Mul(tint, w->DrawTint());
            clips = clips || w->ClipsChildren();
        }
    // Starts from the ancestors' clip. The object's own clipping applies to its children only.
    Entry entry = clip;
    entry.rect = rect;
    entry.placement = rect->PlaceIn(parent);
    entry.parentPivot = parent.pivot;
    entry.tint = tint;
    out.push_back(entry);
    Entry childClip = entry;
    if (clips) {
        const Vec2 lo = entry.placement.DrawnMin(), hi = entry.placement.DrawnMax();
        if (clip.clipped) {
            // Nested clips intersect. Where they do not meet, the minimum ends up above the
            // maximum, and such entries are neither hit nor drawn.
            childClip.clipMin = {std::max(lo.x, clip.clipMin.x), std::max(lo.y, clip.clipMin.y)};
            childClip.clipMax = {std::min(hi.x, clip.clipMax.x), std::min(hi.y, clip.clipMax.y)};
        } else {
            childClip.clipMin = lo;
            childClip.clipMax = hi;
        }
        childClip.clipped = true;
    }
    const UiPlacement placement = entry.placement;
    for (GameObject* child : object.Children()) Visit(*child, placement, tint, childClip, out);
}

// Marks entries that lie wholly under one opaque rectangle painted later. The result is parallel
// to `entries` and stays all false when skipCovered is off.
std::vector<bool> UiModule::Hidden(const std::vector<Entry>& entries) const {
    std::vector<bool> hidden(entries.size(), false);
    if (!render.skipCovered) return hidden;
    // A pixel of slack on each side: edges round to whole pixels either way.
    const float pixel = 1.0f / Scale();
    auto clipped = [](const Entry& entry, Area area) {
        if (!entry.clipped) return area;
        return Area{{std::max(area.lo.x, entry.clipMin.x), std::max(area.lo.y, entry.clipMin.y)},
                    {std::min(area.hi.x, entry.clipMax.x), std::min(area.hi.y, entry.clipMax.y)}};
    };
    std::vector<Area> covers;
    // Goes from the last painted to the first, so `covers` holds only areas painted on top of the
    // current entry.
    for (std::size_t i = entries.size(); i-- > 0;) {
        const Entry& entry = entries[i];
        const GameObject& object = entry.rect->Object();
        const Vec2 lo = entry.placement.DrawnMin(), hi = entry.placement.DrawnMax();
        const float turn = object.Rotation();
        bool inside = true;
        bool opaque = false;
        for (const auto& c : object.Components())
            if (const auto* w = ComponentCast<const UiWidget>(c.get())) {
                // One widget that may draw outside the rectangle keeps the entry from being
                // hidden.
                inside = inside && w->DrawsInsideRect();
                opaque = opaque || w->PaintsRectOpaque();
            }
        if (inside) {
            Area drawn = TurnedBounds(lo, hi, entry.rect->pivot, turn);
            // Drawn areas grow by a pixel and covers shrink by one. At scale 2 that is 0.5 units:
            // something at 10..20 becomes 9.5..20.5 and needs a cover of at least 9..21.
            drawn = clipped(entry, {{drawn.lo.x - pixel, drawn.lo.y - pixel}, {drawn.hi.x + pixel, drawn.hi.y + pixel}});
            // A single cover must hold the whole area; two that only do so together do not count.
            hidden[i] = std::any_of(covers.begin(), covers.end(), [&](const Area& cover) { return cover.Holds(drawn); });
        }
        // PaintsRectOpaque does not know the inherited tint, so its alpha is checked here. A
        // turned rectangle no longer fills its box and cannot be a cover. A hidden entry adds
        // nothing, as it lies inside an existing cover.
        if (!hidden[i] && opaque && turn == 0.0f && entry.tint.a >= 1.0f)
            covers.push_back(clipped(entry, {{lo.x + pixel, lo.y + pixel}, {hi.x - pixel, hi.y - pixel}}));
    }
    return hidden;
}

GameObject* UiModule::Hit(Vec2 px) const {
    const Vec2 p = ScreenToCanvas(px);
    std::vector<Entry> entries;
    Collect(entries);
    // Backwards through paint order, so the topmost target wins. An object with no raycast target
    // lets the search go on to what is beneath it.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->clipped && !Inside(p, it->clipMin, it->clipMax)) continue;
        if (!Inside(p, it->placement.DrawnMin(), it->placement.DrawnMax())) continue;
        GameObject& object = it->rect->Object();
        for (const auto& c : object.Components())
            if (auto* w = ComponentCast<const UiWidget>(c.get()); w && w->IsRaycastTarget()) return &object;
    }
    return nullptr;
}

bool UiModule::IsPointerOverUi(Vec2 px) const { return Hit(px) != nullptr; }

UiModule::Pointer* UiModule::Find(int id) {
    for (Pointer& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

UiPointer UiModule::Event(const Pointer& pointer, Vec2 px) const {
    return {pointer.id, px, pointer.press, px - pointer.last, Scale()};
}

void UiModule::PointerDown(int id, Vec2 px) {
    // A second press with the same id first ends the earlier one, without a click, so an id has at
    // most one record.
    PointerCancel(id);
    GameObject* hit = Hit(px);
    if (!hit) return;
    UiWidget* press = HandlerOf(hit, false);
    // The two handlers can differ, as with a button inside something that drags; each is the
    // nearest of its kind.
    UiWidget* drag = HandlerOf(hit, true);
    if (!press && !drag) return;
    const Pointer pointer{id, px, px, MakeRef(press), MakeRef(drag), false, true};
    // Stored before the callbacks run, so that a handler which cancels this pointer finds it. The
    // local copy is used from here on, since callbacks may change the vector.
    pointers.push_back(pointer);
    const UiPointer event = Event(pointer, px);
    if (press) press->OnPointerDown(event);
    // A widget that handles both is told once. The first callback may have removed the second
    // widget, hence the check.
    if (drag && drag != press && Live(pointer.dragHandler)) drag->OnPointerDown(event);
}

void UiModule::PointerMove(int id, Vec2 px) {
    Pointer* pointer = Find(id);
    if (!pointer) return;
    // Built before `last` is updated, because the event's movement is measured from the previous
    // position.
    const UiPointer event = Event(*pointer, px);
    pointer->last = px;
    // A copy, because OnBeginDrag may add or remove pointers and leave `pointer` dangling.
    const Ref<UiWidget> dragRef = pointer->dragHandler;
    UiWidget* drag = Live(dragRef);
    if (!drag) return;
    if (!pointer->dragging) {
        // The threshold is in canvas units: 10 at scale 2 means 20 pixels, measured from the press
        // rather than the last move.
        if (!drag->DragsAtOnce() && Distance(px, pointer->press) < dragThreshold * Scale()) return;
        pointer->dragging = true;
        // Once a drag has begun there is no click, even if the pointer returns to where it
        // started.
        pointer->eligibleForClick = false;
        drag->OnBeginDrag(event);
        if (!Live(dragRef)) return;
    }
    drag->OnDrag(event);
}

void UiModule::PointerUp(int id, Vec2 px) {
    Pointer* found = Find(id);
    if (!found) return;
    const Pointer pointer = *found;
    // Removed before any callback runs, so a handler that cancels the same id cannot release it
    // twice.
    std::erase_if(pointers, [id](const Pointer& p) { return p.id == id; });
    Release(pointer, px, true);
}

void UiModule::PointerCancel(int id) {
    Pointer* found = Find(id);
    if (!found) return;
    const Pointer pointer = *found;
    std::erase_if(pointers, [id](const Pointer& p) { return p.id == id; });
    // Reports the last known position, so the movement is zero.
    Release(pointer, pointer.last, false);
}

void UiModule::Release(const Pointer& pointer, Vec2 px, bool allowClick) {
    const UiPointer event = Event(pointer, px);
    if (UiWidget* press = Live(pointer.pressHandler)) {
        press->OnPointerUp(event);
        // OnPointerUp may have removed the widget, so it is checked again. The hit is then looked
        // up afresh: release over another part of the same button still clicks, over a different
        // handler it does not.
        if (allowClick && pointer.eligibleForClick && Live(pointer.pressHandler) &&
            HandlerOf(Hit(px), false) == press)
            press->OnPointerClick(event);
    }
    // The drag ends after any press callbacks and on a cancel too, so a drag that began is closed
    // if its widget is still live.
    if (pointer.dragging)
        if (UiWidget* drag = Live(pointer.dragHandler)) drag->OnEndDrag(event);
}

// Places the listed rectangles from the canvas down and moves their objects to match, recomputing
// only those whose inputs or parent changed.
void UiModule::SyncPositions() {
    if (layoutStale) {
        layout.clear();
        // Parents are listed before their children, so each parent's placement and moved flag are
        // already up to date when a child reads them.
        for (UiRect* root : Roots()) ListLayout(root->Object(), -1);
        layoutStale = false;
    }
    const UiPlacement canvas = CanvasPlacement();
    const auto bits = std::bit_cast<std::array<std::uint32_t, 10>>(canvas);
    const bool canvasMoved = bits != canvasBits;
    canvasBits = bits;
    for (Placed& placed : layout) {
        // What is below a switched-off or doomed object is switched off or doomed too.
        GameObject& object = *placed.object;
        if (!object.ActiveInHierarchy() || object.IsDestroying()) continue;
        // A parent of -1 stands for the canvas itself.
        const bool parentMoved = placed.parent < 0 ? canvasMoved : layout[static_cast<std::size_t>(placed.parent)].moved;
        const UiPlacement& parent = placed.parent < 0 ? canvas : layout[static_cast<std::size_t>(placed.parent)].placement;
        // Most of the interface stands still: the same inputs, bit for bit, give the same placement.
        const UiRect& rect = *placed.rect;
        const LayoutInputs from{rect.anchorMin,        rect.anchorMax,  rect.pivot,
                                rect.anchoredPosition, rect.sizeDelta, object.LocalScale()};
        // A fresh entry has no earlier inputs to compare with. The flag passes down the tree,
        // since a child's placement depends on its parent's.
        placed.moved = placed.fresh || parentMoved || !SameBits(from, placed.from);
        placed.fresh = false;
        if (placed.moved) {
            placed.placement = rect.PlaceIn(parent);
            placed.from = from;
        }
        // A pivot at (300, 200) under a parent pivot at (250, 150) gives a local position of (50,
        // 50).
        const Vec2 local = placed.placement.pivot - parent.pivot;
        const Vec3 now = object.LocalPosition();
        // Compared even when the placement stood still, so a position changed from elsewhere is
        // put back. The z is kept.
        if (now.x != local.x || now.y != local.y) object.SetLocalPosition({local.x, local.y, now.z});
    }
}

void UiModule::ListLayout(GameObject& object, int parent) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return;
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        layout.push_back({&object, rect, parent, {}});
        // Children refer to this entry by index, which stays valid as the vector grows. A plain
        // object passes its parent's index on.
        parent = static_cast<int>(layout.size()) - 1;
    }
    for (GameObject* child : object.Children()) ListLayout(*child, parent);
}

void UiModule::BeginFrame() { SyncPositions(); }

// A second pass picks up rectangles changed since BeginFrame.
void UiModule::AfterLateUpdate() { SyncPositions(); }

void UiModule::DrawCanvas(Renderer& renderer) {
    const float scale = Scale();
    bool clipping = false;
    Vec2 clipMin, clipMax;
    // Fills the member vector, which keeps its capacity from frame to frame.
    Collect(entries);
    const std::vector<bool> hidden = Hidden(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (hidden[i]) continue;
        if (entry.clipped) {
            // An empty intersection of clips shows nothing.
            if (entry.clipMax.x <= entry.clipMin.x || entry.clipMax.y <= entry.clipMin.y) continue;
            // The renderer's clip is changed only when it differs from the last one set, so
            // neighbours under one clip share a call.
            if (!clipping || !(clipMin == entry.clipMin) || !(clipMax == entry.clipMax)) {
                const Vec2 topLeft = CanvasToScreen({entry.clipMin.x, entry.clipMax.y});
                const Vec2 bottomRight = CanvasToScreen({entry.clipMax.x, entry.clipMin.y});
                renderer.SetClipRect({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
                clipping = true;
                clipMin = entry.clipMin;
                clipMax = entry.clipMax;
            }
        } else if (clipping) {
            renderer.ClearClipRect();
            clipping = false;
        }
        const UiPlacement& p = entry.placement;
        const Vec2 lo = p.DrawnMin(), hi = p.DrawnMax();
        // The y flip makes the canvas maximum the top edge on screen.
        const Vec2 topLeft = CanvasToScreen({lo.x, hi.y});
        const Vec2 bottomRight = CanvasToScreen({hi.x, lo.y});
        const Vec2 pivot = entry.rect->pivot;
        // The flip also turns a pivot share of 0.25 from the bottom into 0.75 from the top and
        // reverses the sense of the rotation.
        const UiDrawArgs args{renderer,
                              {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                              {pivot.x, 1.0f - pivot.y},
                              -entry.rect->Object().Rotation(),
                              scale * std::abs(p.scale.y),
                              entry.tint,
                              *white};
        for (const auto& c : entry.rect->Object().Components())
            if (auto* w = ComponentCast<const UiWidget>(c.get())) w->Draw(args);
    }
    // Leaves no clip behind for what is drawn after the canvas.
    if (clipping) renderer.ClearClipRect();
}

}  // namespace engine
