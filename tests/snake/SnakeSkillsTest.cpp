/*
 * Checks the snake's rocket and its power cooldown in a full PlayWorld. Requests go in as events
 * or direct calls, frames run at a fixed step, and results are read from the boxes, the score, the
 * recorded sounds and the overlay. The world starts paused, which the cooldown test relies on
 * before it calls Play.
 */
#include <gtest/gtest.h>

#include "core/SoundName.h"
#include "platform/render/UiImage.h"
#include "play/GameManager.h"
#include "snake/RocketController.h"
#include "snake/Snake.h"
#include "support/PlayWorld.h"
#include "world/BoxController.h"
#include "world/ObjectGenerator.h"

namespace game {
namespace {

int LiveRockets(PlayWorld& w) {
    int n = 0;
    for (engine::GameObject* object : w.engine.AllObjects())
        if (object->GetComponent<RocketController>() && !object->IsDestroying()) ++n;
    return n;
}

TEST(SnakeRocket, BreaksTheWholeColumnAndAJambThenLeavesWithTheView) {
    PlayWorld w;
    engine::GameObject* boxes[] = {w.Box(4.0f, {0.0f, 3.0f}), w.Box(9.0f, {0.0f, 5.0f}), w.Box(2.0f, {0.0f, 7.0f})};
    engine::GameObject* jamb = w.Jamb({0.2f, 8.6f});
    engine::GameObject* aside = w.Box(8.0f, {2.0f, 5.0f});
    w.events.PostEvent(EventID::OnClickRocket);
    ASSERT_EQ(LiveRockets(w), 1);
    EXPECT_FLOAT_EQ(w.snake->timeDelayRocket, w.snake->timeDelayRocketDefault);
    w.events.PostEvent(EventID::OnClickRocket);
    EXPECT_EQ(LiveRockets(w), 1) << "the cooldown ignores a second request";

    w.Frames(60);
    for (engine::GameObject* box : boxes) EXPECT_FALSE(box->ActiveSelf());
    EXPECT_FALSE(jamb->ActiveSelf());
    EXPECT_TRUE(aside->ActiveSelf());
    // 4 + 9 + 2 from the column; the box worth 8 stands aside and adds nothing.
    EXPECT_EQ(w.Score(), 15);
    // One for each of the three boxes and one for the jamb.
    EXPECT_EQ(w.CountSound(SoundName::BomNo), 4);
    EXPECT_EQ(LiveRockets(w), 0) << "destroyed once out of view";
}

TEST(SnakeCooldowns, OverlaysEmptyAsTheCooldownRunsOnlyWhilePlaying) {
    PlayWorld w;
    engine::UiImage overlay;
    w.manager->imageButtonPower = &overlay;
    w.generator->numberSnakeBlackHoleDistance = 1000.0f;
    w.snake->ClickPower();
    w.Seconds(2.0f);
    EXPECT_FLOAT_EQ(w.snake->timeDelayPower, 15.0f) << "paused";
    w.Play();
    w.Seconds(7.5f);
    // 7.5 of the 15 seconds are left, so half the overlay is still filled.
    EXPECT_NEAR(overlay.FillAmount(), 0.5f, 0.01f);
    w.Seconds(7.6f);
    EXPECT_LE(w.snake->timeDelayPower, 0.0f);
    EXPECT_FLOAT_EQ(overlay.FillAmount(), 0.0f);
    // The overlay is destroyed before w, so the manager must not keep its address.
    w.manager->imageButtonPower = nullptr;
}

}  // namespace
}  // namespace game
