/*
 * Keeps an object's body definition, velocity and simulated flag, and passes changes on to the
 * PhysicsWorld, which builds, places and frees the Box2D body. The setters store their value
 * first, so it also holds while there is no body and is used when one is built.
 */
#include "platform/physics/Body2D.h"

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

Body2D::Body2D(const Body2DDef& definition) : def(definition) {}

Body2D::Body2D(const Body2D& other)
    : ComponentOf<Body2D>(other), def(other.def), velocity(other.velocity), simulated(other.simulated) {}

void Body2D::SetTrigger(bool trigger) {
    if (def.isTrigger == trigger) return;
    def.isTrigger = trigger;
    // The fixture is built anew, with the sensor flag taken from `def`.
    if (world && body) world->AttachFixture(*this);
}

void Body2D::SetVelocity(Vec2 value) {
    velocity = value;
    if (!body) return;
    body->SetLinearVelocity({value.x, value.y});
    // Starting or stopping a kinematic body changes whether it may sleep; forbidding sleep also
    // wakes it.
    body->SetSleepingAllowed(MaySleep());
}

void Body2D::SetSimulated(bool on) {
    if (simulated == on) return;
    simulated = on;
    // On an inactive object the flag just waits for OnEnable.
    if (world && IsActive()) world->SetBodyEnabled(*this, on);
}

bool Body2D::MaySleep() const { return def.type == BodyType::Kinematic && velocity == Vec2{}; }

Vec2 Body2D::Velocity() const {
    if (!body) return velocity;
    b2Vec2 v = body->GetLinearVelocity();
    return {v.x, v.y};
}

void Body2D::MovePosition(Vec2 target) {
    moveTarget = target;
    hasMoveTarget = true;
    // Without this the next step would skip a body whose object has not changed.
    if (world) world->LookAgain(*this);
}

void Body2D::Teleport(Vec2 position) {
    GameObject& object = Object();
    object.SetPosition({position.x, position.y, object.Position().z});
    if (world) world->Place(*this);
}

Vec2 Body2D::BodyPosition() const {
    if (!body) return Object().Position().XY();
    b2Vec2 p = body->GetPosition();
    return {p.x, p.y};
}

void Body2D::OnEnable() {
    if (!world) world = GetEngine().GetModule<PhysicsWorld>();
    if (world && simulated) world->SetBodyEnabled(*this, true);
}

void Body2D::OnDisable() {
    if (world) world->SetBodyEnabled(*this, false);
}

void Body2D::OnDestroy() {
    if (world) world->RemoveBody(*this);
    world = nullptr;
}

}  // namespace engine
