/*
 * Checks how SDL events become the engine's input records, at two levels. One fixture builds
 * SDL_Event values by hand and feeds them in order to a backend without a window, collecting the
 * results in an InputFrame that the tests compare field by field. The other opens a hidden window
 * on SDL's dummy video driver, goes through SDL's real queue and devices, and reads the outcome
 * from the Input module after engine.RunFrame. The backend remembers things between events, such
 * as which fingers are down, so the order of events matters and some tests call Translate more
 * than once on the same backend.
 */
#include "platform/input/SdlInputBackend.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P2(IsKey, key, down, "") { return arg.key == key && arg.down == down; }

MATCHER_P4(IsEvent, device, action, id, position, "") {
    return arg.device == device && arg.action == action && arg.id == id && arg.position == position;
}

/// A window of 540 x 960 whose output is 1080 x 1920 pixels.
constexpr SdlInputBackend::WindowMetrics kHighDpi{540, 960, 1080, 1920};

// A zero which stands for a real mouse. Passing SDL_TOUCH_MOUSEID instead marks the event as one
// SDL made up from a touch, which the backend has to drop.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// Unlike mouse events, x and y are fractions of the window from 0 to 1, not pixels. The device id
// only has to differ from SDL_MOUSE_TOUCHID, which marks touches that SDL makes from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The event's data1 and data2 stay zero, so a size expected after Translate has to come from the
// metrics handed to it, not from the event.
SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0, Uint32 type = SDL_KEYDOWN) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The event's state field is left at zero, so the press or release is told by the event type
// alone.
SDL_Event PadButton(SDL_JoystickID pad, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

SDL_Event PadAxis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// SDL gives which two meanings: a device index for SDL_CONTROLLERDEVICEADDED, but an instance id
// for SDL_CONTROLLERDEVICEREMOVED and for the button and axis events.
SDL_Event PadDevice(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

// The value is compared with ==, so a full axis deflection has to come out as exactly -1 or 1.
MATCHER_P5(IsPad, kind, pad, index, down, value, "") {
    return arg.kind == kind && arg.pad == pad && arg.index == index && arg.down == down && arg.value == value;
}

class SdlInputBackendTest : public testing::Test {
protected:
    // Puts all the events into one fresh frame. What the backend remembers, such as held fingers,
    // lasts until the next call, while flags and lists from an earlier frame do not.
    InputFrame Translate(std::initializer_list<SDL_Event> events) {
        InputFrame out;
        for (const SDL_Event& e : events) backend.Translate(e, kHighDpi, out);
        return out;
    }

    // No window is needed here because Translate gets its window and output sizes from kHighDpi.
    SdlInputBackend backend{nullptr};
};

TEST_F(SdlInputBackendTest, MouseFromTheMouseCountsAndMouseMadeFromTouchesDoesNot) {
    const InputFrame out = Translate({
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0, SDL_TOUCH_MOUSEID),
        MouseMotion(5, 5, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
        MouseMotion(12, 20),
        MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 12, 21),
        MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 0, 0),
    });
    // The three touch-made events leave nothing behind. Output is twice the window size, so (10,
    // 20) becomes (20, 40). Button ids do not follow SDL's numbering, where middle is 2 and right
    // is 3: here left is 0, right is 1 and middle is 2.
    EXPECT_THAT(out.pointers, ElementsAre(IsEvent(PointerDevice::Mouse, PointerAction::Down, 0, Vec2{20, 40}),
                                          IsEvent(PointerDevice::Mouse, PointerAction::Move, 0, Vec2{24, 40}),
                                          IsEvent(PointerDevice::Mouse, PointerAction::Up, 1, Vec2{24, 42}),
                                          IsEvent(PointerDevice::Mouse, PointerAction::Down, 2, Vec2{0, 0})))
        << "window coordinates scale to output pixels";
}

