#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "core/Common.h"
#include "core/LevelGame.h"
#include "core/SoundName.h"
#include "core/Tag.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/physics/Body2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/PrefsStore.h"
#include "play/GameManager.h"
#include "snake/Snake.h"
#include "support/PlayWorld.h"
#include "world/BoxController.h"
#include "world/Food.h"
#include "world/ObjectGenerator.h"
#include "world/ObjectPools.h"
#include "world/Stars.h"

namespace game {
namespace {

BoxController& BoxOf(engine::GameObject* box) { return *box->GetComponent<BoxController>(); }

/// Frames, counted from the first, in which the body got shorter; stops after `maxFrames`.
std::vector<int> FramesLosingSegments(PlayWorld& w, int maxFrames) {
    std::vector<int> lost;
    int before = w.snake->SegmentCount();
    for (int f = 0; f < maxFrames; ++f) {
        w.Frames(1);
        if (w.snake->SegmentCount() < before) lost.push_back(f);
        before = w.snake->SegmentCount();
    }
    return lost;
}

TEST(SnakeBoxes, ABoxTakesOneSegmentPerIntervalUntilItBreaks) {
    PlayWorld w;
    w.snake->AddTail(3);
    engine::GameObject* box = w.Box(3.0f, {0.0f, 1.5f});
    w.Play();
    const std::vector<int> lost = FramesLosingSegments(w, 60);
    // 0.09 s between two bites is six frames at 60 per second; the first comes at once.
    ASSERT_EQ(lost.size(), 3u);
    EXPECT_EQ(lost[1] - lost[0], 6);
    EXPECT_EQ(lost[2] - lost[1], 6);
    EXPECT_EQ(w.snake->SegmentCount(), 2);
    EXPECT_EQ(w.Label(), "2");
    EXPECT_EQ(w.Score(), 3);
    EXPECT_EQ(w.CountSound(SoundName::Khoan), 3);
    EXPECT_EQ(w.CountSound(SoundName::BomNo), 1);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(w.snake->stateSnake, StateSnake::Alive);
    EXPECT_EQ(w.CountTaken(PoolSlot::BiteFlash), 3);
    EXPECT_EQ(w.CountTaken(PoolSlot::BiteSparks), 3);
}

TEST(SnakeBoxes, TheHeadRestsAtTheFaceOfTheBoxItPresses) {
    PlayWorld w;
    w.snake->AddTail(20);
    w.Box(9.0f, {0.0f, 2.5f});  // a 1 x 1 box: its face is at y = 2
    w.Play();
    float highest = -1.0f;
    for (int f = 0; f < 45; ++f) {
        w.Frames(1);
        highest = std::max(highest, w.snake->Object().Position().y);
    }
    // Drawn where the physics holds it: never inside the box, and pressed right against it.
    EXPECT_LE(highest, 2.0f - 0.45f + 1e-4f);
    EXPECT_NEAR(w.snake->Object().Position().y, 2.0f - 0.45f, 0.01f);
}

TEST(SnakeBoxes, AQuickSidewaysMoveAlongABoxCornerNeverThrowsTheHeadBackOrForward) {
    // A 1 x 1 box from (0.5, 2) to (1.5, 3); the head climbs just left of it, its centre at `headY`, and the
    // finger flicks it right, into and past the box's lower corner (headY under 2) or along its upper
    // corner (headY over 3). Outside power mode a frame's climb never passes speed / 60.
    struct Case {
        float headY;
        float flickPx;
        bool power;
    };
    const Case cases[] = {{1.9f, 90.0f, false}, {1.8f, 90.0f, false}, {1.7f, 90.0f, false}, {1.6f, 90.0f, false},
                          {1.7f, 45.0f, false}, {1.8f, 90.0f, true},  {1.7f, 90.0f, true},  {1.6f, 60.0f, true},
                          // Forward: the head's lower half meets the side of the box near its top.
                          {3.1f, 90.0f, false}, {3.2f, 90.0f, false}, {3.3f, 90.0f, false}, {3.4f, 90.0f, false},
                          {3.2f, 45.0f, false}, {3.3f, 150.0f, false}};
    constexpr float kFace = 2.0f - 0.45f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "head at " << c.headY << ", flick " << c.flickPx << ", power " << c.power);
        PlayWorld w;
        Snake& s = *w.snake;
        s.AddTail(20);
        engine::GameObject* box = w.Box(99.0f, {1.0f, 2.5f});
        w.Play();
        if (c.power) {
            s.isPower = true;
            s.timePower = 1000.0f;
        }
        w.pointer->Down(0, {540.0f, 960.0f});
        w.Frames(1);
        w.PlaceHead(-0.05f, c.headY);
        w.Frames(1);
        float px = 540.0f;
        float last = s.Object().Position().y;
        for (int f = 0; f < 8; ++f) {
            px += c.flickPx;
            w.pointer->Move(0, {px, 960.0f});
            w.Frames(1);
            const engine::Vec3 p = s.Object().Position();
            const float frameClimb = s.speed * PlayWorld::kFrame + 1e-3f;
            EXPECT_LE(last - p.y, frameClimb) << "thrown back, frame " << f << ", x " << p.x;
            if (!c.power) {
                EXPECT_LE(p.y - last, frameClimb) << "thrown forward, frame " << f << ", x " << p.x;
            }
            if (box->ActiveSelf() && p.x > 0.5f && p.x < 1.5f && c.headY < 2.0f) {
                EXPECT_LE(p.y, kFace + 1e-3f) << "frame " << f << ", inside the box";
            }
            last = p.y;
        }
    }
}

