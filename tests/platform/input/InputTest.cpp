/*
 * Feeds injected pointer, key and controller events to the Input module and reads back what a game
 * would see frame by frame. Events wait in the backend until Frame() runs the engine, and Input
 * then turns them into touch phases, button flags, axis motion and calls to the user interface.
 * Two rules run through the tests: a press and its release never share a frame, and positions
 * enter with y counted from the top but are read with y from the bottom.
 */
#include "platform/input/Input.h"

#include <SDL_keycode.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "platform/input/InjectedInputBackend.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Events injected without a device count as touches, so mouse events must name this one.
constexpr PointerDevice kMouse = PointerDevice::Mouse;

/// An engine with the input module on a 100 x 200 screen, fed by injected events.
class InputTest : public testing::Test {
protected:
    // The input module owns the backend and the engine owns the module; the raw pointers serve the
    // tests for as long as the engine lives.
    InputTest() {
        input = engine.AddModule(std::make_unique<Input>(engine));
        inject = input->AddBackend(std::make_unique<InjectedInputBackend>());
        input->SetScreenSize(100, 200);
    }

    // Injected events take effect here, so whatever a test injects between two calls falls into
    // one frame.
    void Frame() { engine.RunFrame(1.0f / 60.0f); }

    /// Phases of the listed touches after the next frame.
    std::vector<TouchPhase> PhasesNextFrame() {
        Frame();
        std::vector<TouchPhase> phases;
        for (int i = 0; i < input->TouchCount(); ++i) phases.push_back(input->GetTouch(i).phase);
        return phases;
    }

    Engine engine;
    Input* input = nullptr;
    InjectedInputBackend* inject = nullptr;
};

TEST_F(InputTest, TouchGoesThroughItsPhasesOneFrameEach) {
    inject->Down(3, {10, 20});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Began));
    EXPECT_EQ(input->GetTouch(0).fingerId, 3);
    // The screen is 200 high, so 20 from the top is 200 - 20 = 180 from the bottom.
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{10, 180})) << "positions have their origin at the bottom left";

    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Stationary));

    // Two moves within a frame make one Moved, which shows the last place: (25, 200 - 30).
    inject->Move(3, {15, 20});
    inject->Move(3, {25, 30});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Moved));
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{25, 170}));

    inject->Move(3, {25, 30});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Stationary)) << "a move to the same place is no move";

    // The lift happens 15 pixels further on. The touch takes that position but goes straight to
    // Ended, without a Moved before it.
    inject->Up(3, {40, 30});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Ended));
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{40, 170}));

    // An ended touch is listed for one frame and then gone.
    EXPECT_THAT(PhasesNextFrame(), ElementsAre());
}

TEST_F(InputTest, MovesInThePressFrameKeepItBegan) {
    inject->Down(0, {10, 20});
    // The position follows the move while the phase stays Began; a Moved here would hide the press
    // from a game that looks for Began.
    inject->Move(0, {30, 20});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Began));
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{30, 180}));
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBeganThenEnded) {
    // Two full taps of the same finger within one frame still show each phase in a frame of its own.
    inject->Down(0, {10, 20});
    inject->Up(0, {10, 20});
    inject->Down(0, {50, 60});
    // The first release waits because its press has just begun, the second press waits for that
    // release to be seen, and so on: four events take four frames, and a fifth finds nothing.
    inject->Up(0, {50, 60});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Began));
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Ended));
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{10, 180}));
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Began));
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{50, 140}));
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Ended));
    EXPECT_THAT(PhasesNextFrame(), ElementsAre());
}

TEST_F(InputTest, MouseClickWithinOneFrameIsDownThenUp) {
    inject->Down(0, {10, 20}, kMouse);
    inject->Up(0, {10, 20}, kMouse);
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    // The button counts as held in the frame of its press, even though the release is already
    // waiting. In the next frame it is up and no longer held.
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_FALSE(input->GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    Frame();
    EXPECT_FALSE(input->GetMouseButtonUp(0));
}

TEST_F(InputTest, FingersKeepTheirIdsAndOrder) {
    inject->Down(0, {10, 10});
    inject->Down(1, {20, 10});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Began, TouchPhase::Began));

    inject->Up(0, {10, 10});
    inject->Move(1, {25, 10});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Ended, TouchPhase::Moved));

    // The lifted finger's id comes back with a new press; finger 1 is now the first touch.
    inject->Down(0, {90, 10});
    // Touches are listed in the order they were pressed, not by id, so the new finger 0 goes
    // behind finger 1.
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Stationary, TouchPhase::Began));
    EXPECT_EQ(input->GetTouch(0).fingerId, 1);
    EXPECT_EQ(input->GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, FingersBeyondTheScreensBoundAreIgnoredUntilOneLifts) {
    constexpr int pressed = 20000;
    // Ids are pressed in rising order, so the last finger to find a place has the id maxTouches -
    // 1.
    for (int id = 0; id < pressed; ++id) inject->Down(id, {10, 10});
    Frame();
    ASSERT_EQ(input->TouchCount(), Input::maxTouches);
    EXPECT_EQ(input->GetTouch(Input::maxTouches - 1).fingerId, Input::maxTouches - 1);

    // An ignored finger's moves and lift change nothing; a freed place takes the next press.
    inject->Move(pressed - 1, {50, 50});
    inject->Up(pressed - 1, {50, 50});
    inject->Up(0, {10, 10});
    Frame();
    // Finger 0 is still listed as Ended in this frame, so the count has not dropped yet. Its place
    // is free for the press of the following frame, which lands at the end of the list.
    EXPECT_EQ(input->TouchCount(), Input::maxTouches);
    inject->Down(pressed, {30, 30});
    Frame();
    ASSERT_EQ(input->TouchCount(), Input::maxTouches);
    EXPECT_EQ(input->GetTouch(Input::maxTouches - 1).fingerId, pressed);
}