TEST_F(SdlInputBackendTest, FingersBecomeTouchesInOutputPixelsWithSmallIds) {
    const SDL_FingerID a = 90001, b = 90002, c = 90003;
    // Finger a takes id 0 and b takes 1. Lifting a frees 0, which c then gets although it is on
    // another touch device. The later motion of a finds no held finger and is dropped, so seven
    // events leave five records.
    const InputFrame out = Translate({
        Finger(SDL_FINGERDOWN, a, 0.5f, 0.25f),
        Finger(SDL_FINGERDOWN, b, 0.0f, 1.0f),
        Finger(SDL_FINGERMOTION, a, 0.75f, 0.25f),
        Finger(SDL_FINGERUP, a, 0.75f, 0.5f),
        Finger(SDL_FINGERDOWN, c, 0.1f, 0.1f, 8),
        Finger(SDL_FINGERMOTION, a, 0.2f, 0.2f),
        Finger(SDL_FINGERDOWN, 1, 0.3f, 0.3f, SDL_MOUSE_TOUCHID),
    });
    // Fractions are multiplied by the output size: 0.5 * 1080 = 540 and 0.25 * 1920 = 480.
    EXPECT_THAT(out.pointers, ElementsAre(IsEvent(PointerDevice::Touch, PointerAction::Down, 0, Vec2{540, 480}),
                                          IsEvent(PointerDevice::Touch, PointerAction::Down, 1, Vec2{0, 1920}),
                                          IsEvent(PointerDevice::Touch, PointerAction::Move, 0, Vec2{810, 480}),
                                          IsEvent(PointerDevice::Touch, PointerAction::Up, 0, Vec2{810, 960}),
                                          IsEvent(PointerDevice::Touch, PointerAction::Down, 0, Vec2{108, 192})))
        << "a lifted finger's id is given to the next press; a lifted finger's motion and touches made "
           "from the mouse are dropped";
}

TEST_F(SdlInputBackendTest, WindowKeysAndQuit) {
    InputFrame out = Translate({Key(SDLK_F11), Key(SDLK_F11, 1), Key(SDLK_ESCAPE), Key(SDLK_F11, 0, SDL_KEYUP)});
    EXPECT_THAT(out.keys, ElementsAre(IsKey(SDLK_F11, true), IsKey(SDLK_ESCAPE, true), IsKey(SDLK_F11, false)))
        << "key repeats are no presses";
    EXPECT_FALSE(out.focusLost);
    EXPECT_FALSE(out.quitRequested);

    // Assigning a new frame clears the earlier keys and flags, so focusLost can only come from
    // this event.
    out = Translate({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(out.focusLost);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    out = Translate({WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), quit});
    EXPECT_TRUE(out.quitRequested);
    // The frame reports output pixels, 1080 x 1920, and not the window's own 540 x 960.
    EXPECT_EQ(out.screenWidth, 1080);
    EXPECT_EQ(out.screenHeight, 1920);
}

TEST_F(SdlInputBackendTest, FingersDownWhenFocusIsLostAreForgotten) {
    // The returned frame is ignored; this call only leaves the backend with a finger that was down
    // when the focus went.
    Translate({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    // The late release of finger 5 yields no record, and finger 6 gets id 0, which shows that the
    // slot was freed too.
    const InputFrame out = Translate({Finger(SDL_FINGERUP, 5, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 6, 0.5f, 0.5f)});
    EXPECT_THAT(out.pointers, ElementsAre(IsEvent(PointerDevice::Touch, PointerAction::Down, 0, Vec2{540, 960})));
}

TEST_F(SdlInputBackendTest, PointersCanBeLeftToAScript) {
    // This shuts out mouse and touch alike, while other events such as quit still come through.
    backend.readPointers = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const InputFrame out =
        Translate({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1), Finger(SDL_FINGERDOWN, 1, 0, 0), quit});
    EXPECT_THAT(out.pointers, IsEmpty());
    EXPECT_TRUE(out.quitRequested);
}

/// SDL's real event queue on the dummy video driver, through the input module.
class SdlQueueTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver inside SDL_Init, so the hint has to be set before it.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 200, 400, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Making a window can queue window events of its own; they are thrown away so that a test
        // sees just what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // GoogleTest runs this even when SetUp skipped or failed, so the window may still be null. It
    // has to go before SDL_Quit shuts the video system down.
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
};

TEST_F(SdlQueueTest, ATouchWithItsMadeUpMouseEventsIsOnePress) {
    Engine engine;
    Input* input = engine.AddModule(std::make_unique<Input>(engine));
    auto* backend = input->AddBackend(std::make_unique<SdlInputBackend>(window));
    // With the backend in place SDL makes no touches from the mouse but still makes mouse events
    // from touches. Those carry SDL_TOUCH_MOUSEID, by which they can be told apart and dropped.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "1");

    // Both events describe the same press: 0.25 of a 200 x 400 window is the point (50, 100).
    SDL_Event events[] = {Finger(SDL_FINGERDOWN, 1, 0.25f, 0.25f),
                          MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 100, SDL_TOUCH_MOUSEID)};
    for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    int resizedTo = 0;
    backend->onResize = [&resizedTo](int w, int) { resizedTo = w; };
    engine.RunFrame(1.0f / 60.0f);

    EXPECT_EQ(input->ScreenWidth(), 200);
    EXPECT_EQ(input->ScreenHeight(), 400);
    ASSERT_EQ(input->TouchCount(), 1);
    // The module measures y upward from the bottom edge, so 100 from the top becomes 400 - 100 =
    // 300.
    EXPECT_EQ(input->GetTouch(0).position, (Vec2{50, 300}));
    EXPECT_FALSE(input->GetMouseButtonDown(0));
    EXPECT_FALSE(input->GetMouseButton(0));
    // Without a size event the callback stays silent, even in the first frame.
    EXPECT_EQ(resizedTo, 0);

    SDL_SetWindowSize(window, 300, 500);
    SDL_Event resized = WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    SDL_PushEvent(&resized);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(resizedTo, 300);
    EXPECT_EQ(input->ScreenHeight(), 500);
}

