/*
 * Collects events made by code in `queued` until Poll hands them over. Poll appends to the
 * caller's frame and then empties the queue, so each event is delivered once, in call order within
 * its kind.
 */
#include "platform/input/InjectedInputBackend.h"

namespace engine {

void InjectedInputBackend::Down(int id, Vec2 px, PointerDevice device) {
    queued.pointers.push_back({device, PointerAction::Down, id, px});
}

void InjectedInputBackend::Move(int id, Vec2 px, PointerDevice device) {
    queued.pointers.push_back({device, PointerAction::Move, id, px});
}

void InjectedInputBackend::Up(int id, Vec2 px, PointerDevice device) {
    queued.pointers.push_back({device, PointerAction::Up, id, px});
}

void InjectedInputBackend::Key(int sdlKeycode, bool down) { queued.keys.push_back({sdlKeycode, down}); }

void InjectedInputBackend::PressKey(int sdlKeycode) {
    // Both events land in the same frame; ButtonStates holds the release back until the next one,
    // which gives the one frame of holding.
    Key(sdlKeycode, true);
    Key(sdlKeycode, false);
}

void InjectedInputBackend::PadButton(int pad, GamepadButton button, bool down) {
    // Button events carry `down` and leave the value at 0; axis events do the reverse.
    queued.gamepads.push_back({GamepadEvent::Kind::Button, pad, static_cast<int>(button), down, 0.0f});
}

void InjectedInputBackend::PadAxis(int pad, GamepadAxis axis, float value) {
    queued.gamepads.push_back({GamepadEvent::Kind::Axis, pad, static_cast<int>(axis), false, value});
}

void InjectedInputBackend::PadRemoved(int pad) { queued.gamepads.push_back({GamepadEvent::Kind::Removed, pad}); }

void InjectedInputBackend::LoseFocus() { queued.focusLost = true; }

void InjectedInputBackend::RequestQuit() { queued.quitRequested = true; }

// Appends rather than assigns, so events of backends polled earlier stay in front. The screen size
// in `out` is left alone.
void InjectedInputBackend::Poll(int, InputFrame& out) {
    out.pointers.insert(out.pointers.end(), queued.pointers.begin(), queued.pointers.end());
    out.keys.insert(out.keys.end(), queued.keys.begin(), queued.keys.end());
    out.gamepads.insert(out.gamepads.end(), queued.gamepads.begin(), queued.gamepads.end());
    // Or-ed, so a flag raised by an earlier backend is not lost.
    out.focusLost = out.focusLost || queued.focusLost;
    out.quitRequested = out.quitRequested || queued.quitRequested;
    // Emptied, not replaced, so that the next frame's events reuse the room.
    queued.pointers.clear();
    queued.keys.clear();
    queued.gamepads.clear();
    queued.focusLost = queued.quitRequested = false;
}

}  // namespace engine
