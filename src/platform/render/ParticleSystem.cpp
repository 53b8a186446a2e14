/*
 * Simulates and draws a burst and stream of short-lived particles described by `def`. Play arms
 * the emission state, and each Update ages and moves the live particles, drops the expired ones,
 * then emits new ones through Emit. Moving particles marks the bounds stale, and GetBounds
 * recomputes them on demand. Once nothing is left to do, Update puts the component to rest until
 * Play wakes it.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

// Restarts emission from the beginning of a cycle; particles already in the air are left to live
// out their time.
void ParticleSystem::Play() {
    Wake();
    emitting = true;
    burstPending = true;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
}

namespace {
// Counts the object's own systems as well as those of all its descendants, by recursion.
int ParticlesAtOrBelow(const GameObject& object) {
    int count = 0;
    for (const auto& c : object.Components())
        if (const auto* system = ComponentCast<const ParticleSystem>(c.get())) count += system->ParticleCount();
    for (const GameObject* child : object.Children()) count += ParticlesAtOrBelow(*child);
    return count;
}
}  // namespace

int ParticleSystem::ParticleCountWithChildren() const { return ParticlesAtOrBelow(Object()); }

void ParticleSystem::OnEnable() {
    Drawable::OnEnable();
    if (def.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Drawable::OnDisable();
    // Live particles go at once, so enabling again without playOnEnable shows none left over.
    Clear();
    emitting = false;
    burstPending = false;
}

void ParticleSystem::Emit(int count) {
    // Most frames of a steady rate owe no particle yet; the object's world position costs a walk up.
    if (count <= 0) return;
    Random& random = GetEngine().GetRandom();
    // Read once per call: the whole batch starts at the object's present world position and does
    // not follow it afterwards.
    const Vec2 origin = Object().Position().XY();
    for (int i = 0; i < count; ++i) {
        const float half = def.spreadDegrees * 0.5f;
        // The spread is centred on the direction: 90 degrees with a spread of 30 gives angles from
        // 75 to 105.
        const float degrees = def.directionDegrees + random.Range(-half, half);
        const float speed = random.Range(def.speedMin, def.speedMax);
        const float radians = degrees * 3.14159265f / 180.0f;
        particles.push_back({origin, {std::cos(radians) * speed, std::sin(radians) * speed}, def.startColor, 0.0f});
    }
}

void ParticleSystem::Update() {
    const float dt = GetEngine().GetTime().deltaTime;
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already affects this frame's
        // movement.
        p.velocity.y -= def.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Expiry comes before emission, so particles made in this update stay at age zero until the
    // next one.
    std::erase_if(particles, [this](const Particle& p) { return p.age >= def.lifetime; });

    if (emitting) {
        if (burstPending) {
            // The update that releases the opening burst adds neither cycle time nor rate debt;
            // both start with the following one.
            burstPending = false;
            Emit(def.burstCount);
        } else {
            cycleTime += dt;
            emitDebt += def.rate * dt;
            // The fraction is carried over so that low rates still come out right: at 10 per
            // second and steps of 0.25 the debt is 2.5, 2 are emitted and 0.5 stays, so the next
            // step reaches 3.0 and emits 3.
            const int due = static_cast<int>(emitDebt);
            emitDebt -= static_cast<float>(due);
            Emit(due);
            if (cycleTime >= def.duration) {
                // The duration check keeps fmod from dividing by zero; a looping system with no
                // duration stops like one that does not loop.
                if (def.loop && def.duration > 0.0f) {
                    // Keeps the overshoot, so 2.1 seconds into a 2 second cycle resumes at 0.1.
                    // However many cycles one long step spans, it gives a single burst.
                    cycleTime = std::fmod(cycleTime, def.duration);
                    Emit(def.burstCount);
                } else {
                    emitting = false;
                }
            }
        }
    }

    boundsStale = true;
    // Spent and silent, it has nothing to do until played again.
    if (!IsAlive()) Rest();
}

bool ParticleSystem::GetBounds(WorldRect& out) const {
    if (particles.empty()) return false;
    // Worked out when asked, which is only on frames that are drawn.
    if (boundsStale) {
        const float half = 0.5f * std::max(def.sizeStart, def.sizeEnd);
        // Starts from a real particle, since an empty rectangle at zero would stretch the bounds
        // to the world origin.
        bounds = {particles.front().position, particles.front().position};
        for (const Particle& p : particles) {
            bounds.min = {std::min(bounds.min.x, p.position.x), std::min(bounds.min.y, p.position.y)};
            bounds.max = {std::max(bounds.max.x, p.position.x), std::max(bounds.max.y, p.position.y)};
        }
        bounds.min = bounds.min - Vec2{half, half};
        bounds.max = bounds.max + Vec2{half, half};
        boundsStale = false;
    }
    out = bounds;
    return true;
}

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) const {
    const float ppu = camera.PixelsPerUnit();
    const Texture* texture = def.sprite && def.sprite->texture ? def.sprite->texture.get() : nullptr;
    const float aspect = texture && def.sprite->size.x > 0.0f ? def.sprite->size.y / def.sprite->size.x : 1.0f;
    const BlendMode blend = def.additive ? BlendMode::Additive : BlendMode::Alpha;
    for (const Particle& p : particles) {
        // Share of the lifetime used up, from 0 at birth towards 1; it drives both the size and
        // the fade.
        const float t = def.lifetime > 0.0f ? p.age / def.lifetime : 1.0f;
        const float size = Lerp(def.sizeStart, def.sizeEnd, t) * ppu;
        if (size <= 0.0f) continue;
        Color color = p.color;
        // Scales the particle's own alpha, so a start colour at 0.8 is down to 0.4 halfway through
        // its life.
        if (def.fadeOut) color.a *= 1.0f - t;
        const Vec2 at = camera.WorldToDrawPoint(p.position);
        if (texture)
            renderer.DrawTexture(*texture, at.x, at.y, size, size * aspect, 0.0f, color, {0.5f, 0.5f}, false, false,
                                 blend);
        else
            renderer.FillRect(at.x - size * 0.5f, at.y - size * 0.5f, size, size, color);
    }
}

}  // namespace engine
