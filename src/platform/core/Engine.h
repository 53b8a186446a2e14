#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace engine {

/// A facility plugged into the frame (physics, drawing, input, audio). Each phase is optional.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Start of the frame, before any handler: read input.
    virtual void BeginFrame() {}
    /// One physics step of Time::fixedDeltaTime, after the physics-step handlers; dispatches contacts.
    virtual void PhysicsStep() {}
    /// After the after-update handlers: visibility checks.
    virtual void AfterLateUpdate() {}
    /// Called before a scene's objects are destroyed by a scene change.
    virtual void BeforeSceneChange() {}
    /// Last step of the frame.
    virtual void Draw() {}
};

/// The phases a module may override, as bits.
enum ModulePhase : unsigned {
    kBeginFrame = 1u,
    kPhysicsStep = 2u,
    kAfterLateUpdate = 4u,
    kBeforeSceneChange = 8u,
    kDraw = 16u,
    kAllModulePhases = 31u
};

/// The phases class M overrides, itself or through a class between it and EngineModule.
template <class M>
constexpr unsigned ModulePhasesOf() {
    using Plain = void (EngineModule::*)();
    return (std::is_same_v<decltype(&M::BeginFrame), Plain> ? 0u : kBeginFrame) |
           (std::is_same_v<decltype(&M::PhysicsStep), Plain> ? 0u : kPhysicsStep) |
           (std::is_same_v<decltype(&M::AfterLateUpdate), Plain> ? 0u : kAfterLateUpdate) |
           (std::is_same_v<decltype(&M::BeforeSceneChange), Plain> ? 0u : kBeforeSceneChange) |
           (std::is_same_v<decltype(&M::Draw), Plain> ? 0u : kDraw);
}

/// A small number for each module class, handed out on first use and the same for every engine: where
/// Engine::GetModule finds that class's module without hashing its type. Safe from any thread.
std::size_t NextModuleSlot();
template <class M>
std::size_t ModuleSlot() {
    static const std::size_t slot = NextModuleSlot();
    return slot;
}

