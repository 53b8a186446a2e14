/*
 * Tests the small world objects: stars, food, suns, black holes and the components that send
 * things back to the pool. Most tests take an object from the pool, set the snake's state or front
 * line, run a known number of frames and check position, flags and active state. Several also put
 * an object back and take it out again, because pooled instances keep their fields unless
 * something resets them. The last group checks effects that switch themselves off, which depends
 * on elapsed time rather than on the snake.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/physics/Body2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "snake/Snake.h"
#include "world/DeactivateObj.h"
#include "world/DeactivateParticle.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/Stars.h"
#include "world/SunController.h"
#include "world/WorldTest.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::PoolSlot;

class PickupsTest : public game::WorldTest {
protected:
    // A row height that adds up exactly, so that the left-behind limit itself can be tested.
    PickupsTest() { generator->y_ObssetBox = 1.25f; }
};

TEST_F(PickupsTest, MagnetCatchesStarsWithinThreeUnitsAboveOrBelowWhateverTheirColumn) {
    struct Case {
        float dy;
        bool movingTop;
        bool caught;
    };
    // The limit of 3 is inclusive on both sides, and 3.01 is out. The last case is right at the
    // snake's level but already flying to the counter, so the magnet must leave it alone.
    const Case cases[] = {{3.0f, false, true},   {-3.0f, false, true}, {3.01f, false, false},
                          {-3.01f, false, false}, {0.0f, true, false}};
    snake->isMagnet = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << c.dy << (c.movingTop ? ", flying to the counter" : ""));
        // Every case uses x = 2.4, so only the vertical distance can decide the result.
        auto* star = pools->GetPooledObject(PoolSlot::Star, {2.4f, c.dy, 0.0f})->GetComponent<game::Stars>();
        star->isMovingTop = c.movingTop;
        Frames(1);
        EXPECT_EQ(star->checkMovingSnake, c.caught);
        // The same instance may serve the next case, so its flags are cleared before it is
        // switched off.
        star->Reset();
        star->Object().SetActive(false);
    }
}

TEST_F(PickupsTest, CaughtStarClosesOnTheSnakeAndStaysCaughtWithoutTheMagnet) {
    snake->isMagnet = true;
    GameObject* star = pools->GetPooledObject(PoolSlot::Star, {2.0f, 2.0f, -4.0f});
    Frames(1, 1.0f / 60.0f);
    // 15 per second over one 60th: a quarter of the gap.
    EXPECT_NEAR(star->Position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(star->Position().y, 1.5f, 1e-4f);
    snake->isMagnet = false;
    Frames(1, 1.0f / 60.0f);
    // Another quarter of what is left: 1.5 * 0.75 = 1.125. The pull goes on although the magnet is
    // now off.
    EXPECT_NEAR(star->Position().x, 1.125f, 1e-4f);
    // A long frame moves it all the way, never past.
    Frames(1, 0.2f);
    // At 15 per second, 0.2 s asks for three times the gap, so the step has to be capped at the
    // whole gap.
    EXPECT_NEAR(star->Position().x, 0.0f, 1e-5f);
}

TEST_F(PickupsTest, WhileTheSnakeIsDeadStarsFreezeButFoodSunsAndRecyclersStillGo) {
    // Front line at 10: anything at y 3.75 (5 rows of 1.25 below) or lower is left behind.
    SetFrontLine(10.0f);
    snake->isMagnet = true;
    GameObject* star = pools->GetPooledObject(PoolSlot::Star, {0.0f, 3.75f, 0.0f});
    GameObject* food = pools->GetPooledObject(PoolSlot::Food, {0.0f, 3.75f, 0.0f});
    GameObject* sun = pools->GetPooledObject(PoolSlot::Sun, {0.0f, 3.75f, 0.0f});
    GameObject* jamb = pools->GetPooledObject(PoolSlot::Jamb, {0.0f, 3.75f, 0.0f});
    // Just 0.01 above the limit of 10 - 5 * 1.25 = 3.75, so it has to stay in play.
    GameObject* kept = pools->GetPooledObject(PoolSlot::Jamb, {0.0f, 3.76f, 0.0f});
    snake->stateSnake = game::StateSnake::Death;
    Frames(2);
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_EQ(star->Position(), (Vec3{0.0f, 3.75f, 0.0f}));
    EXPECT_FALSE(food->ActiveSelf());
    EXPECT_FALSE(sun->ActiveSelf());
    EXPECT_FALSE(jamb->ActiveSelf()) << "left behind exactly at 5 rows";
    EXPECT_TRUE(kept->ActiveSelf());

    // The star has been below the limit all along, so its first frame with a living snake sends it
    // back.
    snake->stateSnake = game::StateSnake::Alive;
    Frames(1);
    EXPECT_FALSE(star->ActiveSelf());
}

TEST_F(PickupsTest, FoodShowsItsNumberAndTheSnakesSegmentPicture) {
    auto picture = std::make_shared<engine::Sprite>();
    snake->spriteTailSnake = picture;
    GameObject* object = engine.Instantiate(*slots[PoolSlot::Food], {0.0f, 3.0f, 0.0f});
    auto* food = object->GetComponent<game::Food>();
    auto* text = engine.CreateObject("Number", object)->AddComponent<engine::TextMesh>();
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    // The text and the renderer are connected by hand before the first frame, so both are in place
    // when the food fills them in.
    food->txtNumber = text;
    food->theRenderer = renderer;
    food->index = 3;
    Frames(1);
    EXPECT_EQ(text->text, "3");
    EXPECT_EQ(renderer->sprite, picture);
}

TEST_F(PickupsTest, SlidingSunTurnsAtItsDistanceAndStopsOnceTheHeadLevelPassesIt) {
    // At 1/64 s a speed of 6 moves the sun 0.09375 per frame, which floats hold exactly: three
    // frames give 0.28125, and the fourth brings the distance to 0.375.
    const float frame = 1.0f / 64.0f;
    auto* sun = pools->GetPooledObject(PoolSlot::Sun, {0.0f, 5.0f, 0.0f})->GetComponent<game::SunController>();
    sun->isMoving = true;
    sun->speed = 6.0f;
    sun->maxDistance = 0.375f;
    Frames(3, frame);
    EXPECT_NEAR(sun->Object().Position().x, 0.28125f, 1e-5f);
    Frames(1, frame);  // 0.375 reached: turns and moves back in the same frame
    EXPECT_LT(sun->speed, 0.0f);
    EXPECT_NEAR(sun->Object().Position().x, 0.1875f, 1e-5f);

    // Sun y + 1 at the head's y + y_Offset.
    SetFrontLine(5.0f + 1.0f - snake->y_Offset - 0.01f);
    Frames(1, frame);
    EXPECT_TRUE(sun->isMoving);
    SetFrontLine(5.0f + 1.0f - snake->y_Offset);
    Frames(1, frame);
    EXPECT_FALSE(sun->isMoving);
    const float stoppedAt = sun->Object().Position().x;
    EXPECT_NEAR(stoppedAt, 0.0f, 1e-5f) << "it still moves in the frame it stops";
    Frames(3, frame);
    EXPECT_EQ(sun->Object().Position().x, stoppedAt);

    // Back in the pool it forgets its slide but keeps its speed.
    sun->isMoving = true;
    sun->currentDistance = 0.1f;
    sun->maxDistance = 4.0f;
    // Switching the object off is what clears the slide, so the fields are first given values that
    // a missing reset would leave behind.
    sun->Object().SetActive(false);
    EXPECT_FALSE(sun->isMoving);
    EXPECT_EQ(sun->currentDistance, 0.0f);
    EXPECT_EQ(sun->maxDistance, 0.0f);
    EXPECT_LT(sun->speed, 0.0f);
}

TEST_F(PickupsTest, AStarReturnedMidFlightComesBackUnclaimed) {
    GameObject* star = pools->GetPooledObject(PoolSlot::Star, {0.0f, 8.0f, -4.0f});
    auto* flags = star->GetComponent<game::Stars>();
    // Both flags are set by hand to stand for a star that is claimed in two ways at once; a flag
    // that survived the return would leave the next user with a star already in flight.
    flags->isMovingTop = true;
    flags->checkMovingSnake = true;
    // The run ends while the star flies to the counter.
    pools->DeactivateAll();
    EXPECT_EQ(pools->GetPooledObject(PoolSlot::Star, {}), star);
    EXPECT_FALSE(flags->isMovingTop);
    EXPECT_FALSE(flags->checkMovingSnake);
}

TEST_F(PickupsTest, AStarFlyingToTheCounterLeavesPhysicsAndIsBackWhenItServesAgain) {
    // Built as the game builds it: the body before the star, so the body hears the enable first.
    GameObject* star = engine.CreateObject("Star");
    auto* body = star->AddComponent<engine::Body2D>(
        engine::Body2DDef::Sized(engine::BodyType::Static, engine::ShapeType::Circle, {0.9f, 0.9f}, true));
    auto* flags = star->AddComponent<game::Stars>();
    // Taken after the star's body has been added, so the count includes it and a drop of one can
    // only be this star leaving physics.
    const int held = physics->BodyCount();
    flags->FlyToCounter();
    EXPECT_TRUE(flags->isMovingTop);
    EXPECT_FALSE(body->IsSimulated());
    EXPECT_EQ(physics->BodyCount(), held - 1);

    // Back in the pool and out again.
    star->SetActive(false);
    star->SetActive(true);
    EXPECT_FALSE(flags->isMovingTop);
    EXPECT_TRUE(body->IsSimulated());
    EXPECT_EQ(physics->BodyCount(), held);
}

TEST_F(PickupsTest, BlackHoleIsSolidWhenItNextLeavesThePool) {
    GameObject* hole = pools->GetPooledObject(PoolSlot::BlackHole, {0.0f, 4.0f, 0.0f});
    auto* body = hole->GetComponent<engine::Body2D>();
    // Leaves the hole in its pass-through state, which must not carry over to the next wall that
    // uses this instance.
    body->SetTrigger(true);
    // Every pooled object goes back when the play scene ends, not only those that left the view.
    pools->DeactivateAll();
    EXPECT_EQ(pools->GetPooledObject(PoolSlot::BlackHole, {}), hole);
    EXPECT_FALSE(body->IsTrigger());
}

/// An effect whose particle system is optional.
class ParticleRecyclerTest : public game::WorldTest {
protected:
    GameObject* Effect(bool withParticles) {
        GameObject* object = engine.CreateObject("Effect");
        // The object is off while it is assembled, so the recycler has its particle system, or
        // none, before it is enabled.
        object->SetActive(false);
        auto* recycler = object->AddComponent<game::DeactivateParticle>();
        if (withParticles) {
            engine::ParticleSystemDef def;
            def.burstCount = 3;
            // Particles live 0.7 s and the system runs for 0.1 s, so all are gone by about 0.8 s:
            // still visible at 0.5 s and finished before the check at 1.0 s.
            def.lifetime = 0.7f;
            def.duration = 0.1f;
            recycler->ps = object->AddComponent<engine::ParticleSystem>(def);
        }
        object->SetActive(true);
        return object;
    }
};

TEST_F(ParticleRecyclerTest, EffectGoesOffOnceItsParticlesAreDoneAndAgainAfterReuse) {
    GameObject* effect = Effect(true);
    Frames(30);  // 0.5 s: particles still live
    EXPECT_TRUE(effect->ActiveSelf());
    Frames(40);  // the check at 1.0 s finds them gone
    EXPECT_FALSE(effect->ActiveSelf());
    // The second use has to go through the same wait again, so the check must start afresh on each
    // enable.
    effect->SetActive(true);
    Frames(30);
    EXPECT_TRUE(effect->ActiveSelf());
    Frames(40);
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(ParticleRecyclerTest, EffectWithoutParticleSystemNeverGoesOff) {
    GameObject* effect = Effect(false);
    // 240 frames are 4 s, well past the 1.0 s at which an effect with particles is checked.
    Frames(240);
    EXPECT_TRUE(effect->ActiveSelf());
}

TEST_F(ParticleRecyclerTest, TimedEffectGoesOffTwoSecondsAfterItsFirstUseOnly) {
    GameObject* effect = engine.CreateObject("Flash");
    effect->AddComponent<game::DeactivateObj>();
    // 119 frames are just under 2 s; the three that follow reach about 2.03 s, past the delay.
    Frames(119);
    EXPECT_TRUE(effect->ActiveSelf());
    Frames(3);
    EXPECT_FALSE(effect->ActiveSelf());
    effect->SetActive(true);
    // Three more seconds would be enough for a second delay to run out if enabling the object
    // armed it again.
    Frames(180);
    EXPECT_TRUE(effect->ActiveSelf()) << "the delay is armed once per object";
}

}  // namespace
