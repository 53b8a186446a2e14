#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class b2World;

namespace engine {

class Body2D;

/// The nearest solid shape a ray met; false when it met none.
struct RaycastHit {
    GameObject* object = nullptr;
    /// Where the ray entered the shape, world units.
    Vec2 point;
    /// Distance along the ray as a share of its length, 0 to 1.
    float fraction = 0.0f;
    explicit operator bool() const { return object != nullptr; }
};

/// 2D physics without gravity for the Body2D components of the scene, on Box2D.
/// Each physics step it (1) hands object moves to the bodies: static and kinematic bodies jump to their
/// object's placement, a dynamic body gets the velocity that carries it there within the step (plus its
/// own velocity), so it stops against what lies on the way; (2) steps Box2D; (3) puts the objects of
/// moving bodies where their bodies ended; (4) reports contacts: OnCollisionEnter once when two solids
/// start touching, OnCollisionStay on every later step while they touch, OnTriggerEnter once when a
/// trigger starts overlapping anything; always to every component of both objects.
/// Box2D's own callbacks only take notes; handlers run after its step, so they may (de)activate, create or
/// destroy objects and switch triggers at once. A contact whose side an earlier handler deactivated (or
/// destroyed) is not reported any further.
/// A body takes its object's placement at the first step after it is enabled, wherever it was.
/// Box2D walks every body it holds several times a step, so it holds the enabled bodies and the switched-off
/// ones that move by themselves, dynamic or kinematic with a velocity (theirs is a place in its list, which
/// orders the islands they seed); a kinematic body at rest sleeps there, found and woken by whatever dynamic
/// body meets it.
/// Add it once to the engine: `engine.AddModule(std::make_unique<PhysicsWorld>(engine))`.
class PhysicsWorld : public EngineModule {
public:
    static constexpr int kMaxLayers = 16;
    /// Box2D's solver iterations per step.
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// Steps of `engine`'s Time::fixedDeltaTime; the engine must outlive the module (it owns it).
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Names the next free layer and returns its index (a GameObject::layer value); a name already known
    /// returns its index, and -1 comes back once all 16 are taken. Layer 0 is "Default".
    int AddLayer(const std::string& name);
    /// The index of a named layer, or -1.
    int LayerIndex(const std::string& name) const;
    /// Stops (or with ignore = false restores) contacts between objects of layers a and b, at once.
    /// Objects whose layer is outside 0..15 count as layer 0.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);

    /// The nearest solid shape of an active object whose layer bit (1 << layer) is in `layerMask` along
    /// the ray from `origin` (world units) in `direction` over `length` units. Triggers are passed
    /// through. Sees bodies where the last step (or their enabling) left them.
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float length, int layerMask) const;

    /// Bodies Box2D holds now: the enabled ones and the switched-off ones that move by themselves.
    int BodyCount() const;

    void PhysicsStep() override;

private:
    friend class Body2D;
    friend class BareWorld;
    class ContactRecorder;

    enum class Report { Enter, Stay, Trigger };
    struct ContactEvent {
        Body2D* a;
        Body2D* b;
        bool sensor;
        bool begin;
    };
    struct Pair {
        Body2D* a = nullptr;
        Body2D* b = nullptr;
        int solidContacts = 0;
        int sensorContacts = 0;
        /// Began touching in this step: it gets the enter, not yet a stay.
        bool fresh = false;
    };
    struct Delivery {
        Body2D* a;
        Body2D* b;
        Report report;
    };
    /// An enabled body beside its object's placement stamp and layer when last handed to Box2D: a body
    /// whose object shows the same two needs nothing, and is passed over without reading the body.
    struct ActiveBody {
        Body2D* body;
        GameObject* object;
        /// 0 (no placement has it) asks for a look at the next step.
        std::uint64_t stamp = 0;
        int layer = 0;
    };

    // Called by Body2D.
    void SetBodyEnabled(Body2D& body, bool enabled);
    void AttachFixture(Body2D& body);
    void Place(Body2D& body);
    void RemoveBody(Body2D& body);

    /// Builds the Box2D body at its object's placement; also after a body at rest was switched off.
    void Create(Body2D& body);
    /// Frees the Box2D body and its shape; a touching contact ends as Box2D ends it (EndContact).
    void DestroyB2Body(Body2D& body);
    void RefreshShape(Body2D& body);
    void AddActive(Body2D& body);
    void RemoveActive(Body2D& body);
    /// Has the next step hand `body` to Box2D though its object did not move (a move target was set).
    void LookAgain(Body2D& body);
    /// Appends `body` to `list`, its place there kept in `slot`; Leave takes it out by swapping in the last.
    static void Join(std::vector<Body2D*>& list, int Body2D::*slot, Body2D& body);
    static void Leave(std::vector<Body2D*>& list, int Body2D::*slot, Body2D& body);

    void PushTransforms(float dt);
    /// Hands `body` its object's placement, shape and layer, or its move target.
    void Push(Body2D& body, float dt);
    void PullTransforms();
    void CountContact(const ContactEvent& event);
    void DispatchContacts();
    void Deliver(std::size_t index);

    Engine& engine;
    std::unique_ptr<ContactRecorder> recorder;
    std::unique_ptr<b2World> world;
    std::vector<std::string> layerNames;
    std::uint16_t layerMasks[kMaxLayers];
    /// Bodies enabled in Box2D.
    std::vector<ActiveBody> active;
    /// The enabled bodies that are not static: only these are moved by Box2D's step.
    std::vector<Body2D*> moving;
    std::uint64_t nextId = 1;
    std::vector<ContactEvent> events;
    /// Touching pairs by body ids, lower id first.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Pair> pairs;
    std::vector<Delivery> deliveries;
};

}  // namespace engine
