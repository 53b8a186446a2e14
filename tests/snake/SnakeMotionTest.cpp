/*
 * Checks how the snake moves: its climb and speed bands, steering by finger, keys and pad, the
 * pause, and the revival after a death. Each test builds its own PlayWorld, starts play, places
 * the head or injects input, and runs a known number of frames so that the expected position can
 * be worked out by hand. The figures rest on 60 frames a second, a base speed of 6 and 100 pixels
 * to a unit on the default screen. Input is injected between frames and takes effect in the frames
 * that follow.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/Tag.h"
#include "platform/input/InjectedInputBackend.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "play/GameManager.h"
#include "snake/Snake.h"
#include "support/PlayWorld.h"
#include "world/ObjectGenerator.h"

namespace game {
namespace {

// Leeway for positions summed up in floats over several frames, far below the 0.1 units of one
// frame's climb.
constexpr float kTol = 1e-3f;

TEST(SnakeSpeedBands, EachBandRaisesTheBaseSpeedOnceAtItsDistance) {
    PlayWorld w;
    w.Play();
    Snake& s = *w.snake;
    // One frame climbs 0.1 units at 6 per second.
    w.PlaceHead(0.0f, 49.85f);
    // The head climbs from 49.85 to 49.95, still short of the band at 50; the next frame takes it
    // to 50.05 and the speed goes up.
    w.Frames(1);
    EXPECT_FLOAT_EQ(s.speedDefault, 6.0f);
    w.Frames(1);
    EXPECT_FLOAT_EQ(s.speedDefault, 6.5f);
    EXPECT_FLOAT_EQ(s.speed, 6.5f);
    EXPECT_FLOAT_EQ(s.type_Distance, 1.0f);
    // Thirty frames add about 3.3 units, all inside the first band, so a raise repeated in each
    // frame would show here.
    w.Frames(30);
    EXPECT_FLOAT_EQ(s.speedDefault, 6.5f);

    // At 6.5 a second a frame climbs about 0.108: 149.8 becomes 149.91, then 150.02, which enters
    // the band at 150. The third frame checks that it is raised once.
    w.PlaceHead(0.0f, 149.8f);
    w.Frames(1);
    EXPECT_FLOAT_EQ(s.speedDefault, 6.5f);
    w.Frames(2);
    EXPECT_FLOAT_EQ(s.speedDefault, 7.0f);
    EXPECT_FLOAT_EQ(s.type_Distance, 2.0f);
}

TEST(SnakeSpeedBands, AHeadPushedBackAcrossAThresholdNeverTakesABandAgain) {
    // Boxes push the head back down across a band's start; climbing over it again must change nothing.
    struct Case {
        float start;
        float stage;
        float speedDefault;
    };
    const Case cases[] = {{50.0f, 1.0f, 6.5f},   {150.0f, 2.0f, 7.0f},   {450.0f, 3.0f, 7.25f},
                          {800.0f, 4.0f, 7.5f},  {1500.0f, 5.0f, 7.75f}};
    // One world serves all the cases, unlike in the steering tests: the stages follow on from each
    // other, so the cases must stay in rising order.
    PlayWorld w;
    w.Play();
    Snake& s = *w.snake;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        w.PlaceHead(0.0f, c.start + 1.0f);
        w.Frames(1);
        ASSERT_FLOAT_EQ(s.type_Distance, c.stage);
        for (int bounce = 0; bounce < 3; ++bounce) {
            // One unit below the start is far enough: a frame climbs at most 7.75 / 60, about
            // 0.13, so the head is still under the threshold when the frame ends.
            w.PlaceHead(0.0f, c.start - 1.0f);
            w.Frames(1);
            w.PlaceHead(0.0f, c.start + 1.0f);
            w.Frames(1);
            EXPECT_FLOAT_EQ(s.type_Distance, c.stage);
            EXPECT_FLOAT_EQ(s.speedDefault, c.speedDefault);
        }
    }
    // The running speed is checked as well as the base: a band taken twice must not have pushed it
    // past the last band's 7.75.
    EXPECT_LE(s.speed, 7.75f);
}

TEST(SnakeSpeedBands, TheBlackHoleMapNeitherRaisesNorCounts) {
    PlayWorld w;
    w.Play();
    Snake& s = *w.snake;
    w.generator->checkBlackHole = true;
    // 60 is past the first threshold of 50, so only the black hole flag can be what holds the
    // speed at 6.
    w.PlaceHead(0.0f, 60.0f);
    w.Frames(3);
    EXPECT_FLOAT_EQ(s.speedDefault, 6.0f);

    // Back in the normal map, the map's height is taken off the climb: 160 counts as 60, band 1.
    w.generator->checkBlackHole = false;
    // Without the deduction, 160 would lie past the threshold at 150 and reach band 2.
    w.generator->numberSnakeBlackHoleDistance = 100.0f;
    w.PlaceHead(0.0f, 160.0f);
    w.Frames(3);
    EXPECT_FLOAT_EQ(s.speedDefault, 6.5f);
    EXPECT_FLOAT_EQ(s.type_Distance, 1.0f);
}

// A drag of 100 pixels is 1 unit. A head already past a bound, at 5.0, is not pulled back and
// cannot go further out, but a drag inwards moves it in full, to 4.0. From 4.5 a drag of 150
// pixels would reach 6.0 and is cut to 4.9.
TEST(SnakeSteering, FollowsTheFingerOneToOneWithinTheViewBounds) {
    // The right edge of the view is x = 5.4, so the bounds are x < 4.9 going right and x >= -4.9 going left.
    struct Case {
        const char* name;
        float startX;
        float dragPx;
        float expectedX;
    };
    const Case cases[] = {
        {"middle, right", 0.0f, 100.0f, 1.0f},
        {"middle, left", 0.0f, -150.0f, -1.5f},
        {"right bound, right", 5.0f, 100.0f, 5.0f},
        {"right bound, left", 5.0f, -100.0f, 4.0f},
        {"left bound, left", -5.0f, -100.0f, -5.0f},
        {"left bound, right", -5.0f, 100.0f, -4.0f},
        {"a flick past the right bound stops at it", 4.5f, 150.0f, 4.9f},
        {"a flick past the left bound stops at it", -4.5f, -150.0f, -4.9f},
    };
    for (const Case& c : cases) {
        PlayWorld w;
        w.Play();
        w.PlaceHead(c.startX, 0.0f);
        w.pointer->Down(0, {540.0f, 960.0f});
        // The press gets a frame of its own, so that the snake is steering before the finger
        // moves.
        w.Frames(1);
        ASSERT_TRUE(w.snake->isMoving) << c.name;
        w.pointer->Move(0, {540.0f + c.dragPx, 960.0f});
        w.Frames(2);
        EXPECT_NEAR(w.snake->Object().Position().x, c.expectedX, kTol) << c.name;
    }
}

TEST(SnakeSteering, AWideWindowDoesNotWidenTheLane) {
    PlayWorld w;
    // A landscape window: the view reaches far past the walls on both sides.
    w.camera->SetScreenSize(1920, 1080);
    // The input must learn the new size along with the camera, since both deal in screen pixels.
    w.input->SetScreenSize(1920, 1080);
    w.Play();
    w.PlaceHead(4.0f, 0.0f);
    w.pointer->Down(0, {960.0f, 540.0f});
    w.Frames(1);
    // With 19.2 units over 1080 pixels, 200 pixels are about 3.6 units: the head would go from 4.0
    // to about 7.6 if the lane followed the window.
    w.pointer->Move(0, {1160.0f, 540.0f});
    w.Frames(2);
    EXPECT_NEAR(w.snake->Object().Position().x, 4.9f, kTol) << "the bound of a 9:16 view, 5.4 - 0.5";
}

TEST(SnakeSteering, LiftingTheFingerStopsSidewaysMotionButNotTheClimb) {
    PlayWorld w;
    w.Play();
    w.pointer->Down(0, {540.0f, 960.0f});
    w.Frames(1);
    w.pointer->Up(0, {540.0f, 960.0f});
    w.Frames(1);
    EXPECT_FALSE(w.snake->isMoving);
    const float y = w.snake->Object().Position().y;
    w.pointer->Down(1, {540.0f, 960.0f});
    // Answers true for any point, so the whole screen counts as a button. It is in place before
    // the frame that deals with the press.
    w.input->pointerOverUi = [](engine::Vec2) { return true; };
    w.Frames(1);
    EXPECT_FALSE(w.snake->isMoving) << "a press on a button does not steer";
    // 200 pixels would carry the head 2 units if this finger steered.
    w.pointer->Move(1, {740.0f, 960.0f});
    w.Frames(2);
    EXPECT_NEAR(w.snake->Object().Position().x, 0.0f, kTol);
    EXPECT_GT(w.snake->Object().Position().y, y);
}

// Ten frames at 0.2 give 2.0; from 4.5 that would be 6.5, so the bound cuts it to 4.9. The stick's
// travel is rescaled past its dead zone: the cases fit a zone of 0.25, where 0.625 gives (0.625 -
// 0.25) / 0.75 = 0.5, half speed, or 1.0 unit in ten frames.
TEST(SnakeSteering, KeysAndThePadSteerSteadilyWithinTheFingersBounds) {
    // 12 units a second is 0.2 a frame; the lane's bound is 4.9 either way, as for a finger.
    using engine::GamepadAxis;
    using engine::GamepadButton;
    using engine::InjectedInputBackend;
    struct Case {
        const char* name;
        float startX;
        std::function<void(InjectedInputBackend&)> hold;
        float expectedX;  ///< after 10 frames
    };
    const Case cases[] = {
        {"Right", 0.0f, [](InjectedInputBackend& in) { in.Key(SDLK_RIGHT, true); }, 2.0f},
        {"D", 0.0f, [](InjectedInputBackend& in) { in.Key(SDLK_d, true); }, 2.0f},
        {"Left", 0.0f, [](InjectedInputBackend& in) { in.Key(SDLK_LEFT, true); }, -2.0f},
        {"A", 0.0f, [](InjectedInputBackend& in) { in.Key(SDLK_a, true); }, -2.0f},
        {"Left and Right at once", 1.0f,
         [](InjectedInputBackend& in) {
             // One arrow against one letter: opposite directions cancel across the two sets of
             // keys. The start at 1.0 tells standing still from returning to the middle.
             in.Key(SDLK_LEFT, true);
             in.Key(SDLK_d, true);
         },
         1.0f},
        {"Right stops at the bound", 4.5f, [](InjectedInputBackend& in) { in.Key(SDLK_RIGHT, true); }, 4.9f},
        {"Left stops at the bound", -4.5f, [](InjectedInputBackend& in) { in.Key(SDLK_LEFT, true); }, -4.9f},
        {"the d-pad", 0.0f, [](InjectedInputBackend& in) { in.PadButton(0, GamepadButton::DpadLeft, true); }, -2.0f},
        {"the stick all the way", 0.0f, [](InjectedInputBackend& in) { in.PadAxis(0, GamepadAxis::LeftX, 1.0f); },
         2.0f},
        {"the stick half way past its dead zone", 0.0f,
         [](InjectedInputBackend& in) { in.PadAxis(0, GamepadAxis::LeftX, -0.625f); }, -1.0f},
        {"the stick within its dead zone", 0.0f,
         [](InjectedInputBackend& in) { in.PadAxis(0, GamepadAxis::LeftX, 0.2f); }, 0.0f},
    };
    for (const Case& c : cases) {
        PlayWorld w;
        w.Play();
        w.PlaceHead(c.startX, 0.0f);
        c.hold(*w.pointer);
        w.Frames(10);
        EXPECT_NEAR(w.snake->Object().Position().x, c.expectedX, kTol) << c.name;
    }
}

TEST(SnakeSteering, AFingerTakesOverWhereTheKeysLetGoAndUnpluggingAPadOnlyStopsItsSteering) {
    PlayWorld w;
    w.Play();
    w.pointer->Down(0, {540.0f, 960.0f});
    w.Frames(1);
    w.pointer->Key(SDLK_RIGHT, true);
    w.pointer->Move(0, {640.0f, 960.0f});  // spent while the key steers
    // Five frames of the key make 1.0. The finger's 100 pixels would add another 1.0 if they were
    // kept or counted as well.
    w.Frames(5);
    EXPECT_NEAR(w.snake->Object().Position().x, 1.0f, kTol);
    w.pointer->Key(SDLK_RIGHT, false);
    // A frame between the release and the next move lets the finger take over from its present
    // place, so the 100 pixels back count in full.
    w.Frames(1);
    w.pointer->Move(0, {540.0f, 960.0f});
    w.Frames(2);
    EXPECT_NEAR(w.snake->Object().Position().x, 0.0f, kTol) << "the finger's own motion, one to one";

    w.pointer->PadButton(3, engine::GamepadButton::DpadRight, true);
    w.Frames(5);
    EXPECT_NEAR(w.snake->Object().Position().x, 1.0f, kTol);
    // The button is never released: removing the pad must itself end the hold, or five more frames
    // would bring the head to 2.0.
    w.pointer->PadRemoved(3);
    w.Frames(5);
    EXPECT_NEAR(w.snake->Object().Position().x, 1.0f, kTol);
    // Losing the pad must not pause the game or harm the snake.
    EXPECT_EQ(GameManager::gameState, GameState::Play);
    EXPECT_EQ(w.snake->stateSnake, StateSnake::Alive);
}

TEST(SnakePause, FreezesClimbSteeringBoxesAndThePath) {
    PlayWorld w;
    Snake& s = *w.snake;
    w.Play();
    w.pointer->Down(0, {540.0f, 960.0f});
    w.Frames(1);
    // The box's lower face is at 0.7, so the head, 0.45 in radius and now near y = 0.1, would
    // touch it within about two frames if the pause did not hold it.
    w.Box(5.0f, {0.0f, 1.2f});
    GameManager::gameState = GameState::Pause;
    const engine::Vec3 at = s.Object().Position();
    // A copy, so that the comparison below is with the path as it was when the pause began.
    const auto path = s.listVt3;
    w.pointer->Move(0, {740.0f, 960.0f});
    w.Frames(15);
    w.pointer->Move(0, {540.0f, 960.0f});
    w.Frames(15);
    EXPECT_EQ(s.Object().Position(), at);
    EXPECT_EQ(s.listVt3, path);
    EXPECT_EQ(s.SegmentCount(), 2);

    w.Play();
    w.Frames(10);
    EXPECT_LT(s.SegmentCount(), 2) << "the box ahead eats once play resumes";
    EXPECT_GT(s.Object().Position().y, at.y);
}

TEST(SnakeContinue, RevivesAtTheMiddleWithThreeSegmentsAndPower) {
    PlayWorld w;
    Snake& s = *w.snake;
    w.Play();
    w.PlaceHead(2.0f, 3.0f);
    w.Frames(1);
    // Without power a sun kills within the call. No frame runs before Continue(), so the two
    // segments are still there.
    w.Touch(w.Tagged(Tag::Sun));
    ASSERT_EQ(s.stateSnake, StateSnake::Death);
    const float y = s.Object().Position().y;

    s.Continue();
    EXPECT_EQ(s.stateSnake, StateSnake::Alive);
    EXPECT_FLOAT_EQ(s.Object().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(s.Object().Position().y, y);
    // The two segments left at death plus the three that Continue() adds.
    EXPECT_EQ(s.SegmentCount(), 5);
    EXPECT_EQ(w.Label(), "5");
    EXPECT_TRUE(s.isPower);
    EXPECT_FLOAT_EQ(s.timePower, 6.0f);
    // Power multiplies the base speed of 6 by 1.3, which makes 7.8.
    EXPECT_FLOAT_EQ(s.speed, 6.0f * 1.3f);
    EXPECT_FLOAT_EQ(s.timeDelayPower, s.timeDelayPowerDefault);
    EXPECT_FLOAT_EQ(s.timeDelayRocket, 0.0f);
    // The path is down to a single point, so nothing remains of the route that led to x = 2.
    ASSERT_EQ(s.listVt3.size(), 1u);

    w.Frames(1);
    EXPECT_EQ(s.Object().GetComponent<engine::SpriteRenderer>()->sprite, w.headPower);
    EXPECT_GT(s.Object().Position().y, y) << "climbs again";
    EXPECT_NEAR(s.Object().Position().x, 0.0f, kTol);
}

}  // namespace
}  // namespace game