TEST_F(InputTest, PositionsOffTheScreenAreTakenAtItsEdge) {
    std::vector<Vec2> heard;
    input->uiPointer = [&heard](int, int, Vec2 px) { heard.push_back(px); };
    inject->Down(1, {-5, 250});
    // Close to the largest float, where arithmetic on the raw values could run to infinity. Held
    // to the screen, the place is (100, 0) from the top, which reads as (100, 200) from the
    // bottom.
    inject->Move(1, {3.4e38f, -3.4e38f});
    Frame();
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{100, 200}));
    inject->Move(0, {-3.4e38f, 3.4e38f}, kMouse);
    Frame();
    EXPECT_EQ(input->MousePosition(), (Vec2{0, 0}));
    // The callback gets positions already held to the screen but still counted from the top. The
    // mouse move is absent, since no button was down.
    EXPECT_THAT(heard, ElementsAre(Vec2{0, 200}, Vec2{100, 0}));
}

TEST_F(InputTest, PressOfAFingerLiftedInTheSameFrameWaitsForTheNextFrame) {
    inject->Down(0, {10, 10});
    Frame();
    inject->Up(0, {10, 10});
    inject->Down(0, {70, 10});
    // Must stay behind the waiting press. Applied at once it would belong to the finger being
    // lifted, and the new touch would begin at 70 instead of 80.
    inject->Move(0, {80, 10});
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Ended));
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Began));
    EXPECT_EQ(input->GetTouch(0).position.x, 80) << "events after the waiting press keep their order";
}

TEST_F(InputTest, MouseButtonFlagsLastOneFrame) {
    inject->Down(0, {10, 20}, kMouse);
    Frame();
    EXPECT_TRUE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_EQ(input->MousePosition(), (Vec2{10, 180}));
    EXPECT_EQ(input->TouchCount(), 0) << "the mouse is no touch";

    // For the mouse, the injected id is the button's number.
    inject->Down(1, {10, 20}, kMouse);
    Frame();
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_TRUE(input->GetMouseButton(0));
    EXPECT_TRUE(input->GetMouseButtonDown(1));

    inject->Up(0, {30, 40}, kMouse);
    Frame();
    EXPECT_TRUE(input->GetMouseButtonUp(0));
    EXPECT_FALSE(input->GetMouseButton(0));
    EXPECT_TRUE(input->GetMouseButton(1)) << "buttons are independent";
    EXPECT_EQ(input->MousePosition(), (Vec2{30, 160}));

    Frame();
    EXPECT_FALSE(input->GetMouseButtonUp(0));
    // Numbers just outside the range on either side answer false, so callers need not check them
    // first.
    for (int outOfRange : {-1, Input::mouseButtonCount}) {
        EXPECT_FALSE(input->GetMouseButton(outOfRange));
        EXPECT_FALSE(input->GetMouseButtonDown(outOfRange));
        EXPECT_FALSE(input->GetMouseButtonUp(outOfRange));
    }
}

TEST_F(InputTest, PointerAxisReportsEachMotionOnceWithTheDragSign) {
    inject->Down(0, {50, 100});
    Frame();
    EXPECT_EQ(input->ReadPointerAxisX(), 0.0f) << "a press is no motion";

    inject->Move(0, {60, 100});
    inject->Move(0, {65, 90});
    Frame();
    // The moves add up from the place of the press: 50 to 60 to 65 gives 15. Reading takes the sum
    // and leaves 0.
    EXPECT_EQ(input->ReadPointerAxisX(), 15.0f);
    EXPECT_EQ(input->ReadPointerAxisX(), 0.0f) << "a second physics step in the same frame sees no motion";

    Frame();
    EXPECT_EQ(input->ReadPointerAxisX(), 0.0f);

    inject->Move(0, {40, 90});
    Frame();
    inject->Move(0, {30, 90});
    Frame();
    // Two frames passed without a read, so both parts are still there: 65 to 40 is -25 and 40 to
    // 30 is -10.
    EXPECT_EQ(input->ReadPointerAxisX(), -35.0f) << "motion waits for the next read";

    inject->Move(0, {50, 50});
    inject->Move(0, {30, 50});
    Frame();
    // Out by 20 and back by 20 within a frame sums to 0.
    EXPECT_EQ(input->ReadPointerAxisX(), 0.0f) << "there and back again";
}

