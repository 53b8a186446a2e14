/*
 * Maintains a tree of scene objects, each with local placement, active state and components. Local
 * setters store a value and mark the cached world placement below stale; the next world read
 * rebuilds it from the ancestors down. World setters convert through the parent chain and end in
 * the local ones. Active changes run down the tree, handing components to the engine, which may
 * run handlers that change the tree during the walk.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "platform/core/Engine.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Counterclockwise: (0, 1) turned by 90 degrees gives about (-1, 0). The early return for zero
// hands back the exact bits, which AtOrigin's shortcut relies on.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Bit for bit, so that a write of the very same value keeps what was worked out from the old one
/// (a -0 for a 0 still counts as a move).
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }
bool SameBits(Vec3 a, Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
}  // namespace

namespace {
std::atomic<std::uint64_t> nextSerial{0};
// Starts at 1 because a Placement that was never worked out carries stamp 0.
std::atomic<std::uint64_t> nextPlacementStamp{1};
}  // namespace

GameObject::GameObject(Engine& owner, std::string objectName)
    : name(std::move(objectName)), engine(&owner), serial(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

GameObject::~GameObject() = default;

std::uint64_t GameObject::MadeSoFar() { return nextSerial.load(std::memory_order_relaxed); }

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActive(parent ? parent->activeInHierarchy : true);
}

void GameObject::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf;
    // No change here means none below either. Setting activeSelf under an inactive parent, for
    // example, stops at this line and takes effect when the parent is switched on.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    if (!isTemplate && !destroying) {
        // Indexed, with the size read again each turn, because a handler may add a component and
        // reallocate the vector.
        for (std::size_t i = 0; i < components.size(); ++i) {
            if (activeInHierarchy != now) return;  // a handler switched us back; it has done the rest
            if (now)
                engine->ActivateComponent(*components[i]);
            else
                engine->DeactivateComponent(*components[i]);
        }
    }
    // The children as they stand now, since handlers may move them meanwhile; the list waits on the engine's
    // stack, which keeps its room from one switch to the next (nested switches stack above it).
    std::vector<GameObject*>& kids = engine->switching;
    // Positions rather than iterators, since a nested switch pushes onto the same vector and may
    // reallocate it. With three children here, from is 0 and to is 3; a nested switch works from 3
    // upwards and trims back to 3.
    const std::size_t from = kids.size();
    kids.insert(kids.end(), children.begin(), children.end());
    const std::size_t to = kids.size();
    for (std::size_t i = from; i < to; ++i)
        if (GameObject* child = kids[i]; child->parent == this) child->RefreshActive(activeInHierarchy);
    kids.resize(from);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent || newParent == this) return;
    // Read before the links change; afterwards the same calls would give the placement under the
    // new parent.
    Vec3 worldPos = Position();
    float worldRot = Rotation();
    Vec2 worldScale = LossyScale();
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) parent->children.push_back(this);
    Moved();
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec2 ps = parent ? parent->LossyScale() : Vec2{1.0f, 1.0f};
        // A world scale of 2 under a parent scale of 4 becomes a local 0.5. A zero parent scale
        // cannot be divided out, so the world value is stored as it is.
        SetLocalScale({ps.x != 0.0f ? worldScale.x / ps.x : worldScale.x,
                       ps.y != 0.0f ? worldScale.y / ps.y : worldScale.y});
    }
    // Set ahead of RefreshActive, which skips the component handlers of a template.
    if (parent && parent->isTemplate) isTemplate = true;
    AncestryChanged();
    RefreshActive(parent ? parent->activeInHierarchy : true);
}

void GameObject::AncestryChanged() {
    for (const auto& component : components) component->OnAncestryChanged();
    for (GameObject* child : children) child->AncestryChanged();
}

bool GameObject::HearsBecameInvisible() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o->hearsBecameInvisible) return true;
    return false;
}

GameObject* GameObject::Child(int index) const {
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<std::size_t>(index)];
}

void GameObject::SetLocalPosition(Vec3 p) {
    if (SameBits(p, localPosition)) return;
    localPosition = p;
    Moved();
}

void GameObject::SetLocalRotation(float degrees) {
    if (SameBits(degrees, localRotation)) return;
    localRotation = degrees;
    Moved();
}

void GameObject::SetLocalScale(Vec2 s) {
    if (SameBits(s, localScale)) return;
    localScale = s;
    Moved();
}

void GameObject::Moved() {
    if (worldStale) return;
    worldStale = true;
    for (GameObject* child : children) child->Moved();
}

const GameObject::Placement& GameObject::WorkOutWorld() const {
    if (parent) {
        // This also refreshes the parent's own cache. Were the parent left stale, a later Moved on
        // it would return early and this object would keep an outdated placement.
        const Placement& above = parent->World();
        world = {parent->TransformPoint(localPosition), above.rotation + localRotation,
                 {above.scale.x * localScale.x, above.scale.y * localScale.y}};
    } else {
        world = {localPosition, localRotation, localScale};
    }
    world.stamp = nextPlacementStamp.fetch_add(1, std::memory_order_relaxed);
    worldStale = false;
    return world;
}

// Scale, then turn, then offset, from this object up to the root; z is only offset. Local (1, 0)
// with scale 2, rotation 90 and position (5, 0) lands at about (5, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec2 scaled{local.x * localScale.x, local.y * localScale.y};
    Vec2 r = Rotate(scaled, localRotation);
    Vec3 mine{localPosition.x + r.x, localPosition.y + r.y, localPosition.z + local.z};
    return parent ? parent->TransformPoint(mine) : mine;
}

// Undoes TransformPoint in reverse, outermost ancestor first: (5, 2) becomes (0, 2), then (2, 0),
// then (1, 0). An axis with zero scale is left undivided.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    Vec2 d = Rotate({inParent.x - localPosition.x, inParent.y - localPosition.y}, -localRotation);
    return {localScale.x != 0.0f ? d.x / localScale.x : d.x, localScale.y != 0.0f ? d.y / localScale.y : d.y,
            inParent.z - localPosition.z};
}

void GameObject::SetPosition(Vec3 p) { SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p); }

void GameObject::SetPositions(std::span<GameObject* const> objects, std::span<const Vec3> positions) {
    const std::size_t n = std::min(objects.size(), positions.size());
    const GameObject* parent = nullptr;
    bool atOrigin = true;
    for (std::size_t i = 0; i < n; ++i) {
        GameObject& object = *objects[i];
        // The first pass must look even when the parent is null, the starting value. The answer
        // holds for a run of siblings because moving one never alters their parent's chain.
        if (i == 0 || object.parent != parent) {
            parent = object.parent;
            atOrigin = AtOrigin(parent);
        }
        // A root object has no parent to call, but AtOrigin is true for null, so the first branch
        // is taken.
        object.SetLocalPosition(atOrigin ? positions[i] : parent->InverseTransformPoint(positions[i]));
    }
}

bool GameObject::AtOrigin(const GameObject* object) {
    // A +0 offset, no turn and a scale of 1 give back every coordinate as it is; a -0 offset would turn -0 to +0.
    for (; object; object = object->parent) {
        if (!SameBits(object->localPosition, Vec3{}) || object->localRotation != 0.0f ||
            object->localScale.x != 1.0f || object->localScale.y != 1.0f)
            return false;
    }
    return true;
}

// Angles are not wrapped: a world 120 under a parent at 90 is stored as 30, and 10 as -80.
void GameObject::SetRotation(float degrees) { SetLocalRotation(parent ? degrees - parent->Rotation() : degrees); }

Vec2 GameObject::Up() const { return Rotate({0.0f, 1.0f}, Rotation()); }

void GameObject::Translate(Vec3 delta) {
    // Only the direction follows the object; scale is not applied, so the length stays in world
    // units.
    Vec2 d = Rotate({delta.x, delta.y}, Rotation());
    Vec3 p = Position();
    SetPosition({p.x + d.x, p.y + d.y, p.z + delta.z});
}

bool GameObject::KeptAcrossLoads() const {
    const GameObject* root = this;
    while (root->parent) root = root->parent;
    // Only the root's flags count; keepAcrossLoads set on a child has no effect while it has a
    // parent.
    return root->keepAcrossLoads || root->isTemplate;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner = this;
    components.push_back(std::move(component));
    // Taken before the flag is updated, so it is true only for the first hearing component, the
    // one that changes the answer for this subtree.
    const bool newHearing = !hearsBecameInvisible && raw->HearsBecameInvisible();
    hearsBecameInvisible = hearsBecameInvisible || newHearing;
    if (isTemplate) return;
    if (newHearing) AncestryChanged();
    engine->RegisterComponent(raw);
    // Last, so that the owner, the component list and the registration are in place before
    // activation.
    if (activeInHierarchy && !destroying) engine->ActivateComponent(*raw);
}

}  // namespace engine
