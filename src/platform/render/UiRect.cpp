/*
 * Works out where a rectangle lands on the canvas by walking up its ancestors and folding each
 * level's anchors, pivot and scale into one placement. Place() recurses to the root, which sits in
 * the module's canvas or, without a module, in the fixed reference area; PlaceIn() does the
 * arithmetic for one level. Sizes and window rectangles are worked out afresh from Place() on each
 * call. Enabling, disabling and reparenting are passed on to UiModule.
 */
#include "platform/render/UiRect.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/UiModule.h"

namespace engine {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Starts at 1, so a sequence of 0 means Awake has not run yet.
std::uint64_t nextSequence = 1;
}  // namespace

Vec2 UiPlacement::DrawnMin() const {
    // A negative scale swaps the corners, so both are mapped before comparing: 0..100 at scale -1
    // with offset 0 gives a minimum of -100.
    Vec2 a = offset + Mul(scale, min), b = offset + Mul(scale, max);
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vec2 UiPlacement::DrawnMax() const {
    Vec2 a = offset + Mul(scale, min), b = offset + Mul(scale, max);
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

void UiRect::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

UiRect* UiRect::ParentRect() const {
    for (GameObject* o = Object().Parent(); o; o = o->Parent())
        if (UiRect* r = o->GetComponent<UiRect>()) return r;
    return nullptr;
}

UiPlacement UiRect::PlaceIn(const UiPlacement& parent, Vec2 extraScale) const {
    const Vec2 parentSize = parent.max - parent.min;
    const Vec2 refMin = parent.min + Mul(parentSize, anchorMin);
    const Vec2 refMax = parent.min + Mul(parentSize, anchorMax);
    // Anchors at 0 and 1 in a parent 1080 wide with a sizeDelta of -80 give 1000.
    const Vec2 size = refMax - refMin + sizeDelta;
    UiPlacement p;
    p.pivot = refMin + Mul(refMax - refMin, pivot) + anchoredPosition;
    p.min = p.pivot - Mul(size, pivot);
    p.max = p.min + size;
    // Scaling about the pivot, then by the parent's mapping.
    const Vec2 own = Mul(Object().LocalScale(), extraScale);
    p.scale = Mul(parent.scale, own);
    // Keeps the pivot fixed under the object's own scale: with pivot 100, scale 2 and an unscaled
    // parent the offset is -100, so 100 stays at 100 and 150 lands on 200.
    p.offset = parent.offset + Mul(parent.scale, p.pivot - Mul(own, p.pivot));
    return p;
}

UiPlacement UiRect::Place() const {
    if (UiRect* parent = ParentRect()) return PlaceIn(parent->Place());
    if (UiModule* module = GetEngine().GetModule<UiModule>()) return PlaceIn(module->CanvasPlacement());
    UiPlacement reference;
    reference.max = {UiModule::kReferenceWidth, UiModule::kReferenceHeight};
    return PlaceIn(reference);
}

Vec2 UiRect::Size() const {
    const UiPlacement p = Place();
    return p.max - p.min;
}

FRect UiRect::ScreenRect() const {
    const UiPlacement p = Place();
    const Vec2 lo = p.DrawnMin(), hi = p.DrawnMax();
    if (UiModule* module = GetEngine().GetModule<UiModule>()) {
        // The y axis flips here, so the top edge comes from hi.y.
        const Vec2 topLeft = module->CanvasToScreen({lo.x, hi.y});
        const Vec2 bottomRight = module->CanvasToScreen({hi.x, lo.y});
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
    return {lo.x, UiModule::kReferenceHeight - hi.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 UiRect::ScreenCentre() const {
    const FRect r = ScreenRect();
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

void UiRect::Awake() { sequence = nextSequence++; }

void UiRect::OnEnable() {
    if (UiModule* module = GetEngine().GetModule<UiModule>()) module->Register(this);
}

void UiRect::OnDisable() {
    if (UiModule* module = GetEngine().GetModule<UiModule>()) module->Unregister(this);
}

void UiRect::OnAncestryChanged() {
    if (UiModule* module = GetEngine().GetModule<UiModule>()) module->ReparentedRect();
}

}  // namespace engine