/// The engine: owns every scene object, runs the frame, loads scenes. One per program, on the game thread.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this program (the last one made), for single-instance lookups; nullptr when none.
    static Engine* Current();

    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    Random& GetRandom() { return random; }
    SceneManager& Scenes() { return scenes; }

    /// Makes a new active object in the current scene (under `parent`, or at the root); its components
    /// run their handlers as they are added.
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    /// Makes an inert template object (under a template `parent`, or a template root), kept for the
    /// program's life; build it, then copy it with Instantiate.
    GameObject* CreateTemplate(const std::string& name, GameObject* parent = nullptr);
    /// Copies `original` and its whole tree at a world position and rotation. References that the copied
    /// components hold to parts of the original tree point to the copy's parts. The copy keeps the
    /// original's active flag and becomes a root object.
    GameObject* Instantiate(const GameObject& original, Vec3 position, float rotation = 0.0f);
    /// Copies the template `original` as a part of the template `parent`, at `localPosition` in it;
    /// for templates made of other templates (a wall of boxes).
    GameObject* CopyIntoTemplate(const GameObject& original, GameObject& parent, Vec3 localPosition);
    /// Destroys the object and its children at the end of the frame.
    void Destroy(GameObject* object);

    /// The first live, active object carrying a T, or nullptr.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& object : objects)
            if (!object->isTemplate && !object->destroying && object->activeInHierarchy)
                if (T* t = object->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Every live object, templates excluded; a snapshot for tests and tools.
    std::vector<GameObject*> AllObjects() const;

    /// The module added as an M, or nullptr; nullptr for every class once the engine starts taking its
    /// modules apart.
    template <class M>
    M* GetModule() const {
        const std::size_t slot = ModuleSlot<std::remove_cv_t<M>>();
        return slot < moduleSlots.size() ? static_cast<M*>(moduleSlots[slot]) : nullptr;
    }
    /// Plugs a facility in; modules run their phases in the order added. Only the phases M overrides are
    /// called, unless the module is of a class derived from M, whose overrides M cannot tell.
    template <class M>
    M* AddModule(std::unique_ptr<M> module) {
        M* raw = module.get();
        modules.push_back(std::move(module));
        const std::size_t slot = ModuleSlot<std::remove_cv_t<M>>();
        if (moduleSlots.size() <= slot) moduleSlots.resize(slot + 1, nullptr);
        moduleSlots[slot] = raw;
        ListPhases(*raw, typeid(*raw) == typeid(M) ? ModulePhasesOf<M>() : kAllModulePhases);
        return raw;
    }

    /// Runs one frame of `frameSeconds` real seconds: input, physics steps, updates, timed sequences,
    /// after-updates, pending destruction and scene changes, drawing. A scene opened in this frame has its
    /// Start handlers run before it is drawn, so its first picture shows it set up.
    void RunFrame(float frameSeconds);
    /// Forgets the frames run so far (the smoothed frame time's window and the physics steps' backlog),
    /// so that what follows depends only on the frames from here: a recorded run starts from this.
    void ForgetFrameHistory();

    /// Hook for tools: runs after each frame's work, before drawing.
    std::function<void()> onFrameEnd;

    // For components and modules.
    Scheduler& GetScheduler() { return scheduler; }
    void RegisterComponent(Component* component);
    /// Component::Rest and Component::Wake.
    void Rest(Component& component);
    void Wake(Component& component);

private:
    friend class GameObject;
    void AwakeAndEnable(GameObject& object);
    /// Components in registration order; `version` changes with every insertion or removal.
    struct ComponentList {
        std::vector<Component*> members;
        std::uint64_t version = 0;
        void Insert(Component* component);
        void Remove(const Component* component);
    };
    /// Visits the members registered before the walk began, in order, each as it is reached: the list may
    /// change under a visit.
    template <class Visit>
    void Walk(ComponentList& list, Visit visit);
    /// The handler is a template argument so that each walk calls it straight through the table.
    template <void (Component::*Handler)()>
    void RunHandlers(ComponentList& list);
    void RunStarts();
    /// Puts a started, active component in the lists of the frame handlers it overrides, or takes it out.
    void List(Component& component);
    void Unlist(Component& component);
    /// Puts a listed component's handlers in their walks, or takes them out.
    void InsertHandlers(Component& component);
    void RemoveHandlers(Component& component);
    void FlushDestroyed();
    void DestroyNow(GameObject* object);
    void ListPhases(EngineModule& module, unsigned phases);
    /// Runs `phase` on the modules listed for it, in the order added; a module added meanwhile waits.
    static void RunPhase(const std::vector<EngineModule*>& listed, void (EngineModule::*phase)());
    /// Opens the scene asked for, if any; true when one opened.
    bool ChangeScene();
    void TellKeptObjectsOfUnload();
    GameObject* CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                         std::vector<GameObject*>& made);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);

    Time time;
    Random random;
    Scheduler scheduler;
    SceneManager scenes;
    std::list<std::unique_ptr<GameObject>> objects;
    std::uint64_t nextSerial = 1;
    /// Active components not yet started.
    ComponentList toStart;
    /// Started components on active objects, by the frame handler they override.
    ComponentList fixedUpdates;
    ComponentList updates;
    ComponentList lateUpdates;
    std::vector<GameObject*> pendingDestroy;
    /// The children of the objects being switched on or off, innermost last (GameObject::RefreshActive).
    std::vector<GameObject*> switching;
    /// The modules, owned, in the order added: the order they run their phases in.
    std::vector<std::unique_ptr<EngineModule>> modules;
    /// The modules by ModuleSlot of the class they were added as; empty slots hold nullptr.
    std::vector<EngineModule*> moduleSlots;
    /// The modules that override each phase, in the order added: most override one or two, and asking
    /// every module at every phase cost a cold table load each.
    std::vector<EngineModule*> beginFrames, physicsSteps, afterLateUpdates, beforeSceneChanges, draws;
    float accumulator = 0.0f;
    float smoothSum = 0.0f;
    int smoothCount = 0;
    float smoothWindow[8] = {};
};

}  // namespace engine
