#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// Where a pointer event comes from.
enum class PointerDevice { Touch, Mouse };

/// What a pointer did.
enum class PointerAction { Down, Move, Up, Cancel };

/// One pointer event as a backend reports it.
struct PointerEvent {
    PointerDevice device = PointerDevice::Touch;
    PointerAction action = PointerAction::Down;
    /// Finger id for touches; for the mouse the button: 0 primary (left), 1 secondary (right), 2 middle,
    /// 3 and 4 the side buttons (ignored for Move).
    int id = 0;
    /// Pixels of the output, origin at the top left, y down.
    Vec2 position;
};

/// A key going down or up; a key held down by the system's repeat goes down once.
struct KeyEvent {
    /// SDL keycode (Input::kKey... names the ones the program uses).
    int key = 0;
    bool down = true;
};

/// A game controller's buttons, in SDL's game-controller order.
enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};
inline constexpr int kGamepadButtonCount = 15;

/// A game controller's axes, in SDL's game-controller order.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

/// One change on a game controller.
struct GamepadEvent {
    enum class Kind { Button, Axis, Removed };
    Kind kind = Kind::Button;
    /// The controller, stable while it stays plugged in; a controller plugged in again gets a new id.
    int pad = 0;
    /// A GamepadButton or a GamepadAxis, as `int`; unused for Removed.
    int index = 0;
    /// Buttons: pressed or released.
    bool down = false;
    /// Axes: -1 (left, up) to 1 (right, down); triggers 0 to 1.
    float value = 0.0f;
};

/// Everything a backend gathered for one frame, in the order it happened.
struct InputFrame {
    std::vector<PointerEvent> pointers;
    std::vector<KeyEvent> keys;
    /// Controller events; unplugging a controller ends in a Removed event after its last changes.
    std::vector<GamepadEvent> gamepads;
    bool focusLost = false;
    bool quitRequested = false;
    /// Output size in pixels when the backend knows it; 0 leaves the size the input module has.
    int screenWidth = 0;
    int screenHeight = 0;
};

/// A source of input events: the window system, a script, or code (tests and the bot).
class InputBackend {
public:
    virtual ~InputBackend() = default;
    /// Appends the events that take effect at the start of frame `frame` (the first frame is 1) to `out`.
    /// Called once per frame by the input module, on the game thread.
    virtual void Poll(int frame, InputFrame& out) = 0;
};

}  // namespace engine
