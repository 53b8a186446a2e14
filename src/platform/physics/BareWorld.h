#pragma once

#include <memory>

class b2World;

namespace engine {

class PhysicsWorld;

/// A copy of a PhysicsWorld's bodies (placements, velocities, shapes and their filters) in a Box2D world of
/// its own, stepped with nothing around it: no contact notes, no objects to follow. The floor that the
/// engine's frame is measured against; for benchmarks and tools.
class BareWorld {
public:
    /// Copies the bodies `source` has enabled now.
    explicit BareWorld(const PhysicsWorld& source);
    ~BareWorld();
    BareWorld(const BareWorld&) = delete;
    BareWorld& operator=(const BareWorld&) = delete;

    /// One Box2D step of `seconds`, with the iteration counts the engine uses.
    void Step(float seconds);
    int BodyCount() const;

private:
    std::unique_ptr<b2World> world;
};

}  // namespace engine
