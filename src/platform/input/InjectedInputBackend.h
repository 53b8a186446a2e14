#pragma once

#include "platform/input/InputBackend.h"

namespace engine {

/// Input made by code (tests, the bot): each call queues an event for the next frame, in call order.
/// Positions are pixels of the screen with the origin at the top left. Game thread only.
class InjectedInputBackend : public InputBackend {
public:
    /// `id`: the finger, or for the mouse the button (0 primary).
    void Down(int id, Vec2 px, PointerDevice device = PointerDevice::Touch);
    void Move(int id, Vec2 px, PointerDevice device = PointerDevice::Touch);
    void Up(int id, Vec2 px, PointerDevice device = PointerDevice::Touch);
    /// A key going down or up, by SDL keycode.
    void Key(int sdlKeycode, bool down);
    /// A key pressed and let go: held for one frame.
    void PressKey(int sdlKeycode);
    /// Controller `pad`'s button going down or up.
    void PadButton(int pad, GamepadButton button, bool down);
    /// Controller `pad`'s axis moved to `value` (-1 to 1).
    void PadAxis(int pad, GamepadAxis axis, float value);
    /// Controller `pad` unplugged.
    void PadRemoved(int pad);
    /// The window losing focus.
    void LoseFocus();
    /// The window being closed.
    void RequestQuit();

    void Poll(int frame, InputFrame& out) override;

private:
    InputFrame queued;
};

}  // namespace engine
