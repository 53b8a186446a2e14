#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Drawable.h"
#include "platform/render/Sprite.h"

namespace engine {

/// How a ParticleSystem emits and moves its particles. Times in seconds, lengths in world units.
struct ParticleSystemDef {
    /// Particles emitted at once when each cycle starts.
    int burstCount = 10;
    /// Particles emitted per second during a cycle, besides the burst.
    float rate = 0.0f;
    /// Length of one emission cycle.
    float duration = 1.0f;
    /// Cycles repeat until Stop() when set; otherwise emission ends after one cycle.
    bool loop = false;
    /// Life of each particle.
    float lifetime = 1.0f;
    /// Start speed, drawn uniformly per particle.
    float speedMin = 1.0f;
    float speedMax = 3.0f;
    /// Directions are drawn within spreadDegrees centred on directionDegrees (0 is +x, 90 is +y).
    float directionDegrees = 90.0f;
    float spreadDegrees = 360.0f;
    /// Size at birth and at death, changing linearly in between.
    float sizeStart = 0.3f;
    float sizeEnd = 0.0f;
    Color startColor;
    /// Alpha falls linearly to 0 over each particle's life when set.
    bool fadeOut = true;
    /// Downward acceleration.
    float gravity = 0.0f;
    /// Light adds to what is behind instead of covering it.
    bool additive = false;
    /// Starts playing whenever the object becomes active.
    bool playOnEnable = true;
    /// The picture of a particle (tinted by its colour); nullptr draws squares.
    std::shared_ptr<const Sprite> sprite;
};

/// Procedural bursts of particles at its object's position, moving in the world (not with the object).
/// Simulated in Update with the scaled frame time and the engine's random draws, so runs repeat; a system
/// with no particles left and none to emit rests until played again.
class ParticleSystem : public ComponentOf<ParticleSystem, Drawable> {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemDef definition) : def(std::move(definition)) {}

    ParticleSystemDef def;

    /// Colour of the particles emitted from now on.
    void SetStartColor(Color color) { def.startColor = color; }
    /// Starts a new cycle; its burst is emitted at the next Update, so settings made in between apply.
    void Play();
    /// Ends emission; live particles run out their lives.
    void Stop() { emitting = false; }
    /// Removes every live particle.
    void Clear() { particles.clear(); }
    /// True while emitting or while any particle lives.
    bool IsAlive() const { return emitting || !particles.empty(); }
    /// Live particles of this system.
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// Live particles of this system and of the systems on its descendants.
    int ParticleCountWithChildren() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    bool GetBounds(WorldRect& out) const override;
    void Draw(Renderer& renderer, const Camera& camera) const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        float age;
    };

    void Emit(int count);

    std::vector<Particle> particles;
    /// The particles' bounds as last worked out; stale once they move.
    mutable WorldRect bounds;
    mutable bool boundsStale = true;
    bool emitting = false;
    bool burstPending = false;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;
};

}  // namespace engine