TEST(SnakeBoxes, TheLastSegmentLostToABoxKillsInThatFrame) {
    PlayWorld w;
    engine::GameObject* box = w.Box(5.0f, {0.0f, 1.5f});
    w.Play();
    for (int f = 0; f < 60 && w.snake->SegmentCount() > 0; ++f) w.Frames(1);
    EXPECT_EQ(w.snake->SegmentCount(), 0);
    EXPECT_EQ(w.snake->stateSnake, StateSnake::Death);
    EXPECT_FLOAT_EQ(BoxOf(box).indext, 3.0f);
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(w.Score(), 2);
}

TEST(SnakeBoxes, PowerBreaksABoxAtOnceForItsWholeValue) {
    PlayWorld w;
    engine::GameObject* box = w.Box(7.0f, {0.0f, 1.5f});
    w.snake->ClickPower();
    w.Play();
    w.Frames(20);
    EXPECT_FALSE(box->ActiveSelf());
    EXPECT_EQ(w.Score(), 7);
    EXPECT_EQ(w.snake->SegmentCount(), 2);
    EXPECT_EQ(w.CountSound(SoundName::Khoan), 0);
    EXPECT_GE(w.CountSound(SoundName::BomNo), 1);
}

TEST(SnakeBomb, BreaksEveryBoxInViewForItsValuesThenDisarms) {
    PlayWorld w;
    engine::GameObject* left = w.Box(4.0f, {-3.0f, 5.0f});
    engine::GameObject* right = w.Box(6.0f, {3.0f, 5.0f});
    w.Play();
    w.Frames(1);
    ASSERT_EQ(w.snake->listBoxInView.size(), 2u) << "boxes list themselves when near the camera";
    w.events.PostEvent(EventID::OnClickBoomb);
    w.Frames(1);
    EXPECT_EQ(w.Score(), 10);
    EXPECT_FALSE(left->ActiveSelf());
    EXPECT_FALSE(right->ActiveSelf());
    EXPECT_TRUE(w.snake->listBoxInView.empty());
    EXPECT_FALSE(w.snake->isBoomb);

    // A bomb pickup with nothing in view scores nothing and still disarms.
    w.Touch(w.Tagged(Tag::Boomb), true);
    EXPECT_TRUE(w.snake->isBoomb);
    w.Frames(1);
    EXPECT_EQ(w.Score(), 10);
    EXPECT_FALSE(w.snake->isBoomb);

    // The skill is cooling down: a second press does nothing.
    w.events.PostEvent(EventID::OnClickBoomb);
    EXPECT_FALSE(w.snake->isBoomb);
}

TEST(SnakeBomb, ABrokenBoxPutBackInViewListsItselfAgain) {
    PlayWorld w;
    engine::GameObject* box = w.Box(4.0f, {-3.0f, 5.0f});
    w.Play();
    w.Frames(2);  // the second frame the box finds itself listed
    ASSERT_EQ(w.snake->listBoxInView.size(), 1u);
    w.events.PostEvent(EventID::OnClickBoomb);
    w.Frames(1);
    ASSERT_FALSE(box->ActiveSelf());
    // The snake emptied its list itself; the box must not go on believing it is still listed.
    BoxOf(box).indext = 5.0f;
    box->SetActive(true);
    w.Frames(1);
    EXPECT_EQ(w.snake->listBoxInView, std::vector<engine::GameObject*>{box});
}

TEST(SnakeBomb, ABoxAlreadyBrokenByARocketDoesNotPayTwice) {
    PlayWorld w;
    engine::GameObject* broken = w.Box(9.0f, {-3.0f, 5.0f});
    w.Box(6.0f, {3.0f, 5.0f});
    w.Play();
    w.Frames(1);
    ASSERT_EQ(w.snake->listBoxInView.size(), 2u);
    // The rocket breaks a box without taking it off the list.
    w.pools->Deactivate(broken);
    w.events.PostEvent(EventID::OnClickBoomb);
    w.Frames(1);
    EXPECT_EQ(w.Score(), 6);
    EXPECT_TRUE(w.snake->listBoxInView.empty());
}