TEST_F(SdlQueueTest, AControllerPluggedInMidRunSteersAndUnpluggingItLetsGo) {
    // The test's hidden window never has the focus, without which SDL keeps controller events back.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Engine engine;
    Input* input = engine.AddModule(std::make_unique<Input>(engine));
    input->AddBackend(std::make_unique<SdlInputBackend>(window));
    engine.RunFrame(1.0f / 60.0f);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    // A device index can shift as controllers come and go, so the lookup after the next frame goes
    // by the instance id.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    engine.RunFrame(1.0f / 60.0f);
    // SDL finds only opened joysticks this way, so a non-null result shows that the frame before
    // handled the plug-in event and opened the device.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(id);
    ASSERT_NE(stick, nullptr) << "the backend opens a controller as it is plugged in";

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    // Half of the axis range: 16384 / 32767 is about 0.5, well within the tolerance below.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(input->GamepadButtonHeld(GamepadButton::DpadLeft));
    EXPECT_NEAR(input->GamepadAxisValue(GamepadAxis::LeftX), 0.5f, 0.01f);

    // The button is still pressed and the stick still half over when the device goes, so the zero
    // state below has to come from the removal.
    SDL_JoystickDetachVirtual(device);
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(input->GamepadButtonHeld(GamepadButton::DpadLeft));
    EXPECT_EQ(input->GamepadAxisValue(GamepadAxis::LeftX), 0.0f);
}

TEST_F(SdlInputBackendTest, ControllersSpeakInButtonsAndAxesByController) {
    using Kind = GamepadEvent::Kind;
    const InputFrame out = Translate({
        PadButton(4, SDL_CONTROLLER_BUTTON_A, true),
        PadButton(4, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false),
        PadButton(4, SDL_CONTROLLER_BUTTON_MAX, true),
        PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, -32768),
        PadAxis(5, SDL_CONTROLLER_AXIS_LEFTX, 32767),
        PadAxis(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0),
        PadDevice(SDL_CONTROLLERDEVICEADDED, 0),
        PadDevice(SDL_CONTROLLERDEVICEREMOVED, 4),
    });
    // Both ends of the uneven range reach full deflection: -32768 gives exactly -1 and 32767
    // exactly 1, where dividing both by 32767 would overshoot below -1. Eight events leave six
    // records, as SDL_CONTROLLER_BUTTON_MAX is no button and the added device is not reported.
    EXPECT_THAT(out.gamepads,
                ElementsAre(IsPad(Kind::Button, 4, int(GamepadButton::A), true, 0.0f),
                            IsPad(Kind::Button, 4, int(GamepadButton::DpadLeft), false, 0.0f),
                            IsPad(Kind::Axis, 5, int(GamepadAxis::LeftX), false, -1.0f),
                            IsPad(Kind::Axis, 5, int(GamepadAxis::LeftX), false, 1.0f),
                            IsPad(Kind::Axis, 5, int(GamepadAxis::RightTrigger), false, 0.0f),
                            IsPad(Kind::Removed, 4, 0, false, 0.0f)))
        << "unknown buttons are dropped; a plug-in adds nothing by itself (the controller opens quietly)";
}

}  // namespace
}  // namespace engine
