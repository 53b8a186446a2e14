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

/// Everything a backend gathered for one frame, in the order it happened.
struct InputFrame {
    std::vector<PointerEvent> pointers;
    /// SDL keycodes of keys pressed (not repeats).
    std::vector<int> keysPressed;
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