TEST(SnakePickups, FoodGrowsTheTailFromItsTip) {
    PlayWorld w;
    w.Play();
    w.Frames(40);
    const engine::Vec3 tip = w.snake->listTailSnake.back()->Position();
    for (int index : {3, 0}) {
        const int before = w.snake->SegmentCount();
        engine::GameObject* food = w.Tagged(Tag::Food);
        food->AddComponent<Food>()->index = index;
        w.Touch(food, true);
        EXPECT_EQ(w.snake->SegmentCount(), before + index);
        EXPECT_EQ(w.Label(), std::to_string(before + index));
        EXPECT_FALSE(food->ActiveSelf());
    }
    ASSERT_EQ(w.snake->SegmentCount(), 5);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(w.snake->listTailSnake[static_cast<std::size_t>(i)]->Position(), tip);
    EXPECT_EQ(w.CountSound(SoundName::EatItem), 2);
    EXPECT_EQ(w.CountTaken(PoolSlot::PickupFlash), 2);
}

TEST(SnakePickups, ASecondPowerRenewsTheTimeWithoutRaisingTheSpeedAgain) {
    PlayWorld w;
    Snake& s = *w.snake;
    w.generator->numberSnakeBlackHoleDistance = 1000.0f;  // keeps the distance bands out of the way
    w.Play();
    w.Touch(w.Tagged(Tag::Power), true);
    w.Seconds(4.0f);
    w.Touch(w.Tagged(Tag::Power), true);
    w.Frames(1);
    EXPECT_FLOAT_EQ(s.speed, 6.0f * 1.3f);
    w.Seconds(5.9f);
    EXPECT_TRUE(s.isPower) << "9.9 s after the first pickup";
    w.Seconds(0.2f);
    EXPECT_FALSE(s.isPower) << "10.1 s after the first pickup";
    EXPECT_FLOAT_EQ(s.speed, 6.0f);
    EXPECT_EQ(s.listTailSnake.front()->GetComponent<engine::SpriteRenderer>()->sprite, w.segment);
}

TEST(SnakePickups, ASecondMagnetRestartsItsFiveSeconds) {
    PlayWorld w;
    Snake& s = *w.snake;
    w.generator->numberSnakeBlackHoleDistance = 1000.0f;
    w.Play();
    w.Touch(w.Tagged(Tag::Magnet), true);
    w.Seconds(3.0f);
    w.Touch(w.Tagged(Tag::Magnet), true);
    w.Seconds(4.9f);
    EXPECT_TRUE(s.isMagnet);
    w.Seconds(0.2f);
    EXPECT_FALSE(s.isMagnet);
}

TEST(SnakePickups, AStarCountsAndFliesToTheCounter) {
    PlayWorld w;
    engine::GameObject* star = w.Tagged(Tag::Stars, {0.0f, 1.0f});
    auto* flags = star->AddComponent<Stars>();
    w.Touch(star, true);
    EXPECT_EQ(w.manager->stars, 1);
    EXPECT_TRUE(flags->isMovingTop);
    w.Frames(5);
    EXPECT_NEAR(engine::Distance(star->Position().XY(), w.starIcon->Position().XY()),
                engine::Distance(engine::Vec2{0.0f, 1.0f}, w.starIcon->Position().XY()) - 6.0f, 1e-3f)
        << "one unit a frame";
    w.Frames(10);
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_FALSE(flags->isMovingTop);
}

TEST(SnakePickups, AStarOnItsWayToTheCounterIsNotCountedAgain) {
    PlayWorld w;
    engine::GameObject* star = w.Tagged(Tag::Stars, {0.0f, 1.0f});
    star->AddComponent<Stars>();
    w.Touch(star, true);
    w.Touch(star, true);
    EXPECT_EQ(w.manager->stars, 1);
    EXPECT_EQ(w.CountSound(SoundName::EatItem), 1);
}

