/*
 * Runs particle systems through whole engine frames of a fixed length and checks the number alive
 * at chosen moments. A test describes an effect in a ParticleSystemDef, attaches it to a new
 * object and steps the engine; bursts appear only once a frame has run, while disabling an object
 * takes effect on the counts at once. The last test compares the bounds of separate engines to
 * show that the spread follows the seed.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"

namespace engine {
namespace {

// The lifetimes that tests wait out, 0.35 and 0.55, fall between multiples of this step, so
// rounding cannot move a death to another frame.
constexpr float kFrame = 0.1f;

ParticleSystemDef Burst(int count, float lifetime) {
    ParticleSystemDef def;
    def.burstCount = count;
    def.lifetime = lifetime;
    def.duration = 0.1f;
    return def;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    // The cap stands well above kFrame, so that each step counts in full.
    ParticleSystemTest() { engine.GetTime().maximumDeltaTime = 1.0f; }
    ParticleSystem* Make(ParticleSystemDef def, GameObject* parent = nullptr) {
        return engine.CreateObject("effect", parent)->AddComponent<ParticleSystem>(std::move(def));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kFrame);
    }
    Engine engine;
};

TEST_F(ParticleSystemTest, BurstComesAtTheNextUpdateAndDiesAfterItsLifetime) {
    ParticleSystem* system = Make(Burst(12, 0.35f));
    EXPECT_EQ(system->ParticleCount(), 0);
    // Alive although it has no particles yet, as its burst is still to come.
    EXPECT_TRUE(system->IsAlive());
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 12);
    // The burst came in frame 1, so three more frames bring it to 0.3 s, under its 0.35; the next
    // one takes it past.
    Frames(3);
    EXPECT_EQ(system->ParticleCount(), 12);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    // Spent, it rests; played again, it wakes for the next burst.
    EXPECT_TRUE(system->IsResting());
    system->Play();
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, ZeroTimeScaleFreezesParticles) {
    ParticleSystem* system = Make(Burst(3, 0.25f));
    Frames(1);
    // Stopped only after the burst is out; at normal speed the ten frames would last 1 s and
    // outlive the 0.25 s lifetime.
    engine.GetTime().timeScale = 0.0f;
    Frames(10);
    EXPECT_EQ(system->ParticleCount(), 3);
}

TEST_F(ParticleSystemTest, CountWithChildrenAddsDescendantSystems) {
    ParticleSystem* root = Make(Burst(2, 1.0f));
    GameObject* child = engine.CreateObject("child", &root->Object());
    child->AddComponent<ParticleSystem>(Burst(3, 1.0f));
    Make(Burst(4, 1.0f), child);
    Frames(1);
    EXPECT_EQ(root->ParticleCount(), 2);
    EXPECT_EQ(root->ParticleCountWithChildren(), 9);
    // Disabling the child also takes out the system below it: 3 + 4 of the 9 go, with no frame
    // run.
    child->SetActive(false);
    EXPECT_EQ(root->ParticleCountWithChildren(), 2);
}

TEST_F(ParticleSystemTest, ReEnablingReplaysWithTheNewStartColour) {
    ParticleSystemDef def = Burst(5, 10.0f);
    def.playOnEnable = false;
    ParticleSystem* system = Make(def);
    Frames(2);
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Play();
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 5);

    system->def.playOnEnable = true;
    system->Object().SetActive(false);
    // The particles had nearly all of their 10 s left, so it is the disabling that cleared them.
    EXPECT_EQ(system->ParticleCount(), 0);
    system->Object().SetActive(true);
    // Set after enabling but before the frame that brings the burst.
    system->SetStartColor({1, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 5);
    EXPECT_EQ(system->def.startColor, (Color{1, 0, 0, 1}));
}

TEST_F(ParticleSystemTest, LoopingRateKeepsEmittingUntilStopped) {
    ParticleSystemDef def = Burst(0, 0.55f);
    def.rate = 20.0f;
    def.loop = true;
    def.duration = 0.3f;
    ParticleSystem* system = Make(def);
    // Two seconds, several times the 0.3 s duration, so particles still alive at the end can only
    // come from looping.
    Frames(20);
    // Twenty per second living 0.55 s: about eleven alive at any time.
    EXPECT_GE(system->ParticleCount(), 9);
    EXPECT_LE(system->ParticleCount(), 13);
    system->Stop();
    // 0.6 s without emission outlasts the 0.55 s that the youngest particle lives.
    Frames(6);
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameSpread) {
    auto run = [](std::uint32_t seed) {
        Engine engine;
        // Must come before the frames, since the spread is drawn from this engine's generator as
        // they run.
        engine.GetRandom().Seed(seed);
        ParticleSystemDef def = Burst(20, 5.0f);
        def.gravity = 9.8f;
        auto* system = engine.CreateObject("effect")->AddComponent<ParticleSystem>(def);
        for (int i = 0; i < 5; ++i) engine.RunFrame(kFrame);
        WorldRect bounds;
        // EXPECT rather than ASSERT, which cannot be used in a lambda that returns a value.
        EXPECT_TRUE(system->GetBounds(bounds));
        return bounds;
    };
    const WorldRect a = run(7), b = run(7), c = run(8);
    EXPECT_EQ(a.min, b.min);
    EXPECT_EQ(a.max, b.max);
    EXPECT_NE(a.min, c.min);
    // Gravity pulls the cloud down: its lowest point is well below its highest rise.
    EXPECT_LT(a.min.y, -a.max.y);
}

}  // namespace
}  // namespace engine
