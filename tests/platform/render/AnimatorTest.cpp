/*
 * Checks when an Animator runs its program callback and how its named parameters behave.
 * Parameters are set from outside, Engine::RunFrame drives the frame, and the program reads them,
 * consumes triggers and may change its object. Each test counts runs or recorded frame times, so
 * the order of setting a parameter and running a frame is part of what is checked.
 */
#include "platform/render/Animator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"

namespace engine {
namespace {

TEST(AnimatorTest, ProgramSeesEachTriggerOnceAndTheScaledFrameTime) {
    Engine engine;
    GameObject* hand = engine.CreateObject("hand");
    Animator* animator = hand->AddComponent<Animator>();
    std::vector<float> frameTimes;
    int pulses = 0;
    animator->program = [&](Animator& a, GameObject& object, float dt) {
        frameTimes.push_back(dt);
        // Consuming clears the trigger, so two frames after a single SetTrigger still give one
        // pulse.
        if (a.ConsumeTrigger("TriggerItem")) ++pulses;
        const float s = a.GetBool("IsHitBox") ? 1.2f : 1.0f;
        object.SetLocalScale({s, s});
    };

    animator->SetTrigger("TriggerItem");
    // The program receives scaled time: 0.1 * 0.5 = 0.05 per frame.
    engine.GetTime().timeScale = 0.5f;
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    EXPECT_EQ(pulses, 1);
    // Stops the test here on a wrong count, since the next lines index both elements.
    ASSERT_EQ(frameTimes.size(), 2u);
    EXPECT_FLOAT_EQ(frameTimes[0], 0.05f);
    EXPECT_FLOAT_EQ(frameTimes[1], 0.05f);

    animator->SetBool("IsHitBox", true);
    animator->SetTrigger("TriggerItem");
    // A reset before the frame withdraws the pending trigger, so pulses stays at 1.
    animator->ResetTrigger("TriggerItem");
    engine.RunFrame(0.1f);
    EXPECT_EQ(pulses, 1);
    EXPECT_FLOAT_EQ(hand->LocalScale().x, 1.2f);

    hand->SetActive(false);
    engine.RunFrame(0.1f);
    EXPECT_EQ(frameTimes.size(), 3u) << "an inactive object is not animated";
}

TEST(AnimatorTest, ParametersStartUnsetAndTravelWithTemplateCopies) {
    Engine engine;
    GameObject* original = engine.CreateTemplate("box");
    Animator* source = original->AddComponent<Animator>();
    EXPECT_FALSE(source->GetBool("IsHitBox"));
    EXPECT_EQ(source->GetFloat("phase"), 0.0f);
    EXPECT_FALSE(source->ConsumeTrigger("TriggerStart"));
    source->SetBool("IsHitBox", true);
    source->SetFloat("phase", 0.25f);
    source->SetTrigger("TriggerStart");

    // The copy takes over the bool, the float and the pending trigger, but holds them separately.
    // Clearing the bool or consuming the trigger on one leaves the other as it was.
    Animator* copy = engine.Instantiate(*original, {})->GetComponent<Animator>();
    copy->SetBool("IsHitBox", false);
    EXPECT_TRUE(source->GetBool("IsHitBox"));
    // A name looked up once reads what was set by its text, and another name does not.
    const Animator::Parameter hit(std::string("IsHitBox")), phase("phase");
    EXPECT_TRUE(source->GetBool(hit));
    EXPECT_FALSE(source->GetBool(phase));
    EXPECT_EQ(copy->GetFloat("phase"), 0.25f);
    EXPECT_TRUE(copy->ConsumeTrigger("TriggerStart"));
    EXPECT_FALSE(copy->ConsumeTrigger("TriggerStart"));
    EXPECT_TRUE(source->ConsumeTrigger("TriggerStart"));
}

TEST(AnimatorTest, AProgramAtRestRunsAgainOnlyOnceAParameterChanges) {
    Engine engine;
    Animator* animator = engine.CreateObject("box")->AddComponent<Animator>();
    int runs = 0;
    animator->program = [&](Animator& a, GameObject&, float) {
        ++runs;
        a.ConsumeTrigger("go");
        // Rest is asked for on each run while "on" is false, so a further run needs a parameter
        // change.
        if (!a.GetBool("on")) a.Rest();
    };
    auto runsAfterFrame = [&] {
        engine.RunFrame(1.0f / 60.0f);
        return runs;
    };
    EXPECT_EQ(runsAfterFrame(), 1);
    EXPECT_EQ(runsAfterFrame(), 1);
    animator->SetFloat("speed", 2.0f);
    EXPECT_EQ(runsAfterFrame(), 2);
    animator->SetFloat("speed", 2.0f);
    EXPECT_EQ(runsAfterFrame(), 2) << "the same value is no change";
    // -0.0f and 0.0f compare equal with ==, so the step from one to the other shows that change
    // detection also looks at the sign.
    animator->SetFloat("speed", -0.0f);
    EXPECT_EQ(runsAfterFrame(), 3);
    animator->SetFloat("speed", 0.0f);
    EXPECT_EQ(runsAfterFrame(), 4) << "a zero of the other sign is a change";
    animator->SetTrigger("go");
    EXPECT_EQ(runsAfterFrame(), 5);
    // Run 5 already consumed "go", so this reset finds nothing to clear and must not wake the
    // program.
    animator->ResetTrigger("go");
    EXPECT_EQ(runsAfterFrame(), 5) << "resetting a trigger that is not set changes nothing";
    // With "on" true the program no longer rests, so it runs in both following frames without
    // another change.
    animator->SetBool("on", true);
    EXPECT_EQ(runsAfterFrame(), 6);
    EXPECT_EQ(runsAfterFrame(), 7);
}

}  // namespace
}  // namespace engine
