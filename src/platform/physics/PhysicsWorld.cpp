/*
 * Keeps a Box2D world in step with the engine's objects. PhysicsStep pushes changed placements
 * into the bodies, steps Box2D, writes the moving bodies' placements back to their objects and
 * then reports contacts to the components. Box2D's contact callbacks just add to `events`; after
 * the step these are counted per pair and turned into `deliveries`, so handlers run when the world
 * may be changed again. `active` holds the bodies switched on and `moving` the non-static ones
 * among them, and a body stores its own index in both. RemoveBody strikes a body from all these
 * lists, since they hold plain pointers.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/Body2D.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

// The user data is the Body2D's address, stored by AttachFixture.
Body2D* BodyOf(b2Fixture* fixture) { return reinterpret_cast<Body2D*>(fixture->GetUserData().pointer); }

// A layer outside the table counts as layer 0, which keeps bit shifts and mask lookups in range.
int LayerSlot(int layer) { return layer >= 0 && layer < PhysicsWorld::kMaxLayers ? layer : 0; }

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Static: break;
    }
    return b2_staticBody;
}

// Finds the nearest solid through Box2D's return values: -1 passes over a fixture, a fraction cuts
// the ray there. Later reports can therefore only be nearer, and the last one kept is the hit.
// With solids at 0.6 and 0.3 of the ray, meeting 0.6 first reports both and ends on 0.3; meeting
// 0.3 first cuts off the other.
class NearestSolid : public b2RayCastCallback {
public:
    explicit NearestSolid(int mask) : layerMask(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        if (fixture->IsSensor()) return -1.0f;
        Body2D* body = BodyOf(fixture);
        if (!body->IsActive() || (layerMask & (1 << LayerSlot(body->Object().layer))) == 0) return -1.0f;
        hit = {&body->Object(), {point.x, point.y}, fraction};
        return fraction;
    }

    RaycastHit hit;

private:
    int layerMask;
};

}  // namespace

// Box2D calls back in the middle of its step, when nothing may be changed: only note what happened.
class PhysicsWorld::ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& owner) : physics(owner) {}

    void BeginContact(b2Contact* contact) override { Record(contact, true); }
    void EndContact(b2Contact* contact) override { Record(contact, false); }

    /// Off while a body is being freed: its pairs are dropped wholesale.
    bool recording = true;

private:
    void Record(b2Contact* contact, bool begin) {
        if (!recording) return;
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        // One sensor is enough to make the contact a trigger contact.
        physics.events.push_back({BodyOf(a), BodyOf(b), a->IsSensor() || b->IsSensor(), begin});
    }

    PhysicsWorld& physics;
};

PhysicsWorld::PhysicsWorld(Engine& owner)
    : engine(owner),
      recorder(std::make_unique<ContactRecorder>(*this)),
      world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      layerNames{"Default"} {
    // All bits set: at first every layer meets every other.
    std::fill(std::begin(layerMasks), std::end(layerMasks), std::uint16_t{0xFFFF});
    world->SetContactListener(recorder.get());
    // Nothing here applies a force, so Box2D's walk of every body to clear forces after each step is spared.
    world->SetAutoClearForces(false);
}

PhysicsWorld::~PhysicsWorld() = default;

// A known name gives its existing index, so adding twice is harmless; a full table gives -1.
int PhysicsWorld::AddLayer(const std::string& name) {
    int known = LayerIndex(name);
    if (known >= 0) return known;
    if (static_cast<int>(layerNames.size()) >= kMaxLayers) return -1;
    layerNames.push_back(name);
    return static_cast<int>(layerNames.size()) - 1;
}

int PhysicsWorld::LayerIndex(const std::string& name) const {
    auto it = std::find(layerNames.begin(), layerNames.end(), name);
    return it == layerNames.end() ? -1 : static_cast<int>(it - layerNames.begin());
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kMaxLayers || b < 0 || b >= kMaxLayers) return;
    // Box2D lets two fixtures meet only if each one's mask admits the other's category, so both
    // rows change together. Ignoring layers 1 and 3 takes bit 0x8 from row 1 and bit 0x2 from row
    // 3.
    auto set = [ignore](std::uint16_t& mask, int layer) {
        auto bit = static_cast<std::uint16_t>(1u << layer);
        mask = ignore ? static_cast<std::uint16_t>(mask & ~bit) : static_cast<std::uint16_t>(mask | bit);
    };
    set(layerMasks[a], b);
    set(layerMasks[b], a);
    // Fixtures hold their own copy of the mask, so those already built are updated; a body outside
    // Box2D reads the table when it is built again.
    for (b2Body* b2 = world->GetBodyList(); b2; b2 = b2->GetNext()) {
        auto* body = reinterpret_cast<Body2D*>(b2->GetUserData().pointer);
        int layer = LayerSlot(body->syncedLayer);
        if (layer == a || layer == b) {
            b2Filter filter = body->fixture->GetFilterData();
            filter.maskBits = layerMasks[layer];
            body->fixture->SetFilterData(filter);
        }
    }
}

RaycastHit PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float length, int layerMask) const {
    float norm = direction.Length();
    // Written as negated comparisons so that NaN is turned away along with zero and negative
    // lengths.
    if (!(length > 0.0f) || !(norm > 0.0f)) return {};
    // The direction need not be of unit length: (3, 4) with length 10 has norm 5 and ends at
    // origin + (6, 8).
    Vec2 end = origin + direction * (length / norm);
    NearestSolid nearest(layerMask);
    world->RayCast(&nearest, ToB2(origin), ToB2(end));
    return nearest.hit;
}

int PhysicsWorld::BodyCount() const { return world->GetBodyCount(); }

// Switches a body on or off, building it on the first enable or after it was freed while off.
// Repeated calls with the same state change nothing.
void PhysicsWorld::SetBodyEnabled(Body2D& body, bool enabled) {
    if (!body.body) {
        if (enabled) Create(body);
        return;
    }
    if (body.body->IsEnabled() == enabled) return;
    if (enabled) {
        // Placed while still disabled, so the body does not touch anything at its old position.
        // Clearing `placed` makes the next push place it once more, so object moves made before
        // that step are jumps too.
        Place(body);
        body.placed = false;
        AddActive(body);
        body.body->SetEnabled(true);
        return;
    }
    RemoveActive(body);
    // Box2D walks every body it holds several times a step, and pools keep hundreds of pieces switched off:
    // static ones and kinematic ones at rest leave it (built again on enable). A body that moves by itself
    // keeps its place in the list, which orders the islands it seeds.
    if (body.def.type == BodyType::Static || body.MaySleep())
        DestroyB2Body(body);
    else
        body.body->SetEnabled(false);
}

void PhysicsWorld::DestroyB2Body(Body2D& body) {
    // Kept for Create, which gives it to the rebuilt body.
    body.awake = body.body->IsAwake();
    world->DestroyBody(body.body);
    body.body = nullptr;
    body.fixture = nullptr;
}

void PhysicsWorld::Create(Body2D& body) {
    const Body2DDef& def = body.def;
    GameObject& object = body.Object();
    b2BodyDef bd;
    bd.type = ToB2(def.type);
    bd.position = ToB2(object.Position().XY());
    bd.angle = object.Rotation() * kDegToRad;
    // Box2D keeps a static body's velocity and its contact solver reads it; ours never moves by one.
    if (def.type != BodyType::Static) bd.linearVelocity = ToB2(body.velocity);
    bd.fixedRotation = def.fixedRotation;
    bd.bullet = def.bullet;
    // A sleeping dynamic body moved by its object would pass through what it meets.
    bd.allowSleep = body.MaySleep();
    bd.awake = body.awake;
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.body = world->CreateBody(&bd);
    // Built again after being switched off, a body keeps its id and so its place in the order stays go out.
    if (body.id == 0) body.id = nextId++;
    body.placed = false;
    AttachFixture(body);
    AddActive(body);
}

// Builds the fixture from the definition and the object's present scale and layer, replacing the
// former one. Destroying the former ends its contacts, so touching pairs begin anew in a later
// step.
void PhysicsWorld::AttachFixture(Body2D& body) {
    if (body.fixture) body.body->DestroyFixture(body.fixture);
    const Body2DDef& def = body.def;
    GameObject& object = body.Object();
    Vec2 scale = object.LossyScale();
    // Sizes use the absolute scale while the offset keeps its sign, so a mirrored object has its
    // shape on the other side. A 1 by 1 box with offset (0.5, 0) at scale (-2, 1) gets half-width
    // 1 and its centre at x = -1.
    float sx = std::abs(scale.x), sy = std::abs(scale.y);
    b2Vec2 center(def.offset.x * scale.x, def.offset.y * scale.y);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    if (def.shape == ShapeType::Circle) {
        // A circle cannot be stretched, so the larger axis counts. The lower bound keeps a shape
        // scaled to zero from degenerating, for boxes as well.
        circle.m_radius = std::max(def.radius * std::max(sx, sy), b2_linearSlop);
        circle.m_p = center;
        fd.shape = &circle;
    } else {
        box.SetAsBox(std::max(def.size.x * sx * 0.5f, b2_linearSlop), std::max(def.size.y * sy * 0.5f, b2_linearSlop),
                     center, 0.0f);
        fd.shape = &box;
    }
    // No friction so that the head slides along a row of boxes; no bounce.
    fd.friction = 0.0f;
    fd.restitution = 0.0f;
    fd.density = def.density;
    fd.isSensor = def.isTrigger;
    int layer = LayerSlot(object.layer);
    fd.filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
    fd.filter.maskBits = layerMasks[layer];
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    // Box2D clones the shape, so the local ones may go out of scope.
    body.fixture = body.body->CreateFixture(&fd);
    body.syncedScale = scale;
    body.syncedLayer = object.layer;
}

// A new scale needs a new fixture, as the size is part of the shape; a new layer needs just new
// filter bits. AttachFixture takes over the layer as well, so one branch is enough when both
// changed.
void PhysicsWorld::RefreshShape(Body2D& body) {
    GameObject& object = body.Object();
    if (!(object.LossyScale() == body.syncedScale)) {
        AttachFixture(body);
    } else if (object.layer != body.syncedLayer) {
        int layer = LayerSlot(object.layer);
        b2Filter filter = body.fixture->GetFilterData();
        filter.categoryBits = static_cast<std::uint16_t>(1u << layer);
        filter.maskBits = layerMasks[layer];
        body.fixture->SetFilterData(filter);
        body.syncedLayer = object.layer;
    }
}

// Jumps the body to its object's placement and drops a waiting move target. Noting the synced
// values keeps the next Push from taking the jump for a move.
void PhysicsWorld::Place(Body2D& body) {
    if (!body.body) return;
    GameObject& object = body.Object();
    RefreshShape(body);
    body.body->SetTransform(ToB2(object.Position().XY()), object.Rotation() * kDegToRad);
    body.body->SetLinearVelocity(ToB2(body.velocity));
    body.syncedPosition = object.Position().XY();
    body.syncedRotation = object.Rotation();
    body.hasMoveTarget = false;
    body.movedByPosition = false;
}

void PhysicsWorld::RemoveBody(Body2D& body) {
    RemoveActive(body);
    if (body.body) {
        recorder->recording = false;
        DestroyB2Body(body);
        recorder->recording = true;
    }
    Body2D* gone = &body;
    std::erase_if(events, [gone](const ContactEvent& e) { return e.a == gone || e.b == gone; });
    std::erase_if(pairs, [gone](const auto& entry) { return entry.second.a == gone || entry.second.b == gone; });
    // A handler may destroy a body while DispatchContacts walks this list by index, so entries are
    // blanked instead of erased.
    for (Delivery& d : deliveries)
        if (d.a == gone || d.b == gone) d.a = d.b = nullptr;
}

void PhysicsWorld::AddActive(Body2D& body) {
    if (body.activeIndex >= 0) return;
    body.activeIndex = static_cast<int>(active.size());
    active.push_back({&body, &body.Object()});
    if (body.def.type != BodyType::Static) Join(moving, &Body2D::movingIndex, body);
}

void PhysicsWorld::RemoveActive(Body2D& body) {
    if (body.activeIndex < 0) return;
    auto index = static_cast<std::size_t>(body.activeIndex);
    // The last entry fills the gap: taking B from A, B, C, D leaves A, D, C with D's index set to
    // 1. If the body is itself the last, its index is first rewritten and then set to -1 below, so
    // that order matters.
    active[index] = active.back();
    active[index].body->activeIndex = body.activeIndex;
    active.pop_back();
    body.activeIndex = -1;
    if (body.movingIndex >= 0) Leave(moving, &Body2D::movingIndex, body);
}

void PhysicsWorld::LookAgain(Body2D& body) {
    if (body.activeIndex >= 0) active[static_cast<std::size_t>(body.activeIndex)].stamp = 0;
}

void PhysicsWorld::Join(std::vector<Body2D*>& list, int Body2D::*slot, Body2D& body) {
    body.*slot = static_cast<int>(list.size());
    list.push_back(&body);
}

// Removes by moving the last entry into the gap, as RemoveActive does; the order of the list is
// not kept.
void PhysicsWorld::Leave(std::vector<Body2D*>& list, int Body2D::*slot, Body2D& body) {
    auto index = static_cast<std::size_t>(body.*slot);
    list[index] = list.back();
    list[index]->*slot = body.*slot;
    list.pop_back();
    body.*slot = -1;
}

void PhysicsWorld::PhysicsStep() {
    float dt = engine.GetTime().fixedDeltaTime;
    // Also turns NaN away; Push divides by this value.
    if (!(dt > 0.0f)) return;
    PushTransforms(dt);
    world->Step(dt, kVelocityIterations, kPositionIterations);
    PullTransforms();
    DispatchContacts();
}

void PhysicsWorld::PushTransforms(float dt) {
    for (ActiveBody& entry : active) {
        GameObject& object = *entry.object;
        // Objects that have not changed since the last push cost just this comparison.
        if (object.PlacementStamp() == entry.stamp && object.layer == entry.layer) continue;
        Push(*entry.body, dt);
        // Read after Push, which may move the object itself; that change then does not count as
        // new.
        entry.stamp = object.PlacementStamp();
        entry.layer = object.layer;
    }
}

void PhysicsWorld::Push(Body2D& body, float dt) {
    // The first push after a build or an enable jumps, so the body does not sweep from its former
    // position.
    if (!body.placed) {
        Place(body);
        body.placed = true;
        return;
    }
    RefreshShape(body);
    GameObject& object = body.Object();
    b2Body& b2 = *body.body;
    Vec3 position = object.Position();
    float rotation = object.Rotation();
    if (rotation != body.syncedRotation) {
        // Turned where the body stands now, leaving any change of position to the code below.
        b2.SetTransform(b2.GetPosition(), rotation * kDegToRad);
        body.syncedRotation = rotation;
    }
    bool byTarget = body.hasMoveTarget;
    body.hasMoveTarget = false;
    Vec2 target = byTarget ? body.moveTarget : position.XY();
    // PullTransforms writes to the object too, which can bring a body here without a real move;
    // the synced position tells the two apart.
    if (!byTarget && target == body.syncedPosition) return;
    BodyType type = body.def.type;
    // Static bodies jump, and so do kinematic ones moved through their object. Dynamic bodies and
    // kinematic ones with a target travel by velocity instead.
    if (type == BodyType::Static || (type == BodyType::Kinematic && !byTarget)) {
        b2.SetTransform(ToB2(target), b2.GetAngle());
        // Only a static body gets here with a target. PullTransforms leaves static bodies out, so
        // the object is moved here.
        if (byTarget) object.SetPosition({target.x, target.y, position.z});
        body.syncedPosition = object.Position().XY();
        return;
    }
    // Travel there within this step, so contacts on the way are resolved rather than jumped over.
    b2Vec2 velocity = ToB2(target) - b2.GetPosition();
    // From x = 1 to a target of 1.5 with a step of 0.02 this gives 25 units per second. An own
    // velocity of 2 comes on top, so the body would end at 1.54 unless something stops it.
    velocity *= 1.0f / dt;
    velocity += ToB2(body.velocity);
    b2.SetLinearVelocity(velocity);
    body.movedByPosition = true;
}

void PhysicsWorld::PullTransforms() {
    for (Body2D* body : moving) {
        b2Body& b2 = *body->body;
        // The travelling velocity was meant for one step; left in place, it would carry the body
        // on past its target.
        if (body->movedByPosition) {
            b2.SetLinearVelocity(ToB2(body->velocity));
            body->movedByPosition = false;
        }
        GameObject& object = body->Object();
        b2Vec2 p = b2.GetPosition();
        object.SetPosition({p.x, p.y, object.Position().z});
        if (!body->def.fixedRotation) object.SetRotation(b2.GetAngle() / kDegToRad);
        // Read back from the object, so that Push later compares with exactly what the object
        // returns.
        body->syncedPosition = object.Position().XY();
        body->syncedRotation = object.Rotation();
    }
}

void PhysicsWorld::CountContact(const ContactEvent& event) {
    Body2D* a = event.a;
    Body2D* b = event.b;
    // Ordered by id so that a pair has one key whichever way round Box2D names its fixtures.
    if (a->id > b->id) std::swap(a, b);
    auto key = std::make_pair(a->id, b->id);
    if (event.begin) {
        Pair& pair = pairs[key];
        pair.a = a;
        pair.b = b;
        int& count = event.sensor ? pair.sensorContacts : pair.solidContacts;
        // Only the first contact of its kind is reported; solid and sensor contacts are counted
        // apart.
        if (count++ == 0) {
            deliveries.push_back({a, b, event.sensor ? Report::Trigger : Report::Enter});
            if (!event.sensor) pair.fresh = true;
        }
        return;
    }
    auto it = pairs.find(key);
    // The pair may be gone already, for instance through RemoveBody.
    if (it == pairs.end()) return;
    int& count = event.sensor ? it->second.sensorContacts : it->second.solidContacts;
    if (count > 0) --count;
    if (it->second.solidContacts == 0 && it->second.sensorContacts == 0) pairs.erase(it);
}

void PhysicsWorld::DispatchContacts() {
    // `fresh` keeps Enter and Stay out of the same step: a pair that first touches in step 5 gets
    // Enter there and Stay from step 6 on.
    for (auto& entry : pairs) entry.second.fresh = false;
    for (const ContactEvent& event : events) CountContact(event);
    events.clear();
    for (const auto& entry : pairs)
        if (entry.second.solidContacts > 0 && !entry.second.fresh)
            deliveries.push_back({entry.second.a, entry.second.b, Report::Stay});

    // Contacts that begin or end through what a handler does go to `events` and wait for the next
    // dispatch.
    for (std::size_t i = 0; i < deliveries.size(); ++i) Deliver(i);
    deliveries.clear();
}

void PhysicsWorld::Deliver(std::size_t index) {
    // Both sides are read afresh for each call: a handler may have changed either.
    auto send = [this, index](bool toA) {
        const Delivery& d = deliveries[index];
        Body2D* self = toA ? d.a : d.b;
        Body2D* other = toA ? d.b : d.a;
        // RemoveBody blanks both sides when either body has been destroyed.
        if (!self || !other) return;
        GameObject& me = self->Object();
        GameObject& them = other->Object();
        Report report = d.report;
        // Index and size are read afresh on each turn, as a handler may change the component list.
        for (std::size_t i = 0; i < me.Components().size(); ++i) {
            if (!self->IsActive() || !other->IsActive()) return;
            Component& component = *me.Components()[i];
            Collision collision{&them, them.tag};
            switch (report) {
                case Report::Enter: component.OnCollisionEnter(collision); break;
                case Report::Stay: component.OnCollisionStay(collision); break;
                case Report::Trigger: component.OnTriggerEnter(collision); break;
            }
        }
    };
    // The body with the lower id hears first, as CountContact ordered the pair.
    send(true);
    send(false);
}

}  // namespace engine