TEST_F(InputTest, PointerAxisFollowsTheFirstTouchElseTheMouse) {
    // Puts the mouse at x 0, so that the next move is worth 20.
    inject->Move(0, {0, 10}, kMouse);
    inject->Move(0, {20, 10}, kMouse);
    Frame();
    EXPECT_EQ(input->ReadPointerAxisX(), 20.0f) << "the mouse moves the pointer without a button";

    inject->Move(0, {90, 10}, kMouse);
    inject->Down(0, {50, 10});
    Frame();
    // Neither the mouse's way from 20 to 90 nor the jump from the mouse to the finger at 50
    // counts: the press drops motion not yet read.
    EXPECT_EQ(input->ReadPointerAxisX(), 0.0f) << "a new press starts from 0";

    inject->Down(1, {10, 10});
    inject->Move(1, {0, 10});
    inject->Move(0, {10, 10}, kMouse);
    inject->Move(0, {58, 10});
    Frame();
    // Finger 0 went from 50 to 58. The second finger's 10 pixels and the mouse's 80 to the left
    // are left out while a touch is down.
    EXPECT_EQ(input->ReadPointerAxisX(), 8.0f) << "only the first touch moves the pointer";
}

TEST_F(InputTest, UserInterfaceHearsEveryPressMoveAndReleaseInTopLeftPixels) {
    std::vector<std::tuple<int, int, Vec2>> heard;
    // The phase arrives as a plain int, hence the casts below.
    input->uiPointer = [&heard](int id, int phase, Vec2 px) { heard.emplace_back(id, phase, px); };
    const int began = int(TouchPhase::Began), moved = int(TouchPhase::Moved), ended = int(TouchPhase::Ended);

    inject->Down(2, {10, 20});
    inject->Move(2, {15, 25});
    inject->Up(2, {15, 25});
    inject->Move(0, {1, 2}, kMouse);
    inject->Down(0, {1, 2}, kMouse);
    Frame();
    inject->Move(0, {3, 4}, kMouse);
    inject->Down(1, {3, 4}, kMouse);
    Frame();
    // The touch's release waits for the second frame, but that does not hold up the mouse, whose
    // press is heard before it. Two events are not passed on: the mouse move without a button
    // down, and the press of button 1 while button 0 is held.
    EXPECT_THAT(heard, ElementsAre(std::tuple(2, began, Vec2{10, 20}), std::tuple(2, moved, Vec2{15, 25}),
                                   std::tuple(Input::mousePointerId, began, Vec2{1, 2}),
                                   std::tuple(2, ended, Vec2{15, 25}),
                                   std::tuple(Input::mousePointerId, moved, Vec2{3, 4})));
}

TEST_F(InputTest, PointerOverUiAsksAboutTheFirstTouchElseTheMouse) {
    EXPECT_FALSE(input->IsPointerOverUi()) << "no user interface, nothing over it";

    std::vector<Vec2> asked;
    // Splits the screen at x 50, so the answer tells which pointer was asked about: the mouse at
    // 80 gives false and finger 0 at 20 gives true.
    input->pointerOverUi = [&asked](Vec2 px) {
        asked.push_back(px);
        return px.x < 50;
    };
    inject->Move(0, {80, 5}, kMouse);
    Frame();
    EXPECT_FALSE(input->IsPointerOverUi());
    inject->Down(0, {20, 30});
    inject->Down(1, {90, 30});
    Frame();
    EXPECT_TRUE(input->IsPointerOverUi());
    // One question per call, with y from the top, and none about finger 1.
    EXPECT_THAT(asked, ElementsAre(Vec2{80, 5}, Vec2{20, 30}));
}

TEST_F(InputTest, LosingFocusCancelsTouches) {
    inject->Down(0, {10, 10});
    Frame();
    inject->Down(1, {20, 10});
    inject->LoseFocus();
    // Finger 0 was listed before and is cancelled at once. Finger 1 was pressed in the very frame
    // the focus went, so it shows Began first and is cancelled a frame later.
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Canceled, TouchPhase::Began));
    EXPECT_TRUE(input->FocusLost());
    EXPECT_THAT(PhasesNextFrame(), ElementsAre(TouchPhase::Canceled)) << "a touch begun in that frame ends next";
    EXPECT_FALSE(input->FocusLost());
    EXPECT_THAT(PhasesNextFrame(), ElementsAre());
}

