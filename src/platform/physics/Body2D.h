#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;

/// Static bodies never move by physics, kinematic ones move only by their velocity, dynamic ones are
/// stopped by what they touch.
enum class BodyType { Static, Kinematic, Dynamic };

enum class ShapeType { Box, Circle };

/// Everything needed to build a body and its single shape. Lengths are world units at scale 1; the shape
/// grows with the object's LossyScale.
struct Body2DDef {
    BodyType type = BodyType::Static;
    ShapeType shape = ShapeType::Box;
    /// Full width and height of a box.
    Vec2 size{1.0f, 1.0f};
    /// Radius of a circle.
    float radius = 0.5f;
    /// Centre of the shape relative to the object's position.
    Vec2 offset{};
    /// A trigger reports overlaps (OnTriggerEnter) and never blocks.
    bool isTrigger = false;
    /// Sweeps against other moving bodies too (every dynamic body already sweeps against static ones).
    bool bullet = false;
    bool fixedRotation = true;
    /// Mass per square unit of a dynamic body.
    float density = 1.0f;

    /// A body of `size` world units; a circle's radius is half the width, so one size serves both shapes.
    static Body2DDef Sized(BodyType type, ShapeType shape, Vec2 size, bool trigger = false) {
        return {.type = type, .shape = shape, .size = size, .radius = size.x * 0.5f, .isTrigger = trigger};
    }
};

/// The physics body of an object and its single shape, without friction or bounce.
/// The body exists while the object is active and the body simulated: it is built on the first enable,
/// switched off and on with the object's active state (and SetSimulated) and freed when the object is
/// destroyed; one that cannot move by itself (static, or kinematic without a velocity) is freed while
/// switched off and built again, the same, when switched on. Without a PhysicsWorld module in the engine it
/// does nothing. Moving the object moves the body at the next physics step (see PhysicsWorld).
class Body2D : public ComponentOf<Body2D> {
public:
    explicit Body2D(const Body2DDef& def = {});
    /// Copies the definition and the velocity; the copy builds its own body.
    Body2D(const Body2D& other);

    /// Turns the shape into a trigger or back into a solid; contacts start over at the next step.
    void SetTrigger(bool trigger);
    bool IsTrigger() const { return def.isTrigger; }

    /// The body's own velocity, world units per second; kept until changed (contacts may slow a dynamic
    /// body until it is set again). A static body ignores it.
    void SetVelocity(Vec2 velocity);
    Vec2 Velocity() const;

    /// Moves the body to `target` (world units) within the next physics step, resolving contacts on the
    /// way (dynamic bodies). The target replaces moves made through the object since the last step, so
    /// derive it from Object().Position() to keep them. Steps longer than 2 units are cut to 2.
    void MovePosition(Vec2 target);
    /// Puts the object and its body at `position` (world units) at once without sweeping the space
    /// between: for jumps such as a teleport, which a plain object move would try to travel.
    void Teleport(Vec2 position);
    /// Where the body stands in the physics world (world units): its object's position after each step;
    /// object moves since then show here only after the next step.
    Vec2 BodyPosition() const;

    /// Takes the body out of physics (false) while its object stays active, or puts it back (true): out, it
    /// meets nothing and is met by nothing, its touching contacts end at once (reported as Box2D ends them) and
    /// a static one leaves Box2D; back, it is built or switched on at its object's placement as on an enable.
    /// The choice holds while the object is switched off and on; a new body is in.
    void SetSimulated(bool on);
    bool IsSimulated() const { return simulated; }

    const Body2DDef& Def() const { return def; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    /// A kinematic body at rest may sleep in Box2D: it then seeds no island of its own each step (a pass
    /// and four profile timer reads apiece), while a dynamic body that meets it still finds it and wakes it.
    /// One moving by its own velocity stays awake, however slow.
    bool MaySleep() const;

    Body2DDef def;
    Vec2 velocity;
    bool simulated = true;

    // Runtime state, owned by the PhysicsWorld; never copied.
    PhysicsWorld* world = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    std::uint64_t id = 0;
    int activeIndex = -1;
    int movingIndex = -1;
    bool placed = false;
    /// Whether Box2D had the body awake when it last left it: built again, it wakes (or sleeps) as it was.
    bool awake = true;
    bool hasMoveTarget = false;
    bool movedByPosition = false;
    Vec2 moveTarget;
    Vec2 syncedPosition;
    float syncedRotation = 0.0f;
    Vec2 syncedScale{1.0f, 1.0f};
    int syncedLayer = 0;
};

}  // namespace engine