TEST(SnakeHazards, SunsAndMapHazardsExplodeUnderPowerOrKill) {
    struct Case {
        const char* tag;
        bool inMap;
        bool power;
        bool dies;
    };
    const Case cases[] = {
        {Tag::Sun, false, true, false},          {Tag::Sun, true, true, true},          {Tag::Sun, false, false, true},
        {Tag::ItemBlackHole, true, true, false}, {Tag::ItemBlackHole, true, false, true},
    };
    for (const Case& c : cases) {
        PlayWorld w;
        const std::string name = std::string(c.tag) + (c.inMap ? " in the map" : "") + (c.power ? " with power" : "");
        w.generator->checkBlackHole = c.inMap;
        if (c.power) w.snake->ClickPower();
        engine::GameObject* hazard = w.Tagged(c.tag);
        w.Touch(hazard);
        EXPECT_EQ(w.snake->stateSnake, c.dies ? StateSnake::Death : StateSnake::Alive) << name;
        EXPECT_EQ(hazard->ActiveSelf(), c.dies) << name;
        EXPECT_EQ(w.CountSound(SoundName::BomNo), 1) << name;
    }
}

/// A snake of two segments in a run of 12 points, with 5 the best so far.
void StartARunOfTwelve(PlayWorld& w) {
    w.snake->AddTail(1);
    w.prefs->SetInt(Common::STR_HIGHTSCORE, 5);
    w.manager->score = 12;
}

/// Runs at most `maxFrames` frames until a game over follows the `gameOvers` counted before; the time it
/// came, or -1 when it did not.
double RunUntilGameOver(PlayWorld& w, int gameOvers, int maxFrames) {
    for (int f = 0; f < maxFrames && LevelGame::numberAdsInterstitial == gameOvers; ++f) w.Frames(1);
    return LevelGame::numberAdsInterstitial == gameOvers ? -1.0 : w.engine.GetTime().time;
}

TEST(SnakeDeath, StoresTheBestAndExplodesEachSegmentBeforeTheGameOver) {
    PlayWorld w;
    StartARunOfTwelve(w);
    const int gameOvers = LevelGame::numberAdsInterstitial;
    w.Touch(w.Tagged(Tag::Sun));
    EXPECT_EQ(w.prefs->GetInt(Common::STR_HIGHTSCORE), 12);
    EXPECT_EQ(LevelGame::Instance()->score, 12);
    const double died = w.engine.GetTime().time;
    const double gameOverAt = RunUntilGameOver(w, gameOvers, 60);
    EXPECT_EQ(LevelGame::numberAdsInterstitial, gameOvers + 1);
    // The head's explosion, then one per segment, 0.1 s apart, the first at once.
    std::vector<double> explosions;
    for (const PlayWorld::Taken& t : w.TakenOf(PoolSlot::Explosion)) explosions.push_back(t.time);
    ASSERT_EQ(explosions.size(), 4u);
    EXPECT_DOUBLE_EQ(explosions[0], died);
    EXPECT_DOUBLE_EQ(explosions[1], died);
    for (std::size_t i = 2; i < 4; ++i)
        EXPECT_NEAR(explosions[i] - explosions[i - 1], 0.1, PlayWorld::kFrame + 1e-6);
    EXPECT_NEAR(gameOverAt - explosions[3], 0.1, PlayWorld::kFrame + 1e-6);
}

// A rocket or bomb still breaking boxes while the snake dies adds to the run: the best is what it ends with.
TEST(SnakeDeath, TheBestIsTheScoreTheRunEndsWith) {
    PlayWorld w;
    StartARunOfTwelve(w);
    const int gameOvers = LevelGame::numberAdsInterstitial;
    w.Touch(w.Tagged(Tag::Sun));
    w.manager->GetScore_IndexBox(4);
    RunUntilGameOver(w, gameOvers, 60);
    ASSERT_EQ(LevelGame::numberAdsInterstitial, gameOvers + 1);
    EXPECT_EQ(w.prefs->GetInt(Common::STR_HIGHTSCORE), 16);
    EXPECT_EQ(LevelGame::Instance()->score, 16);

    // Boxes that break behind the game-over panel count too, once the run goes to the menu.
    w.manager->GetScore_IndexBox(3);
    w.manager->TapToContinue();
    EXPECT_EQ(w.prefs->GetInt(Common::STR_HIGHTSCORE), 19);
    EXPECT_EQ(LevelGame::Instance()->score, 19);
}

TEST(SnakeDeath, ALongBodyStillExplodesWithinTheSequencesLength) {
    PlayWorld w;
    w.snake->AddTail(58);  // 60 segments: more than one falls due in a frame
    const int gameOvers = LevelGame::numberAdsInterstitial;
    w.Touch(w.Tagged(Tag::Sun));
    const double died = w.engine.GetTime().time;
    const double gameOverAt = RunUntilGameOver(w, gameOvers, 120);
    EXPECT_EQ(w.CountTaken(PoolSlot::Explosion), 61);
    EXPECT_NEAR(gameOverAt - died, 0.3, PlayWorld::kFrame + 1e-6);
}

}  // namespace
}  // namespace game
