/*
 * Runs PhysicsWorld through whole engine frames and checks what game objects see of it: contact
 * callbacks, positions, raycasts, layers and bodies switched on and off. The fixture makes objects
 * with bodies, a Climber pushes one of them along, and a ContactLog records the handlers that were
 * called. Two positions matter throughout. The body's is where the last step left it, held back by
 * solid boxes; the object's also has the moves made after that step, since Update runs later in
 * the frame. Expected numbers follow from 1/60 s frames and the sizes of the boxes.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Body2D.h"

namespace {

using engine::Body2D;
using engine::Body2DDef;
using engine::BodyType;
using engine::Collision;
using engine::GameObject;
using engine::ShapeType;
using engine::Vec2;
using engine::Vec3;

// Counts every contact handler and can act inside them, as game handlers do.
class ContactLog : public engine::ComponentOf<ContactLog> {
public:
    int enters = 0;
    int stays = 0;
    int triggers = 0;
    std::string lastTag;
    // Not owned, and the object may be gone by the time a test looks, so the tests only compare
    // the address.
    GameObject* lastOther = nullptr;
    std::function<void(const Collision&)> onEnter;
    std::function<void(const Collision&)> onTrigger;

    // The count and the note are taken before the hook runs, because the hook may destroy the
    // other object or switch this one off.
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        Note(c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const Collision& c) override {
        ++stays;
        Note(c);
    }
    void OnTriggerEnter(const Collision& c) override {
        ++triggers;
        Note(c);
        if (onTrigger) onTrigger(c);
    }

private:
    void Note(const Collision& c) {
        lastTag = c.tag;
        lastOther = c.other;
    }
};

// Moves its object the way the snake's head moves: up by speed each frame, sideways in the physics step.
class Climber : public engine::ComponentOf<Climber> {
public:
    // In units a second, while sideStep is a distance for each physics step and is not scaled by
    // time.
    float speed = 0.0f;
    float sideStep = 0.0f;
    bool sideByMovePosition = true;

    // Runs after the frame's physics step, so this move shows on the object at once but meets a
    // box only in the next step.
    void Update() override { Object().Translate({0.0f, speed * GetEngine().GetTime().deltaTime, 0.0f}); }
    void FixedUpdate() override {
        // Without a side step the body is left alone, so a climber that only goes up exercises
        // moves made through the object.
        if (sideStep == 0.0f) return;
        if (sideByMovePosition)
            Object().GetComponent<Body2D>()->MovePosition(Object().Position().XY() + Vec2{sideStep, 0.0f});
        else
            Object().Translate({sideStep, 0.0f, 0.0f});
    }
};

// The type is left at Body2DDef's default; tests that want a kinematic or dynamic box, or a
// trigger, change the result.
Body2DDef StaticBox(Vec2 size) {
    Body2DDef def;
    def.size = size;
    return def;
}

// Size and radius agree, so the head is 1 wide and reaches 0.5 from its centre in either shape,
// and the expected stops are the same for both.
Body2DDef Head(ShapeType shape = ShapeType::Circle) {
    Body2DDef def;
    def.type = BodyType::Dynamic;
    def.shape = shape;
    def.size = {1.0f, 1.0f};
    def.radius = 0.5f;
    return def;
}

class PhysicsTest : public ::testing::Test {
protected:
    // The engine owns the world and the fixture keeps a plain pointer to it. This relies on engine
    // being declared before physics, as members are built in that order.
    PhysicsTest() : physics(engine.AddModule(std::make_unique<engine::PhysicsWorld>(engine))) {}

    // The body is added last, when the object already has its tag, layer and place.
    GameObject* Make(const std::string& name, Vec2 at, const Body2DDef& def, const std::string& tag = "",
                     int layer = 0) {
        GameObject* o = engine.CreateObject(name);
        o->tag = tag;
        o->layer = layer;
        o->SetPosition({at.x, at.y, 0.0f});
        o->AddComponent<Body2D>(def);
        return o;
    }
    // Puts the object on layer 0; tests that need another layer use Make and add the log
    // themselves.
    GameObject* MakeLogged(const std::string& name, Vec2 at, const Body2DDef& def, const std::string& tag = "") {
        GameObject* o = Make(name, at, def, tag);
        o->AddComponent<ContactLog>();
        return o;
    }
    Climber* Climb(GameObject* o, float speed) {
        Climber* c = o->AddComponent<Climber>();
        c->speed = speed;
        return c;
    }
    /// A logged head at the origin climbing at 6 u/s, after `frames` frames: a box at (0, 3) is met by frame 40.
    GameObject* ClimbingHead(int frames) {
        GameObject* head = MakeLogged("head", {0.0f, 0.0f}, Head(), "Head");
        Climb(head, 6.0f);
        // The head climbs 6 / 60 = 0.1 a frame. A box 2 high at (0, 3) has its underside at 2, so
        // the head's centre stops at 1.5, after about 15 frames.
        Frames(frames);
        return head;
    }
    // One frame is as long as one physics step, which is why tests can expect ten more stays after
    // ten frames.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
    // The object must have a ContactLog, as the pointer is followed unchecked.
    static ContactLog& Log(GameObject* o) { return *o->GetComponent<ContactLog>(); }
    static float Y(GameObject* o) { return o->Position().y; }
    /// Where the last step left the body; the object is ahead of it by the moves made since.
    static float BodyY(GameObject* o) { return o->GetComponent<Body2D>()->BodyPosition().y; }

    engine::Engine engine;
    engine::PhysicsWorld* physics;
};

TEST_F(PhysicsTest, SolidContactEntersOnceAndStaysEveryStepUntilSeparated) {
    GameObject* box = MakeLogged("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = MakeLogged("head", {0.0f, 0.0f}, Head(), "Head");
    Climber* climber = Climb(head, 6.0f);

    // Goes frame by frame and stops at the first touch, so that the count of stays can be checked
    // before a second step adds one.
    for (int i = 0; i < 60 && Log(head).enters == 0; ++i) Frames(1);
    ASSERT_EQ(Log(head).enters, 1);
    EXPECT_EQ(Log(head).stays, 0) << "the first touch is an enter, not yet a stay";
    Frames(40);
    EXPECT_EQ(Log(head).enters, 1);
    EXPECT_EQ(Log(box).enters, 1);
    EXPECT_EQ(Log(head).lastTag, "Box");
    EXPECT_EQ(Log(head).lastOther, box);
    EXPECT_EQ(Log(box).lastTag, "Head");

    int stays = Log(head).stays;
    EXPECT_GT(stays, 0);
    Frames(10);
    EXPECT_EQ(Log(head).stays, stays + 10);
    EXPECT_EQ(Log(box).stays, Log(head).stays);

    climber->speed = -6.0f;
    // Ten frames take the head a unit away from the box. The count is read only then, so that a
    // last stay during the separation does no harm.
    Frames(10);
    stays = Log(head).stays;
    Frames(10);
    EXPECT_EQ(Log(head).stays, stays);
    EXPECT_EQ(Log(head).enters, 1);

    climber->speed = 6.0f;
    // Twenty frames down took the head about 2 units away; thirty up cover 3, enough to touch
    // again and be counted as a new enter.
    Frames(30);
    EXPECT_EQ(Log(head).enters, 2);
    EXPECT_EQ(Log(head).triggers, 0);
}

TEST_F(PhysicsTest, TriggerEntersOncePerEntryAndNeverBlocks) {
    Body2DDef food = StaticBox({1.0f, 1.0f});
    food.isTrigger = true;
    GameObject* pickup = MakeLogged("food", {0.0f, 3.0f}, food, "Food");
    GameObject* head = MakeLogged("head", {0.0f, 0.0f}, Head(), "Head");
    Climber* climber = Climb(head, 6.0f);

    // Sixty frames are 6 units of climb. The food spans 2.5 to 3.5, so the head overlaps it
    // between 2 and 4 and ends well beyond.
    Frames(60);
    EXPECT_GT(Y(head), 4.0f);
    EXPECT_EQ(Log(head).triggers, 1);
    EXPECT_EQ(Log(pickup).triggers, 1);
    EXPECT_EQ(Log(head).lastTag, "Food");
    // Neither count can be negative, so a zero sum means that no solid handler ran.
    EXPECT_EQ(Log(head).enters + Log(head).stays, 0);

    climber->speed = -6.0f;
    // The way back down crosses the food again, and that counts as a second entry.
    Frames(60);
    EXPECT_LT(Y(head), 2.0f);
    EXPECT_EQ(Log(head).triggers, 2);
    EXPECT_EQ(Log(pickup).triggers, 2);
}

TEST_F(PhysicsTest, DeactivatedObjectLosesItsColliderAndGetsItBackWhenReactivated) {
    GameObject* box = MakeLogged("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = ClimbingHead(40);
    ASSERT_EQ(Log(head).enters, 1);

    box->SetActive(false);
    int stays = Log(head).stays;
    Frames(40);
    EXPECT_EQ(Log(head).stays, stays);
    EXPECT_GT(Y(head), 4.0f) << "the head passes where the inactive box stood";

    // The head has climbed past the box's place, so it is put back below before the box returns
    // and has to meet it anew.
    head->GetComponent<Body2D>()->Teleport({0.0f, 0.0f});
    box->SetActive(true);
    Frames(40);
    EXPECT_EQ(Log(head).enters, 2);
    EXPECT_EQ(Log(box).enters, 2);
    // The underside at 2 less the radius of 0.5 gives 1.5, plus a small allowance for overlap.
    EXPECT_LT(BodyY(head), 1.51f);
}

TEST_F(PhysicsTest, SwitchedOffBodiesAtRestLeaveBox2DWhileThoseThatMoveByThemselvesKeepTheirPlace) {
    struct Case {
        BodyType type;
        float speed;
        int heldWhileOff;
    };
    // The last number is how many bodies the world holds while the object is off. Static and
    // resting kinematic bodies are taken out. A kinematic body with a speed, even 0.001, and a
    // dynamic one, even at rest, stay in.
    for (Case c : {Case{BodyType::Static, 0.0f, 0}, Case{BodyType::Kinematic, 0.0f, 0},
                   Case{BodyType::Kinematic, 0.001f, 1}, Case{BodyType::Dynamic, 0.0f, 1}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.speed);
        Body2DDef def = StaticBox({2.0f, 2.0f});
        def.type = c.type;
        GameObject* piece = Make("piece", {0.0f, 3.0f}, def);
        piece->GetComponent<Body2D>()->SetVelocity({c.speed, 0.0f});
        // The box's underside at 2 lies within the ray's 5 units, and the mask ~0 takes in all
        // layers, so a miss means the collider itself is out of play.
        auto seen = [this] { return static_cast<bool>(physics->Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 5.0f, ~0)); };
        Frames(1);
        EXPECT_EQ(physics->BodyCount(), 1);

        piece->SetActive(false);
        Frames(1);
        EXPECT_EQ(physics->BodyCount(), c.heldWhileOff);
        // Holds in all four cases: a body that is kept in the world while off must not be found by
        // rays either.
        EXPECT_FALSE(seen());
        piece->SetActive(true);
        Frames(1);
        EXPECT_EQ(physics->BodyCount(), 1);
        EXPECT_TRUE(seen());

        // Empties the world so that the next case counts from zero.
        engine.Destroy(piece);
        Frames(1);
        EXPECT_EQ(physics->BodyCount(), 0);
    }
}

TEST_F(PhysicsTest, StaticBoxSwitchedOffAndOnComesBackAsItWas) {
    int snake = physics->AddLayer("Snake");
    int ghost = physics->AddLayer("Ghost");
    GameObject* left = MakeLogged("left", {-0.6f, 3.0f}, StaticBox({1.0f, 1.0f}), "Box");
    GameObject* right = MakeLogged("right", {0.6f, 3.0f}, StaticBox({1.0f, 1.0f}), "Box");
    GameObject* head = Make("head", {0.0f, 0.0f}, Head(ShapeType::Box), "Head", snake);
    // At 2.4 wide the head spans -1.2 to 1.2 and presses on both boxes at once: the left one ends
    // at -0.1 and the right one starts at 0.1.
    head->SetLocalScale({2.4f, 1.0f});
    head->AddComponent<ContactLog>();
    Climb(head, 6.0f);
    Frames(40);
    ASSERT_EQ(Log(head).enters, 2);
    ASSERT_EQ(Log(head).lastOther, right) << "stays go out in the order the bodies were made";

    // Off and on between two frames, so no step sees the box missing. Its contact still starts
    // afresh, which is the third enter.
    left->SetActive(false);
    left->SetActive(true);
    Frames(10);
    EXPECT_EQ(Log(head).enters, 3);
    EXPECT_EQ(Log(head).lastOther, right) << "switched off and on, the box keeps its turn";

    // Put out of the head's reach while off: it comes back on its new layer.
    left->SetActive(false);
    left->layer = ghost;
    physics->IgnoreLayerCollision(snake, ghost);
    left->SetActive(true);
    int leftStays = Log(left).stays;
    Frames(10);
    // No new stay reaches the left box, as its body came back with the layer it was given while
    // off.
    EXPECT_EQ(Log(left).stays, leftStays);
    EXPECT_GT(Log(right).stays, 0);
    // The right box's underside is at 3 - 0.5 = 2.5, and the head's half height of 0.5 puts its
    // centre at 2.
    EXPECT_NEAR(BodyY(head), 2.0f, 0.02f) << "the other box still holds the head";
}

TEST_F(PhysicsTest, BodyOutOfTheSimulationMeetsNothingUntilPutBackThoughItsObjectIsSwitchedOffAndOn) {
    struct Case {
        BodyType type;
        int heldWhileOut;
    };
    // The one body counted while the box is out is the head's own; the box adds none, whether
    // static or kinematic.
    for (Case c : {Case{BodyType::Static, 1}, Case{BodyType::Kinematic, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Body2DDef def = StaticBox({2.0f, 2.0f});
        def.type = c.type;
        GameObject* box = MakeLogged("box", {0.0f, 3.0f}, def, "Box");
        GameObject* head = ClimbingHead(40);
        ASSERT_EQ(Log(head).enters, 1);

        Body2D* body = box->GetComponent<Body2D>();
        // Two separate switches: turning the object off and on again must not bring back a body
        // that was taken out by SetSimulated.
        body->SetSimulated(false);
        box->SetActive(false);
        box->SetActive(true);
        int stays = Log(head).stays;
        Frames(40);
        EXPECT_FALSE(body->IsSimulated());
        EXPECT_EQ(physics->BodyCount(), c.heldWhileOut);
        EXPECT_GT(Y(head), 4.0f) << "the head passes where the box stands";
        EXPECT_EQ(Log(head).enters, 1);
        EXPECT_EQ(Log(head).stays, stays);

        // The head is above the box by now, so it goes back below before the body returns.
        head->GetComponent<Body2D>()->Teleport({0.0f, 0.0f});
        body->SetSimulated(true);
        Frames(40);
        EXPECT_EQ(Log(head).enters, 2);
        EXPECT_EQ(Log(box).enters, 2);
        EXPECT_LT(BodyY(head), 1.51f);

        // Both cases share the fixture's world, so this one's objects are cleared and a frame is
        // run before the next.
        engine.Destroy(box);
        engine.Destroy(head);
        Frames(1);
    }
}

TEST_F(PhysicsTest, TriggerTakenOutWhileOverlappingEntersAnewWhenPutBack) {
    Body2DDef star = StaticBox({1.0f, 1.0f});
    star.isTrigger = true;
    GameObject* pickup = MakeLogged("star", {0.0f, 0.0f}, star, "Star");
    GameObject* head = MakeLogged("head", {0.0f, 0.0f}, Head(), "Head");
    // The two overlap from the start, so one step is enough for the first trigger.
    Frames(1);
    ASSERT_EQ(Log(head).triggers, 1);

    Body2D* body = pickup->GetComponent<Body2D>();
    body->SetSimulated(false);
    // Crosses the head from right to left and ends on top of it, so that the trigger overlaps at
    // once when it is put back.
    for (float x : {3.0f, 0.0f, -3.0f, 0.0f}) {
        pickup->SetPosition({x, 0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_EQ(Log(head).triggers, 1) << "out, it crosses the head unseen";

    body->SetSimulated(true);
    Frames(1);
    EXPECT_EQ(Log(head).triggers, 2) << "its overlap ended when it went out";
    EXPECT_EQ(Log(pickup).triggers, 2);
}

TEST_F(PhysicsTest, HandlerDeactivatingTheOtherSideStopsItsCallbacksAndCollider) {
    Body2DDef food = StaticBox({1.0f, 1.0f});
    food.isTrigger = true;
    GameObject* pickup = MakeLogged("food", {0.0f, 2.0f}, food, "Food");
    GameObject* box = MakeLogged("box", {0.0f, 5.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = engine.CreateObject("head");  // made after, so it hears contacts second
    head->AddComponent<Body2D>(Head());
    ContactLog* log = head->AddComponent<ContactLog>();
    Climb(head, 6.0f);
    // The world's objects act first here: the food returns itself, the box breaks on the first touch.
    Log(pickup).onTrigger = [pickup](const Collision&) { pickup->SetActive(false); };
    Log(box).onEnter = [box](const Collision&) { box->SetActive(false); };

    // Ninety frames are 9 units, past both the food at 2 and the box, which spans 4 to 6.
    Frames(90);
    EXPECT_EQ(Log(pickup).triggers, 1);
    // The pickup hears the contact first and switches itself off, which cancels the head's half of
    // the same contact. The box does likewise with the solid touch.
    EXPECT_EQ(log->triggers, 0);
    EXPECT_EQ(Log(box).enters, 1);
    EXPECT_EQ(log->enters, 0);
    EXPECT_EQ(log->stays, 0);
    EXPECT_GT(Y(head), 6.0f);
}

TEST_F(PhysicsTest, HandlerMayDestroyAndCreateBodies) {
    GameObject* box = MakeLogged("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = MakeLogged("head", {0.0f, 0.0f}, Head(), "Head");
    Climb(head, 6.0f);
    // Kept because the box is destroyed in the handler; the Ref can still be asked about it
    // afterwards, while the plain pointer must not be followed.
    engine::Ref<GameObject> boxRef = box->GetRef();
    GameObject* shot = nullptr;
    // Runs while contacts are being handed out, so the world has to bear bodies being removed and
    // added at that moment.
    Log(head).onEnter = [&](const Collision& c) {
        engine.Destroy(c.other);
        shot = engine.CreateObject("shot");
        shot->SetPosition({5.0f, 0.0f, 0.0f});
        Body2DDef def = Head();
        shot->AddComponent<Body2D>(def)->SetVelocity({0.0f, 10.0f});
    };

    Frames(40);
    EXPECT_EQ(Log(head).enters, 1);
    // The box is destroyed on the first touch, so there is no later step in which the contact
    // could stay.
    EXPECT_EQ(Log(head).stays, 0);
    EXPECT_GT(Y(head), 3.0f) << "the destroyed box no longer blocks";
    ASSERT_NE(shot, nullptr);
    // The head touches after about 15 of the 40 frames, which leaves the shot some 24 frames at 10
    // units a second, or about 4 units.
    EXPECT_GT(Y(shot), 2.0f);
    EXPECT_TRUE(boxRef.IsDestroyed());
}

TEST_F(PhysicsTest, LayersAreNamedOnceAndLimitedToSixteen) {
    // This name is there from the start, so added layers begin at 1. Adding a known name returns
    // its old index and uses up no place.
    EXPECT_EQ(physics->LayerIndex("Default"), 0);
    EXPECT_EQ(physics->AddLayer("Box"), 1);
    EXPECT_EQ(physics->AddLayer("Box"), 1);
    EXPECT_EQ(physics->LayerIndex("Box"), 1);
    EXPECT_EQ(physics->LayerIndex("Nope"), -1);
    // Appended, not "L" + std::to_string(): GCC 12 warns falsely of overlapping copies (-Wrestrict) there.
    for (int i = 2; i < engine::PhysicsWorld::kMaxLayers; ++i)
        EXPECT_EQ(physics->AddLayer(std::string("L").append(std::to_string(i))), i);
    // The loop has filled the indices up to kMaxLayers - 1; a full table answers -1, as does an
    // unknown name in LayerIndex.
    EXPECT_EQ(physics->AddLayer("One too many"), -1);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    int snake = physics->AddLayer("Snake");
    int ghost = physics->AddLayer("Ghost");
    GameObject* head = Make("head", {0.0f, 0.0f}, Head(), "Head", snake);
    head->AddComponent<ContactLog>();
    Make("ghost", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box", ghost);
    Make("wall", {0.0f, 8.0f}, StaticBox({2.0f, 2.0f}), "Box");
    // The bodies already exist here, so the rule has to reach colliders that were made before it.
    physics->IgnoreLayerCollision(snake, ghost);
    Climb(head, 8.0f);

    Frames(90);
    EXPECT_EQ(Log(head).enters, 1) << "only the box on the default layer";
    // The wall's underside is at 8 - 1 = 7 and the radius is 0.5, so the head rests at 6.5 after
    // passing the ghost.
    EXPECT_NEAR(BodyY(head), 6.5f, 0.02f);
}

TEST_F(PhysicsTest, BoxPutOnAnIgnoredLayerWhereItStandsLetsTheHeadThroughAtTheNextStep) {
    int snake = physics->AddLayer("Snake");
    int ghost = physics->AddLayer("Ghost");
    physics->IgnoreLayerCollision(snake, ghost);
    GameObject* head = Make("head", {0.0f, 0.0f}, Head(), "Head", snake);
    head->AddComponent<ContactLog>();
    GameObject* box = Make("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box");
    Climb(head, 6.0f);
    Frames(40);
    ASSERT_NEAR(BodyY(head), 1.5f, 0.02f);

    // The layer is a plain field, so nothing tells the body at once; the change is picked up when
    // the next step runs.
    box->layer = ghost;
    int stays = Log(head).stays;
    Frames(40);
    EXPECT_GT(Y(head), 4.0f) << "the box never moved, yet its layer is news";
    // Leaves room for one more stay around the step that takes up the new layer.
    EXPECT_LE(Log(head).stays, stays + 1);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestSolidBoxOfTheMaskedLayers) {
    int boxLayer = physics->AddLayer("Box");
    // A mask has one bit for each layer index, so layer 1 is the value 2 and the default layer is
    // 1.
    int boxMask = 1 << boxLayer;
    GameObject* nearBox = Make("near", {0.0f, 3.0f}, StaticBox({1.0f, 1.0f}), "Box", boxLayer);
    Make("far", {0.0f, 6.0f}, StaticBox({1.0f, 1.0f}), "Box", boxLayer);
    GameObject* other = Make("other layer", {0.0f, 1.5f}, StaticBox({1.0f, 1.0f}), "", 0);
    Body2DDef trigger = StaticBox({1.0f, 1.0f});
    trigger.isTrigger = true;
    Make("trigger", {0.0f, 2.0f}, trigger, "Box", boxLayer);
    Make("inactive", {0.0f, 2.4f}, StaticBox({0.2f, 0.2f}), "Box", boxLayer)->SetActive(false);

    // Three things lie nearer on the ray than the near box, whose underside is at 2.5, and are
    // skipped for different reasons: a box outside the mask, a trigger and an inactive box. No
    // frame has run yet, so a new body can be found right after it is made.
    engine::RaycastHit hit = physics->Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 10.0f, boxMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, nearBox);
    EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
    // The fraction is of the ray's full length: 2.5 / 10 = 0.25.
    EXPECT_NEAR(hit.fraction, 0.25f, 0.002f);

    EXPECT_EQ(physics->Raycast({0.0f, 0.0f}, {0.0f, 5.0f}, 10.0f, boxMask).object, nearBox) << "any direction length";
    // A reach of 2.4 stops just short of the box at 2.5.
    EXPECT_FALSE(physics->Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 2.4f, boxMask));
    EXPECT_FALSE(physics->Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, boxMask));
    EXPECT_FALSE(physics->Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 0.0f, boxMask));
    // A zero direction, like the zero length before it, gives a miss and not a fault from
    // normalising it.
    EXPECT_FALSE(physics->Raycast({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f, boxMask));
    // Adding the default layer's bit brings in the box at 1.5, which is now the first one on the
    // ray.
    EXPECT_EQ(physics->Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 10.0f, 1 | boxMask).object, other);
}

TEST_F(PhysicsTest, ChildBodiesFollowTheirParentsPlacementAndScale) {
    int boxLayer = physics->AddLayer("Box");
    GameObject* wall = engine.CreateObject("wall");
    GameObject* box = engine.CreateObject("box", wall);
    box->layer = boxLayer;
    box->SetLocalPosition({0.0f, 3.0f, 0.0f});
    box->AddComponent<Body2D>(StaticBox({1.0f, 1.0f}));

    // The parent moves after the child's body was made. The child ends at 1 + 2 * 3 = 7 in y and 2
    // in x, and its 1 x 1 box becomes 2 x 2.
    wall->SetPosition({2.0f, 1.0f, 0.0f});
    wall->SetLocalScale({2.0f, 2.0f});
    Frames(1);
    // The column at x = 0, where the box was built, must be empty now.
    EXPECT_FALSE(physics->Raycast({0.0f, 0.0f}, {0.0f, 1.0f}, 20.0f, 1 << boxLayer));
    engine::RaycastHit hit = physics->Raycast({2.0f, 0.0f}, {0.0f, 1.0f}, 20.0f, 1 << boxLayer);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.object, box);
    EXPECT_NEAR(hit.point.y, 1.0f + 6.0f - 1.0f, 0.02f) << "box centre at 7, half height 1 after scaling";
}

struct PressCase {
    ShapeType shape;
    float speed;
};

class PressTest : public PhysicsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, HeadMovedByPositionStopsBelowABoxWithoutShaking) {
    Make("box", {0.0f, 5.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = Make("head", {0.0f, 0.0f}, Head(GetParam().shape), "Head");
    Climb(head, GetParam().speed);

    // Two seconds let the contact settle first; even the slowest head, at 0.1 a frame, covers the
    // 3.5 units in 35 frames.
    Frames(120);
    float low = BodyY(head), high = low;
    float lowShown = Y(head), highShown = lowShown;
    // Keeps the range of both positions over 60 frames, so a wobble counts even if the head is
    // back in place at the end.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        low = std::min(low, BodyY(head));
        high = std::max(high, BodyY(head));
        lowShown = std::min(lowShown, Y(head));
        highShown = std::max(highShown, Y(head));
    }
    EXPECT_LT(high - low, 0.01f);
    EXPECT_LT(highShown - lowShown, 0.01f);
    EXPECT_LE(high, 3.5f + 0.01f) << "the box bottom is at 4, the head half height 0.5";
    EXPECT_GE(low, 3.5f - 0.05f) << "the head reached the box";
    // The body is held at 3.5 while the object already shows the push that the next step will
    // undo: 0.1 at 6 units a second, about 0.67 at 40.
    EXPECT_NEAR(highShown - high, GetParam().speed / 60.0f, 0.01f) << "the object shows this frame's move on top";
    EXPECT_NEAR(head->Position().x, 0.0f, 0.001f);
}

// At 40 units a second the head is sent about 0.67 a frame, more than its own half height, so this
// also covers deep pushes into the box.
INSTANTIATE_TEST_SUITE_P(Speeds, PressTest,
                         ::testing::Values(PressCase{ShapeType::Circle, 6.0f}, PressCase{ShapeType::Circle, 8.0f},
                                           PressCase{ShapeType::Circle, 10.1f}, PressCase{ShapeType::Circle, 40.0f},
                                           PressCase{ShapeType::Box, 6.0f}, PressCase{ShapeType::Box, 10.1f},
                                           PressCase{ShapeType::Box, 40.0f}));

class SlideTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeType> {};

TEST_P(SlideTest, HeadSlidesAlongARowOfBoxesWhilePressingUp) {
    // Five boxes, each 2 wide and 2 apart, stand edge to edge with seams at -3, -1, 1 and 3.
    for (int i = 0; i < 5; ++i)
        Make("box", {-4.0f + 2.0f * static_cast<float>(i), 5.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = Make("head", {-4.0f, 0.0f}, Head(GetParam()), "Head");
    Climber* climber = Climb(head, 8.0f);
    Frames(60);
    ASSERT_NEAR(BodyY(head), 3.5f, 0.05f);

    climber->sideStep = 0.05f;
    float highest = BodyY(head);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        highest = std::max(highest, BodyY(head));
    }
    // 120 steps of 0.05 are 6 units, from -4 to 2, so the head crosses the seams at -3, -1 and 1.
    // A snag on any of them would leave it short.
    EXPECT_NEAR(head->Position().x, -4.0f + 120 * 0.05f, 0.05f) << "no seam between boxes caught it";
    EXPECT_LE(highest, 3.51f);
    EXPECT_GE(BodyY(head), 3.45f) << "kept pressing";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SlideTest, ::testing::Values(ShapeType::Circle, ShapeType::Box));

// One way of going sideways: step is the distance asked for in each physics step, and
// byMovePosition picks the body's own call or a plain move of the object.
struct JambCase {
    ShapeType shape;
    float step;
    bool byMovePosition;
};

class JambTest : public PhysicsTest, public ::testing::WithParamInterface<JambCase> {};

TEST_P(JambTest, HeadCannotPassAThinJambSideways) {
    Make("jamb", {3.0f, 0.0f}, StaticBox({0.18f, 2.0f}), "Jamp");
    GameObject* head = Make("head", {0.0f, 0.0f}, Head(GetParam().shape), "Head");
    Climber* climber = Climb(head, 0.0f);
    // With steps of 1.5 the head would be at 1.5, then 3, then 4.5 if it were simply placed there,
    // and so end up behind a jamb that is only 0.18 thick. The move has to be swept to be stopped.
    climber->sideStep = GetParam().step;
    climber->sideByMovePosition = GetParam().byMovePosition;

    float rightmost = head->Position().x;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        // Tracks the furthest point of all frames, so that a head which slips through and comes
        // back is caught as well.
        rightmost = std::max(rightmost, head->Position().x);
    }
    // The jamb's left face is at 3 - 0.09 = 2.91 and the head reaches 0.5 from its centre, so it
    // may come to 2.41.
    EXPECT_LE(rightmost, 3.0f - 0.09f - 0.5f + 0.01f);
    EXPECT_GE(head->Position().x, 3.0f - 0.09f - 0.5f - 0.05f) << "it reached the jamb";
}

INSTANTIATE_TEST_SUITE_P(Steps, JambTest,
                         ::testing::Values(JambCase{ShapeType::Circle, 0.3f, true},
                                           JambCase{ShapeType::Circle, 1.5f, true},
                                           JambCase{ShapeType::Box, 1.5f, true},
                                           JambCase{ShapeType::Circle, 1.5f, false},
                                           JambCase{ShapeType::Box, 1.5f, false}));

TEST_F(PhysicsTest, KinematicBodyMovesByItsVelocity) {
    Body2DDef def = StaticBox({1.0f, 1.0f});
    def.type = BodyType::Kinematic;
    GameObject* mover = Make("mover", {1.0f, 0.0f}, def);
    Body2D* body = mover->GetComponent<Body2D>();
    body->SetVelocity({0.0f, 3.0f});
    Frames(60);
    EXPECT_NEAR(mover->Position().x, 1.0f, 0.001f);
    EXPECT_NEAR(mover->Position().y, 3.0f, 0.01f);
    // Here the object follows the body: nothing moves the object itself, so the two agree after
    // the step.
    EXPECT_NEAR(body->BodyPosition().y, mover->Position().y, 1e-5f);
    EXPECT_NEAR(body->Velocity().y, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyLongAtRestGivenAVelocityWhileSwitchedOffMovesByItOnceBackOn) {
    Body2DDef def = StaticBox({1.0f, 1.0f});
    def.type = BodyType::Kinematic;
    GameObject* mover = Make("mover", {1.0f, 0.0f}, def);
    // A second at rest, long enough for Box2D to put the body to sleep before it is switched off.
    Frames(60);
    mover->SetActive(false);
    Body2D* body = mover->GetComponent<Body2D>();
    // The body is at rest and switched off, so Box2D does not hold it at this point; the velocity
    // has to be kept and applied when it returns.
    body->SetVelocity({0.0f, 3.0f});
    mover->SetActive(true);
    Frames(60);
    // One step is 3 / 60 = 0.05 units, so the tolerance allows for a single step lost on the way
    // back.
    EXPECT_NEAR(mover->Position().y, 3.0f, 0.06f);
    EXPECT_NEAR(body->Velocity().y, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, KinematicBodyLongAtRestStopsTheHeadAsAStaticBoxDoesAndCreepsWhenTold) {
    Body2DDef still = StaticBox({2.0f, 2.0f});
    still.type = BodyType::Kinematic;
    GameObject* sun = MakeLogged("sun", {0.0f, 6.0f}, still, "Sun");
    GameObject* box = MakeLogged("box", {4.0f, 6.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* drifter = Make("drifter", {-6.0f, 0.0f}, still);
    Frames(60);  // a second at rest: long enough for Box2D to put a body to sleep
    // Moved by their objects, as suns slide, then met by two heads alike.
    sun->SetPosition({0.0f, 5.0f, 0.0f});
    box->SetPosition({4.0f, 5.0f, 0.0f});
    GameObject* underSun = MakeLogged("a", {0.0f, 0.0f}, Head(), "Head");
    GameObject* underBox = MakeLogged("b", {4.0f, 0.0f}, Head(), "Head");
    Climb(underSun, 8.0f);
    Climb(underBox, 8.0f);
    // -1 means no contact so far. The check on boxFrame below makes sure that the two are not
    // found equal just because neither head touched anything.
    int sunFrame = -1, boxFrame = -1;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        if (sunFrame < 0 && Log(underSun).enters > 0) sunFrame = frame;
        if (boxFrame < 0 && Log(underBox).enters > 0) boxFrame = frame;
    }
    ASSERT_GE(boxFrame, 0);
    EXPECT_EQ(sunFrame, boxFrame);
    EXPECT_EQ(Log(sun).stays, Log(box).stays);
    // The heads differ only in what they push against, so the kinematic sun has to stop its head
    // exactly as the static box does.
    EXPECT_FLOAT_EQ(BodyY(underSun), BodyY(underBox));

    // Far slower than Box2D's sleep tolerance (0.01 units a second), and still on its way two seconds on.
    drifter->GetComponent<Body2D>()->SetVelocity({0.005f, 0.0f});
    Frames(120);
    // 120 frames at 0.005 a second add 0.01 to -6. A body that fell asleep would still be at -6,
    // outside the tolerance.
    EXPECT_NEAR(drifter->Position().x, -5.99f, 1e-4f);
}

TEST_F(PhysicsTest, BodyMadeATriggerStopsBlockingAndReportsTriggers) {
    GameObject* box = MakeLogged("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "BlackHole");
    GameObject* head = ClimbingHead(40);
    ASSERT_EQ(Log(head).enters, 1);

    Body2D* body = box->GetComponent<Body2D>();
    // Switched while the head is pressing on it: the solid contact ends without another stay, and
    // the overlap is then reported as one trigger on both sides.
    body->SetTrigger(true);
    EXPECT_TRUE(body->IsTrigger());
    int stays = Log(head).stays;
    Frames(40);
    EXPECT_GT(Y(head), 5.0f);
    EXPECT_EQ(Log(head).stays, stays);
    EXPECT_EQ(Log(head).enters, 1);
    EXPECT_EQ(Log(box).triggers, 1);
    EXPECT_EQ(Log(head).triggers, 1);
}

TEST_F(PhysicsTest, TriggerMadeUnderTheHeadDoesNotStopIt) {
    GameObject* head = ClimbingHead(2);
    // The arrival hole of a teleport: placed on the head and switched to a trigger in the same frame.
    GameObject* hole = Make("hole", head->Position().XY(), Body2DDef{}, "BlackHole");
    // The body begins solid and is changed before any step has run, so no solid contact may come
    // of the moment in between.
    hole->GetComponent<Body2D>()->SetTrigger(true);
    Frames(30);
    EXPECT_EQ(Log(head).enters, 0);
    EXPECT_EQ(Log(head).triggers, 1);
    // The 32 frames add up to 3.2 units of climb if nothing holds the head back.
    EXPECT_GT(Y(head), 2.5f);
}

// Flies up like the game's rocket: its velocity is set again every frame.
class Rocket : public engine::ComponentOf<Rocket> {
public:
    int boxes = 0;
    // Setting the velocity again each frame makes up for what a solid hit takes away.
    void Update() override { Object().GetComponent<Body2D>()->SetVelocity({0.0f, 20.0f}); }
    void OnCollisionEnter(const Collision& c) override {
        if (c.tag != "Box") return;
        ++boxes;
        // Switches the box off inside its own contact, which opens the way to the next one in the
        // column.
        c.other->SetActive(false);
    }
};

TEST_F(PhysicsTest, RocketWithVelocityReportsSolidContactsWithStaticBoxes) {
    std::vector<GameObject*> column;
    for (int i = 1; i <= 3; ++i)
        column.push_back(Make("box", {0.0f, 3.0f * static_cast<float>(i)}, StaticBox({1.0f, 1.0f}), "Box"));
    Body2DDef def = Head(ShapeType::Box);
    def.size = {0.4f, 0.8f};
    GameObject* rocket = Make("rocket", {0.0f, 0.0f}, def);
    Rocket* flight = rocket->AddComponent<Rocket>();

    Frames(60);
    EXPECT_EQ(flight->boxes, 3);
    for (GameObject* box : column) EXPECT_FALSE(box->ActiveSelf());
    // Unhindered flight would cover 20 units in the second; the gap down to 15 leaves room for
    // what three hits cost.
    EXPECT_GT(Y(rocket), 15.0f);
}

TEST_F(PhysicsTest, TeleportJumpsWhereAPlainMoveIsStopped) {
    Make("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = MakeLogged("head", {0.0f, 0.0f}, Head(), "Head");
    Frames(1);

    head->SetPosition({0.0f, 0.5f, 0.0f});
    // Ten frames and not one, to show that the move leaves no velocity that would carry the head
    // on.
    Frames(10);
    EXPECT_FLOAT_EQ(Y(head), 0.5f) << "a move through the object ends where it was sent";

    // The target lies beyond the box, which spans 2 to 4, so the head is stopped at its underside
    // less the radius: 1.5.
    head->SetPosition({0.0f, 6.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(Y(head), 1.5f, 0.02f) << "a move through the object travels and meets the box";

    head->GetComponent<Body2D>()->Teleport({0.0f, 6.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(head), 6.0f);
    EXPECT_FLOAT_EQ(head->GetComponent<Body2D>()->BodyPosition().y, 6.0f);
}

TEST_F(PhysicsTest, EnabledBodyTakesItsObjectsPlacementAtTheFirstStep) {
    Make("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box");
    GameObject* head = engine.CreateObject("head");
    head->AddComponent<Body2D>(Head());
    // The body was made at the origin with a box in between. The first step has to take this place
    // as the start, since a swept move would stop at 1.5.
    head->SetPosition({0.0f, 6.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(head), 6.0f) << "placed after the body was made";

    // As a pool hands an object out: switched on, then moved.
    head->SetActive(false);
    head->SetActive(true);
    // The way down from 6 leads through the box too, so switching off and on must make the body
    // start afresh, as a new one does.
    head->SetPosition({0.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(head), 0.0f);
}

TEST_F(PhysicsTest, CopiesOfATemplateGetTheirOwnBodiesWherePlaced) {
    GameObject* model = engine.CreateTemplate("head");
    model->AddComponent<Body2D>(Head());
    model->AddComponent<ContactLog>();
    Make("box", {0.0f, 3.0f}, StaticBox({2.0f, 2.0f}), "Box");

    // The ray runs from -1 to 1 through the origin, where the template stands.
    EXPECT_FALSE(physics->Raycast({0.0f, -1.0f}, {0.0f, 1.0f}, 2.0f, ~0)) << "the template has no collider";
    GameObject* copy = engine.Instantiate(*model, {0.0f, 6.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(Y(copy), 6.0f) << "a new body starts where its object is, not where it was built";
    // A shared component would make the copy's teleport and contacts act on the template.
    ASSERT_NE(copy->GetComponent<Body2D>(), model->GetComponent<Body2D>());

    copy->GetComponent<Body2D>()->Teleport({0.0f, 0.0f});
    Climb(copy, 6.0f);
    Frames(40);
    EXPECT_EQ(Log(copy).enters, 1);
    // The copy collides like any other head: the box's underside at 2 less the radius of 0.5.
    EXPECT_NEAR(BodyY(copy), 1.5f, 0.02f);
}

}  // namespace
