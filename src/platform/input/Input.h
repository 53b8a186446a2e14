#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/ButtonStates.h"
#include "platform/input/InputBackend.h"

namespace engine {

/// The life of a touch, one value per frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen as seen in the current frame.
struct Touch {
    /// Stable while the finger stays down; ids of lifted fingers are used again.
    int fingerId = 0;
    /// Began in the frame of the press, Moved when it moved this frame, Stationary otherwise, Ended (or
    /// Canceled, when the system took the touch away) in the frame it was lifted.
    TouchPhase phase = TouchPhase::Began;
    /// Pixels, origin at the BOTTOM left, y up (as the camera's screen points).
    Vec2 position;
};

/// This frame's touches, mouse, keys, game controllers and window events, gathered from the backends at
/// the start of each frame. Positions it returns are pixels with the origin at the bottom left; the hooks
/// to the user interface get pixels with the origin at the top left. A position off the screen is taken
/// at the nearest edge. Game thread only.
///
/// A press and its release never fall in the same frame: a release (or cancel) that arrives in the
/// frame of its press takes effect in the next frame, so every press is seen Began once and Ended once.
/// Keys and controller buttons follow the same rule. Losing the window's focus releases every key and
/// controller button and centres every stick; unplugging a controller does the same for that controller.
class Input : public EngineModule {
public:
    /// Pointer id of the mouse's primary button in the user-interface hooks.
    static constexpr int mousePointerId = -1;
    /// Mouse buttons tracked: 0 primary, 1 secondary, 2 middle, 3 and 4 side buttons.
    static constexpr int mouseButtonCount = 5;
    /// Fingers down at once, as on a touch screen: a press beyond them is ignored, and so are that
    /// finger's moves and its lift.
    static constexpr int maxTouches = 10;

    /// `engine` gives the frame number handed to the backends and must outlive the module.
    explicit Input(Engine& engine);

    /// Adds a source of events; events of several backends are taken in the order the backends were
    /// added. Call between frames.
    template <class B>
    B* AddBackend(std::unique_ptr<B> backend) {
        B* raw = backend.get();
        backends.push_back(std::move(backend));
        return raw;
    }

    /// The output size in pixels, used to turn top-left positions into bottom-left ones; a backend that
    /// knows the window's size keeps it up to date. 1080 x 1920 until set.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }

    /// Touches listed this frame, including those that ended in it.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    /// 0 <= i < TouchCount(); in order of their press. The reference lasts until the next frame.
    const Touch& GetTouch(int i) const { return touches.at(static_cast<size_t>(i)); }

    /// True in the frame the button was pressed (button: 0 primary, 1 secondary, 2 middle).
    bool GetMouseButtonDown(int button) const;
    /// True while the button is held, from the frame of its press up to the frame before its release.
    bool GetMouseButton(int button) const;
    /// True in the frame the button was released.
    bool GetMouseButtonUp(int button) const;
    /// Last known mouse position: pixels, origin at the bottom left.
    Vec2 MousePosition() const { return mousePosition; }

    /// Horizontal motion of the pointer (the first touch, else the mouse) since the previous call, in
    /// pixels: positive when it moved right, 0 when it did not move. Each motion is reported by one
    /// call only, so several physics steps in one frame do not count it twice. A new press (the first
    /// finger down, or the primary button with no touch) starts from 0.
    float ReadPointerAxisX();

    /// Whether the pointer (the first touch, else the mouse) is over the user interface: asks
    /// `pointerOverUi`; false while it is not set.
    bool IsPointerOverUi() const;
    /// Set by the user interface: whether a point (pixels, origin top left) is over one of its elements.
    std::function<bool(Vec2 pxTopLeft)> pointerOverUi;
    /// Set by the user interface: called during BeginFrame for every press, move and release, in order,
    /// with the finger id (or mousePointerId), the phase as `static_cast<int>(TouchPhase)` (Began, Moved,
    /// Ended or Canceled) and the position in pixels, origin top left. Mouse moves come only while the
    /// primary button is held; other mouse buttons are not reported.
    std::function<void(int id, int phase, Vec2 pxTopLeft)> uiPointer;
    /// For tools (recording and playing back runs): called during BeginFrame with everything the backends
    /// gathered for the frame, before any of it takes effect; it may change the frame.
    std::function<void(InputFrame& frame)> onGathered;

