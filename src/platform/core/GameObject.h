#pragma once

#include <cstdint>

#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {

class Engine;

/// A scene object: a node of the scene tree with a placement and components.
/// Objects are made and owned by the Engine (Engine::CreateObject, Engine::Instantiate); destroying is
/// carried out at the end of the frame. Positions are world units, rotations degrees about z.
class GameObject {
public:
    std::string name;
    std::string tag;
    /// Physics layer index (see PhysicsWorld layer names); also free for other uses.
    int layer = 0;

    GameObject(Engine& engine, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& GetEngine() const { return *engine; }

    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active; only such objects run handlers.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// Runs the enable or disable handlers of every component whose active-in-hierarchy changes.
    void SetActive(bool value);

    GameObject* Parent() const { return parent; }
    /// Moves this object under `newParent` (nullptr: the scene root). With keepWorld the world placement stays.
    void SetParent(GameObject* newParent, bool keepWorld = true);
    const std::vector<GameObject*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    /// The child at `index`, or nullptr when out of range.
    GameObject* Child(int index) const;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return localScale; }
    void SetLocalScale(Vec2 s);

    /// World placement, worked out from the local ones once and kept until this object or an ancestor moves.
    Vec3 Position() const { return World().position; }
    void SetPosition(Vec3 p);
    /// SetPosition(positions[i]) on objects[i], for as many as both spans hold, with the same result bit for
    /// bit; objects in a row under one parent share its look up the chain, and under a chain at the origin,
    /// unturned and unscaled, a world position is taken as the local one. Every object must be non-null.
    static void SetPositions(std::span<GameObject* const> objects, std::span<const Vec3> positions);
    float Rotation() const { return World().rotation; }
    void SetRotation(float degrees);
    Vec2 LossyScale() const { return World().scale; }
    /// The object's own up direction in the world (+y when not rotated).
    Vec2 Up() const;
    /// Moves the object by `delta` given in its own axes.
    void Translate(Vec3 delta);
    /// Changes each time the world placement is worked out anew and is never the same for two objects: what
    /// is worked out from the placement (a sprite's bounds) still holds while this stays the same.
    std::uint64_t PlacementStamp() const { return World().stamp; }
    /// True when a component on this object or on one above it hears OnBecameInvisible.
    bool HearsBecameInvisible() const;
    /// Maps a point in this object's space to the world.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Adds a component; its creation and enable handlers run at once when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    /// Depth-first search of this object and its descendants, inactive ones included.
    template <class T>
    T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : children)
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (GameObject* child : children) child->GetComponentsInChildren(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    /// Keeps this root object alive across scene loads.
    void DontDestroyOnLoad() { keepAcrossLoads = true; }
    bool KeptAcrossLoads() const;
    /// Templates are inert originals that Engine::Instantiate copies; they never run handlers.
    bool IsTemplate() const { return isTemplate; }
    bool IsDestroying() const { return destroying; }
    /// Order of creation: an object made later has a larger number (the order Engine::AllObjects lists).
    std::uint64_t Serial() const { return serial; }
    /// Objects made so far in this program, templates included: the number changes whenever one is made,
    /// so that what was found by walking every object can be kept until then.
    static std::uint64_t MadeSoFar();

    Ref<GameObject> GetRef() const { return Ref<GameObject>(const_cast<GameObject*>(this), life); }
    std::weak_ptr<const void> LifeToken() const { return life; }

private:
    friend class Engine;
    void Attach(std::unique_ptr<Component> component);
    /// True when `object` and every ancestor sit at +0, unturned and at scale 1: InverseTransformPoint under
    /// it is then the identity (true for no object, the scene root).
    static bool AtOrigin(const GameObject* object);
    void RefreshActive(bool parentActive);

    struct Placement {
        Vec3 position;
        float rotation = 0.0f;
        Vec2 scale{1.0f, 1.0f};
        std::uint64_t stamp = 0;
    };
    /// The world placement, worked out again when stale (the ancestors' first).
    const Placement& World() const { return worldStale ? WorkOutWorld() : world; }
    const Placement& WorkOutWorld() const;
    /// Marks the world placement of this object and of everything below it stale.
    void Moved();
    /// Calls OnAncestryChanged on the components of this object and of everything below it.
    void AncestryChanged();

    Engine* engine;
    std::uint64_t serial;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool keepAcrossLoads = false;
    bool isTemplate = false;
    bool destroying = false;
    /// A component of this object hears OnBecameInvisible.
    bool hearsBecameInvisible = false;
    GameObject* parent = nullptr;
    std::vector<GameObject*> children;
    std::vector<std::unique_ptr<Component>> components;
    Vec3 localPosition;
    float localRotation = 0.0f;
    Vec2 localScale{1.0f, 1.0f};
    // A stale object's descendants are all stale, so Moved stops at a stale one.
    mutable Placement world;
    mutable bool worldStale = true;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

template <class T>
Ref<T> MakeRef(T* component) {
    if (!component) return {};
    return Ref<T>(component, component->Object().LifeToken());
}

}  // namespace engine
