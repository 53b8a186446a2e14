/*
 * Drives one pooled box through its life: value and picture, damage, hit animation, the snake's
 * list of boxes in view, sliding, recycling and breaking. The fixture takes the box at (0, 2), and
 * the tests then set its fields or move the camera and the snake before running frames. The box
 * pointers stay in use after the box has gone back to the pool, which is how the reset state is
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/LevelGame.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "snake/Snake.h"
#include "world/BoxController.h"
#include "world/EffBreakGem.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/WorldTest.h"

namespace {

using engine::GameObject;
using game::BoxController;

class BoxControllerTest : public game::WorldTest {
protected:
    BoxControllerTest() {
        object = pools->GetPooledObject(game::PoolSlot::Box, {0.0f, 2.0f, 0.0f});
        box = object->GetComponent<BoxController>();
    }

    // Sets the starting value and the remaining value together, so the box counts as undamaged,
    // then has the box choose its pictures and number from them.
    void Place(int value) {
        box->indextDefault = box->indext = static_cast<float>(value);
        box->GetTheSprite();
    }
    bool Hit() const { return box->theAnimator->GetBool(BoxController::kHitFlag); }
    // Counts the entries instead of testing for presence, so a box listed twice gives 2 and fails
    // the checks for 1.
    int InView() const {
        const auto& list = snake->listBoxInView;
        return static_cast<int>(std::count(list.begin(), list.end(), object));
    }

    GameObject* object = nullptr;
    BoxController* box = nullptr;
};

TEST_F(BoxControllerTest, ValueBandsChooseTheSpriteSetAndPaletteIndex) {
    struct Case {
        int value;
        int band;
    };
    // Each band is tried at both of its ends: 1 to 10, 11 to 25, 26 to 35, 36 to 45, and 46
    // upwards without a limit.
    const Case cases[] = {{1, 0},  {10, 0}, {11, 1}, {25, 1}, {26, 2},   {35, 2},
                          {36, 3}, {45, 3}, {46, 4}, {47, 4}, {100000, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Place(c.value);
        EXPECT_EQ(box->indexColor32, c.band);
        ASSERT_EQ(box->theSpriteBoxs.size(), 3u);
        for (int stage = 0; stage < 3; ++stage)
            EXPECT_EQ(box->theSpriteBoxs[static_cast<std::size_t>(stage)], BoxSprite(c.band, stage));
        EXPECT_EQ(box->theRenderer->sprite, BoxSprite(c.band, 0));
        EXPECT_EQ(box->txtNumber->text, std::to_string(c.value));
    }
    // Below 1 there is no band: the box keeps what it had.
    Place(30);
    Place(0);
    EXPECT_EQ(box->indexColor32, 2);
    EXPECT_EQ(box->theSpriteBoxs[0], BoxSprite(2, 0));
}

TEST_F(BoxControllerTest, DamageStagesFollowTheShareOfTheValueTaken) {
    struct Case {
        int left;
        int stage;
    };
    const Case cases[] = {{10, 0}, {9, 0}, {8, 1}, {6, 1}, {5, 2}, {1, 2}};
    Place(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // Only the remaining value drops while the starting value stays 10: with 9 left a tenth is
        // gone and the picture is whole, with 8 left a fifth is gone and stage 1 shows, and with 5
        // left half is gone and stage 2 shows.
        box->indext = static_cast<float>(c.left);
        box->updateImageForBox();
        EXPECT_EQ(box->theRenderer->sprite, BoxSprite(0, c.stage));
    }
}

TEST_F(BoxControllerTest, HitAnimationLastsTwoTenthsOfASecondAfterTheLastHit) {
    // A 64th of a second is exact in binary, so adding up frames brings no rounding error near the
    // 0.2 s limit.
    const float frame = 1.0f / 64.0f;
    box->Activate_Animator();
    EXPECT_TRUE(Hit());
    Frames(6, frame);  // 0.094 s
    EXPECT_TRUE(Hit());
    box->Activate_Animator();
    // By now 18 frames, or 0.28 s, have passed since the first hit, so the flag would be down had
    // the second hit not restarted the time.
    Frames(12, frame);  // 0.1875 s after the second hit
    EXPECT_TRUE(Hit()) << "the second hit renews the full 0.2 s";
    Frames(1, frame);  // 0.203 s
    EXPECT_FALSE(Hit());
    EXPECT_LE(box->timeAnimator, 0.0f);

    // The timer still runs once the snake has died.
    box->Activate_Animator();
    snake->stateSnake = game::StateSnake::Death;
    Frames(13, frame);
    EXPECT_FALSE(Hit());
}

TEST_F(BoxControllerTest, BoxesInViewLeaveAndRejoinTheSnakesListOnce) {
    Frames(3);
    EXPECT_EQ(InView(), 1);
    // h is the camera's half-height 9.6 around its y of 4.
    camera->Object().SetPosition({0.0f, 2.0f + 9.7f, -10.0f});
    // The view now starts at y 2.1. The box's centre at 2 is outside although its upper part still
    // reaches in, so the centre decides.
    Frames(1);
    EXPECT_EQ(InView(), 0);
    camera->Object().SetPosition({0.0f, 2.0f + 9.5f, -10.0f});
    // The second frame gives the box a chance to add itself again; the count must stay 1.
    Frames(2);
    EXPECT_EQ(InView(), 1);
    camera->Object().SetPosition({0.0f, 2.0f - 9.7f, -10.0f});
    Frames(1);
    EXPECT_EQ(InView(), 0);
}

TEST_F(BoxControllerTest, LeftBehindBoxIsRecycledAndLeavesTheListInTheSameFrame) {
    // Motion and hit state are started first, so that the zeros checked at the end come from the
    // reset and not from a box that never moved.
    box->isMoving = true;
    box->maxDistance = 3.0f;
    box->Activate_Animator();
    Frames(1);
    ASSERT_EQ(InView(), 1);
    // Front line exactly 5 rows above the box: left behind, yet still in the camera's view.
    SetFrontLine(2.0f + 5.0f * generator->y_ObssetBox);
    // A single frame has to do both: a box that left the list one frame later would leave the
    // snake holding a recycled object.
    Frames(1);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(InView(), 0);
    EXPECT_FALSE(box->isMoving);
    EXPECT_EQ(box->maxDistance, 0.0f);
    EXPECT_EQ(box->currentDistance, 0.0f);
    EXPECT_EQ(box->timeAnimator, 0.0f);
    EXPECT_FALSE(Hit());
}

TEST_F(BoxControllerTest, SlidingBoxTurnsAtItsDistanceAndStopsOnceTheSnakeIsLevel) {
    const float frame = 1.0f / 64.0f;
    box->isMoving = true;
    box->speed = 2.0f;
    box->maxDistance = 0.25f;
    Frames(4, frame);  // 0.125 units right
    EXPECT_NEAR(object->Position().x, 0.125f, 1e-5f);
    // Each step is 2/64 = 0.03125. Seven steps reach 0.21875; the eighth brings the distance
    // counted to 0.25, flips the speed and already moves back, giving 0.1875.
    Frames(4, frame);  // reaches 0.25 and turns in the same frame
    EXPECT_LT(box->speed, 0.0f);
    EXPECT_NEAR(object->Position().x, 0.1875f, 1e-5f);

    // The head's y plus y_Offset reaches the box: the box still moves in that frame, then stays.
    SetFrontLine(2.0f - snake->y_Offset);
    Frames(1, frame);
    EXPECT_FALSE(box->isMoving);
    const float stoppedAt = object->Position().x;
    // One more step to the left from 0.1875 gives 0.15625.
    EXPECT_NEAR(stoppedAt, 0.15625f, 1e-5f);
    Frames(3, frame);
    EXPECT_EQ(object->Position().x, stoppedAt);
}

TEST_F(BoxControllerTest, BreakingTintsTheGemEffectWithTheBandColourAndReturnsTheBox) {
    GameObject* levelObject = engine.CreateObject("LevelGame");
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelGame>();
    // The palette is filled while the object is inactive, so it is complete when the level becomes
    // active. Only entries 0 and 3 are not black, which makes a wrong index show up.
    level->arrColor32 = {{{10, 20, 30, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 0, 51, 255}, {0, 0, 0, 255}}};
    levelObject->SetActive(true);
    GameObject* gem = nullptr;
    // The hook catches the effect instance as it leaves the pool, since GetEffectBox is not asked
    // for it.
    game::ObjectPools::onTake = [&](game::PoolSlot slot, GameObject* o) {
        if (slot == game::PoolSlot::BoxBreak) gem = o;
    };
    // 40 falls in band 3, whose colour (255, 0, 51) becomes (1, 0, 0.2) when divided by 255.
    Place(40);
    box->GetEffectBox();
    EXPECT_FALSE(object->ActiveSelf());
    ASSERT_NE(gem, nullptr);
    // The box is already inactive here, but its position can still be compared.
    EXPECT_EQ(gem->Position(), object->Position());
    auto* effect = gem->GetComponent<game::EffBreakGem>();
    ASSERT_NE(effect->ps1, nullptr);
    ASSERT_NE(effect->ps2, nullptr);
    EXPECT_EQ(effect->ps1, gem->Child(1)->GetComponent<engine::ParticleSystem>());
    const engine::Color expected{1.0f, 0.0f, 0.2f, 1.0f};
    EXPECT_EQ(effect->ps1->def.startColor, expected);
    EXPECT_EQ(effect->ps2->def.startColor, expected);
}

}  // namespace
