/*
 * Owns the game objects and drives each frame: module phases, Start handlers, fixed steps, Update,
 * coroutines, LateUpdate, then destruction, a scene change and drawing. Components sit in
 * per-handler lists sorted by registration serial, and a version count on each list lets a walk
 * survive handlers that add or remove members. Destroy only marks a tree and queues it;
 * FlushDestroyed later runs the closing handlers and frees the objects, so pointers to them stay
 * good until then. Copies are built whole before their handlers run.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
Engine* current = nullptr;
}

std::size_t NextModuleSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Engine::Engine() { current = this; }

Engine* Engine::Current() { return current; }

Engine::~Engine() {
    // Handlers may still reach modules while objects go, so objects go first.
    for (auto& object : objects)
        if (!object->parent && !object->destroying) Destroy(object.get());
    FlushDestroyed();
    objects.clear();
    moduleSlots.clear();
    for (auto* listed : {&beginFrames, &physicsSteps, &afterLateUpdates, &beforeSceneChanges, &draws}) listed->clear();
    // The last added goes first: a module may lean on those added before it.
    while (!modules.empty()) modules.pop_back();
    // A newer engine may have become the current one, and an older one going must not clear it.
    if (current == this) current = nullptr;
}

void Engine::ListPhases(EngineModule& module, unsigned phases) {
    if (phases & kBeginFrame) beginFrames.push_back(&module);
    if (phases & kPhysicsStep) physicsSteps.push_back(&module);
    if (phases & kAfterLateUpdate) afterLateUpdates.push_back(&module);
    if (phases & kBeforeSceneChange) beforeSceneChanges.push_back(&module);
    if (phases & kDraw) draws.push_back(&module);
}

void Engine::RunPhase(const std::vector<EngineModule*>& listed, void (EngineModule::*phase)()) {
    // The count is read once, so a module listed during the phase waits for its next run; going by
    // index survives the vector growing.
    for (std::size_t i = 0, n = listed.size(); i < n; ++i) (listed[i]->*phase)();
}

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, name));
    GameObject* object = objects.back().get();
    if (parent) object->SetParent(parent, false);
    return object;
}

GameObject* Engine::CreateTemplate(const std::string& name, GameObject* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, name));
    GameObject* object = objects.back().get();
    object->isTemplate = true;
    if (parent) object->SetParent(parent, false);
    return object;
}

// Copies depth first, so `made` lists a parent before its children, which Instantiate relies on.
// The isTemplate flag is not carried over; CopyIntoTemplate sets it itself.
GameObject* Engine::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                             std::vector<GameObject*>& made) {
    objects.push_back(std::make_unique<GameObject>(*this, original.name));
    GameObject* copy = objects.back().get();
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf = original.activeSelf;
    copy->activeInHierarchy = false;  // set for real once the whole tree stands
    copy->localPosition = original.localPosition;
    copy->localRotation = original.localRotation;
    copy->localScale = original.localScale;
    copy->hearsBecameInvisible = original.hearsBecameInvisible;
    copy->parent = parent;
    if (parent) parent->children.push_back(copy);
    map.Add(&original, copy);
    made.push_back(copy);
    for (const auto& component : original.components) {
        std::unique_ptr<Component> clone = component->Clone();
        clone->owner = copy;
        // The copy constructor carried over the original's state; the clone of a live component
        // would otherwise never get its own Awake, OnEnable or Start.
        clone->awoken = clone->started = clone->enabledCalled = false;
        map.Add(component.get(), clone.get());
        copy->components.push_back(std::move(clone));
    }
    for (const GameObject* child : original.children) CopyTree(*child, copy, map, made);
    return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, Vec3 position, float rotation) {
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* root = CopyTree(original, nullptr, map, made);
    root->SetLocalPosition(position);
    root->SetLocalRotation(rotation);
    for (GameObject* object : made)
        for (auto& component : object->components) {
            // Needs the finished map, since a reference may point to a part copied after this one.
            component->RemapReferences(map);
            RegisterComponent(component.get());
        }
    // Handlers run only once the whole copy stands, so that creation handlers can see their children.
    for (GameObject* object : made) {
        // Parents come first in `made`, so their flag is already settled here: a root on, its
        // child off and a grandchild on give true, false, false.
        object->activeInHierarchy = object->activeSelf && (!object->parent || object->parent->activeInHierarchy);
    }
    for (GameObject* object : made)
        if (object->activeInHierarchy) AwakeAndEnable(*object);
    return root;
}

// The new components are neither registered nor awoken here, so they enter no handler list.
GameObject* Engine::CopyIntoTemplate(const GameObject& original, GameObject& parent, Vec3 localPosition) {
    CloneMap map;
    std::vector<GameObject*> made;
    GameObject* root = CopyTree(original, &parent, map, made);
    root->SetLocalPosition(localPosition);
    for (GameObject* object : made) {
        object->isTemplate = true;
        object->activeInHierarchy = object->activeSelf;
        for (auto& component : object->components) component->RemapReferences(map);
    }
    return root;
}

void Engine::AwakeAndEnable(GameObject& object) {
    // The size is read anew on each turn, so a component added by a handler is reached too, and a
    // handler that switches the object off ends the loop.
    for (std::size_t i = 0; i < object.components.size() && object.activeInHierarchy; ++i)
        ActivateComponent(*object.components[i]);
}

void Engine::ActivateComponent(Component& component) {
    if (!component.awoken) {
        // Set before the handler runs, so an Awake that switches the object off and on again does
        // not bring on a second Awake.
        component.awoken = true;
        component.Awake();
    }
    if (!component.enabledCalled && component.owner->activeInHierarchy) {
        component.enabledCalled = true;
        // Cleared before OnEnable, so that an OnEnable that calls Rest is obeyed.
        component.resting = false;
        component.OnEnable();
    }
    // The handlers above may have switched the object off again or destroyed it.
    if (!component.enabledCalled || !component.owner->activeInHierarchy || component.owner->destroying) return;
    if (component.started) {
        List(component);
    } else if (!component.pendingStart) {
        component.pendingStart = true;
        toStart.Insert(&component);
    }
}

// On a component already off, the flags keep OnDisable from running again, as when FlushDestroyed
// reaches a switched-off object.
void Engine::DeactivateComponent(Component& component) {
    scheduler.StopAll(component);
    Unlist(component);
    if (component.pendingStart) {
        component.pendingStart = false;
        toStart.Remove(&component);
    }
    if (component.enabledCalled) {
        component.enabledCalled = false;
        component.OnDisable();
    }
}

void Engine::RegisterComponent(Component* component) {
    // Serials only grow, so a new component sorts last and lies at or past the bound of a walk
    // under way.
    component->serial = nextSerial++;
    component->handlers = component->FrameHandlers();
    // A copy of a live component starts outside the lists its original is in.
    component->listed = component->pendingStart = component->resting = false;
}

void Engine::ComponentList::Insert(Component* component) {
    auto at = std::lower_bound(members.begin(), members.end(), component->serial,
                               [](const Component* c, std::uint64_t serial) { return c->serial < serial; });
    members.insert(at, component);
    // Tells a Walk in progress that its index may be stale.
    ++version;
}

void Engine::ComponentList::Remove(const Component* component) {
    auto at = std::lower_bound(members.begin(), members.end(), component->serial,
                               [](const Component* c, std::uint64_t serial) { return c->serial < serial; });
    if (at == members.end() || *at != component) return;
    members.erase(at);
    ++version;
}

// A component is in its handler lists exactly when it is listed and not resting. List, Unlist,
// Rest and Wake each change one flag and touch the lists only when the other allows it.
void Engine::List(Component& component) {
    if (component.listed) return;
    component.listed = true;
    if (!component.resting) InsertHandlers(component);
}

void Engine::Unlist(Component& component) {
    if (!component.listed) return;
    component.listed = false;
    if (!component.resting) RemoveHandlers(component);
}

void Engine::InsertHandlers(Component& component) {
    if (component.handlers & kFixedUpdate) fixedUpdates.Insert(&component);
    if (component.handlers & kUpdate) updates.Insert(&component);
    if (component.handlers & kLateUpdate) lateUpdates.Insert(&component);
}

void Engine::RemoveHandlers(Component& component) {
    if (component.handlers & kFixedUpdate) fixedUpdates.Remove(&component);
    if (component.handlers & kUpdate) updates.Remove(&component);
    if (component.handlers & kLateUpdate) lateUpdates.Remove(&component);
}

void Engine::Rest(Component& component) {
    if (component.resting) return;
    component.resting = true;
    // A Rest called from a first Start comes before listing: only the flag is set, and List then
    // leaves the component out.
    if (component.listed) RemoveHandlers(component);
}

void Engine::Wake(Component& component) {
    if (!component.resting) return;
    component.resting = false;
    // The lists keep registration order, so a woken component takes up its old place.
    if (component.listed) InsertHandlers(component);
}

// Marks the whole tree at once, so its frame handlers stop within the same frame, but queues just
// the top object; FlushDestroyed finds the rest through the child lists.
void Engine::Destroy(GameObject* object) {
    if (!object || object->destroying) return;
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroying = true;
        for (GameObject* child : o->children) stack.push_back(child);
    }
    pendingDestroy.push_back(object);
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    for (const auto& object : objects)
        if (!object->isTemplate && !object->destroying) out.push_back(object.get());
    return out;
}

void Engine::FlushDestroyed() {
    if (pendingDestroy.empty()) return;
    std::vector<GameObject*> doomed;
    std::size_t handled = 0;
    // Destroy handlers may destroy more objects; keep going until nothing new is pending.
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(pendingDestroy);
        for (GameObject* root : batch) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                doomed.push_back(o);
                for (GameObject* child : o->children) stack.push_back(child);
            }
        }
        for (; handled < doomed.size(); ++handled) {
            GameObject* o = doomed[handled];
            if (o->isTemplate) continue;
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                Component& component = *o->components[i];
                DeactivateComponent(component);
                // An object can be in `doomed` twice, when it was destroyed on its own and then
                // with its parent; clearing awoken keeps OnDestroy to one call.
                if (component.awoken) {
                    component.awoken = false;
                    component.OnDestroy();
                }
            }
        }
    }
    std::sort(doomed.begin(), doomed.end());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    // Only a surviving parent needs its child list mended.
    for (GameObject* o : doomed)
        if (o->parent && !o->parent->destroying) std::erase(o->parent->children, o);
    objects.remove_if([](const std::unique_ptr<GameObject>& o) { return o->destroying; });
}

// Visits members in serial order while handlers change the list. When the version has moved, the
// place is found again from the last serial visited. With serials 3, 5 and 8, if 5 rests during
// its own turn, the list becomes 3 and 8; the old index 2 would end the walk, but the first serial
// above 5 is at index 1, so 8 still runs. A 4 woken during that turn waits for the next walk,
// while a 6 would still run.
template <class Visit>
void Engine::Walk(ComponentList& list, Visit visit) {
    // Components registered during the walk wait for the next frame, as if the walk had taken a snapshot.
    const std::uint64_t bound = nextSerial;
    std::uint64_t last = 0;
    std::uint64_t version = list.version;
    std::size_t i = 0;
    for (;;) {
        if (list.version != version) {
            version = list.version;
            i = static_cast<std::size_t>(
                std::upper_bound(list.members.begin(), list.members.end(), last,
                                 [](std::uint64_t serial, const Component* c) { return serial < c->serial; }) -
                list.members.begin());
        }
        if (i >= list.members.size() || list.members[i]->serial >= bound) return;
        Component& component = *list.members[i++];
        last = component.serial;
        // Components and their objects are scattered blocks: ask for the next two while this one runs.
        if (i + 1 < list.members.size()) __builtin_prefetch(list.members[i + 1]);
        if (i < list.members.size()) __builtin_prefetch(list.members[i]->owner);
        visit(component);
    }
}

template <void (Component::*Handler)()>
void Engine::RunHandlers(ComponentList& list) {
    Walk(list, [](Component& c) {
        // Destroy leaves components listed until the flush, so the walk must pass over them
        // itself.
        if (c.owner->activeInHierarchy && !c.owner->destroying) (c.*Handler)();
    });
}

void Engine::RunStarts() {
    if (toStart.members.empty()) return;
    Walk(toStart, [this](Component& c) {
        if (c.started || !c.owner->activeInHierarchy || c.owner->destroying) return;
        // Set before Start, so that if Start switches the object off and on again,
        // ActivateComponent lists the component and does not queue another Start.
        c.started = true;
        c.Start();
        if (c.enabledCalled && c.owner->activeInHierarchy && !c.owner->destroying) List(c);
    });
    // Those started leave; so do those put away meanwhile, which come back when they are switched on.
    std::erase_if(toStart.members, [](Component* c) {
        const bool leave = c->started || !c->owner->activeInHierarchy || c->owner->destroying;
        if (leave) c->pendingStart = false;
        return leave;
    });
    // The members were erased directly, not through Remove, so the version is moved by hand.
    ++toStart.version;
}

// Gathers the components first, because a handler may create objects and so change the list being
// walked. Being awoken is the only test of a component, so those on switched-off objects hear it
// too.
void Engine::TellKeptObjectsOfUnload() {
    std::vector<Component*> told;
    for (const auto& object : objects)
        if (!object->isTemplate && !object->destroying && object->KeptAcrossLoads())
            for (const auto& component : object->components)
                if (component->awoken) told.push_back(component.get());
    for (Component* component : told) component->OnSceneUnload();
}

bool Engine::ChangeScene() {
    std::string next = scenes.Pending();
    if (next.empty()) return false;
    TellKeptObjectsOfUnload();
    scenes.loading = next;
    RunPhase(beforeSceneChanges, &EngineModule::BeforeSceneChange);
    // Destroy only marks and queues, so the list can be walked meanwhile; the flush below finishes
    // the old scene before the builder makes the new one.
    for (auto& object : objects)
        if (!object->parent && !object->KeptAcrossLoads()) Destroy(object.get());
    FlushDestroyed();
    time.timeSinceLevelLoad = 0.0f;
    scenes.active = next;
    auto it = scenes.builders.find(next);
    if (it != scenes.builders.end()) it->second(*this);
    scenes.loading.clear();
    if (scenes.onSceneLoaded) scenes.onSceneLoaded(next);
    return true;
}

// The window, its sum and its count must be cleared together, since RunFrame subtracts old slots
// from the running sum.
void Engine::ForgetFrameHistory() {
    accumulator = 0.0f;
    smoothSum = 0.0f;
    smoothCount = 0;
    std::fill(std::begin(smoothWindow), std::end(smoothWindow), 0.0f);
}

void Engine::RunFrame(float frameSeconds) {
    ++time.frameCount;
    time.unscaledDeltaTime = std::min(std::max(frameSeconds, 0.0f), time.maximumDeltaTime);
    time.deltaTime = time.unscaledDeltaTime * time.timeScale;
    // The window is a ring of eight, so the ninth frame replaces the first one's slot. Until it is
    // full, the sum is divided by the frames so far, after three frames by 3.
    smoothSum -= smoothWindow[smoothCount % 8];
    smoothWindow[smoothCount % 8] = time.deltaTime;
    smoothSum += time.deltaTime;
    ++smoothCount;
    time.smoothDeltaTime = smoothSum / static_cast<float>(std::min(smoothCount, 8));
    time.time += time.deltaTime;
    time.unscaledTime += time.unscaledDeltaTime;
    time.timeSinceLevelLoad += time.deltaTime;

    RunPhase(beginFrames, &EngineModule::BeginFrame);
    RunStarts();

    // From an empty accumulator, with a fixed step of 0.02 and a cap of 3, a frame of 0.05 runs
    // two steps and carries 0.01 over; a frame of 0.1 runs three and drops the other 0.04.
    accumulator += time.deltaTime;
    int steps = 0;
    // The small slack keeps exact 1/60 s frames at exactly one step despite float rounding.
    while (accumulator + 1e-5f >= time.fixedDeltaTime && steps < time.maxStepsPerFrame) {
        RunHandlers<&Component::FixedUpdate>(fixedUpdates);
        RunPhase(physicsSteps, &EngineModule::PhysicsStep);
        accumulator -= time.fixedDeltaTime;
        ++steps;
    }
    // What the capped steps could not run is dropped, so the frames after a stall run one step each.
    if (steps == time.maxStepsPerFrame) accumulator = 0.0f;

    RunHandlers<&Component::Update>(updates);
    // Coroutines step here so that LateUpdate sees what they changed.
    scheduler.Step(time.time, time.frameCount);
    RunHandlers<&Component::LateUpdate>(lateUpdates);
    RunPhase(afterLateUpdates, &EngineModule::AfterLateUpdate);
    FlushDestroyed();
    // The new scene's Start handlers run before Draw; its Update handlers wait for the next frame.
    if (ChangeScene()) RunStarts();
    if (onFrameEnd) onFrameEnd();
    RunPhase(draws, &EngineModule::Draw);
}

}  // namespace engine
