/*
 * Rebuilds the enabled bodies of a PhysicsWorld, fixture by fixture, in a separate Box2D world
 * that is stepped without a contact listener or object syncing.
 */
#include "platform/physics/BareWorld.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// User data is left out, so nothing in the copy points back at the engine's objects.
void CopyBody(const b2Body& from, b2World& into) {
    b2BodyDef def;
    def.type = from.GetType();
    def.position = from.GetPosition();
    def.angle = from.GetAngle();
    def.linearVelocity = from.GetLinearVelocity();
    def.angularVelocity = from.GetAngularVelocity();
    def.fixedRotation = from.IsFixedRotation();
    def.bullet = from.IsBullet();
    def.awake = from.IsAwake();
    b2Body* body = into.CreateBody(&def);
    for (const b2Fixture* fixture = from.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureDef shape;
        // CreateFixture clones the shape, so the two worlds share none.
        shape.shape = fixture->GetShape();
        shape.density = fixture->GetDensity();
        shape.friction = fixture->GetFriction();
        shape.restitution = fixture->GetRestitution();
        shape.isSensor = fixture->IsSensor();
        shape.filter = fixture->GetFilterData();
        body->CreateFixture(&shape);
    }
}

}  // namespace

BareWorld::BareWorld(const PhysicsWorld& source) : world(std::make_unique<b2World>(source.world->GetGravity())) {
    // Carried over so that a step here does the same clearing of forces, or none, as in the
    // source.
    world->SetAutoClearForces(source.world->GetAutoClearForces());
    for (const b2Body* body = source.world->GetBodyList(); body; body = body->GetNext())
        if (body->IsEnabled()) CopyBody(*body, *world);
}

// Defined where b2World is complete, as the unique_ptr needs to delete it.
BareWorld::~BareWorld() = default;

void BareWorld::Step(float seconds) {
    world->Step(seconds, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
}

int BareWorld::BodyCount() const { return world->GetBodyCount(); }

}  // namespace engine
