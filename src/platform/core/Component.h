#pragma once

#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Engine;
class GameObject;
class Component;

/// What a contact handler learns about the other party.
struct Collision {
    GameObject* other = nullptr;
    /// The other object's tag at the time of the contact.
    std::string tag;
};

/// Maps the parts of a template to the parts of its copy, so that a copy's references point into itself.
class CloneMap {
public:
    void Add(const void* original, void* copy) { map[original] = copy; }
    /// Replaces `ptr` by its copy when it points into the copied tree; other pointers stay as they are.
    template <class T>
    void Fix(T*& ptr) const {
        if (!ptr) return;
        auto it = map.find(static_cast<const void*>(ptr));
        if (it != map.end()) ptr = static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const void*, void*> map;
};

/// The frame handlers a component may override, as bits.
enum FrameHandler : unsigned { kFixedUpdate = 1u, kUpdate = 2u, kLateUpdate = 4u, kAllFrameHandlers = 7u };

/// Base of every component. Handlers run on the game thread in this order: Awake when the object is
/// first active, OnEnable/OnDisable on every change of active-in-hierarchy, Start before the first frame,
/// FixedUpdate every physics step, Update every frame, LateUpdate after all updates, OnDestroy last;
/// OnSceneUnload, on objects kept across loads only, at each scene change before the old scene goes.
/// Derive through ComponentOf<T> so that template copies can clone the component's values.
class Component {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& Object() const { return *owner; }
    Engine& GetEngine() const;
    /// True when the object is active in the hierarchy (components have no separate enabled switch).
    bool IsActive() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnTriggerEnter(const Collision&) {}
    /// The sprites on the object and below it were seen by the camera and now none is.
    virtual void OnBecameInvisible() {}
    /// The current scene is about to be unloaded: called on the awoken components of objects kept across
    /// loads, before the scene's objects are destroyed. Scene objects adopted here under a kept object stay.
    virtual void OnSceneUnload() {}

    /// Runs `routine` until its first wait, then steps it every frame while this object lives and is active.
    void StartCoroutine(Routine routine);
    /// Leaves the walks of this component's frame handlers until Wake, or until its object is switched on
    /// again: for a component with nothing to do until something tells it. Allowed from its own handlers.
    void Rest();
    /// Back in the walks at its own place in the order; woken during a walk, it runs in that walk when its
    /// turn is still to come, as it would have had it never rested.
    void Wake();
    bool IsResting() const { return resting; }

    /// A copy of this component's values, for template copies.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// The frame handlers this component's class overrides (FrameHandler bits); the engine calls no others.
    virtual unsigned FrameHandlers() const { return kAllFrameHandlers; }
    /// True when this component's class overrides OnBecameInvisible; only then is the render module asked
    /// to watch the sprites on its object and below it.
    virtual bool HearsBecameInvisible() const { return true; }
    /// Points the copy's references to parts of the copied tree at their copies.
    virtual void RemapReferences(const CloneMap&) {}
    /// The object or one above it has a new parent, or one of them was given a component that hears
    /// OnBecameInvisible: what was worked out from the objects above may no longer hold. Called on every
    /// component of the object and of those below it; it must not change the tree.
    virtual void OnAncestryChanged() {}

private:
    friend class Engine;
    friend class GameObject;
    template <class T>
    friend T* ComponentCast(Component* component);
    /// The number ComponentKind gave this object's class; 0 until first asked, and a copy asks again.
    struct Kind {
        mutable std::atomic<std::uint32_t> number{0};
        Kind() = default;
        Kind(const Kind&) {}
    };
    Kind kind;
    GameObject* owner = nullptr;
    /// Order of registration with the engine; handlers run in this order.
    std::uint64_t serial = 0;
    unsigned handlers = 0;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;
    /// In the engine's lists of frame handlers to run / of Start handlers to run.
    bool listed = false;
    bool pendingStart = false;
    /// Out of the frame handlers' walks though listed (Rest).
    bool resting = false;
};

/// Supplies Clone() through the derived class's copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned FrameHandlers() const override {
        using Plain = void (Component::*)();
        return (std::is_same_v<decltype(&Derived::FixedUpdate), Plain> ? 0u : kFixedUpdate) |
               (std::is_same_v<decltype(&Derived::Update), Plain> ? 0u : kUpdate) |
               (std::is_same_v<decltype(&Derived::LateUpdate), Plain> ? 0u : kLateUpdate);
    }
    bool HearsBecameInvisible() const override {
        return !std::is_same_v<decltype(&Derived::OnBecameInvisible), void (Component::*)()>;
    }
};

/// A small number for each concrete component class, from 1, the same on every thread; safe from any thread.
std::uint32_t ComponentKind(const std::type_info& kind);

/// `component` as a T, or nullptr: dynamic_cast's answer, asked once per concrete class and then read
/// from a table by the class's number, since searching an object's components by class runs many times
/// a frame.
template <class T>
T* ComponentCast(Component* component) {
    if (!component) return nullptr;
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(component);
    } else {
        // By class number: 0 not asked yet, 1 a T, -1 not; classes past the table are asked every time.
        static std::atomic<std::int8_t> answers[256];
        std::uint32_t kind = component->kind.number.load(std::memory_order_relaxed);
        if (kind == 0) {
            kind = ComponentKind(typeid(*component));
            component->kind.number.store(kind, std::memory_order_relaxed);
        }
        if (kind >= std::size(answers)) return dynamic_cast<T*>(component);
        const std::int8_t answer = answers[kind].load(std::memory_order_relaxed);
        if (answer != 0) return answer > 0 ? static_cast<T*>(component) : nullptr;
        T* cast = dynamic_cast<T*>(component);
        answers[kind].store(cast ? 1 : -1, std::memory_order_relaxed);
        return cast;
    }
}

template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace engine