TEST_F(InputTest, KeysLastOneFrameAndQuitStays) {
    inject->PressKey(SDLK_F11);
    inject->RequestQuit();
    Frame();
    EXPECT_TRUE(input->KeyPressed(SDLK_F11));
    EXPECT_FALSE(input->KeyPressed(SDLK_ESCAPE));
    EXPECT_TRUE(input->QuitRequested());
    Frame();
    EXPECT_FALSE(input->KeyPressed(SDLK_F11));
    // The request to quit outlasts its frame, so a loop that looks later still finds it.
    EXPECT_TRUE(input->QuitRequested());
}

TEST_F(InputTest, KeysAreHeldFromTheirPressToTheFrameBeforeTheirRelease) {
    // Runs a frame, then returns whether the key went down in it and whether it is held.
    auto seen = [this](int key) {
        Frame();
        return std::tuple{input->KeyPressed(key), input->KeyHeld(key)};
    };
    inject->Key(SDLK_LEFT, true);
    EXPECT_EQ(seen(SDLK_LEFT), std::tuple(true, true));
    inject->Key(SDLK_LEFT, true);  // a second press of a held key is none
    EXPECT_EQ(seen(SDLK_LEFT), std::tuple(false, true));
    inject->Key(SDLK_LEFT, false);
    EXPECT_EQ(seen(SDLK_LEFT), std::tuple(false, false));

    // A tap within one frame still holds the key for that frame, and lets go in the next.
    inject->PressKey(SDLK_SPACE);
    EXPECT_EQ(seen(SDLK_SPACE), std::tuple(true, true));
    EXPECT_EQ(seen(SDLK_SPACE), std::tuple(false, false));
    inject->Key(SDLK_SPACE, false);  // a release of a key not held is none
    EXPECT_EQ(seen(SDLK_SPACE), std::tuple(false, false));
}

TEST_F(InputTest, ControllersAddUpAndUnpluggingOneLetsGoOfItsButtonsOnly) {
    inject->PadButton(1, GamepadButton::DpadLeft, true);
    inject->PadButton(2, GamepadButton::A, true);
    inject->PadAxis(1, GamepadAxis::LeftX, -0.4f);
    inject->PadAxis(2, GamepadAxis::LeftX, 0.7f);
    Frame();
    EXPECT_TRUE(input->GamepadButtonPressed(GamepadButton::A));
    EXPECT_TRUE(input->GamepadButtonHeld(GamepadButton::DpadLeft));
    EXPECT_FALSE(input->GamepadButtonHeld(GamepadButton::Start));
    // Values are compared by size, not added: the sum would be 0.3, but 0.7 is further from rest
    // than -0.4 and wins.
    EXPECT_FLOAT_EQ(input->GamepadAxisValue(GamepadAxis::LeftX), 0.7f) << "the controller pushed furthest";

    inject->PadRemoved(2);
    Frame();
    EXPECT_FALSE(input->GamepadButtonHeld(GamepadButton::A));
    EXPECT_TRUE(input->GamepadButtonHeld(GamepadButton::DpadLeft));
    // With the other controller gone, the first one's value shows through with its sign.
    EXPECT_FLOAT_EQ(input->GamepadAxisValue(GamepadAxis::LeftX), -0.4f);

    // Plugged in again under a new id, it starts from rest.
    inject->PadButton(3, GamepadButton::A, true);
    Frame();
    // A press is seen anew, because unplugging controller 2 had let go of the button.
    EXPECT_TRUE(input->GamepadButtonPressed(GamepadButton::A));
    inject->PadRemoved(1);
    inject->PadRemoved(3);
    Frame();
    EXPECT_FALSE(input->GamepadButtonHeld(GamepadButton::DpadLeft));
    EXPECT_EQ(input->GamepadAxisValue(GamepadAxis::LeftX), 0.0f);
}

TEST_F(InputTest, LosingFocusLetsGoOfKeysAndControllers) {
    inject->Key(SDLK_RIGHT, true);
    inject->PadButton(0, GamepadButton::DpadRight, true);
    inject->PadAxis(0, GamepadAxis::LeftX, 1.0f);
    Frame();
    // No release is injected: losing focus must by itself let go of the key and the button and
    // bring the axis back to rest.
    inject->LoseFocus();
    Frame();
    EXPECT_FALSE(input->KeyHeld(SDLK_RIGHT)) << "the window never hears the release it missed";
    EXPECT_FALSE(input->GamepadButtonHeld(GamepadButton::DpadRight));
    EXPECT_EQ(input->GamepadAxisValue(GamepadAxis::LeftX), 0.0f);
}

}  // namespace
}  // namespace engine