    /// True in the frame the window lost focus (touches still down are then canceled).
    bool FocusLost() const { return focusLost; }
    /// True from the frame the window or the system, or RequestQuit, asked the program to quit.
    bool QuitRequested() const { return quitRequested; }
    /// Asks the program to quit, as closing the window does; the host ends the run after this frame.
    void RequestQuit() { quitRequested = true; }

    /// Takes this frame's key and controller-button presses away from everyone read after the caller: for
    /// a layer over the game that answers them itself (a full-screen ad). Held keys stay held.
    void SwallowPresses() {
        keys.ForgetPresses();
        padButtons.ForgetPresses();
    }
    /// True in the frame the key (an SDL keycode, e.g. kKeyF11) was pressed.
    bool KeyPressed(int sdlKeycode) const { return keys.Pressed(sdlKeycode); }
    /// True from the frame of the key's press to the frame before its release.
    bool KeyHeld(int sdlKeycode) const { return keys.Held(sdlKeycode); }
    /// The keycodes the program itself answers, for callers that do not speak SDL.
    static const int kKeyEscape;
    static const int kKeyF11;
    static const int kKeyLeft;
    static const int kKeyRight;
    static const int kKeyA;
    static const int kKeyD;
    static const int kKeyP;
    static const int kKeySpace;
    static const int kKeyReturn;
    static const int kKeyKeypadEnter;
    static const int kKey1;
    static const int kKey2;
    static const int kKey3;

    /// True in the frame `button` was pressed on any controller.
    bool GamepadButtonPressed(GamepadButton button) const;
    /// True while `button` is held on any controller (from its press to the frame before its release).
    bool GamepadButtonHeld(GamepadButton button) const;
    /// The axis of the controller that pushes it furthest from rest: -1 to 1 (triggers 0 to 1); 0 with no
    /// controller. Raw values: a stick at rest may read a little off 0, so callers choose their dead zone.
    float GamepadAxisValue(GamepadAxis axis) const;

    /// Gathers this frame's events from the backends.
    void BeginFrame() override;

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };

    void Apply(const PointerEvent& event, std::vector<PointerEvent>& later);
    void ApplyTouch(const PointerEvent& event, std::vector<PointerEvent>& later);
    void ApplyMouse(const PointerEvent& event, std::vector<PointerEvent>& later);
    bool Deferred(const PointerEvent& event, const std::vector<PointerEvent>& later) const;
    bool AnyTouchHeld() const;
    int TouchesHeld() const;
    Touch* FindTouch(int fingerId);
    Vec2 BottomLeft(Vec2 pxTopLeft) const;
    Vec2 TopLeft(Vec2 pxBottomLeft) const;
    void NotifyUi(int id, TouchPhase phase, Vec2 pxBottomLeft) const;
    void ApplyGamepad(const GamepadEvent& event);
    /// Lets go of every key and controller button and centres every stick.
    void ReleaseAll();

    /// A controller's axes.
    struct PadAxes {
        int pad = 0;
        float values[kGamepadAxisCount] = {};
    };

    Engine& engine;
    std::vector<std::unique_ptr<InputBackend>> backends;
    /// This frame's events from the backends; emptied each frame, its room kept.
    InputFrame gathered;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::vector<Touch> touches;
    Button buttons[mouseButtonCount];
    Vec2 mousePosition;
    /// Events that must wait for the next frame, in their original order.
    std::vector<PointerEvent> deferred;
    float axisX = 0.0f;
    ButtonStates keys;
    /// Buttons of every controller, by PadButtonId.
    ButtonStates padButtons;
    std::vector<PadAxes> padAxes;
    bool focusLost = false;
    bool quitRequested = false;
};

}  // namespace engine
